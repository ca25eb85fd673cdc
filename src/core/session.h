#pragma once

#include <array>
#include <cstdint>

#include "cards.h"
#include "catalogue.h"
#include "game_module.h"
#include "layout.h"
#include "pointer.h"
#include "live_settings.h"
#include "random.h"
#include "settings_store.h"

namespace tamlo {

class Clock;
class TableView;

struct MenuEntryState {
    bool checked = false;
    bool enabled = true;
    bool visible = true;
};

// Network roles: no network game, the side that connected, the side that listens.
enum NetRole : int { NetNone = -1, NetClient = 0, NetServer = 1 };

// What a composition of the table shows while PlayDeal animates a deal. The animation leaves every
// card it deals on the window itself; the composed picture is what it restores uncovered pixels from.
enum class DealView : std::uint8_t {
    Position,      // the game as it stands (always, outside the deal animation)
    Background,    // nothing dealt yet
    StockOnly,     // the background and the stock as one sideways back at stock slot 1
    HandsAsBacks,  // the position with every hand's cards drawn as backs
};

// What a finished game asks of the event loop once the handler that judged it has returned.
enum class NextDeal : int { None, StartGame, NetworkDeal };

// What the program lends every game for its whole life: time, the screen and speakers, the
// settings file and what was read from it, and the two random streams.
struct Services {
    Services(const Clock& clock, TableView& view, SettingsStore& store)
        : clock(&clock), view(&view), store(&store), random(clock)
    {
    }

    const Clock* clock;
    TableView* view;
    SettingsStore* store;
    LiveSettings settings;
    GameStatistics statistics{};
    PlayerDirectory players;
    GameRandom random;
    CosmeticRandom cosmetic;
};

// The cards on the table and where they lie on the screen.
struct TableState {
    CardTable table;
    TableLayout layout;
    std::int32_t clientWidth = kDefaultClientWidth;  // the table's client area, status bar included
    std::int32_t clientHeight = kDefaultClientHeight;
    DealView dealView = DealView::Position;
    PointerTarget pointer;
    int keySelection = -1;  // the card of the human's hand chosen with the arrow keys, or −1
};

// The game in play: which it is, whether it counts, its snapshots, its end and the menu.
struct MatchState {
    int gameNumber = 0;
    int gameVariant = 1;
    // Whether the game (gameCounts) or the match of a score game (matchCounts) in play counts
    // for the statistics: 0 while the assistant window is or was open, after a load.
    int gameCounts = 1;
    int matchCounts = 0;
    std::int32_t scoreInPlay = 0;  // Spider's moves, Memory's points so far
    int cardsInPlay = 0;           // of the game in play, for the assistant window and the statistics
    // The window keeps the undo and restart snapshots in the settings file; the simulator and
    // the tests that do not look at them play without.
    // How long a computer may think over an exact move before it plays its plain choice; 0: as
    // long as it takes (tamlo-sim, so that a run stays reproducible).
    int thinkingMillis = 0;
    bool snapshotsKept = false;
    bool restartPointExists = false;
    bool undoStepExists = false;
    bool savePossible = false;
    bool endDialogOpen = false;
    bool endDisplayOn = false;  // the end-of-game display (the patience celebration)
    NextDeal nextDeal = NextDeal::None;  // set by a game end, taken by the event loop
    bool assistantOpen = false;  // the assistant window is showing: a game started now does not count
    bool menuMarksValid = false;  // the game menu's check marks follow the current pair
    std::array<MenuEntryState, kMenuEntryCount> menu{};
};

// The way a game's action reaches the partner's copy of the program (the network core, when a
// network game is on).
class PartnerLink {
public:
    // One message: the game's action kind and its argument (a card code, 100 the stock's top card,
    // 255 none).
    virtual void Send(int argument, int kind) = 0;
    // A game is about to judge its end: what the table shows now is the position the last action
    // left, before any end-of-game clearing.
    virtual void GameEnding() {}

protected:
    ~PartnerLink() = default;
};

// The link to a partner's copy of the program.
struct NetLink {
    int netRole = NetNone;
    PartnerLink* partner = nullptr;
    bool dealExchanged = false;                    // a network game has been dealt in this connection
    bool dealAcknowledged = true;                  // the partner has rebuilt the last deal sent
    std::array<std::int16_t, 3> networkTallies{};  // victories, losses, draws of this connection
};

// Everything the table knows for the life of the program, in its four parts, and the game
// modules by number. The main window (or the simulator) owns one; the modules work on it, and a
// routine that needs only one part may take just that part.
struct Session : Services, TableState, MatchState, NetLink {
    Session(const Clock& clock, TableView& view, SettingsStore& store);

    std::array<GameModule*, kGameNumberLimit> games{};

    // Lays the table out again for the current window, game and pile counts.
    void Relayout();

    GameModule* CurrentGame() const
    {
        return gameNumber >= 0 && gameNumber < kGameNumberLimit ? games[gameNumber] : nullptr;
    }
    // The current game's module, or, where none is installed (a session of a test), one that
    // answers every question with its default.
    GameModule& Game() const;
    ShuffleSettings Shuffle() const
    {
        return ShuffleSettings{settings.Get(ShuffleBlock), settings.Get(ShufflePasses)};
    }
};

}  // namespace tamlo
