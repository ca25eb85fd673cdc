#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "cards.h"
#include "computer_style.h"
#include "control_placement.h"
#include "layout.h"
#include "pointer.h"
#include "settings_store.h"
#include "solve_job.h"

namespace tamlo {

struct Session;
struct TableScene;

// The items of the Move button's drop-down, where a game has one.
enum MoveMenuItem : int { MoveMenuChoose = 0, MoveMenuChange = 1 };

// The state of the game's own panel beside the table (the suit buttons and the points of a
// match): whether the suit buttons take an order now, the suit shown, and the two totals.
struct GamePanelState {
    bool active = false;     // the game uses the panel; the rest is read only then
    bool orderDue = false;   // the suit buttons are enabled
    int suit = -1;           // the suit shown beside them, −1 none
    std::array<std::int32_t, 2> points{};  // [0] the human's, [1] the computer's
    bool secondHidden = false;  // the computer's total is not shown yet ("?")
    int ownButtons = -1;        // the game's own panel buttons that take a press, bit b for button b; −1 none
    int moveButton = -1;  // the Move button: −1 as the game's controls leave it, 0 disabled, 1 enabled
};

// PanelButton's number for button b of the game's own panel (the suit buttons are 0 … 3).
constexpr int kOwnPanelButton = 16;

// The controls the window shows for the game: the shared ones (a mask of GameControl) and the
// game's own extras over them (a mask of ControlExtra).
struct GameControlSet {
    std::uint16_t shown = 0;
    std::uint16_t extras = 0;
};

// What the comment line and the status bar ask of the game in play.
struct GameStatusFacts {
    int speakerStyle = StyleProfessional;  // the style of the computer whose words are shown
    int stockPile = 0;                     // the pile of the stock
    int stockCount = 0;                    // the count shown under the stock; 0: none
    int reserveCount = 0;                  // a second stock, shown as "+ n" after it
};

constexpr std::uint8_t kOffFramePiles = 255;  // a card not on piles 0 … 12

// What a network frame says besides its cards, in the orientation of the side that reads it:
// seat 0 is this side, seat 1 the partner. The game fills it for a frame it sends and reads it
// from a frame it receives.
struct PartnerFacts {
    int kind = -1;              // the message kind; 0 and up: the game's action
    int argument = 255;         // byte 4 as sent: a card code, 100 the stock's top card, 255 none
    int phase = 0;              // the game's turn phase
    bool ownInitiative = false;  // this side holds the initiative (Durak: attacks)
    bool severalCards = false;   // Durak: cards were laid that the defender answers at once
    bool transferLock = false;   // Durak: no transfer in this bout
    std::array<int, 2> trumps{-1, -1};  // of seats 0 and 1
    std::array<std::int16_t, 2> points{};
    std::array<std::int16_t, 4> values{};  // values 0 and 1 belong to seats 0 and 1
    bool loadedPosition = false;           // a game loaded by the server, not a fresh deal
    // Where the frame puts each card (by code): a pile 0 … 12 in this side's orientation, or
    // kOffFramePiles.
    std::array<std::uint8_t, kDeckSize> piles{};
};

// What the exact end of a game tells the human: how it ends with perfect play from here and,
// on his turn, his best move.
struct EndgameAdvice {
    bool complete = false;     // false: the question was stopped before it had an answer
    int value = 0;             // for the human: 1 won, 0 drawn, −1 lost with perfect play
    bool humanToMove = false;
    int card = -1;             // the card code of his best move; −1: the Move button's action
};

// A question about the ending on the table, answered away from it: Run may take long, polls
// `stop`, and reads nothing but what the question copied when it was asked.
class EndgameQuestion {
public:
    virtual ~EndgameQuestion() = default;
    virtual EndgameAdvice Run(const std::atomic<bool>& stop) = 0;
};

// The questions the table asks of the game being played. Each game answers those that concern
// it; the rest keep their defaults, which are what a game without rules of its own does.
class GameModule {
public:
    virtual ~GameModule() = default;
    // A new match begins (picked from the menu or "Новая"): clear running scores.
    virtual void ResetMatch(Session&) {}
    // Deals the shuffled deck into the grid for the current game and variant.
    virtual void Deal(Session&) {}
    // Shows the deal that Deal put into the grid and starts the first move.
    virtual void PlayDeal(Session&) {}
    // Every card place of the table for the window size and pile counts of `input`; by default
    // only what every table has.
    virtual TableLayout Layout(const LayoutInput& input) const;
    // What the table shows now, in drawing order over the background.
    virtual void Compose(const Session& session, TableScene& scene) const;
    // Pointer buttons over the table, after the hit test has filled session.pointer: 0 the
    // primary button, 1 the secondary one. A click is a release.
    virtual void PointerDown(Session&, int /*button*/) {}
    virtual void PointerUp(Session&, int /*button*/) {}
    virtual void DoubleClick(Session&) {}
    // The pointer moved over the table (after the hit test): a game that carries cards draws them.
    virtual void PointerMove(Session&) {}
    // The pointer's release will not come (a command of the menu or the keys runs first): cards
    // being carried go back where they were picked up.
    virtual void PointerLost(Session&) {}
    // The Move button (and, in Durak, the Space and Down keys).
    virtual void MoveButtonClick(Session&) {}
    // The Move button's drop-down: whether an item can be chosen now, and choosing it.
    virtual bool MoveMenuEnabled(const Session&, MoveMenuItem) const { return false; }
    virtual void MoveMenuClick(Session&, MoveMenuItem) {}
    // The game's panel: its state, and its button `button` pressed (the suit buttons: a suit; the
    // game's own buttons: kOwnPanelButton + b).
    virtual GamePanelState Panel(const Session&) const { return {}; }
    virtual void PanelButton(Session&, int /*button*/) {}
    // The Up key plays hand slot `slot` of the human, chosen with the arrow keys; `severalCards`:
    // Shift was pressed, so the card starts a lay of several cards (or, held, a transfer).
    virtual void KeyPlayCard(Session&, int /*slot*/, bool /*severalCards*/) {}
    // The Ctrl key: the next card chosen with the keys beats, it does not transfer.
    virtual void ControlKey(Session&) {}
    // The sort order changed ("+" and "−"): the hands follow it.
    virtual void Resort(Session&) {}
    // The card under the pointer at client position (x, y): fills the target and answers the
    // hover slot, or −1.
    virtual int HitTest(const Session&, int, int, PointerTarget& target) const
    {
        target.Reset();
        return -1;
    }
    // The controls shown, and where, for the window's layout.
    virtual GameControlSet Controls(const Session& session) const;
    virtual ControlPlacement PlaceControls(const Session& session, const ControlContext& context) const;
    // The comment line's speaker and the stock count of the status line.
    virtual GameStatusFacts StatusFacts(const Session& session) const;
    // The players at the table, for the marks of whose turn it is.
    virtual int Seats(const Session&) const { return 2; }
    // The trump suit of each seat for the assistant window (−1: none).
    virtual std::array<std::int32_t, kMaxPlayers> SeatTrumps(const Session&) const
    {
        return {-1, -1, -1, -1, -1, -1};
    }

    // The end judge's questions. Each player's points (kind 16: the cards he covered).
    virtual std::array<std::int32_t, kMaxPlayers> Points(const Session&) const { return {}; }
    // Whether the position of the game in play has come round often enough to end it drawn.
    virtual bool PositionRepeated(const Session&) const { return false; }
    // A match of several deals: books the deal; true while the match goes on.
    virtual bool MatchGoesOn(Session&, int /*result*/) { return false; }
    // After a loss against a card sharp: the check that may still turn it into a win.
    virtual void SharperCheckStart(Session&) {}
    // Whether that check is running: undo, load, restart and the Move button's keys wait for it.
    virtual bool CheckRunning(const Session&) const { return false; }

    // The exact ending of the position on the table, where the game has one that serves now and
    // the verdict is asked for; null elsewhere. Asking copies the position.
    virtual std::unique_ptr<EndgameQuestion> AskEndgame(const Session&) { return nullptr; }

    // The game's own part of a snapshot (game_snapshot.h): every byte outside the frame belongs
    // to the game, which maps its state through its table of SnapshotField rows. CheckState
    // refuses what the game could not go on from; a game that keeps no snapshot refuses all.
    virtual void SaveState(const Session&, SnapshotBytes&) const {}
    virtual bool CheckState(const Session&, const SnapshotBytes&) const { return false; }
    virtual void LoadState(Session&, const SnapshotBytes&) {}
    // After a load has laid the table out again: the game shows its status and goes on.
    virtual void Restored(Session&) {}

    // A game with a solver: a search on a copy of the position in play, and "Подсказка", which
    // shows the next move of a winning line or the best move the game knows.
    virtual std::unique_ptr<SolveJob> SolvePosition(const Session&) const { return nullptr; }
    virtual void Hint(Session&) {}

    // Network play (the network core asks these; a game without them never travels).
    // Whether action kind `kind` (0 and up) of game `game` is one the module sends and takes.
    virtual bool PartnerKindKnown(int /*game*/, int /*kind*/) const { return false; }
    // How many copies of card `code` game `game` plays with in `variant` at a deck of `deckSize`
    // cards (0: not of its deck), and how many cards its fresh deal puts on piles 0 … 12, all of
    // which a deal frame must place.
    // The deck size those two are asked with: the Durak deck of the rules (byte 7) unless the
    // game carries a deck of its own in the frame's facts.
    virtual int FrameDeckSize(int /*game*/, int ruleDeck, const PartnerFacts&) const { return ruleDeck; }
    virtual int CopiesInDeck(int /*game*/, int /*variant*/, int /*deckSize*/, int /*code*/) const { return 0; }
    virtual int CardsOnPiles(int /*game*/, int /*variant*/, int /*deckSize*/) const { return 0; }
    // The facts of a frame this side sends.
    virtual void FillFrameFacts(const Session&, PartnerFacts&) const {}
    // The server settles a fresh deal before it is sent (what the two sides would otherwise each
    // decide on their own, such as the exchange of a low trump at the deal).
    virtual void SettleNetworkDeal(Session&) {}
    // The client has laid out the cards of a received deal: the game takes up the deal's facts,
    // mends what the mirror cannot carry, and shows the deal.
    virtual void RebuildDeal(Session&, const PartnerFacts&) {}
    // Whether the partner's action, with its card already looked up (facts.argument), is one the
    // rules let a player in that seat make now. Nothing may change.
    virtual bool PartnerActionLawful(const Session&, const PartnerFacts&) const { return false; }
    // Plays the partner's action on this table as the computer opponent in that seat would.
    virtual void ApplyPartnerAction(Session&, const PartnerFacts&) {}
    // The connection broke in the game in play: the computer takes the partner's seat.
    virtual void PartnerGone(Session&) {}
};

}  // namespace tamlo
