#include "mainunit.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include "game_selection.h"
#include "startup.h"
#include "table_widget.h"

namespace tamlo {

namespace {
constexpr int kMessageCannotWrite = 7;
}

TFormMain::TFormMain(SettingsStore& store, QWidget* parent)
    : QMainWindow(parent), session_(clock_, *this, store)
{
    setObjectName("TFormMain");
    table_ = new TableWidget(this);
    setCentralWidget(table_);
    statusBar()->setObjectName("StatusBar1");
    BuildMenu();
}

void TFormMain::Start()
{
    RepairReport report;
    if (LoadRememberedState(session_, report) != StoreStatus::Ok)
        ShowMessage(kMessageCannotWrite);
    for (const std::string& note : report.notes)
        qWarning("%s", note.c_str());
    InitialiseMenuState(session_);
    resize(session_.settings.Get(WindowWidth), session_.settings.Get(WindowHeight));
    RefreshTitleAndStatus();
    if (session_.settings.Flag(AutoDeal)) {
        session_.menuMarksValid = true;
        ActOn(GamePick::StartGame);
    }
    SyncMenu();
}

TFormMain::~TFormMain() = default;

void TFormMain::BuildMenu()
{
    std::array<QMenu*, kMenuEntryCount> menus{};
    for (int i = 0; i < kMenuLayoutSize; ++i) {
        const MenuLayoutRow& row = kMenuLayout[i];
        if (row.entry < 0) {
            menus[row.parent]->addSeparator();
            continue;
        }
        const MenuEntryInfo& info = kMenuEntries[row.entry];
        const QString caption = QString::fromUtf8(info.caption);
        const bool hasChildren = [&] {
            for (int j = i + 1; j < kMenuLayoutSize; ++j)
                if (kMenuLayout[j].parent == row.entry)
                    return true;
            return false;
        }();
        // Game menus are submenus; plain commands and games are actions.
        const bool isMenu = hasChildren || row.parent < 0;
        QAction* action = nullptr;
        if (isMenu) {
            QMenu* menu = row.parent < 0 ? menuBar()->addMenu(caption) : menus[row.parent]->addMenu(caption);
            menu->setObjectName(QString::fromUtf8(info.itemName));
            menus[row.entry] = menu;
            action = menu->menuAction();
            const int entry = row.entry;
            if (entry <= kLastTopLevelGameMenu)
                connect(menu, &QMenu::aboutToShow, this, [this, entry] { MMGameClick(entry); });
        } else {
            action = menus[row.parent]->addAction(caption);
            const int entry = row.entry;
            if (entry >= kFirstGameEntry && entry <= kLastGameEntry)
                connect(action, &QAction::triggered, this, [this, entry] { MMGameClick(entry); });
        }
        action->setObjectName(QString::fromUtf8(info.itemName));
        if (info.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(info.shortcut)));
        if (row.entry >= kFirstGameEntry || row.entry == MenuRussian || row.entry == MenuEnglish ||
            row.entry == MenuGerman)
            action->setCheckable(true);
        actions_[row.entry] = action;
    }
    connect(actions_[MNewGame], &QAction::triggered, this, [this] { MNewGameClick(); });
    connect(actions_[MExit], &QAction::triggered, this, &QWidget::close);
}

void TFormMain::SyncMenu()
{
    for (int entry = 0; entry < kMenuEntryCount; ++entry) {
        QAction* action = actions_[entry];
        if (!action)
            continue;
        const MenuEntryState& state = session_.menu[entry];
        action->setVisible(state.visible);
        action->setEnabled(state.enabled);
        if (action->isCheckable())
            action->setChecked(state.checked);
    }
}

void TFormMain::MMGameClick(int senderEntry)
{
    ActOn(tamlo::MMGameClick(session_, senderEntry));
    SyncMenu();
}

void TFormMain::MNewGameClick()
{
    ActOn(tamlo::MNewGameClick(session_));
    SyncMenu();
}

void TFormMain::ActOn(GamePick pick)
{
    switch (pick) {
    case GamePick::StartGame:
    case GamePick::SendStartRequest: Redraw(); break;
    case GamePick::None: break;
    }
}

void TFormMain::Redraw()
{
    table_->update();
}

void TFormMain::ProcessPendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormMain::Pause(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void TFormMain::RefreshTitleAndStatus()
{
    setWindowTitle(QStringLiteral("Tamlo"));
}

int TFormMain::ShowMessage(int code)
{
    qWarning("message %d", code);
    statusBar()->showMessage(tr("Message %1").arg(code), 5000);
    return 0;
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    event->accept();
}

}  // namespace tamlo
