#pragma once

#include <QMainWindow>

#include <array>
#include <memory>

#include "catalogue.h"
#include "clock.h"
#include "game_controls.h"
#include "game_modules.h"
#include "game_selection.h"
#include "language.h"
#include "layout.h"
#include "session.h"
#include "settings_store.h"
#include "sound_player.h"
#include "table_scene.h"
#include "table_view.h"

class QAction;
class QMenu;

namespace tamlo {

class CardArt;
class TableWidget;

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

    // Reads the remembered state, applies language, placement and theme, and brings back the
    // last game. The caller shows the window afterwards.
    void Start();
    Session& session() { return session_; }
    GameControls& controls() { return controls_; }
    // The action of a menu entry (the submenu's own action for a header).
    QAction* MenuAction(int entry) const { return actions_[entry]; }

    void MMGameClick(int senderEntry);
    void MNewGameClick();
    void FormsOpen(int tag);
    // The language menu: Tag 0 Russian, 1 English, 2 German.
    void SubRussianMenuClick(int tag);
    const LanguageTable& language() const { return language_; }
    // Place, show and enable the shared game controls for the current game; both run at the end
    // of every deal.
    void PlaceGameControls();
    void ShowGameControls();
    // Brings the window to the front, also when it was minimised or hidden.
    void WakeUp();

    // TableView
    void RedrawTable(bool present) override;
    void ProcessPendingEvents() override;
    void Pause(int milliseconds) override;
    void RefreshTitleAndStatus() override;
    int ShowMessage(int code) override;
    bool ShowEndDialog(int code, int prefix, bool gameEnd) override;
    void CloseGameControls() override;
    void PlayEffect(int effect, int phrase) override;
    void FlyCard(int effect, CardPicture picture, int fromX, int fromY, int toX, int toY,
                 RestoreFrom restore) override;
    void TurnCard(CardPicture shown, CardPicture other, int x, int y, int visibleWidth) override;
    void TurnHand(int pile, bool toFaces) override;
    void GrowCard(CardPicture picture, int x, int y) override;
    void BlinkCard(CardPicture face, CardPicture back, int x, int y) override;
    void BlinkTrumpIcon(int suit, int x, int y) override;
    void MarkCard(int x, int y, int kind) override;
    void MarkTurn(int attacker, int defender) override;
    void Celebrate() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMenu();
    void SyncMenu();
    void ActOn(GamePick pick);
    // After every action of the player: a game that ended asks for the next deal, which runs from
    // the event loop so that a long run of games never nests one inside the next.
    void AfterAction();
    void ApplyPlacementAndTheme();
    void ApplyLanguage();
    void RelayoutTable();
    void StoreWindowAndGame();
    void OpenHelp();
    int Language() const { return session_.settings.Get(InterfaceLanguage); }

    SystemClock clock_;
    Session session_;
    GameModules modules_;
    QString resourceFolder_;
    SoundPlayer sounds_;
    TableWidget* table_ = nullptr;
    GameControls controls_;
    LanguageTable language_;
    std::unique_ptr<CardArt> art_;
    TableScene scene_;
    std::array<QAction*, kMenuEntryCount> actions_{};
    bool startupDone_ = false;
    bool gameStarted_ = false;
};

}  // namespace tamlo
