#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "statistics_display.h"

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace tamlo {

class LanguageTable;

// What the user chose in the dialog; the values are the buttons' tags. Help (tag 7) chooses nothing.
enum EndChoice : int { ChoiceNewGame = 0, ChoiceRestart = 1, ChoiceOpen = 2, ChoiceExit = 4 };
constexpr int kHelpTag = 7;

// The program's message box and end-of-game dialog. Game-end mode shows the result, the two
// figures of the statistics and the five buttons "Новая", "Заново", "Открыть", "Справка",
// "Выход"; message mode shows only the text and OK.
class TEndForm : public QDialog {
public:
    // The file that "Открыть" loads; an empty answer means the user cancelled.
    using FileChooser = std::function<QString(QWidget* parent)>;

    explicit TEndForm(const LanguageTable& language, QWidget* parent = nullptr);

    // Lays the dialog out for one message and sets the choice back to "Новая". `prefix` (the
    // partner's name, or empty) goes before the message; message mode takes `mainCaption`.
    void Prepare(const EndDialogSetup& setup, const QString& prefix, const QString& mainCaption);

    int Choice() const { return choice_; }
    const QString& ChosenFile() const { return chosenFile_; }

    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    void SetHelpHandler(std::function<void()> handler) { openHelp_ = std::move(handler); }
    // "Выход" ends the program through this handler once the dialog has recorded the choice.
    void SetExitHandler(std::function<void()> handler) { exitProgram_ = std::move(handler); }

    std::array<QToolButton*, kEndButtons> ToolButtons{};  // ToolButton1 … ToolButton5
    QPushButton* ButtonOK = nullptr;
    QLabel* LabelMessage = nullptr;
    QLabel* LabelFirstFigure = nullptr;
    QLabel* LabelSecondFigure = nullptr;
    QLabel* ImageStatistica = nullptr;
    QFrame* Bevel1 = nullptr;

private:
    void ToolButtonClick(int tag);

    const LanguageTable& language_;
    int choice_ = ChoiceNewGame;
    QString chosenFile_;
    FileChooser chooseFile_;
    std::function<void()> openHelp_;
    std::function<void()> exitProgram_;
};

}  // namespace tamlo
