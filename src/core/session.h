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

// Everything the table knows for the life of the program. The main window (or the simulator)
// owns one; the modules work on it.
struct Session {
    Session(const Clock& clock, TableView& view, SettingsStore& store);

    const Clock* clock;
    TableView* view;
    SettingsStore* store;

    CardTable table;
    TableLayout layout;
    std::int32_t clientWidth = kDefaultClientWidth;  // the table's client area, status bar included
    std::int32_t clientHeight = kDefaultClientHeight;
    GameRandom random;
    CosmeticRandom cosmetic;

    LiveSettings settings;
    GameStatistics statistics{};
    PlayerDirectory players;
    // Whether the game (gameCounts) or the match of a score game (matchCounts) in play counts
    // for the statistics: 0 while the assistant window is or was open, after a load.
    int gameCounts = 1;
    int matchCounts = 0;
    std::array<std::int16_t, 3> networkTallies{};  // victories, losses, draws of this connection
    std::int32_t scoreInPlay = 0;                  // Spider's moves, Memory's points so far
    bool previousGameHadLoser = false;             // read by the next Durak deal
    bool endDialogOpen = false;
    NextDeal nextDeal = NextDeal::None;  // set by a game end, taken by the event loop

    int gameNumber = 0;
    int gameVariant = 1;
    int netRole = NetNone;
    bool dealExchanged = false;       // a network game has been dealt in this connection
    bool endDisplayOn = false;        // the end-of-game display (the patience celebration)
    bool menuMarksValid = false;      // the game menu's check marks follow the current pair
    bool sharperCheckRunning = false;  // the card sharp's check after a lost Durak game
    // The window keeps the undo and restart snapshots in the settings file; the simulator and
    // the tests that do not look at them play without.
    bool snapshotsKept = false;
    bool restartPointExists = false;
    bool undoStepExists = false;
    bool savePossible = false;
    bool assistantOpen = false;  // the assistant window is showing: a game started now does not count
    int cardsInPlay = 0;         // of the game in play, for the assistant window and the statistics
    DealView dealView = DealView::Position;

    std::array<MenuEntryState, kMenuEntryCount> menu{};
    PointerTarget pointer;
    int keySelection = -1;  // the card of the human's hand chosen with the arrow keys, or −1
    std::array<GameModule*, kGameNumberLimit> games{};

    // Lays the table out again for the current window, game and pile counts.
    void Relayout();

    GameModule* CurrentGame() const
    {
        return gameNumber >= 0 && gameNumber < kGameNumberLimit ? games[gameNumber] : nullptr;
    }
    // The current game's module, or one that answers every question with its default for a
    // game that has none yet.
    GameModule& Game() const;
    ShuffleSettings Shuffle() const
    {
        return ShuffleSettings{settings.Get(ShuffleBlock), settings.Get(ShufflePasses)};
    }
};

}  // namespace tamlo
