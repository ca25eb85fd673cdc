#pragma once

#include <QDialog>

#include <array>
#include <functional>

#include "player_table.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tamlo {

class LanguageTable;
struct Session;

// The small dialog that asks for a name and/or a password, in one of the four modes.
class TPasswordForm : public QDialog {
    Q_OBJECT
public:
    TPasswordForm(Session& session, const LanguageTable& language, PasswordMode mode, int slot, QWidget* parent);

    QLabel* LabelName = nullptr;
    QLabel* LabelPass = nullptr;
    QLineEdit* EditName = nullptr;
    QLineEdit* EditPass = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    // Shows a refusal as the message dialog does; the main window sets it.
    std::function<void(int code)> showMessage;
    const PlayerOutcome& Outcome() const { return outcome_; }

    void ButtonOkClick();

private:
    Session& session_;
    PasswordMode mode_;
    int slot_;
    PlayerOutcome outcome_;
};

// "Таблица игроков": the players with their totals; switch, add, rename and delete.
class TTableNameForm : public QDialog {
    Q_OBJECT
public:
    // `windowShown`: the main window has been shown (Cancel and Escape close only then).
    TTableNameForm(Session& session, const LanguageTable& language, int theme, bool windowShown, QWidget* parent);

    QTableWidget* StringGrid1 = nullptr;
    std::array<QPushButton*, kPlayerColumns> Buttons{};  // Button1 … Button6, Tags 0 … 5
    QPushButton* ButtonNewPlayer = nullptr;
    QPushButton* ButtonDeletePlayer = nullptr;
    QPushButton* ButtonChangePlayer = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;

    std::function<void(int code)> showMessage;
    // Another player's settings and statistics are in force now.
    std::function<void()> playerChanged;
    // Opens the password dialog; tests answer it themselves.
    std::function<void(TPasswordForm&)> runPasswordForm;

    bool PlayerChanged() const { return changed_; }
    int SelectedSlot() const;

    void Fill();
    void SortBy(int column);
    void ButtonPlayerClick(int tag);  // 0 new, 1 delete, 2 rename
    void ButtonOkClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Show(const PlayerOutcome& outcome);
    void Select(int slot);
    bool RunPasswordForm(PasswordMode mode, int slot);

    Session& session_;
    const LanguageTable& language_;
    bool windowShown_;
    bool changed_ = false;
    PlayerRows rows_;
};

}  // namespace tamlo
