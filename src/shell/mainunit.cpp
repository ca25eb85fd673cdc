#include "mainunit.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

#include "aboutunit.h"
#include "card_art.h"
#include "endunit.h"
#include "game_outcome.h"
#include "statistics_display.h"
#include "build_info.h"
#include "control_placement.h"
#include "game_start.h"
#include "program_picture.h"
#include "startup.h"
#include "table_widget.h"
#include "themes.h"
#include "window_placement.h"

namespace tamlo {

namespace {

constexpr int kMessageCannotWrite = 7;
constexpr int kMenuCaptionBase = 538;
constexpr int kOkCaption = 499;
constexpr const char* kHelpFolders[] = {"ru", "en", "de"};

}  // namespace

TFormMain::TFormMain(SettingsStore& store, QString resourceFolder, QWidget* parent)
    : QMainWindow(parent),
      session_(clock_, *this, store),
      resourceFolder_(std::move(resourceFolder)),
      sounds_(resourceFolder_ + QStringLiteral("/Voices"))
{
    setObjectName("TFormMain");
    setWindowTitle(QStringLiteral("Tamlo"));
    setWindowIcon(QIcon(ProgramPicture(64)));
    setMinimumSize(632 - kFrameWidth, 471 - kFrameHeight + 20);
    InstallGameModules(session_, modules_);
    art_ = std::make_unique<CardArt>();
    table_ = new TableWidget(*art_, this);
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
    LiveSettings& settings = session_.settings;
    if (settings.Get(FirstStartDone) == 0) {
        const QString localeLanguage = QLocale::languageToString(QLocale::system().language());
        const int language = ChooseFirstLanguage(localeLanguage.toStdString());
        settings.Set(InterfaceLanguage, language);
        settings.Set(FirstStartDone, 1);
        if (session_.store->WriteSetting(InterfaceLanguage, language) != StoreStatus::Ok ||
            session_.store->WriteSetting(FirstStartDone, 1) != StoreStatus::Ok)
            ShowMessage(kMessageCannotWrite);
    }
    InitialiseMenuState(session_);
    ApplyLanguage();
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
    // The settings hold the outer size of a framed window; Qt sizes the window inside its frame.
    const QSize inner(placement.width - kFrameWidth, placement.height - kFrameHeight + menuBar()->sizeHint().height());
    resize(inner);
    QRect wanted(QPoint(placement.left, placement.top), inner);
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
    for (int tag = 0; tag < kLanguageCount; ++tag)
        connect(actions_[MenuRussian + tag], &QAction::triggered, this, [this, tag] { SubRussianMenuClick(tag); });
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
        gameStarted_ = true;
        RelayoutTable();
        StartGame(session_);
        PlaceGameControls();
        ShowGameControls();
        break;
    case GamePick::SendStartRequest:  // the network game asks the peer first
        break;
    case GamePick::None: break;
    }
}

void TFormMain::ApplyLanguage()
{
    LoadLanguage(resourceFolder_.toStdString(), Language(), language_);
    // Without a language file the menu keeps its built-in Russian captions.
    if (language_.Text(kMenuCaptionBase).empty())
        return;
    for (int entry = 0; entry < kMenuEntryCount; ++entry)
        if (QAction* action = actions_[entry])
            action->setText(QString::fromStdString(language_.Text(kMenuCaptionBase + entry)));
}

void TFormMain::SubRussianMenuClick(int tag)
{
    if (tag == Language()) {
        SyncMenu();
        return;
    }
    session_.settings.Set(InterfaceLanguage, tag);
    if (session_.store->WriteSetting(InterfaceLanguage, tag) != StoreStatus::Ok)
        ShowMessage(kMessageCannotWrite);
    for (int other = 0; other < kLanguageCount; ++other)
        session_.menu[MenuRussian + other].checked = other == tag;
    ApplyLanguage();
    RefreshTitleAndStatus();
    SyncMenu();
    update();
}

void TFormMain::FormsOpen(int tag)
{
    ProcessPendingEvents();
    switch (tag) {
    case FormAbout: {
        TAboutForm about(Language(), session_.settings.Get(ColourTheme),
                         QString::fromStdString(language_.Text(kOkCaption)), this);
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

void TFormMain::RedrawTable(bool present)
{
    table_->SetBackground(session_.settings.Get(BackgroundPicture));
    table_->SetCardMovement(session_.settings.Flag(CardAnimation), session_.settings.Get(AnimationSpeed));
    scene_.Clear();
    if (gameStarted_)
        if (const GameModule* game = session_.CurrentGame())
            game->Compose(session_, scene_);
    table_->Compose(scene_, present);
}

void TFormMain::PlayEffect(int effect, int phrase)
{
    sounds_.PlayEffect(effect, phrase, session_.settings, language_, session_.cosmetic);
}

void TFormMain::FlyCard(int effect, CardPicture picture, int fromX, int fromY, int toX, int toY, RestoreFrom restore)
{
    PlayEffect(effect, -1);
    table_->FlyCard(picture, fromX, fromY, toX, toY, restore);
}

void TFormMain::TurnCard(CardPicture shown, CardPicture other, int x, int y, int visibleWidth)
{
    table_->TurnCard(shown, other, x, y, visibleWidth);
}

void TFormMain::TurnHand(int pile, bool toFaces)
{
    if (pile != 0 && pile != 1)
        return;
    const CardTable& table = session_.table;
    const int count = std::clamp(table.pileCount[pile], 0, kSlotCount);
    const int design = session_.settings.Get(DeckFaceSet);
    const CardPicture back{static_cast<std::int16_t>(kBackImageBase + session_.settings.CardBackPicture())};
    const int y = pile == 0 ? session_.layout.BottomRowY : session_.layout.TopRowY;
    std::array<TableWidget::TurnedCard, kSlotCount> cards{};
    int turned = 0;
    for (int slot = 0; slot < count; ++slot) {
        if (!table.IsPresent(pile, slot))
            continue;
        const CardPicture face{static_cast<std::int16_t>(FaceImage(table.CardCodeAt(pile, slot), design))};
        cards[turned++] = {toFaces ? back : face, toFaces ? face : back, RowX(session_.layout, count, slot), y};
    }
    table_->TurnHand(std::span(cards.data(), turned));
}

void TFormMain::GrowCard(CardPicture picture, int x, int y)
{
    PlayEffect(0, -1);
    table_->GrowCard(picture, x, y);
}

void TFormMain::BlinkCard(CardPicture face, CardPicture back, int x, int y)
{
    table_->BlinkCard(face, back, x, y);
}

void TFormMain::BlinkTrumpIcon(int suit, int x, int y)
{
    PlayEffect(6, -1);
    table_->BlinkTrumpIcon(suit, x, y);
}

void TFormMain::MarkCard(int x, int y, int kind)
{
    table_->MarkCard(x, y, kind);
}

void TFormMain::MarkTurn(int attacker, int defender)
{
    table_->MarkTurn(session_.layout, modules_.durak.rules.players, session_.table.pileCount[0], attacker, defender);
}

void TFormMain::Celebrate()
{
    table_->Celebrate(session_.cosmetic, session_.settings.Get(DeckFaceSet), session_.endDisplayOn);
    RedrawTable(true);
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
    ShowEndDialog(code, -1, false);
    return 0;
}

bool TFormMain::ShowEndDialog(int code, int prefix, bool gameEnd)
{
    TEndForm form(language_, this);
    form.SetHelpHandler([this] { OpenHelp(); });
    form.SetExitHandler([this] { QTimer::singleShot(0, this, &QWidget::close); });
    form.Prepare(MakeEndDialogSetup(session_, code, gameEnd), QString(), windowTitle());
    (void)prefix;  // the partner's name comes with network play
    // "Заново" and "Открыть" need saved games, which this program cannot restore yet.
    form.ToolButtons[1]->setEnabled(false);
    form.ToolButtons[2]->setEnabled(false);
    session_.endDialogOpen = true;
    form.exec();
    session_.endDialogOpen = false;
    RedrawTable(true);
    return form.Choice() == 0;
}

void TFormMain::CloseGameControls()
{
    const int game = session_.gameNumber;
    if (game == 24 || game == 25)
        controls_.PanelTrump->hide();
    controls_.ButtonMove->hide();
}

void TFormMain::AfterAction()
{
    if (TakeNextDeal(session_) == NextDeal::StartGame)
        QTimer::singleShot(0, this, [this] { ActOn(GamePick::StartGame); });
}

void TFormMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    RelayoutTable();
    PlaceGameControls();
    Redraw();
}

void TFormMain::RelayoutTable()
{
    // The layout's client area starts under the menu bar and takes in the status bar.
    session_.clientWidth = width();
    session_.clientHeight = height() - menuBar()->height();
    session_.Relayout();
}

void TFormMain::PlaceGameControls()
{
    ControlContext context;
    context.game = session_.gameNumber;
    context.hktbVisible = controls_.PanelHKTB->isVisible();
    context.hktbWidth = controls_.PanelHKTB->width();
    const ControlPlacement placement = tamlo::PlaceGameControls(session_.layout, context);
    const auto& c = placement.cells;
    GameControls& g = controls_;
    if (c[MoveWidth] > 0)
        g.ButtonMove->setGeometry(c[MoveLeft], c[MoveTop], c[MoveWidth], c[MoveHeight]);
    else
        g.ButtonMove->move(c[MoveLeft], c[MoveTop]);
    g.PanelTrump->move(c[TrumpLeft], c[TrumpTop]);
    g.PanelPoints->move(c[PointsLeft], c[PointsTop]);
    if (c[PointsHeight] > 0)
        g.PanelPoints->resize(g.PanelPoints->width(), c[PointsHeight]);
    g.PanelHKTB->setGeometry(c[HKTBLeft], c[HKTBTop], g.PanelHKTB->width(), placement.hktbHeight);
    g.PanelKingTrump->move(c[KingTrumpLeft], c[KingTrumpTop]);
    g.PanelOchko->move(c[OchkoLeft], c[OchkoTop]);
    g.PanelPoker->move(c[PokerLeft], c[PokerTop]);
    g.PanelTrumpDeberts->move(c[TrumpDebertsLeft], c[TrumpDebertsTop]);
    g.EditPiramidka->move(c[FortuneEditLeft], c[FortuneEditTop]);
    g.EditNewFriend->move(c[FortuneEditLeft], c[FortuneEditTop]);
    g.RichEditDestiny->move(c[DestinyLeft], c[DestinyTop]);
    g.LabelPoints->move(c[LabelPointsLeft], g.LabelPoints->y());
    g.LabelComp1->move(c[LabelCompLeft], g.LabelComp1->y());
    g.LabelPlay1->move(c[LabelCompLeft], g.LabelPlay1->y());
    g.Panel1000->move(c[Panel1000Left], c[Panel1000Top]);
    g.Label1000Points[0]->move(c[Label1000Points0Left], c[Label1000Points0Top]);
    g.Label1000Points[1]->move(c[Label1000Points1Left], c[Label1000Points12Top]);
    g.Label1000Points[2]->move(c[Label1000Points2Left], c[Label1000Points12Top]);
    g.Panel1000Points->move(c[Panel1000PointsLeft], g.Panel1000Points->y());
    g.Panel1000PointsMarriage->move(placement.marriageLeft, placement.marriageTop);
    g.EditChat->move(0, g.EditChat->y());
}

void TFormMain::ShowGameControls()
{
    const int game = session_.gameNumber;
    const std::uint16_t shown = VisibleControlsFor(game);
    GameControls& g = controls_;
    const std::pair<QWidget*, std::uint16_t> switches[] = {
        {g.PanelKingTrump, ShowKingTrump}, {g.ButtonMove, ShowButtonMove},     {g.ImageBank, ShowImageBank},
        {g.PanelPoints, ShowPanelPoints},  {g.PanelTrump, ShowPanelTrump},     {g.PanelOchko, ShowPanelOchko},
        {g.PanelPoker, ShowPanelPoker},    {g.PanelHKTB, ShowPanelHKTB},       {g.PanelTrumpDeberts, ShowTrumpDeberts},
        {g.LabelComp2, ShowSecondScores},  {g.LabelPlay2, ShowSecondScores},   {g.Panel1000, ShowPanel1000},
        {g.Panel1000Points, ShowPanel1000Points}, {g.LabelTrump, ShowLabelTrump},
    };
    for (const auto& [widget, flag] : switches)
        widget->setVisible((shown & flag) != 0);
    g.ButtonMove->setEnabled((shown & ShowButtonMove) != 0);
    g.LabelTrump->setEnabled(false);

    g.ButtonMove->setMenu(nullptr);
    g.ButtonMove->setPopupMode(QToolButton::DelayedPopup);
    g.EditPiramidka->hide();
    g.EditNewFriend->hide();
    g.RichEditDestiny->hide();
    switch (game) {
    case 10:
    case 19:
        g.ButtonMove->setMenu(g.PopupMenuPokerFool);
        g.ButtonMove->setPopupMode(QToolButton::MenuButtonPopup);
        break;
    case 27:
        for (QPushButton* button : g.ButtonOchko)
            button->setEnabled(true);
        break;
    case 28:
        for (int i = 0; i < 4; ++i)
            g.ButtonPoker[i]->setEnabled(true);
        g.ButtonPoker[0]->show();
        g.ButtonPoker[1]->show();
        g.ButtonPoker[4]->hide();
        g.ButtonPoker[5]->hide();
        break;
    case 31:
        for (QPushButton* button : g.ButtonPanelTrumpDeberts)
            button->setEnabled(true);
        break;
    case 92:
    case 93:
    case 94: g.EditPiramidka->show(); break;
    case 95: g.EditNewFriend->show(); break;
    case 97: g.RichEditDestiny->show(); break;
    default: break;
    }
}

void TFormMain::StoreWindowAndGame()
{
    // The size and place of the normal window, so that a maximised window comes back maximised
    // and restores to where it was.
    const QRect normal = isMaximized() ? normalGeometry() : QRect(pos(), size());
    const int maxCoordinate = kSettingsCatalogue[WindowLeft].maximum;
    const int outerWidth = normal.width() + kFrameWidth;
    const int outerHeight = normal.height() - menuBar()->height() + kFrameHeight;
    const std::pair<int, int> values[] = {
        {WindowWidth, std::clamp(outerWidth, 0, maxCoordinate)},
        {WindowHeight, std::clamp(outerHeight, 0, maxCoordinate)},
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
