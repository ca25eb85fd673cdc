#include "mainunit.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include "aboutunit.h"
#include "build_info.h"
#include "program_picture.h"
#include "startup.h"
#include "table_widget.h"
#include "themes.h"
#include "window_placement.h"

namespace tamlo {

namespace {

constexpr int kMessageCannotWrite = 7;
constexpr const char* kHelpFolders[] = {"ru", "en", "de"};

}  // namespace

TFormMain::TFormMain(SettingsStore& store, QString resourceFolder, QWidget* parent)
    : QMainWindow(parent), session_(clock_, *this, store), resourceFolder_(std::move(resourceFolder))
{
    setObjectName("TFormMain");
    setWindowTitle(QStringLiteral("Tamlo"));
    setWindowIcon(QIcon(ProgramPicture(64)));
    setMinimumSize(632 - 16, 471 - 39);
    table_ = new TableWidget(this);
    setCentralWidget(table_);
    statusBar()->setObjectName("StatusBar1");
    controls_.Create(table_, statusBar());
    BuildMenu();
}

TFormMain::~TFormMain() = default;

void TFormMain::Start()
{
    RepairReport report;
    if (LoadRememberedState(session_, report) != StoreStatus::Ok)
        ShowMessage(kMessageCannotWrite);
    for (const std::string& note : report.notes)
        qWarning("%s", note.c_str());
    InitialiseMenuState(session_);
    ApplyPlacementAndTheme();
    RefreshTitleAndStatus();
    startupDone_ = true;
    if (session_.settings.Flag(AutoDeal)) {
        session_.menuMarksValid = true;
        ActOn(GamePick::StartGame);
    }
    SyncMenu();
}

void TFormMain::ApplyPlacementAndTheme()
{
    const WindowPlacement placement = PlaceWindow(session_.settings);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    resize(placement.width, placement.height);
    QRect wanted(placement.left, placement.top, placement.width, placement.height);
    // A stored place that no screen shows any more is given up for the centre.
    if (placement.centred || !available.intersects(wanted))
        wanted.moveCenter(available.center());
    move(wanted.topLeft());
    if (placement.maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
    if (!ApplyTheme(*qApp, session_.settings.Get(ColourTheme)))
        qWarning("colour theme %d cannot be applied", session_.settings.Get(ColourTheme));
}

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
        // Top-level items and headers are menus; commands and games are actions.
        const bool isMenu = hasChildren || (row.parent < 0 && row.entry != MMNetwork && row.entry != MMOnline);
        const int entry = row.entry;
        QAction* action = nullptr;
        if (isMenu) {
            QMenu* menu = row.parent < 0 ? menuBar()->addMenu(caption) : menus[row.parent]->addMenu(caption);
            menu->setObjectName(QString::fromUtf8(info.itemName));
            menus[entry] = menu;
            action = menu->menuAction();
            if (entry <= kLastTopLevelGameMenu)
                connect(menu, &QMenu::aboutToShow, this, [this, entry] { MMGameClick(entry); });
        } else {
            action = row.parent < 0 ? menuBar()->addAction(caption) : menus[row.parent]->addAction(caption);
            if (entry >= kFirstGameEntry && entry <= kLastGameEntry)
                connect(action, &QAction::triggered, this, [this, entry] { MMGameClick(entry); });
        }
        action->setObjectName(QString::fromUtf8(info.itemName));
        if (info.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(info.shortcut)));
        actions_[entry] = action;
    }
    connect(actions_[MNewGame], &QAction::triggered, this, [this] { MNewGameClick(); });
    connect(actions_[MExit], &QAction::triggered, this, &QWidget::close);
    const std::pair<int, int> forms[] = {{MProperties, FormProperties}, {MTabName, FormPlayers},
                                         {MPomoshnik, FormAssistant},   {MMNetwork, FormNetwork},
                                         {MAbout, FormAbout},           {MMLibrary, FormLibrary},
                                         {MHelp, FormHelp}};
    for (const auto& [entry, tag] : forms)
        connect(actions_[entry], &QAction::triggered, this, [this, tag = tag] { FormsOpen(tag); });
    connect(actions_[MMOnline], &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(QStringLiteral(TAMLO_WEB_URL))); });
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
        // Only the chosen item carries a mark; the others show no empty box.
        action->setCheckable(state.checked);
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
    case GamePick::SendStartRequest:
        gameStarted_ = true;
        Redraw();
        break;
    case GamePick::None: break;
    }
}

void TFormMain::FormsOpen(int tag)
{
    ProcessPendingEvents();
    switch (tag) {
    case FormAbout: {
        TAboutForm about(Language(), session_.settings.Get(ColourTheme), QString(), this);
        about.exec();
        break;
    }
    case FormHelp: OpenHelp(); break;
    default: break;  // the other windows arrive with their own work
    }
}

void TFormMain::OpenHelp()
{
    const int language = Language();
    const char* folder = kHelpFolders[language >= 0 && language <= 2 ? language : 0];
    const QString page = resourceFolder_ + QStringLiteral("/Help/") + QString::fromLatin1(folder) +
                         QStringLiteral("/index.html");
    if (QFileInfo::exists(page))
        QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}

void TFormMain::WakeUp()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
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

void TFormMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Redraw();
}

void TFormMain::StoreWindowAndGame()
{
    // The size and place of the normal window, so that a maximised window comes back maximised
    // and restores to where it was.
    const QRect normal = isMaximized() ? normalGeometry() : QRect(pos(), size());
    const int maxCoordinate = kSettingsCatalogue[WindowLeft].maximum;
    const std::pair<int, int> values[] = {
        {WindowWidth, std::clamp(normal.width(), 0, maxCoordinate)},
        {WindowHeight, std::clamp(normal.height(), 0, maxCoordinate)},
        {WindowTop, std::clamp(normal.top(), 0, maxCoordinate)},
        {WindowLeft, std::clamp(normal.left(), 0, maxCoordinate)},
        {WindowMaximised, isMaximized() ? 1 : 0},
        {LastGameNumber, session_.gameNumber},
        {LastGameVariant, session_.gameVariant},
        {DurakPlayersMinusTwo, session_.settings.Get(DurakPlayersMinusTwo)},
    };
    bool written = true;
    for (const auto& [setting, value] : values) {
        session_.settings.Set(setting, value);
        written = session_.store->WriteSetting(setting, value) == StoreStatus::Ok && written;
    }
    if (!written)
        qWarning("the window's place and the current game could not be stored");
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    if (startupDone_)
        StoreWindowAndGame();
    event->accept();
}

}  // namespace tamlo
