/*
 * Runs the program's main window. It builds the menu, the table widget, the game controls and the
 * status bar, and passes pointer clicks, keys, menu commands, panel buttons and network frames to
 * the session's current game module. Each such action runs inside an ActionScope: the outermost
 * scope holds user input through HeldInput and, when it ends, gives the input back and finishes
 * any close that arrived meanwhile. After an action, AfterAction refreshes the snapshot menu and
 * the solver and schedules the next deal on a zero timer. For a network game that deal is taken
 * only between actions. A close sets closing_ at once, so running work unwinds, and the
 * store-and-exit step is left to the outermost scope. Network frames are pumped by a 10 ms timer,
 * only when no action or modal dialog is running.
 */
#include "mainunit.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTextEdit>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <utility>

#include "aboutunit.h"
#include "build_info.h"
#include "card_art.h"
#include "card_names.h"
#include "comment_line.h"
#include "control_placement.h"
#include "background_worker.h"
#include "endgame_view.h"
#include "endunit.h"
#include "game_outcome.h"
#include "game_snapshot.h"
#include "game_start.h"
#include "game_table.h"
#include "held_input.h"
#include "network_play.h"
#include "networkunit.h"
#include "player_table.h"
#include "pomoshnikunit.h"
#include "program_picture.h"
#include "propertieunit.h"
#include "shortcuts.h"
#include "sounds.h"
#include "solver_watch.h"
#include "startup.h"
#include "statistics_display.h"
#include "table_scale.h"
#include "status_panels.h"
#include "status_texts.h"
#include "table_widget.h"
#include "tablenameunit.h"
#include "themes.h"
#include "window_hiding.h"
#include "window_placement.h"

namespace tamlo {

namespace {

// A message code for ShowMessage. Message codes index the language texts from kMessageTextBase on.
constexpr int kMessageCannotWrite = 7;
// The language text at kMenuCaptionBase + menu entry is that item's caption. An empty text at the
// base itself means no language file is loaded.
constexpr int kMenuCaptionBase = 538;
constexpr int kChooseCaption = 1300;
constexpr int kExchangeCaption = 1301;
constexpr int kSuitOrderCaption = 1302;  // the label over the suit buttons of kinds 24 and 25
constexpr int kOchkoButtonCaptions = 1347;  // the three buttons of Ochko's panel
constexpr int kOkCaption = 499;
constexpr int kComputerCaption = 390;  // "Компьютер"
constexpr int kPlayerCaption = 785;    // "Игрок", while nobody is signed in
constexpr int kMessageTextBase = 505;
constexpr const char* kHelpFolders[] = {"ru", "en", "de"};
// Said after the menu caption of a game that cannot be played yet, by interface language.
constexpr const char* kComingSoon[] = {" — скоро", " — coming soon", " — demnächst"};
constexpr int kMessagePartnerNotReady = 16;
constexpr int kMessageServerFailed = 10;
constexpr int kMessageConnectFailed = 11;
constexpr int kMessageConnectionLost = 12;
constexpr int kOpponentCaption = 376;  // "Противник: "
// The network is polled every 10 ms, and the clock and the statistics faces every half second.
constexpr int kNetPumpMillis = 10;
constexpr int kClockMillis = 500;
// On a first start the window takes at least four fifths of each side of the screen's free area.
constexpr int kFirstStartScreenPart = 4;
constexpr int kFirstStartScreenWhole = 5;
// After F9 switches the language, the program's keys are ignored for this long, so one press
// changes the language only once.
constexpr int kLanguageKeyLockMillis = 100;
// The comment line stands at 100/174 of the window's height; 100 pixels higher in Poker.
constexpr int kCommentHeightPart = 100;
constexpr int kCommentHeightWhole = 174;
constexpr int kPokerCommentRise = 100;
// The stock's count is written 2 pixels under its top sideways card, which is 96 by 71 layout
// units.
constexpr int kStockCountGap = 2;
constexpr int kSidewaysCardWidth = 96;
constexpr int kSidewaysCardHeight = 71;
// The chat line in the status bar stops 27 pixels short of the opponent panel's right end and
// stands 3 pixels from the bar's top.
constexpr int kChatLeftOfPanelEnd = 27;
constexpr int kChatTop = 3;
constexpr int kStatusBarHeight = 19;  // the table's layout leaves this much at the bottom
constexpr int kThinkingMillis = 3000;  // a computer's exact move: then it plays its plain choice
constexpr int kSayThinkingMillis = 150;  // "Считаю…" once a computer's thought takes this long
// While a computer thinks, the window checks every 10 ms whether the thought has ended.
constexpr int kThinkingPollMillis = 10;
constexpr int kThinkingEntry = 1343;
constexpr int kCyrillicEr = 0x0420;    // "Р", where a Russian layout has H

// Whether the game has a comment line. Status codes, move-button captions and fortune texts are
// shown only in such games.
bool ShowsStatusLine(int game) { return GameHas(game, GameFlag::StatusLine); }

// A menu item of a game that the menu lists before it can be played.
bool IsComingGame(int entry)
{
    // Entries outside the game range are menus and commands, so they are never coming games.
    if (entry < kFirstGameEntry || entry > kLastGameEntry)
        return false;
    // A catalogue entry with no game row (pair.game < 0) is not treated as coming.
    const GamePair pair = CataloguePair(entry);
    return pair.game >= 0 && !GameRowFor(pair.game).playable;
}

// The program's keys, whatever the keyboard layout calls them; the keypad's plus and minus are
// not the toggles' keys.
ShortcutKey KeyOf(const QKeyEvent& event)
{
    // The keypad's plus and minus come with KeypadModifier, which is how they are told apart from
    // the main keys.
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    switch (event.key()) {
        case Qt::Key_Escape: return ShortcutKey::Escape;
        case Qt::Key_F8: return ShortcutKey::F8;
        case Qt::Key_F9: return ShortcutKey::F9;
        case Qt::Key_F11: return ShortcutKey::F11;
        case Qt::Key_F12: return ShortcutKey::F12;
        case Qt::Key_Equal:
        // '=' and '+' both give PlusEquals, so the toggle works with or without Shift on layouts
        // that put them on one key.
        case Qt::Key_Plus: return keypad ? ShortcutKey::Other : ShortcutKey::PlusEquals;
        case Qt::Key_Minus: return keypad ? ShortcutKey::Other : ShortcutKey::Minus;
        case Qt::Key_Left: return ShortcutKey::Left;
        case Qt::Key_Right: return ShortcutKey::Right;
        case Qt::Key_Up: return ShortcutKey::Up;
        case Qt::Key_Down: return ShortcutKey::Down;
        case Qt::Key_Space: return ShortcutKey::Space;
        case Qt::Key_Shift: return ShortcutKey::Shift;
        case Qt::Key_Control: return ShortcutKey::Control;
        default: return ShortcutKey::Other;
    }
}

// A widget where the user types: the keys are his text there, not commands.
bool TakesText(const QWidget* widget)
{
    // inherits() checks by class name, so subclasses of these editors and spin boxes count as
    // well.
    return widget && (widget->inherits("QLineEdit") || widget->inherits("QTextEdit") ||
                      widget->inherits("QPlainTextEdit") || widget->inherits("QAbstractSpinBox"));
}

}  // namespace

// Nested scopes share actionDepth_. Only the first scope holds input, and only the last gives it
// back. Input is given back before a pending close is finished, so the close runs with no input
// held.
class TFormMain::ActionScope {
public:
    explicit ActionScope(TFormMain& window) : window_(window)
    {
        if (window_.actionDepth_++ == 0)
            window_.held_->Hold();
    }
    ~ActionScope()
    {
        if (--window_.actionDepth_ > 0)
            return;
        window_.held_->GiveBack();
        if (window_.closing_)
            window_.FinishClose();
    }
    // A copy would decrement the depth without having incremented it.
    ActionScope(const ActionScope&) = delete;
    ActionScope& operator=(const ActionScope&) = delete;

private:
    TFormMain& window_;
};

TFormMain::TFormMain(SettingsStore& store, QString resourceFolder, QWidget* parent)
    : QMainWindow(parent),
      session_(clock_, *this, store),
      resourceFolder_(std::move(resourceFolder)),
      sounds_(resourceFolder_ + QStringLiteral("/Voices"))
{
    setObjectName("TFormMain");
    setWindowTitle(QStringLiteral("Tamlo"));
    setWindowIcon(ProgramIcon());
    setMinimumSize(632 - kFrameWidth, 471 - kFrameHeight + 20);
    registry_.Install(session_);
    session_.snapshotsKept = true;
    art_ = std::make_unique<CardArt>();
    // The table draws with art_'s pictures, so art_ has to exist first. HeldInput and the comment
    // line both need the table.
    table_ = new TableWidget(*art_, this);
    setCentralWidget(table_);
    comment_ = new CommentLine(table_);
    held_ = new HeldInput(*this, *table_);
    statusBar()->setObjectName("StatusBar1");
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setFixedHeight(kStatusBarHeight);
    panels_ = new StatusPanels(statusBar());
    statusBar()->addWidget(panels_, 1);
    // Creates the game controls. It has to run before the connections and the EndgameView below,
    // which use ButtonMove, the menu and the suit buttons.
    controls_.Create(table_, statusBar());
    BuildMenu();
    session_.thinkingMillis = kThinkingMillis;
    thinker_ = new BackgroundWorker(this);
    endgame_ = new EndgameView({session_, language_, *panels_, *table_, *controls_.ButtonMove,
                                [this](const QString& text) { comment_->SetComment(text, CommentTop()); },
                                [this] { RefreshTexts(); }, [this] { UpdateStatusBar(); }},
                               this);

    connect(table_, &TableWidget::pointerMoved, this, &TFormMain::FormMouseMove);
    solver_ = new SolverWatch(this);
    // A solver answer replaces the opponent panel's text, and a negative entry clears it.
    // ShowSolverStatus does the same for direct calls.
    connect(solver_, &SolverWatch::answered, this, [this](int entry) {
        solverText_ = entry < 0 ? QString() : QString::fromStdString(language_.Text(entry));
        panels_->SetText(StatusPanels::Opponent, solverText_);
    });
    connect(table_, &TableWidget::pointerPressed, this, &TFormMain::FormMouseDown);
    connect(table_, &TableWidget::pointerReleased, this, &TFormMain::FormMouseUp);
    connect(table_, &TableWidget::pointerDoubleClicked, this, [this] { FormDblClick(); });
    connect(controls_.ButtonMove, &QToolButton::clicked, this, &TFormMain::ButtonMoveClick);
    // The drop-down of kinds 10 and 19: defend face down or choose cards, then exchange them.
    connect(controls_.PopupMenuPokerFool, &QMenu::aboutToShow, this, [this] {
        controls_.PMF1->setEnabled(session_.Game().MoveMenuEnabled(session_, MoveMenuChoose));
        controls_.PMF2->setEnabled(session_.Game().MoveMenuEnabled(session_, MoveMenuChange));
    });
    connect(controls_.PMF1, &QAction::triggered, this, [this] {
        ActionScope action(*this);
        session_.Game().MoveMenuClick(session_, MoveMenuChoose);
        AfterAction();
    });
    connect(controls_.PMF2, &QAction::triggered, this, [this] {
        ActionScope action(*this);
        session_.Game().MoveMenuClick(session_, MoveMenuChange);
        AfterAction();
    });
    // The suit buttons of the game's panel.
    for (int suit = 0; suit < kSuitCount; ++suit) {
        QPushButton* button = controls_.ButtonTrump[suit];
        button->setIcon(QIcon(QPixmap::fromImage(art_->TrumpIcon(suit))));
        button->setIconSize(QSize(16, 16));
        connect(button, &QPushButton::clicked, this, [this, suit] {
            ActionScope action(*this);
            session_.Game().PanelButton(session_, suit);
            RefreshGamePanel();
            AfterAction();
        });
    }

    // The buttons of the game's own panel (Ochko's three).
    for (int b = 0; b < static_cast<int>(controls_.ButtonOchko.size()); ++b) {
        connect(controls_.ButtonOchko[b], &QPushButton::clicked, this, [this, b] {
            ActionScope action(*this);
            // Own panel buttons are offset by kOwnPanelButton, so PanelButton can tell them from
            // the suit numbers below kSuitCount.
            session_.Game().PanelButton(session_, kOwnPanelButton + b);
            RefreshGamePanel();
            AfterAction();
        });
    }

    hider_ = new WindowHider(*this);
    connect(hider_, &WindowHider::restoreRequested, this, &TFormMain::WakeUp);
    // The run's start is counted in seconds since midnight, the same unit that Timer1Timer passes
    // to RunClockText.
    runStartSecond_ = QTime::currentTime().msecsSinceStartOfDay() / 1000;
    timer1_ = new QTimer(this);
    timer1_->setInterval(kClockMillis);
    connect(timer1_, &QTimer::timeout, this, &TFormMain::Timer1Timer);
    timer1_->start();

    network_ = new NetworkPlay(session_, this);
    connect(network_, &NetworkPlay::connected, this, &TFormMain::NetworkConnected);
    connect(network_, &NetworkPlay::connectFailed, this, [this] {
        ShowMessage(kMessageConnectFailed);
        RefreshTitleAndStatus();
    });
    connect(network_, &NetworkPlay::dealReceived, this, &TFormMain::NetworkDealShown);
    connect(network_, &NetworkPlay::chatArrived, this, &TFormMain::ChatArrived);
    connect(network_, &NetworkPlay::partnerNamed, this, [this] {
        UpdateStatusBar();
        RefreshTexts();
    });
    connect(network_, &NetworkPlay::connectionEnded, this, &TFormMain::ConnectionEnded);
    netPump_ = new QTimer(this);
    netPump_->setInterval(kNetPumpMillis);
    connect(netPump_, &QTimer::timeout, this, &TFormMain::PumpNetwork);
    netPump_->start();
    connect(controls_.EditChat, &QLineEdit::returnPressed, this, &TFormMain::SendChat);
    // Application-wide, so key presses to any widget reach eventFilter first. It is removed in the
    // destructor.
    qApp->installEventFilter(this);
}

TFormMain::~TFormMain()
{
    qApp->removeEventFilter(this);
    // A connection still open is closed while the window it reports to is whole.
    network_->blockSignals(true);
    delete network_;
    network_ = nullptr;
}

void TFormMain::Start()
{
    // A close that came before Start, for example from a shutdown signal during construction,
    // means nothing is loaded.
    if (closing_)
        return;
    RepairReport report;
    if (LoadRememberedState(session_, report) != StoreStatus::Ok)
        ShowMessage(kMessageCannotWrite);
    for (const std::string& note : report.notes) qWarning("%s", note.c_str());
    LiveSettings& settings = session_.settings;
    // FirstStartDone is 0 only until a first start has stored its language.
    const bool firstStart = settings.Get(FirstStartDone) == 0;
    if (firstStart) {
        const QString localeLanguage = QLocale::languageToString(QLocale::system().language());
        const int language = ChooseFirstLanguage(localeLanguage.toStdString());
        settings.Set(InterfaceLanguage, language);
        settings.Set(FirstStartDone, 1);
        // If the first write fails, the second is not tried; one message covers both.
        if (session_.store->WriteSetting(InterfaceLanguage, language) != StoreStatus::Ok ||
            session_.store->WriteSetting(FirstStartDone, 1) != StoreStatus::Ok)
            ShowMessage(kMessageCannotWrite);
    }
    InitialiseMenuState(session_);
    ApplyLanguage();
    // Someone other than the first player played last: he signs in before the window shows.
    if (session_.store->CurrentPlayer() != 0)
        OpenPlayers();
    // The players dialog may have been closed by a close of the program; in that case the window
    // is not placed or shown.
    if (closing_)
        return;
    ApplyPlacementAndTheme(firstStart);
    RefreshTitleAndStatus();
    // Set before the scope, so a close from here on stores the window's place and game in
    // FinishClose.
    startupDone_ = true;
    // Input is held while the window shows and the first deal plays. If a close arrives meanwhile,
    // the scope's end finishes it.
    ActionScope action(*this);
    // The window shows first, so that the deal is seen.
    show();
    // Lets the window paint before the deal without running any user input.
    ProcessPendingEvents();
    if (session_.settings.Flag(AssistantOpen) && !assistant_)
        ToggleAssistant();
    if (session_.settings.Flag(AutoDeal)) {
        // Without a deal at start, the undo and restart menu states come straight from whether
        // their slots hold a game.
        session_.menuMarksValid = true;
        ActOn(GamePick::StartGame);
    } else {
        // Without a deal the last run's game can still be taken back or played again.
        session_.restartPointExists = SlotHoldsGame(session_, SourceRestart);
        session_.undoStepExists = SlotHoldsGame(session_, SourceUndo);
    }
    SyncMenu();
    SyncSnapshotMenu();
}

void TFormMain::ApplyPlacementAndTheme(bool firstStart)
{
    const WindowPlacement placement = PlaceWindow(session_.settings);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, a 1280 by 800 area stands in for the free area.
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    // The settings hold the outer size of a framed window; Qt sizes the window inside its frame.
    QSize inner(placement.width - kFrameWidth, placement.height - kFrameHeight + menuBar()->sizeHint().height());
    // Nothing is stored yet on a first start: the window takes about two thirds of the screen
    // (four fifths of each side) instead of the small size of a stored default.
    if (firstStart)
        inner = inner.expandedTo(available.size() * kFirstStartScreenPart / kFirstStartScreenWhole);
    resize(inner);
    QRect wanted(QPoint(placement.left, placement.top), inner);
    // A stored place that no screen shows any more is given up for the centre.
    if (placement.centred || !available.intersects(wanted))
        wanted.moveCenter(available.center());
    move(wanted.topLeft());
    if (placement.maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
    // A theme that cannot be applied is only logged; the window keeps its current palette.
    if (!ApplyTheme(*qApp, session_.settings.Get(ColourTheme)))
        qWarning("colour theme %d cannot be applied", session_.settings.Get(ColourTheme));
}

void TFormMain::BuildMenu()
{
    // Indexed by menu entry. A row's parent must come earlier in kMenuLayout than the row, because
    // menus[row.parent] is read when the row is reached.
    std::array<QMenu*, kMenuEntryCount> menus{};
    for (int i = 0; i < kMenuLayoutSize; ++i) {
        const MenuLayoutRow& row = kMenuLayout[i];
        // A row with a negative entry is a separator in its parent menu.
        if (row.entry < 0) {
            menus[row.parent]->addSeparator();
            continue;
        }
        const MenuEntryInfo& info = kMenuEntries[row.entry];
        const QString caption = MenuCaption(row.entry);
        // Looks only at later rows, so a header must come before its children.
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
            // Top-level game menus act when they are opened, through the same MMGameClick as a
            // game's item.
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
        // Menus are stored through their menuAction, so SyncMenu and ApplyLanguage treat menus and
        // commands alike.
        actions_[entry] = action;
    }
    // "Подсказка" follows "Отменить ход" in its menu, for the games with a solver.
    for (int i = 0; i < kMenuLayoutSize; ++i)
        if (kMenuLayout[i].entry == MUndo && kMenuLayout[i].parent >= 0 && menus[kMenuLayout[i].parent]) {
            QMenu* menu = menus[kMenuLayout[i].parent];
            hint_ = new QAction(QStringLiteral("Подсказка"), menu);
            hint_->setObjectName(QStringLiteral("MHint"));
            hint_->setShortcut(QKeySequence(Qt::Key_H));
            hint_->setEnabled(false);
            const QList<QAction*> items = menu->actions();
            const qsizetype undo = items.indexOf(actions_[MUndo]);
            // When Undo is the menu's last item, insertAction with nullptr appends the hint at the
            // end.
            menu->insertAction(undo + 1 < items.size() ? items[undo + 1] : nullptr, hint_);
            connect(hint_, &QAction::triggered, this, [this] { HintClick(); });
        }
    connect(actions_[MNewGame], &QAction::triggered, this, [this] { MNewGameClick(); });
    const std::pair<int, int> snapshotCommands[] = {
        {MUndo, TagUndo}, {MRestartGame, TagRestart}, {MLoadGame, TagOpen}, {MSaveGame, TagSave}};
    for (const auto& [entry, tag] : snapshotCommands)
        connect(actions_[entry], &QAction::triggered, this, [this, tag = tag] { GameSaveLoad(tag); });
    connect(actions_[MExit], &QAction::triggered, this, &QWidget::close);
    const std::pair<int, int> forms[] = {{MProperties, FormProperties},
                                         {MTabName, FormPlayers},
                                         {MPomoshnik, FormAssistant},
                                         {MMNetwork, FormNetwork},
                                         {MAbout, FormAbout},
                                         {MMLibrary, FormLibrary},
                                         {MHelp, FormHelp}};
    for (const auto& [entry, tag] : forms)
        connect(actions_[entry], &QAction::triggered, this, [this, tag = tag] { FormsOpen(tag); });
    // The language items are consecutive entries from MenuRussian, and the item's offset is the
    // language's number.
    for (int tag = 0; tag < kLanguageCount; ++tag)
        connect(actions_[MenuRussian + tag], &QAction::triggered, this, [this, tag] { SubRussianMenuClick(tag); });
    connect(actions_[MMOnline], &QAction::triggered, this,
            [] { QDesktopServices::openUrl(QUrl(QStringLiteral(TAMLO_WEB_URL))); });
}

void TFormMain::LoadQtTranslation()
{
    // Qt's own dialogs and standard buttons speak the interface language too; English is Qt's own.
    constexpr const char* kQtLanguages[] = {"qtbase_ru", nullptr, "qtbase_de"};
    // The previous Qt translator is removed first, so only one is ever installed. English installs
    // none.
    if (qtTexts_) {
        QCoreApplication::removeTranslator(qtTexts_.get());
        qtTexts_.reset();
    }
    const int language = Language();
    const char* file = language >= 0 && language <= 2 ? kQtLanguages[language] : nullptr;
    if (file == nullptr)
        return;
    auto translator = std::make_unique<QTranslator>();
    // A translation that cannot be loaded leaves Qt's own English in place.
    if (translator->load(QString::fromLatin1(file), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator.get());
        qtTexts_ = std::move(translator);
    }
}

QString TFormMain::MenuCaption(int entry) const
{
    // Without a language file the menu keeps its built-in Russian captions.
    const bool fromFile = !language_.Text(kMenuCaptionBase).empty();
    // For example, with a language file, entry 3 takes text 541.
    QString caption = fromFile ? QString::fromStdString(language_.Text(kMenuCaptionBase + entry))
                               : QString::fromUtf8(kMenuEntries[entry].caption);
    if (IsComingGame(entry)) {
        // Without a language file, the coming-soon words are the Russian ones, to match the
        // built-in captions.
        const int language = fromFile ? Language() : 0;
        caption += QString::fromUtf8(kComingSoon[language >= 0 && language <= 2 ? language : 0]);
    }
    return caption;
}

void TFormMain::SyncMenu()
{
    for (int entry = 0; entry < kMenuEntryCount; ++entry) {
        QAction* action = actions_[entry];
        if (!action)
            continue;
        const MenuEntryState& state = session_.menu[entry];
        action->setVisible(state.visible);
        // A coming game is always disabled, whatever the session's menu state says.
        action->setEnabled(state.enabled && !IsComingGame(entry));
        // Only the chosen item carries a mark; the others show no empty box.
        action->setCheckable(state.checked);
        action->setChecked(state.checked);
    }
}

void TFormMain::MMGameClick(int senderEntry)
{
    ActionScope action(*this);
    // The free MMGameClick updates the session and returns what to do next; this method carries it
    // out.
    ActOn(tamlo::MMGameClick(session_, senderEntry));
    SyncMenu();
}

void TFormMain::MNewGameClick()
{
    ActionScope action(*this);
    ActOn(tamlo::MNewGameClick(session_));
    SyncMenu();
}

void TFormMain::ActOn(GamePick pick)
{
    if (closing_)
        return;
    // Its own scope nests inside callers' scopes, so ActOn can also be called from a zero timer
    // with no scope around it.
    ActionScope action(*this);
    switch (pick) {
        case GamePick::StartGame:
            gameStarted_ = true;
            // A new game starts without a status and without a card chosen from the keyboard.
            ClearStatus();
            session_.keySelection = -1;
            selectedCard_ = -1;
            severalCardsMark_ = false;
            // The table is laid out for the chosen game before the deal. Controls are placed only
            // afterwards, because their places come from the dealt game.
            RelayoutTable();
            StartGame(session_);
            PlaceGameControls();
            ShowGameControls();
            SyncSnapshotMenu();
            AskSolver();
            break;
        case GamePick::SendStartRequest:  // the server deals the game anew for both tables
            // Only a server whose deal has been exchanged asks for a new network deal; otherwise
            // the pick does nothing.
            if (network_->Role() != NetServer || !session_.dealExchanged)
                break;
            gameStarted_ = true;
            ClearStatus();
            session_.keySelection = -1;
            selectedCard_ = -1;
            RelayoutTable();
            network_->SendNewDeal();
            NetworkDealShown();
            break;
        case GamePick::None: break;
    }
}

void TFormMain::ApplyLanguage()
{
    // The texts are loaded before the captions are set, because MenuCaption reads them.
    LoadLanguage(resourceFolder_.toStdString(), Language(), language_);
    LoadQtTranslation();
    for (int entry = 0; entry < kMenuEntryCount; ++entry)
        if (QAction* action = actions_[entry])
            action->setText(MenuCaption(entry));
    // Without a language file the menu keeps its built-in Russian captions.
    if (language_.Text(kMenuCaptionBase).empty())
        return;
    controls_.PMF1->setText(QString::fromStdString(language_.Text(kChooseCaption)));
    controls_.PMF2->setText(QString::fromStdString(language_.Text(kExchangeCaption)));
    controls_.LabelTrump->setText(QString::fromStdString(language_.Text(kSuitOrderCaption)));
    for (int b = 0; b < static_cast<int>(controls_.ButtonOchko.size()); ++b)
        controls_.ButtonOchko[b]->setText(QString::fromStdString(language_.Text(kOchkoButtonCaptions + b)));
    if (hint_)
        hint_->setText(QString::fromStdString(language_.Text(kHintCaptionEntry)));
    if (assistant_)
        assistant_->SetAssistantTexts();
}

void TFormMain::SubRussianMenuClick(int tag)
{
    // Choosing the current language only re-syncs the menu, which undoes any check mark change Qt
    // made on the click.
    if (tag == Language()) {
        SyncMenu();
        return;
    }
    session_.settings.Set(InterfaceLanguage, tag);
    if (session_.store->WriteSetting(InterfaceLanguage, tag) != StoreStatus::Ok)
        ShowMessage(kMessageCannotWrite);
    // Exactly one language item is marked: the chosen one.
    for (int other = 0; other < kLanguageCount; ++other) session_.menu[MenuRussian + other].checked = other == tag;
    ApplyLanguage();
    RefreshTitleAndStatus();
    RefreshTexts();
    SyncMenu();
    update();
}

void TFormMain::FormsOpen(int tag)
{
    // Pending paints and timers run before a dialog opens, and a close seen meanwhile means no
    // dialog is opened.
    ProcessPendingEvents();
    if (closing_)
        return;
    switch (tag) {
        case FormAbout: {
            TAboutForm about(Language(), session_.settings.Get(ColourTheme),
                             QString::fromStdString(language_.Text(kOkCaption)), this);
            about.exec();
            break;
        }
        case FormHelp: OpenHelp(); break;
        case FormProperties: OpenSettings(); break;
        case FormNetwork: OpenNetwork(); break;
        case FormPlayers: OpenPlayers(); break;
        case FormAssistant: ToggleAssistant(); break;
        default: break;  // the other windows arrive with their own work
    }
}

void TFormMain::OpenPlayers()
{
    // Before startup the window has no place or game worth storing, and it is not yet placed after
    // a change.
    const bool shown = startupDone_;
    // The player leaving keeps his window and game.
    if (shown)
        StoreWindowAndGame();
    TTableNameForm form(session_, language_, session_.settings.Get(ColourTheme), shown, this);
    form.showMessage = [this](int code) { ShowMessage(code); };
    form.playerChanged = [this] { PlayerSwitched(); };
    const int result = form.exec();
    if (closing_)
        return;
    // At start-up, a dialog closed with no player changed and not accepted makes player 0 current.
    if (!shown && !form.PlayerChanged() && result != QDialog::Accepted) {
        // Closed at start-up without a choice: the first player plays.
        if (MakeCurrentPlayer(session_, 0) != StoreStatus::Ok)
            ShowMessage(kMessageCannotWrite);
        PlayerSwitched();
    }
    // After startup, a new player gets his own placement and theme, and a new deal through the
    // usual AfterAction path.
    if (shown && form.PlayerChanged()) {
        ApplyPlacementAndTheme(false);
        session_.nextDeal = NextDeal::StartGame;
        AfterAction();
    }
}

void TFormMain::ToggleAssistant()
{
    // A second toggle closes the assistant. Its closed signal clears the pointer and refreshes the
    // menu.
    if (assistant_) {
        assistant_->close();
        return;
    }
    session_.settings.Set(AssistantOpen, 1);
    if (session_.store->WriteSetting(AssistantOpen, 1) != StoreStatus::Ok)
        ShowMessage(kMessageCannotWrite);
    // From now on the game in play no longer counts.
    session_.assistantOpen = true;
    // Opening the assistant stops the statistics counting of the game in play.
    StopCounting(session_);
    assistant_ = new TPomoshnikForm(*this);
    connect(assistant_, &TPomoshnikForm::closed, this, [this] {
        assistant_ = nullptr;
        SyncMenu();
    });
}

TPomoshnikForm* TFormMain::Assistant() const
{
    return assistant_;
}

void TFormMain::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (assistant_)
        assistant_->FollowMainWindow();
}

// Before startup, Start refreshes the texts and the menu itself once the window is placed.
void TFormMain::PlayerSwitched()
{
    InitialiseMenuState(session_);
    ApplyLanguage();
    RefreshTitleAndStatus();
    if (startupDone_) {
        RefreshTexts();
        SyncMenu();
    }
}

void TFormMain::OpenSettings(const QString& name)
{
    // Only one settings dialog exists at a time. It deletes itself when closed, and its finished
    // signal clears the pointer and runs AfterAction for any deal the settings asked for.
    if (!settingsForm_) {
        settingsForm_ = new TPropertieForm(*this);
        settingsForm_->setAttribute(Qt::WA_DeleteOnClose);
        connect(settingsForm_, &QDialog::finished, this, [this] {
            settingsForm_ = nullptr;
            SyncMenu();
            AfterAction();
        });
        // Centred on the window, and wholly on its screen.
        QRect place(QPoint(), settingsForm_->size());
        place.moveCenter(frameGeometry().center());
        if (const QScreen* screen = this->screen()) {
            const QRect available = screen->availableGeometry();
            // The max keeps each clamp's upper bound at or above its lower bound when the dialog
            // is larger than the screen. For example, a dialog 600 wide centred at left -50 moves
            // to the free area's left edge.
            place.moveLeft(std::clamp(place.left(), available.left(), std::max(available.left(), available.right() - place.width())));
            place.moveTop(std::clamp(place.top(), available.top(), std::max(available.top(), available.bottom() - place.height())));
        }
        settingsForm_->move(place.topLeft());
        settingsForm_->open();
    }
    settingsForm_->raise();
    settingsForm_->activateWindow();
    // An unknown page or control name is reported on stderr, and the dialog stays open.
    if (!name.isEmpty() && !settingsForm_->FocusNamed(name))
        std::fprintf(stderr, "tamlo: the settings have no page or control named %s\n", qPrintable(name));
}

void TFormMain::SettingsStored(int playersBefore)
{
    SettingsStore& store = *session_.store;
    // Settings, header and statistics are read back from the store as the dialog wrote them. Any
    // failure gives one message.
    if (store.ReadHeader(session_.players) != StoreStatus::Ok || store.LoadSettings(session_.settings) != StoreStatus::Ok ||
        store.LoadStatistics(session_.statistics) != StoreStatus::Ok)
        ShowMessage(kMessageCannotWrite);
    // Re-sorts the hands in case the dialog changed the sort settings.
    ResortHands();
    if (assistant_)
        assistant_->RefreshAssistant(0);
    session_.menu[MMOnline].visible = session_.settings.Flag(OnlineMenuShown);
    SyncMenu();
    RefreshTitleAndStatus();
    RedrawTable(true);
    RefreshTexts();
    // A new number of players needs a new deal of a game that seats them.
    if (gameStarted_ && session_.settings.Get(DurakPlayersMinusTwo) != playersBefore &&
        GameRowFor(session_.gameNumber).players == kDurakPlayers)
        session_.nextDeal = NextDeal::StartGame;
}

void TFormMain::OpenHelp(const QString& section)
{
    const int language = Language();
    const char* folder = kHelpFolders[language >= 0 && language <= 2 ? language : 0];
    const QString page =
        resourceFolder_ + QStringLiteral("/Help/") + QString::fromLatin1(folder) + QStringLiteral("/index.html");
    // Help that is not installed opens nothing, and nothing is said.
    if (!QFileInfo::exists(page))
        return;
    QUrl url = QUrl::fromLocalFile(page);
    if (!section.isEmpty())
        url.setFragment(section);
    QDesktopServices::openUrl(url);
}

void TFormMain::WakeUp()
{
    hider_->Restore();
}

void TFormMain::RedrawTable(bool present)
{
    // Background and card movement come from the settings on each redraw, so changed settings show
    // at once.
    table_->SetBackground(session_.settings.Get(BackgroundPicture));
    table_->SetCardMovement(session_.settings.Flag(CardAnimation), session_.settings.Get(AnimationSpeed));
    scene_.Clear();
    // The keyboard selection is moved to its card's current slot before the scene is composed
    // around it.
    FollowSelectedCard();
    if (gameStarted_)
        if (const GameModule* game = session_.CurrentGame())
            game->Compose(session_, scene_);
    table_->Compose(scene_, present);
    // The chosen card's name is shown only in games played from the keyboard, and only while a
    // card is chosen.
    const bool chosen = gameStarted_ && GameHas(session_.gameNumber, GameFlag::KeyboardPlay) && selectedCard_ >= 0;
    table_->SetChosenCardName(chosen ? CardName(selectedCard_, Language()) : QString());
    ShowStockCount();
    if (assistant_)
        assistant_->RefreshCells();
}

void TFormMain::PlayEffect(int effect, int phrase)
{
    // No sound is started once a close has begun.
    if (closing_)
        return;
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
    // Only piles 0 and 1, the bottom and top rows, are turned as hands.
    if (pile != 0 && pile != 1)
        return;
    const CardTable& table = session_.table;
    const int count = std::clamp(table.pileCount[pile], 0, kSlotCount);
    const int design = session_.settings.Get(DeckFaceSet);
    const CardPicture back{static_cast<std::int16_t>(kBackImageBase + session_.settings.CardBackPicture())};
    const int y = pile == 0 ? session_.layout.BottomRowY : session_.layout.TopRowY;
    std::array<TableWidget::TurnedCard, kSlotCount> cards{};
    int turned = 0;
    // Absent slots are skipped, so turned counts only the present cards and the span covers just
    // those. toFaces turns each card from its back to its face, otherwise from its face to the
    // back.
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
    table_->MarkTurn(session_.layout, session_.Game().Seats(session_), session_.table.pileCount[0], attacker, defender);
}

void TFormMain::DrawCarried(std::span<const CardPicture> run, int step, int fromX, int fromY, int toX, int toY)
{
    table_->DrawCarried(run, step, QPoint(fromX, fromY), QPoint(toX, toY));
}

void TFormMain::ShowSolverStatus(int entry)
{
    solverText_ = entry < 0 ? QString() : QString::fromStdString(language_.Text(entry));
    panels_->SetText(StatusPanels::Opponent, solverText_);
}

void TFormMain::ShowFortuneText(int entry)
{
    const QString text = entry < 0 ? QString() : QString::fromStdString(language_.Text(entry));
    QLineEdit* display = controls_.EditPiramidka;
    // A negative entry means a new deal, so the typed name is cleared.
    if (entry < 0)
        controls_.EditNewFriend->clear();  // a new deal asks for a new name
    // When the game shows EditPiramidka, the text goes there and fortuneEntry_ is cleared, so the
    // comment line does not repeat it.
    if ((session_.Game().Controls(session_).extras & ExtraEditPiramidka) != 0) {
        fortuneEntry_ = -1;
        display->setText(text);
        display->setCursorPosition(0);
        display->setToolTip(text);
        constexpr int kDisplayWidth = 126, kDisplayMargin = 16;
        // The field is at least 126 pixels wide, and wider when the text needs it, by 16 pixels
        // more than the text's width.
        display->resize(std::max(kDisplayWidth, display->fontMetrics().horizontalAdvance(text) + kDisplayMargin),
                        display->height());
        return;
    }
    // Otherwise ShowCommentLine shows this entry whenever no status code is set.
    fortuneEntry_ = entry;
    if (ShowsStatusLine(session_.gameNumber))
        ShowCommentLine();
}

void TFormMain::ShowReading(std::span<const ReadingLine> lines)
{
    QString html;
    // Texts are HTML-escaped, so language texts cannot add markup.
    const auto text = [this](int entry) { return QString::fromStdString(language_.Text(entry)).toHtmlEscaped(); };
    for (const ReadingLine& line : lines) {
        // A negative entry gives an empty paragraph. A second entry is joined to the first with "
        // - ", and a title line is centred and bold.
        if (line.entry < 0) {
            html += QStringLiteral("<p>&nbsp;</p>");
            continue;
        }
        const QString words = line.second < 0 ? text(line.entry) : text(line.entry) + " - " + text(line.second);
        html += line.title ? "<p align=\"center\"><b>" + words + "</b></p>" : "<p>" + words + "</p>";
    }
    controls_.RichEditDestiny->setHtml(html);
}

std::string TFormMain::FortuneName() const
{
    return controls_.EditNewFriend->text().toStdString();
}

void TFormMain::AskSolver()
{
    // The solver is asked only in a started game that is not a network game. Ask's result enables
    // the hint.
    const bool solved = gameStarted_ && session_.netRole == NetNone && solver_->Ask(session_);
    // A solver text is forgotten only if one is showing.
    if (!solved && !solverText_.isEmpty())
        solver_->Forget();
    if (hint_)
        hint_->setEnabled(solved);
}

void TFormMain::HintClick()
{
    // The hint runs only while its action is enabled, which also guards the H shortcut.
    if (!gameStarted_ || !hint_ || !hint_->isEnabled())
        return;
    session_.Game().Hint(session_);
    AfterAction();
}

void TFormMain::Celebrate()
{
    table_->Celebrate(session_.cosmetic, session_.settings.Get(DeckFaceSet), session_.endDisplayOn);
    RedrawTable(true);
}

void TFormMain::ProcessPendingEvents()
{
    // Runs paints and timers, while user input stays queued for later.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormMain::Pause(int milliseconds)
{
    // A close in progress means work unwinds without waiting.
    if (closing_)
        return;  // a closed window's work unwinds without waiting
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    // pausing_ points at the innermost waiting loop, so closeEvent can quit it; the outer loop is
    // restored afterwards.
    QEventLoop* outer = std::exchange(pausing_, &loop);
    // While input is held, the HeldInput filter catches user input, so all events may run.
    // Otherwise user input stays queued until the pause ends.
    loop.exec(held_->Holding() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    pausing_ = outer;
}

void TFormMain::Think(const ThinkJob& job, int milliseconds)
{
    // The job runs on the thinker's thread with a stop flag of its own (a job still waiting to
    // start must run too: the caller waits for its result); this thread keeps painting (input
    // waits, as in a pause) until it ends, and stops it past the bound or when the window closes.
    struct Thought {
        std::atomic<bool> stop{false};
        std::atomic<bool> done{false};
    };
    // Shared, so the flags live as long as either the job or this function still holds them.
    auto thought = std::make_shared<Thought>();
    thinker_->Ask([job, thought](const std::atomic<bool>&) -> std::function<void()> {
        job(thought->stop);
        thought->done.store(true);
        return {};
    });
    QElapsedTimer clock;
    clock.start();
    bool saying = false;
    while (!thought->done.load()) {
        // A bound of zero or less means no time limit, so only a close stops the job. Otherwise
        // the job is asked to stop once the bound has passed.
        if (closing_ || (milliseconds > 0 && clock.elapsed() >= milliseconds))
            thought->stop.store(true);
        // For example, a thought that takes 200 ms shows the thinking text after 150 ms. A
        // stopping thought never shows it.
        if (!saying && !thought->stop.load() && clock.elapsed() >= kSayThinkingMillis) {
            comment_->SetComment(QString::fromStdString(language_.Text(kThinkingEntry)), CommentTop());
            saying = true;
        }
        // During a close Pause returns at once, so a 1 ms sleep keeps the loop from spinning at
        // full speed.
        if (closing_)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        else
            Pause(kThinkingPollMillis);
    }
    // Replaces the thinking text with the normal comment.
    if (saying)
        RefreshTexts();
}

void TFormMain::RefreshTitleAndStatus()
{
    UpdateTitle();
    UpdateStatusBar();
}

int TFormMain::ShowMessage(int code)
{
    // During a shutdown or a close, a message is only logged and no dialog opens. The result is 0
    // in every case.
    if (shuttingDown_ || closing_) {
        qWarning("message %d while shutting down: %s", code, language_.Text(kMessageTextBase + code).c_str());
        return 0;
    }
    ShowEndDialog(code, -1, false);
    return 0;
}

bool TFormMain::ShowEndDialog(int code, int prefix, bool gameEnd)
{
    // A game asks for the partner's name before its message in a network game.
    return ShowEndForm(code, prefix >= 0 && session_.netRole != NetNone ? network_->PartnerName() : QString(), gameEnd);
}

bool TFormMain::ShowEndForm(int code, const QString& prefix, bool gameEnd)
{
    // Returns true when play goes on as before, and false when a restart or an opened file
    // replaced the game.
    if (closing_)
        return true;
    RefreshGamePanel();
    // The result just counted is on the status bar while the dialog asks what comes next.
    RefreshTitleAndStatus();
    TEndForm form(language_, this);
    form.SetHelpHandler([this] { OpenHelp(); });
    // The close is deferred until the dialog and this method have returned.
    form.SetExitHandler([this] { QTimer::singleShot(0, this, &QWidget::close); });
    form.SetFileChooser([this](QWidget*) { return ChooseFile(false, QString()); });
    form.Prepare(MakeEndDialogSetup(session_, code, gameEnd), prefix, windowTitle());
    // endDialogOpen blocks the program's keys and the network pump while the dialog is up.
    session_.endDialogOpen = true;
    form.exec();
    session_.endDialogOpen = false;
    if (closing_)
        return true;
    RedrawTable(true);
    const int choice = form.Choice();
    if (choice != ChoiceRestart && choice != ChoiceOpen)
        return true;
    // A restart loads the restart slot, and an open loads the chosen file.
    const LoadResult loaded = choice == ChoiceRestart
                                  ? LoadSnapshot(session_, SourceRestart)
                                  : LoadSnapshot(session_, SourceFile, form.ChosenFile().toStdString());
    if (loaded != LoadResult::Loaded)
        return true;  // nothing came back: play goes on with a new game
    AfterRestore();
    return false;
}

void TFormMain::GameSaveLoad(int tag)
{
    ActionScope action(*this);
    // Pending events run first, for example a key's release that is already queued.
    ProcessPendingEvents();
    if (GameModule* game = gameStarted_ ? session_.CurrentGame() : nullptr)
        game->PointerLost(session_);  // a key while cards are carried: they go back first
    LoadResult loaded = LoadResult::Nothing;
    // Restart and Open mark a game as started before loading, even when nothing comes back.
    if (tag == TagUndo || tag == TagRestart) {
        if (tag == TagRestart)
            gameStarted_ = true;
        loaded = LoadSnapshot(session_, tag == TagUndo ? SourceUndo : SourceRestart);
    } else if (tag == TagOpen || tag == TagSave) {
        std::error_code error;
        // The folder is made in case it does not exist yet. Errors are left in error and not
        // reported here.
        std::filesystem::create_directories(session_.store->Folder(), error);
        if (tag == TagOpen) {
            gameStarted_ = true;
            const QString file = ChooseFile(false, QString());
            if (!file.isEmpty())
                loaded = LoadSnapshot(session_, SourceFile, file.toStdString());
        } else {
            // The save dialog proposes the current game's name, limited to characters a file name
            // may use.
            const std::string name = SafeFileNamePart(language_.Text(GameRowFor(session_.gameNumber).nameEntry));
            const QString file = ChooseFile(true, QString::fromStdString(name));
            if (!file.isEmpty())
                SaveSnapshot(session_, SourceFile, file.toStdString());
        }
    }
    if (loaded == LoadResult::Loaded)
        AfterRestore();
    SyncSnapshotMenu();
}

QString TFormMain::ChooseFile(bool save, const QString& proposed)
{
    if (closing_)
        return QString();
    const QString folder = QString::fromStdString(session_.store->Folder().string());
    // When chooseFile_ is set, it replaces the dialog.
    if (chooseFile_)
        return chooseFile_(save, folder, proposed);
    QFileDialog dialog(this, QString(), folder, QStringLiteral("Tamlo (*.sav)"));
    dialog.setObjectName(save ? QStringLiteral("SaveDialog1") : QStringLiteral("OpenDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(QStringLiteral("sav"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save && !proposed.isEmpty())
        dialog.selectFile(proposed + QStringLiteral(".sav"));
    // Cancelling gives an empty string, which callers treat as no file.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void TFormMain::RestoreGameControls()
{
    RelayoutTable();
    PlaceGameControls();
    ShowGameControls();
}

void TFormMain::AfterRestore()
{
    AskSolver();
    severalCardsMark_ = false;
    RememberSelectedCard();
    Redraw();
    RefreshTexts();
    if (GameHas(session_.gameNumber, GameFlag::PointerFollowsKeys))
        MovePointerToSelection();
}

void TFormMain::SyncSnapshotMenu()
{
    SetSnapshotMenuStates(session_);
    for (const int entry : {MRestartGame, MUndo, MLoadGame, MSaveGame})
        if (QAction* action = actions_[entry])
            action->setEnabled(session_.menu[entry].enabled);
}

void TFormMain::CloseGameControls()
{
    // The trump panel is hidden only in games that show it. The Ochko panel is hidden in games
    // that do not show it and left alone in those that do.
    const std::uint16_t shown = session_.Game().Controls(session_).shown;
    if (shown & ShowPanelTrump)
        controls_.PanelTrump->hide();
    if (!(shown & ShowPanelOchko))
        controls_.PanelOchko->hide();
    controls_.ButtonMove->hide();
    ClearStatus();
}

void TFormMain::ClearStatus()
{
    statusCode_ = kStatusNone;
    statusMode_ = kModeUnchanged;
    comment_->SetComment(QString(), 0);
    if (endgame_)
        endgame_->Follow(statusMode_);
}

void TFormMain::AfterAction()
{
    SyncSnapshotMenu();
    AskSolver();
    if (endgame_)
        endgame_->Follow(statusMode_);
    // TakeNextDeal uses up the session's request, so each request starts at most one deal.
    const NextDeal next = TakeNextDeal(session_);
    if (closing_ || next == NextDeal::None)
        return;
    // The deal starts from a zero timer, after the current action has unwound. Without a live
    // connection, even a network deal is dealt locally.
    if (next == NextDeal::StartGame || !network_->Active()) {
        QTimer::singleShot(0, this, [this] { ActOn(GamePick::StartGame); });
        return;
    }
    // A network game's next deal comes from the server, once this side has seen the end; no frame
    // is applied before that (the pump takes the deal first).
    netDealDue_ = true;
    QTimer::singleShot(0, this, &TFormMain::TakeNetworkDeal);
}

void TFormMain::TakeNetworkDeal()
{
    // While an action runs, the deal waits; netDealDue_ stays set and PumpNetwork retries it.
    if (!netDealDue_ || closing_ || actionDepth_ > 0)
        return;
    netDealDue_ = false;
    ActionScope action(*this);
    if (!network_->Active()) {
        ActOn(GamePick::StartGame);
        return;
    }
    ClearStatus();
    session_.keySelection = -1;
    selectedCard_ = -1;
    // The server lays out the table and shows its deal. A client only asks and shows the deal when
    // dealReceived arrives.
    const bool server = network_->Role() == NetServer;
    if (server)
        RelayoutTable();
    network_->RequestNextDeal();
    if (server)
        NetworkDealShown();
    AfterAction();
}

void TFormMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Layout, control places, drawing, status panel widths and the comment line all depend on the
    // window's size, so each one is redone.
    RelayoutTable();
    PlaceGameControls();
    Redraw();
    UpdateStatusBar();
    RefreshTexts();
}

void TFormMain::RelayoutTable()
{
    // The layout's client area starts under the menu bar and takes in the status bar. A window
    // larger than the game needs draws the table larger (unless setting 219 keeps it at 100 %),
    // and the layout works on the area divided by the scale.
    const int width = this->width();
    const int height = this->height() - menuBar()->height();
    const GameRow& row = GameRowFor(session_.gameNumber);
    const TableScale scale = FitTableScale(width, height, row.comfortableWidth, row.comfortableHeight,
                                           session_.settings.Get(TableScaleSetting) == 0);
    table_->SetScale(scale);
    // The session's client size is in layout units, the screen size divided by the table's scale.
    session_.clientWidth = scale.LayoutSide(width);
    session_.clientHeight = scale.LayoutSide(height);
    session_.Relayout();
}

void TFormMain::PlaceGameControls()
{
    ControlContext context;
    context.game = session_.gameNumber;
    context.hktbVisible = controls_.PanelHKTB->isVisible();
    const TableScale scale = table_->Scale();
    // The HKTB panel's on-screen width is turned into layout units for the game's placement.
    context.hktbWidth = scale.LayoutSide(controls_.PanelHKTB->width());
    const ControlPlacement placement = session_.Game().PlaceControls(session_, context);
    const auto& c = placement.cells;
    // The controls keep their size and stand where the scaled table puts their place.
    const auto at = [&](int layout) { return scale.ToScreen(layout); };
    GameControls& g = controls_;
    // A zero width keeps the button's own size and only moves it.
    if (c[MoveWidth] > 0)
        g.ButtonMove->setGeometry(at(c[MoveLeft]), at(c[MoveTop]), c[MoveWidth], c[MoveHeight]);
    else
        g.ButtonMove->move(at(c[MoveLeft]), at(c[MoveTop]));
    g.PanelTrump->move(at(c[TrumpLeft]), at(c[TrumpTop]));
    g.PanelPoints->move(at(c[PointsLeft]), at(c[PointsTop]));
    if (c[PointsHeight] > 0)
        g.PanelPoints->resize(g.PanelPoints->width(), c[PointsHeight]);
    g.PanelHKTB->setGeometry(at(c[HKTBLeft]), at(c[HKTBTop]), g.PanelHKTB->width(), placement.hktbHeight);
    g.PanelKingTrump->move(at(c[KingTrumpLeft]), at(c[KingTrumpTop]));
    g.PanelOchko->move(at(c[OchkoLeft]), at(c[OchkoTop]));
    g.PanelPoker->move(at(c[PokerLeft]), at(c[PokerTop]));
    g.PanelTrumpDeberts->move(at(c[TrumpDebertsLeft]), at(c[TrumpDebertsTop]));
    g.EditPiramidka->move(at(c[FortuneEditLeft]), at(c[FortuneEditTop]));
    g.EditNewFriend->move(at(c[FortuneEditLeft]), at(c[FortuneEditTop]));
    g.RichEditDestiny->move(at(c[DestinyLeft]), at(c[DestinyTop]));
    // Within their panel, which keeps its size.
    g.LabelPoints->move(c[LabelPointsLeft], g.LabelPoints->y());
    g.LabelComp1->move(c[LabelCompLeft], g.LabelComp1->y());
    g.LabelPlay1->move(c[LabelCompLeft], g.LabelPlay1->y());
    g.Panel1000->move(at(c[Panel1000Left]), at(c[Panel1000Top]));
    g.Label1000Points[0]->move(at(c[Label1000Points0Left]), at(c[Label1000Points0Top]));
    g.Label1000Points[1]->move(at(c[Label1000Points1Left]), at(c[Label1000Points12Top]));
    g.Label1000Points[2]->move(at(c[Label1000Points2Left]), at(c[Label1000Points12Top]));
    g.Panel1000Points->move(at(c[Panel1000PointsLeft]), g.Panel1000Points->y());
    g.Panel1000PointsMarriage->move(at(placement.marriageLeft), at(placement.marriageTop));
    // The chat line stays at the status bar's left edge; its width is set in UpdateStatusBar.
    g.EditChat->move(0, g.EditChat->y());
}

void TFormMain::RefreshGamePanel()
{
    const GamePanelState panel = session_.Game().Panel(session_);
    GameControls& g = controls_;
    // A negative value leaves the move button's state alone; 1 enables it, and any other value
    // disables it.
    if (panel.moveButton >= 0)
        g.ButtonMove->setEnabled(panel.moveButton == 1);
    // An inactive panel only decides the move button.
    if (!panel.active)
        return;
    g.LabelTrump->setEnabled(panel.orderDue);
    for (QPushButton* button : g.ButtonTrump) button->setEnabled(panel.orderDue);
    const int suit = panel.suit;
    if (suit >= 0 && suit < kSuitCount)
        g.ImageTrumpSuit->setPixmap(QPixmap::fromImage(art_->TrumpIcon(suit)));
    else
        g.ImageTrumpSuit->clear();
    const int player = session_.store->CurrentPlayer();
    QString name = QString::fromStdString(language_.Text(kPlayerCaption));
    // The current player's trimmed name replaces the player caption when his slot is valid.
    if (player >= 0 && player < kPlayerSlots)
        name = QString::fromStdString(session_.players.names[player]).trimmed();
    g.LabelPoints->setText(QString::fromStdString(language_.Text(kComputerCaption)) + QStringLiteral("\n") + name);
    g.LabelPoints->adjustSize();
    const auto& points = panel.points;
    g.LabelComp1->setText(panel.secondHidden ? QStringLiteral("?") : QString::number(points[1]));
    g.LabelComp1->adjustSize();
    g.LabelPlay1->setText(QString::number(points[0]));
    g.LabelPlay1->adjustSize();
    // Each total on the line of its name.
    g.LabelPlay1->move(g.LabelPlay1->x(), g.LabelPoints->y() + g.LabelPoints->fontMetrics().lineSpacing());
    if (panel.ownButtons >= 0)
        for (int b = 0; b < static_cast<int>(g.ButtonOchko.size()); ++b)
            g.ButtonOchko[b]->setEnabled((panel.ownButtons >> b & 1) != 0);
}

void TFormMain::ShowGameControls()
{
    // Every deal: the assistant lays itself out for the game and comes back beside the window.
    if (assistant_)
        assistant_->RefreshAssistant(2);
    const GameControlSet set = session_.Game().Controls(session_);
    const std::uint16_t shown = set.shown;
    GameControls& g = controls_;
    const std::pair<QWidget*, std::uint16_t> switches[] = {
        {g.PanelKingTrump, ShowKingTrump},
        {g.ButtonMove, ShowButtonMove},
        {g.ImageBank, ShowImageBank},
        {g.PanelPoints, ShowPanelPoints},
        {g.PanelTrump, ShowPanelTrump},
        {g.PanelOchko, ShowPanelOchko},
        {g.PanelPoker, ShowPanelPoker},
        {g.PanelHKTB, ShowPanelHKTB},
        {g.PanelTrumpDeberts, ShowTrumpDeberts},
        {g.LabelComp2, ShowSecondScores},
        {g.LabelPlay2, ShowSecondScores},
        {g.Panel1000, ShowPanel1000},
        {g.Panel1000Points, ShowPanel1000Points},
        {g.LabelTrump, ShowLabelTrump},
    };
    for (const auto& [widget, flag] : switches) widget->setVisible((shown & flag) != 0);
    // The move button is enabled exactly when the game shows it.
    g.ButtonMove->setEnabled((shown & ShowButtonMove) != 0);
    g.LabelTrump->setEnabled(false);

    // The drop-down is removed at every deal and attached again only for games whose move button
    // has a menu.
    g.ButtonMove->setMenu(nullptr);
    g.ButtonMove->setPopupMode(QToolButton::DelayedPopup);
    if (set.extras & ExtraMoveMenu) {
        g.ButtonMove->setMenu(g.PopupMenuPokerFool);
        g.ButtonMove->setPopupMode(QToolButton::MenuButtonPopup);
    }
    if (set.extras & ExtraOchkoButtons)
        for (QPushButton* button : g.ButtonOchko) button->setEnabled(true);
    if (set.extras & ExtraPokerButtons) {
        // Poker's first four buttons are enabled, the first two shown and the last two hidden.
        // Buttons 2 and 3 keep whatever visibility they had.
        for (int i = 0; i < 4; ++i) g.ButtonPoker[i]->setEnabled(true);
        g.ButtonPoker[0]->show();
        g.ButtonPoker[1]->show();
        g.ButtonPoker[4]->hide();
        g.ButtonPoker[5]->hide();
    }
    if (set.extras & ExtraDebertsButtons)
        for (QPushButton* button : g.ButtonPanelTrumpDeberts) button->setEnabled(true);
    g.EditPiramidka->setVisible((set.extras & ExtraEditPiramidka) != 0);
    g.EditNewFriend->setVisible((set.extras & ExtraEditNewFriend) != 0);
    g.RichEditDestiny->setVisible((set.extras & ExtraRichEditDestiny) != 0);
    RefreshGamePanel();
}

void TFormMain::StoreWindowAndGame()
{
    // The size and place of the normal window, so that a maximised window comes back maximised
    // and restores to where it was.
    const QRect normal = isMaximized() ? normalGeometry() : QRect(pos(), size());
    // Every coordinate and size is clamped to the range that WindowLeft allows in the settings
    // catalogue.
    const int maxCoordinate = kSettingsCatalogue[WindowLeft].maximum;
    const int outerWidth = normal.width() + kFrameWidth;
    // The stored height leaves out the menu bar, which ApplyPlacementAndTheme adds back.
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
        // The write comes first in the expression, so each value is still written after an earlier
        // failure.
        written = session_.store->WriteSetting(setting, value) == StoreStatus::Ok && written;
    }
    if (!written)
        qWarning("the window's place and the current game could not be stored");
}

void TFormMain::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Only the first close does anything. Later ones are accepted and ignored.
    if (closing_)
        return;
    closing_ = true;
    if (assistant_)
        assistant_->CloseWithProgram();
    RejectOpenDialogs();
    sounds_.Interrupt();
    // A waiting pause is ended, so the running work unwinds at once.
    if (pausing_)
        pausing_->quit();
    // Inside an action, the outermost ActionScope finishes the close when it ends.
    if (actionDepth_ == 0)
        FinishClose();
}

void TFormMain::RejectOpenDialogs()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        // Only visible dialogs that belong to this window are rejected, so their exec calls
        // return.
        if (dialog && dialog->isVisible() && dialog->parentWidget() && dialog->parentWidget()->window() == this)
            dialog->reject();
    }
}

void TFormMain::FinishClose()
{
    // Runs once, however many paths lead here.
    if (closeFinished_)
        return;
    closeFinished_ = true;
    // The window and game are stored only after startup. The game is saved on exit only when that
    // setting is on and the session allows a save.
    if (startupDone_) {
        StoreWindowAndGame();
        if (session_.settings.Flag(SaveGameOnExit) && gameStarted_ && session_.savePossible)
            SaveSnapshot(session_, SourceExit);
    }
    // main connects this signal to the application's exit.
    emit closeFinished();
}

void TFormMain::CloseForShutdown()
{
    shuttingDown_ = true;
    close();
}

// --- Title, status bar and comment line

void TFormMain::UpdateTitle()
{
    setWindowTitle(QString::fromStdString(WindowTitle(session_, language_, gameStarted_)));
}

void TFormMain::UpdateStatusBar()
{
    const bool barShown = session_.settings.Flag(ShowStatusBar);
    statusBar()->setVisible(barShown);
    StatisticsPanel statistics;
    const bool withStatistics = ShowsStatistics(session_, gameStarted_);
    if (withStatistics) {
        ResetStatisticsAbove9999(session_);
        statistics = MakeStatisticsPanel(session_, language_);
    }
    StatusPanelWidths widths = StatusPanelWidthsFor(width(), statistics.width);
    // The end-game verdict panel takes its width from the opponent panel, which never goes below
    // zero.
    widths.verdict = endgame_ ? endgame_->PanelWidth() : 0;
    widths.opponent = std::max(0, widths.opponent - widths.verdict);
    panels_->SetWidths(widths);
    if (gameStarted_ && session_.netRole == NetNone)
        panels_->SetText(StatusPanels::Opponent,
                         !solverText_.isEmpty() ? solverText_
                                                : QString::fromStdString(OpponentPanelText(
                                                      session_, language_, session_.Game().Seats(session_), -1)));
    const int player = session_.store->CurrentPlayer();
    const double iq = player >= 0 && player < kPlayerSlots ? session_.players.iq[player] : 0.0;
    panels_->SetText(StatusPanels::Iq, withStatistics ? QString::fromStdString(IqPanelText(iq)) : QString());
    panels_->SetText(StatusPanels::Statistics, QString::fromStdString(statistics.text));
    panels_->SetFaces(withStatistics && statistics.facesShown, statistics.faces);

    QLineEdit* chat = controls_.EditChat;
    // The chat line spans the opponent panel minus 27 pixels, and never less than zero. It shows
    // only in a network game with the status bar on.
    chat->setGeometry(0, kChatTop, std::max(0, widths.opponent - kChatLeftOfPanelEnd), chat->sizeHint().height());
    chat->setVisible(session_.netRole != NetNone && barShown);
    if (session_.netRole != NetNone)
        chat->setPlaceholderText(QString::fromStdString(language_.Text(kOpponentCaption)) + network_->PartnerName());
}

void TFormMain::Timer1Timer()
{
    const int now = QTime::currentTime().msecsSinceStartOfDay() / 1000;
    panels_->SetText(StatusPanels::Clock, QString::fromStdString(RunClockText(runStartSecond_, now)));
    // The faces change only in games that have them, and only while statistics are shown.
    if (!ShowsStatistics(session_, gameStarted_) || !GameHas(session_.gameNumber, GameFlag::StatisticsFaces))
        return;
    const std::array<int, 3> values = StatisticsValues(session_);
    panels_->SetFaces(
        true, TickFaces(ChooseFaces(values[0], values[1]), session_.settings.Flag(AnimatedSmiley), session_.cosmetic));
}

void TFormMain::ShowStatus(int code, int mode)
{
    // The game panel is refreshed even in games with no comment line.
    RefreshGamePanel();
    if (!ShowsStatusLine(session_.gameNumber))
        return;
    // A mode other than kModeUnchanged is a text entry. It becomes the move button's caption and
    // is kept, so RefreshTexts can show it again in another language.
    if (mode != kModeUnchanged) {
        captionEntry_ = mode;
        controls_.ButtonMove->setText(QString::fromStdString(language_.Text(mode)));
    }
    statusCode_ = code;
    statusMode_ = mode;
    ShowCommentLine();
    if (endgame_)
        endgame_->Follow(statusMode_);
}

void TFormMain::RefreshTexts()
{
    if (endgame_)
        endgame_->Relabel();
    if (!ShowsStatusLine(session_.gameNumber))
        return;
    if (captionEntry_ != kModeUnchanged)
        controls_.ButtonMove->setText(QString::fromStdString(language_.Text(captionEntry_)));
    ShowCommentLine();
}

int TFormMain::CommentTop() const
{
    // Integer arithmetic. For example, an OuterHeight of 522 gives 300, and 200 in a game that
    // raises the comment.
    return session_.layout.OuterHeight * kCommentHeightPart / kCommentHeightWhole -
           (GameHas(session_.gameNumber, GameFlag::RaisedComment) ? kPokerCommentRise : 0);
}

void TFormMain::ShowCommentLine()
{
    const int game = session_.gameNumber;
    CommentLineInput line;
    line.code = statusCode_;
    line.network = session_.netRole != NetNone;
    const std::string partner = line.network ? network_->PartnerName().toStdString() : std::string();
    const std::string chatLine = chatLine_.toStdString();
    line.partnerName = partner;
    line.chatLine = chatLine;
    line.style = SpeakingStyle(game, line.network, statusCode_, session_.Game().StatusFacts(session_).speakerStyle);
    // The line is written in screen pixels at any scale, so the window's own width decides.
    line.longWording = width() + kFrameWidth >= kLongWordingFrom;
    QString text = QString::fromStdString(CommentLineText(language_, line));
    // A fortune text shows only while no status code is set.
    if (statusCode_ < 0 && fortuneEntry_ >= 0)
        text = QString::fromStdString(language_.Text(fortuneEntry_));
    comment_->SetComment(text, table_->Scale().ToScreen(CommentTop()));
    // With no colour for this background and game, the line keeps its colour.
    if (const std::optional<QColor> colour =
            TableCaptionColour(session_.settings.Get(BackgroundPicture), game, palette().color(QPalette::Button)))
        comment_->SetColour(*colour);
    ShowStockCount();
}

void TFormMain::ShowStockCount()
{
    const GameStatusFacts facts = session_.Game().StatusFacts(session_);
    const int stock = facts.stockCount;
    // The count is hidden before a game starts, when its setting is off, or when the stock is
    // empty.
    if (!gameStarted_ || !session_.settings.Flag(tamlo::ShowStockCount) || stock <= 0) {
        comment_->SetStockCount(QString(), {});
        return;
    }
    QString text = QString::number(stock);
    if (facts.reserveCount > 0)
        text += QStringLiteral(" + %1").arg(facts.reserveCount);
    // Centred under the stock's top card, which lies lowest of its sideways cards.
    const TableLayout& layout = session_.layout;
    // For example, a stock of 5 puts its count under slot 4. The slot is clamped to the row's
    // range.
    const int top = std::clamp(stock - 1, 0, kSlotCount - 1);
    const int width = QFontMetrics(comment_->CountFont()).horizontalAdvance(text);
    const TableScale scale = table_->Scale();
    // The text is centred under the card's middle and set 2 layout units below its bottom edge.
    comment_->SetStockCount(
        text, QPoint(scale.ToScreen(layout.SlotX[facts.stockPile][top] + kSidewaysCardWidth / 2) - width / 2,
                     scale.ToScreen(layout.SlotY[facts.stockPile][top] + kSidewaysCardHeight + kStockCountGap)));
}

// --- Pointer

int TFormMain::HitTest(int x, int y)
{
    const GameModule* game = gameStarted_ ? session_.CurrentGame() : nullptr;
    const int slot = game ? game->HitTest(session_, x, y, session_.pointer) : -1;
    // With no game, the pointer target is cleared, so the arrow cursor is shown.
    if (!game)
        session_.pointer.Reset();
    const Qt::CursorShape shape = session_.pointer.handCursor ? Qt::PointingHandCursor : Qt::ArrowCursor;
    // The cursor is set only when its shape changes.
    if (table_->cursor().shape() != shape)
        table_->setCursor(shape);
    return slot;
}

bool TFormMain::NetworkGuard(bool report)
{
    if (session_.netRole == NetNone)
        return true;
    if (!session_.dealExchanged) {
        // A click is a press and a release: the message is shown once, for the release.
        if (report)
            ShowMessage(kMessagePartnerNotReady);
        return false;
    }
    // Until the partner has rebuilt the deal just sent, the table takes no press.
    return session_.dealAcknowledged;
}

void TFormMain::FormMouseMove(int x, int y)
{
    HitTest(x, y);
    if (GameModule* game = gameStarted_ ? session_.CurrentGame() : nullptr)
        game->PointerMove(session_);
}

void TFormMain::FormMouseDown(int button, int x, int y)
{
    if (closing_ || !NetworkGuard(false))
        return;
    GameModule* game = gameStarted_ ? session_.CurrentGame() : nullptr;
    if (!game || !GameHas(session_.gameNumber, GameFlag::PressActs))
        return;  // the card games act on the release alone
    // While the end display is on, a press only turns it off.
    if (session_.endDisplayOn) {
        session_.endDisplayOn = false;
        return;
    }
    ActionScope action(*this);
    HitTest(x, y);
    game->PointerDown(session_, button);
    AfterAction();
}

void TFormMain::FormMouseUp(int button, int x, int y)
{
    if (closing_ || !NetworkGuard(true))
        return;
    GameModule* game = gameStarted_ ? session_.CurrentGame() : nullptr;
    if (!game)
        return;
    ActionScope action(*this);
    HitTest(x, y);
    // The target is copied before PointerUp, which may change the session's pointer.
    const PointerTarget aimed = session_.pointer;
    const TableState before = StateForRefusal();
    game->PointerUp(session_, button);
    // A release on a hand card (no target pile, slot in range) that leaves the table unchanged was
    // refused. It gets the fault sound and a shake at the pointer.
    const bool handCard = aimed.targetPile < 0 && aimed.hoverSlot >= 0 && aimed.hoverSlot < kSlotCount;
    if (handCard && !closing_ && StateForRefusal() == before)
        SignRefusal(QPoint(x, y));
    AfterAction();
}

void TFormMain::FormDblClick()
{
    GameModule* game = gameStarted_ ? session_.CurrentGame() : nullptr;
    if (!game || closing_)
        return;
    ActionScope action(*this);
    game->DoubleClick(session_);
    AfterAction();
}

void TFormMain::ButtonMoveClick()
{
    // In a network game the button does nothing until the deal is exchanged.
    if (session_.netRole != NetNone && !session_.dealExchanged)
        return;
    GameModule* game = gameStarted_ ? session_.CurrentGame() : nullptr;
    if (!game || closing_)
        return;
    ActionScope action(*this);
    game->MoveButtonClick(session_);
    AfterAction();
}

// --- Keys

bool TFormMain::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses to widgets are looked at. Returning true stops the key.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QMainWindow::eventFilter(watched, event);
    // A key reaches every widget up to the window; the first one to see it decides.
    const auto* widget = static_cast<QWidget*>(watched);
    const QWidget* window = widget->window();
    // Keys of another main window are left to that window's own filter.
    if (window != this && qobject_cast<const TFormMain*>(window))
        return false;  // another main window's key (tests hold several)
    // Open popup menus and the menu bar keep their own keys.
    if (QApplication::activePopupWidget() || widget->inherits("QMenuBar"))
        return false;
    return ApplicationEvents1ShortCut(*static_cast<QKeyEvent*>(event));
}

void TFormMain::StoreToggle(int setting)
{
    // ToggledValue gives the setting's next value, which is stored at once.
    const int value = ToggledValue(setting, session_.settings.Get(setting));
    session_.settings.Set(setting, value);
    if (session_.store->WriteSetting(setting, value) != StoreStatus::Ok)
        ShowMessage(kMessageCannotWrite);
}

void TFormMain::ResortHands()
{
    if (gameStarted_)
        session_.Game().Resort(session_);
}

bool TFormMain::ApplicationEvents1ShortCut(const QKeyEvent& event)
{
    // Keys are left alone while locked, while a dialog is up, or while focus is in a text field,
    // where they are the user's text.
    if (shortcutsLocked_ || session_.endDialogOpen || QApplication::activeModalWidget() ||
        controls_.EditChat->hasFocus() || TakesText(QApplication::focusWidget()))
        return false;
    const ShortcutKey key = KeyOf(event);
    if (key == ShortcutKey::Escape) {
        // A held Escape does not repeat the hiding, and with EscapeNothing the key goes on.
        if (event.isAutoRepeat() || session_.settings.Get(EscapeMode) == EscapeNothing)
            return false;
        hider_->Hide(session_.settings.Get(EscapeMode), session_.settings.Get(RestoreHotKey));
        return true;
    }
    const int setting = ToggledSetting(key);
    if (setting >= 0) {
        // Auto-repeat is swallowed, so a held toggle key changes its setting once.
        if (event.isAutoRepeat())
            return true;
        switch (key) {
            case ShortcutKey::F9:
                SubRussianMenuClick(ToggledValue(InterfaceLanguage, Language()));
                shortcutsLocked_ = true;
                QTimer::singleShot(kLanguageKeyLockMillis, this, [this] { shortcutsLocked_ = false; });
                break;
            case ShortcutKey::F11:
            case ShortcutKey::F12:
                StoreToggle(setting);
                UpdateStatusBar();
                break;
            case ShortcutKey::PlusEquals:
            case ShortcutKey::Minus:
                StoreToggle(setting);
                ResortHands();
                RefreshTexts();
                Redraw();
                break;
            default: StoreToggle(setting); break;
        }
        return true;
    }
    const bool plainKey = !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // H, or the key that a Russian layout puts there, asks the end-game view for a hint. Only a
    // plain, non-repeated press in a started game counts.
    if ((event.key() == Qt::Key_H || event.key() == kCyrillicEr) && plainKey && gameStarted_ && !event.isAutoRepeat() &&
        endgame_ && endgame_->Hint())
        return true;
    // Other keys act only in games played from the keyboard.
    if (!gameStarted_ || !GameHas(session_.gameNumber, GameFlag::KeyboardPlay) || key == ShortcutKey::Other)
        return false;
    return HandKey(event, key);
}

bool TFormMain::HandKey(const QKeyEvent& event, ShortcutKey key)
{
    ActionScope action(*this);
    const int handBefore = session_.table.pileCount[0];
    int& selection = session_.keySelection;
    switch (key) {
        case ShortcutKey::Left:
        case ShortcutKey::Right:
            FollowSelectedCard();
            // Left and Right move the selection within the hand as it was before the key.
            selection = key == ShortcutKey::Left ? SelectLeft(selection, handBefore) : SelectRight(selection, handBefore);
            RememberSelectedCard();
            Redraw();
            MovePointerToSelection();
            break;
        // Shift marks the next Up to play several cards.
        case ShortcutKey::Shift: severalCardsMark_ = true; break;
        case ShortcutKey::Control:
            severalCardsMark_ = false;
            session_.Game().ControlKey(session_);  // Ctrl: the card beats, it does not transfer
            break;
        case ShortcutKey::Down:
        case ShortcutKey::Space:
            // Down and Space act only when the move button is visible and enabled, and no check is
            // running.
            if (!session_.Game().CheckRunning(session_) && controls_.ButtonMove->isVisible() && controls_.ButtonMove->isEnabled())
                ButtonMoveClick();
            break;
        case ShortcutKey::Up:
            FollowSelectedCard();
            if (selection >= 0 && selection < handBefore) {
                // Shift held during Up works the same as an earlier Shift press.
                const bool several = severalCardsMark_ || event.modifiers().testFlag(Qt::ShiftModifier);
                severalCardsMark_ = false;
                if (GameModule* game = session_.CurrentGame()) {
                    const TableState before = StateForRefusal();
                    game->KeyPlayCard(session_, selection, several);
                    // An Up that changes nothing on the table is a refusal, shown at the chosen
                    // card's place.
                    if (!closing_ && StateForRefusal() == before)
                        SignRefusal(table_->ChosenCardPlace());
                    AfterAction();
                }
            }
            break;
        default: return false;
    }
    // A move that changed the hand's size takes the selection to its card's new slot and moves the
    // pointer there.
    if ((key == ShortcutKey::Up || key == ShortcutKey::Down || key == ShortcutKey::Space) &&
        session_.table.pileCount[0] != handBefore && selection >= 0) {
        FollowSelectedCard();
        Redraw();
        MovePointerToSelection();
    }
    if (!session_.Game().CheckRunning(session_))
        statusBar()->setFocus();
    return true;
}

void TFormMain::FollowSelectedCard()
{
    int& selection = session_.keySelection;
    const CardTable& table = session_.table;
    const int count = std::clamp(table.pileCount[0], 0, kSlotCount);
    // With no selection or an empty hand, no card is remembered.
    if (selection < 0 || count == 0) {
        selectedCard_ = -1;
        return;
    }
    // The selection follows its card. For example, if the card in slot 3 of 6 is still in hand
    // after the card in slot 1 leaves, the selection becomes slot 2.
    for (int slot = 0; slot < count; ++slot)
        if (table.IsPresent(0, slot) && table.CardCodeAt(0, slot) == selectedCard_) {
            selection = slot;
            return;
        }
    // When the card has left the hand, the index stays, clamped to the last slot. For example,
    // slot 3 in a hand now of 3 becomes slot 2, and that card is remembered.
    selection = std::min(selection, count - 1);
    RememberSelectedCard();
}

void TFormMain::RememberSelectedCard()
{
    const int selection = session_.keySelection;
    const CardTable& table = session_.table;
    const bool valid = selection >= 0 && selection < std::clamp(table.pileCount[0], 0, kSlotCount) &&
                       table.IsPresent(0, selection);
    // The card's code, not its slot, is remembered, so FollowSelectedCard can find it after the
    // hand changes.
    selectedCard_ = valid ? table.CardCodeAt(0, selection) : -1;
}

void TFormMain::SignRefusal(std::optional<QPoint> at)
{
    PlayEffect(EffectFault, -1);
    if (at)
        table_->ShakeCard(*at);
}

void TFormMain::MovePointerToSelection()
{
    // The pointer moves only with its setting on, and only for a selection inside the hand.
    if (!session_.settings.Flag(PointerFollowsKeysSetting))
        return;
    const int count = session_.table.pileCount[0];
    const int selection = session_.keySelection;
    if (selection < 0 || selection >= count)
        return;
    const ClientPoint point = SelectedCardPoint(session_.layout, count, selection);
    const TableScale scale = table_->Scale();
    // The selected card's layout point is scaled to the screen and then made global for QCursor.
    QCursor::setPos(table_->mapToGlobal(QPoint(scale.ToScreen(point.x), scale.ToScreen(point.y))));
}

// --- Network play

void TFormMain::OpenNetwork(const QString& name)
{
    ProcessPendingEvents();
    // The dialog does not open during a close or over another modal dialog.
    if (closing_ || QApplication::activeModalWidget())
        return;
    if (gameStarted_ && session_.Game().CheckRunning(session_))
        return;  // the card sharp's check finishes first
    TNetworkForm::Hooks hooks;
    hooks.showMessage = [this](int code) { ShowMessage(code); };
    hooks.openHelp = [this] { OpenHelp(QStringLiteral("network")); };
    hooks.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    TNetworkForm form(language_, session_.settings.Get(ColourTheme), session_.netRole, *session_.store,
                      std::move(hooks), this);
    form.LookUpPublicAddress(PublicAddressUrl(QString::fromStdString(session_.store->Folder().string())));
    if (!name.isEmpty()) {
        if (!form.findChild<QWidget*>(name) && name != form.objectName())
            std::fprintf(stderr, "tamlo: the network dialog has no control named %s\n", qPrintable(name));
        else
            QTimer::singleShot(0, &form, [&form, name] { form.FocusControl(name); });
    }
    // A dialog that is cancelled, or ended by a close, starts nothing.
    if (form.exec() != QDialog::Accepted || closing_)
        return;
    const NetworkRequest& request = form.Request();
    switch (request.action) {
        case NetworkRequest::Action::Server:
        case NetworkRequest::Action::Connect:
            NetworkStart(request.action == NetworkRequest::Action::Server, request.port, request.address,
                         request.partner);
            break;
        case NetworkRequest::Action::Disconnect: NetworkDisconnect(); break;
        case NetworkRequest::Action::None: break;
    }
}

void TFormMain::NetworkStart(bool server, int port, const QString& address, const QString& partner)
{
    // Nothing starts while a connection is already being made or is live.
    if (network_->Busy())
        return;
    session_.networkTallies = {};
    const int slot = session_.store->CurrentPlayer();
    // The current player's name, or the player caption when it is empty, is what the partner sees.
    QString own = slot >= 0 && slot < kPlayerSlots ? QString::fromStdString(session_.players.names[slot]) : QString();
    if (own.trimmed().isEmpty())
        own = QString::fromStdString(language_.Text(kPlayerCaption));
    if (server) {
        if (!network_->StartServer(port, own))
            ShowMessage(kMessageServerFailed);
    } else {
        network_->StartClient(address, port, own, partner);
    }
    RefreshTitleAndStatus();
}

void TFormMain::NetworkDisconnect() { network_->Disconnect(); }

void TFormMain::NetworkConnected()
{
    if (closing_)
        return;
    ActionScope action(*this);
    const bool server = network_->Role() == NetServer;
    // The server sets up the table and shows the first deal after greeting. A client waits for the
    // deal.
    if (server) {
        gameStarted_ = true;
        ClearStatus();
        session_.keySelection = -1;
        selectedCard_ = -1;
        RelayoutTable();
    }
    network_->Greet();
    if (server)
        NetworkDealShown();
    RefreshTitleAndStatus();
    AfterAction();
}

void TFormMain::NetworkDealShown()
{
    gameStarted_ = true;
    PlaceGameControls();
    ShowGameControls();
    SyncSnapshotMenu();
    SyncMenu();
}

void TFormMain::PumpNetwork()
{
    // Frames are applied only between two of the window's own actions and dialogs.
    if (closing_ || actionDepth_ > 0 || session_.endDialogOpen || QApplication::activeModalWidget())
        return;
    // A partner who has gone is seen to before the next deal of a game he left finished.
    if (netDealDue_ && !network_->LossDue()) {
        TakeNetworkDeal();
        return;
    }
    if (!network_->WorkDue())
        return;
    ActionScope action(*this);
    network_->Pump();
    AfterAction();
}

void TFormMain::ChatArrived(const QString& text)
{
    QApplication::alert(this);
    // With setting 1 and a game that has a comment line, the chat shows in the comment line;
    // otherwise it shows in the chat field.
    if (session_.settings.Get(ChatInComment) == 1 && GameHas(session_.gameNumber, GameFlag::StatusLine)) {
        chatLine_ = text;
        ShowStatus(kStatusChat, kModeUnchanged);
    } else {
        controls_.EditChat->setText(text);
    }
}

void TFormMain::SendChat()
{
    if (!network_->Active())
        return;
    // A message typed before the deal is exchanged is not sent and stays in the field.
    if (!session_.dealExchanged) {
        ShowMessage(kMessagePartnerNotReady);
        return;
    }
    network_->SendChat(controls_.EditChat->text());
    controls_.EditChat->clear();
}

void TFormMain::ConnectionEnded(bool inGame, CloseReason reason, const QString& partner)
{
    // A refusal only reports the failed connection; no game is touched.
    if (reason == CloseReason::Refused) {
        // A busy server sent this side away.
        QTimer::singleShot(0, this, [this] {
            ShowMessage(kMessageConnectFailed);
            RefreshTitleAndStatus();
        });
        return;
    }
    // A game whose end has been seen is no longer in play. One in play is kept before anything
    // is shown, so that it survives a close meanwhile.
    inGame = inGame && !netDealDue_ && gameStarted_;
    if (inGame)
        SaveSnapshot(session_, SourceNetwork);
    RefreshTitleAndStatus();
    // The rest waits for a zero timer, after the network code that reported the end has returned.
    QTimer::singleShot(0, this, [this, inGame, reason, partner] {
        if (closing_)
            return;
        ActionScope action(*this);
        if (reason != CloseReason::Local)
            ShowNamedMessage(kMessageConnectionLost, partner);
        RefreshTitleAndStatus();
        if (inGame && !closing_) {
            // With both hands empty, or with restarts set for breaks, a new game is dealt.
            // Otherwise the game goes on against the computer.
            const bool handsEmpty = session_.table.pileCount[0] == 0 && session_.table.pileCount[1] == 0;
            if (handsEmpty || session_.settings.Get(NetworkRestartAfterBreak) == 1)
                ActOn(GamePick::StartGame);
            else
                session_.Game().PartnerGone(session_);  // the computer takes the partner's seat
        }
        AfterAction();
    });
}

void TFormMain::ShowNamedMessage(int code, const QString& name)
{
    // During a shutdown or a close, the message is not shown.
    if (shuttingDown_ || closing_)
        return;
    ShowEndForm(code, name, false);
}

}  // namespace tamlo
