#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <QPoint>

#include "catalogue.h"
#include "clock.h"
#include "game_controls.h"
#include "game_registry.h"
#include "game_selection.h"
#include "language.h"
#include "layout.h"
#include "net_core.h"
#include "session.h"
#include "settings_store.h"
#include "shortcuts.h"
#include "sound_player.h"
#include "table_scene.h"
#include "table_view.h"

class QAction;
class QEventLoop;
class QKeyEvent;
class QMenu;
class QTimer;
class QTranslator;

namespace tamlo {

class CardArt;
class CommentLine;
class HeldInput;
class NetworkPlay;
class SolverWatch;
class BackgroundWorker;
class EndgameView;
class StatusPanels;
class TableWidget;
class TPomoshnikForm;
class TPropertieForm;
class WindowHider;

// Tags of the menu commands that open windows.
enum FormTag : int {
    FormProperties = 0,
    FormPlayers = 1,
    FormAssistant = 2,
    FormNetwork = 3,
    FormAbout = 4,
    FormLibrary = 6,
    FormHelp = 7,
};

// The main window: owns the session for the life of the program and routes window events to
// the game modules.
class TFormMain : public QMainWindow, public TableView {
    Q_OBJECT
public:
    // `resourceFolder` holds the read-only files (Language/, Help/, Voices/).
    TFormMain(SettingsStore& store, QString resourceFolder, QWidget* parent = nullptr);
    ~TFormMain() override;

    // Reads the remembered state, applies language, placement and theme, shows the window and
    // deals the last game played when dealing at start-up is on.
    void Start();
    Session& session() { return session_; }
    GameControls& controls() { return controls_; }
    // The action of a menu entry (the submenu's own action for a header).
    QAction* MenuAction(int entry) const { return actions_[entry]; }

    void MMGameClick(int senderEntry);
    // The Tags of the four snapshot commands of the game menu.
    enum SnapshotTag : int { TagUndo = 0, TagRestart = 1, TagOpen = 2, TagSave = 3 };
    // "Отменить ход", "Переиграть", "Открыть..." and "Сохранить...", by their Tag.
    void GameSaveLoad(int tag);
    // The file dialogs of "Открыть..." and "Сохранить...": `save`, the folder they start in and
    // the proposed name. An empty answer is a cancel. Tests put their own in place.
    using FileChooser = std::function<QString(bool save, const QString& folder, const QString& proposed)>;
    void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    void MNewGameClick();
    void FormsOpen(int tag);
    // The settings dialog, as F5 opens it; `name` a page's or a control's object name to open it
    // at (an unknown name is reported on standard error). A second request raises the open one.
    void OpenSettings(const QString& name = QString());
    // "Игроки" (F6): the players table, modal. At start-up it comes before the window.
    void OpenPlayers();
    // Another player's settings and statistics are in force: language, menu and title follow.
    void PlayerSwitched();
    // "Помощник" (F7): opens the assistant window, or closes it when it is open.
    void ToggleAssistant();
    TPomoshnikForm* Assistant() const;
    TPropertieForm* SettingsForm() const { return settingsForm_; }
    // "Сетевая игра", as the menu opens it; `name` a control's object name to put the focus on
    // (an unknown name is reported on standard error). Not while a card sharp's check runs.
    void OpenNetwork(const QString& name = QString());
    NetworkPlay& network() { return *network_; }
    // The network dialog's OK: listen, connect or disconnect.
    void NetworkStart(bool server, int port, const QString& address, const QString& partner);
    void NetworkDisconnect();
    // After the settings dialog stored its values: everything is read again from the file and put
    // in force; a new Durak player count asks for a new deal.
    void SettingsStored(int playersBefore);
    const CardArt& art() const { return *art_; }
    const QString& ResourceFolder() const { return resourceFolder_; }
    // The language menu: Tag 0 Russian, 1 English, 2 German.
    void SubRussianMenuClick(int tag);
    const LanguageTable& language() const { return language_; }
    // Place, show and enable the shared game controls for the current game; both run at the end
    // of every deal.
    void PlaceGameControls();
    void ShowGameControls();
    // Kind 24: the suit buttons and their label take clicks while an order is due; the panel shows
    // the suit to follow, and the points panel the match's penalty points.
    void RefreshGamePanel();
    // Brings the window to the front, also when Escape minimised it or hid it in the tray or
    // until the hot key.
    void WakeUp();
    // SIGTERM or SIGINT: closes like the user's own close, but no dialog waits for an answer.
    void CloseForShutdown();
    // The close has stored the window and the game: the program may end.
    bool CloseFinished() const { return closeFinished_; }

    // The title: the game, its variant, the player and his IQ rank.
    void UpdateTitle();
    // The four panels of the status bar and its visibility.
    void UpdateStatusBar();
    // Every 500 ms: the clock of the run and the faces beside the statistics.
    void Timer1Timer();
    // The keys of the whole program; true when the key was used. The window installs it as an
    // event filter of the application.
    bool ApplicationEvents1ShortCut(const QKeyEvent& event);
    // The pointer over the table, in the table's coordinates: 0 the primary button, 1 the secondary.
    void FormMouseMove(int x, int y);
    void FormMouseDown(int button, int x, int y);
    void FormMouseUp(int button, int x, int y);
    void FormDblClick();
    void ButtonMoveClick();

    // The status pair last shown, and the language entry of the Move button's caption.
    int StatusCode() const { return statusCode_; }
    int StatusMode() const { return statusMode_; }
    int MoveButtonCaptionEntry() const { return captionEntry_; }
    CommentLine& commentLine() { return *comment_; }
    StatusPanels& statusPanels() { return *panels_; }
    WindowHider& windowHider() { return *hider_; }

    // TableView
    void RedrawTable(bool present) override;
    void ProcessPendingEvents() override;
    void Pause(int milliseconds) override;
    void Think(const ThinkJob& job, int milliseconds) override;
    void RefreshTitleAndStatus() override;
    void ShowStatus(int code, int mode) override;
    int ShowMessage(int code) override;
    bool ShowEndDialog(int code, int prefix, bool gameEnd) override;
    void RestoreGameControls() override;
    void CloseGameControls() override;
    void PlayEffect(int effect, int phrase) override;
    void FlyCard(int effect, CardPicture picture, int fromX, int fromY, int toX, int toY, RestoreFrom restore) override;
    void TurnCard(CardPicture shown, CardPicture other, int x, int y, int visibleWidth) override;
    void TurnHand(int pile, bool toFaces) override;
    void GrowCard(CardPicture picture, int x, int y) override;
    void BlinkCard(CardPicture face, CardPicture back, int x, int y) override;
    void BlinkTrumpIcon(int suit, int x, int y) override;
    void MarkCard(int x, int y, int kind) override;
    void MarkTurn(int attacker, int defender) override;
    void Celebrate() override;
    void DrawCarried(std::span<const CardPicture> run, int step, int fromX, int fromY, int toX, int toY) override;
    void ShowSolverStatus(int entry) override;
    void ShowFortuneText(int entry) override;
    void ShowReading(std::span<const ReadingLine> lines) override;
    std::string FortuneName() const override;

signals:
    // Emitted once, when a close has stored the window's place and the exit save.
    void closeFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Marks the game's work (a deal, a move and the computers' answers, a command of the game
    // menu) from its start until it returns to the event loop. A close that arrives meanwhile,
    // from a signal or from the window's own button during an animation, hides the window at
    // once; the rest of the work then runs without animations, pauses or dialogs and the close
    // is finished when it unwinds, so the exit save never catches a move half made.
    class ActionScope;
    void FinishClose();
    void RejectOpenDialogs();
    void BuildMenu();
    void SyncMenu();
    // A menu entry's caption in the interface language, marked when its game is still coming.
    QString MenuCaption(int entry) const;
    void ActOn(GamePick pick);
    // After every action of the player: a game that ended asks for the next deal, which runs from
    // the event loop so that a long run of games never nests one inside the next.
    void AfterAction();
    void ApplyPlacementAndTheme(bool firstStart = false);
    void ApplyLanguage();
    void LoadQtTranslation();
    void RelayoutTable();
    void StoreWindowAndGame();
    // The enabled states of the snapshot commands, so that their keys follow the game at once.
    void SyncSnapshotMenu();
    QString ChooseFile(bool save, const QString& proposed);
    // After a snapshot was put on the table: the window's part of the restore.
    void AfterRestore();
    // The help page of the interface language, at `section` when one is given.
    void OpenHelp(const QString& section = QString());
    // The program's message box or end-of-game dialog, with `prefix` before the message.
    bool ShowEndForm(int code, const QString& prefix, bool gameEnd);
    int Language() const { return session_.settings.Get(InterfaceLanguage); }
    // The comment line and the Move button's caption again, for a new width or language.
    void RefreshTexts();
    void ClearStatus();
    void ShowCommentLine();
    // Where the comment line stands on the table.
    int CommentTop() const;
    void ShowStockCount();
    int HitTest(int x, int y);
    // In a network game before the deal has been exchanged the table takes no pointer action.
    bool NetworkGuard(bool report);
    void StoreToggle(int setting);
    void ResortHands();
    bool HandKey(const QKeyEvent& event, ShortcutKey key);
    void MovePointerToSelection();
    // The card chosen with the keys stays chosen while the hand is sorted or grows: the choice
    // follows the card, and stays at its place when the card leaves the hand.
    void FollowSelectedCard();
    void RememberSelectedCard();
    // A card the rules refused: the refusal sound, and the card shakes once where it lies.
    void SignRefusal(std::optional<QPoint> at);
    struct TableState {
        decltype(CardTable::grid) grid;
        decltype(CardTable::pileCount) counts;
        decltype(CardTable::marks) marks;
        int statusCode;
        int statusMode;
        bool operator==(const TableState&) const = default;
    };
    TableState StateForRefusal() const
    {
        return {session_.table.grid, session_.table.pileCount, session_.table.marks, statusCode_, statusMode_};
    }
    // The solver's indicator follows the position in play; "Подсказка" is there for games with a solver.
    void AskSolver();
    void HintClick();
    // Network play: the connection up, the queue pumped between actions, a chat line, the end.
    void NetworkConnected();
    void PumpNetwork();
    // The next deal of a network game, once the end of the last has been seen.
    void TakeNetworkDeal();
    void ChatArrived(const QString& text);
    void SendChat();
    void ConnectionEnded(bool inGame, CloseReason reason, const QString& partner);
    // A message with the partner's name before it.
    void ShowNamedMessage(int code, const QString& name);
    // A deal the network core laid out or made: the window's controls follow it.
    void NetworkDealShown();

    SystemClock clock_;
    Session session_;
    GameRegistry registry_;
    QString resourceFolder_;
    SoundPlayer sounds_;
    TableWidget* table_ = nullptr;
    GameControls controls_;
    LanguageTable language_;
    std::unique_ptr<QTranslator> qtTexts_;  // Qt's own texts in the interface language
    std::unique_ptr<CardArt> art_;
    TableScene scene_;
    std::array<QAction*, kMenuEntryCount> actions_{};
    bool startupDone_ = false;
    bool gameStarted_ = false;

    CommentLine* comment_ = nullptr;
    StatusPanels* panels_ = nullptr;
    EndgameView* endgame_ = nullptr;  // the exact ending's verdict panel and hint
    BackgroundWorker* thinker_ = nullptr;  // a computer's exact move, while the window waits
    WindowHider* hider_ = nullptr;
    HeldInput* held_ = nullptr;  // the user's input while the game is at work
    QTimer* timer1_ = nullptr;
    int runStartSecond_ = 0;  // the clock's start, seconds since midnight
    int statusCode_ = -1;
    int statusMode_ = -1;
    int captionEntry_ = -1;
    int selectedCard_ = -1;          // the code of the card chosen with the keys, −1 none
    bool severalCardsMark_ = false;  // Shift: the next card from the keyboard starts a lay of several
    bool shortcutsLocked_ = false;   // just after F9
    FileChooser chooseFile_;
    bool shuttingDown_ = false;  // the close came from a signal: no message waits for an answer
    int actionDepth_ = 0;
    QPointer<TPomoshnikForm> assistant_;
    bool closing_ = false;        // the window is closed; the work in progress is unwinding
    bool closeFinished_ = false;
    QEventLoop* pausing_ = nullptr;  // the computer's pause running, ended by a close
    TPropertieForm* settingsForm_ = nullptr;
    SolverWatch* solver_ = nullptr;
    NetworkPlay* network_ = nullptr;
    QTimer* netPump_ = nullptr;
    bool netDealDue_ = false;
    QString chatLine_;  // the last chat line received, for the comment line
    QAction* hint_ = nullptr;
    QString solverText_;
    int fortuneEntry_ = -1;  // a fortune's verdict on the comment line, −1 none
};

}  // namespace tamlo
