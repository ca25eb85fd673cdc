#pragma once

#include <QMainWindow>

#include <array>
#include <memory>

#include "catalogue.h"
#include "clock.h"
#include "game_selection.h"
#include "session.h"
#include "settings_store.h"
#include "table_view.h"

class QAction;
class QMenu;

namespace tamlo {

class TableWidget;

// The main window: owns the session for the life of the program and routes window events to
// the game modules.
class TFormMain : public QMainWindow, public TableView {
    Q_OBJECT
public:
    explicit TFormMain(SettingsStore& store, QWidget* parent = nullptr);
    ~TFormMain() override;

    // Reads the remembered state, builds the menu and brings back the last game.
    void Start();
    Session& session() { return session_; }
    // The action of a menu entry (the submenu's own action for a header).
    QAction* MenuAction(int entry) const { return actions_[entry]; }
    void MMGameClick(int senderEntry);
    void MNewGameClick();

    // TableView
    void Redraw() override;
    void ProcessPendingEvents() override;
    void Pause(int milliseconds) override;
    void RefreshTitleAndStatus() override;
    int ShowMessage(int code) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenu();
    void SyncMenu();
    void ActOn(GamePick pick);

    SystemClock clock_;
    Session session_;
    TableWidget* table_ = nullptr;
    std::array<QAction*, kMenuEntryCount> actions_{};
};

}  // namespace tamlo
