#pragma once

#include <array>
#include <cstdint>

#include "card_deal.h"
#include "cards.h"
#include "durak_module.h"

namespace tamlo {

// The shedding games for two: the human (player 0) against one computer (player 1), the first to
// shed his hand wins. Eights and Nine deal 18 cards each from 36 and keep no stock; Domino deals
// 7 each from 52, one card to its heap (pile 9) and the rest to the stock (pile 8), from whose
// top (its last card) a player who cannot lay draws; its turn marker is firstMover as in Nine. Eights lays its cards on one heap
// (pile 6); Nine builds four suit rows (piles 2 … 5) out from their nines. Both play on the
// frame of the Durak table and keep their turn in its state:
// - the turn flag is DurakState::firstMover (Eights: 1 while the human may lay, 0 while the
//   computer is to move; Nine the other way round);
// - Eights' current suit is trumps[0] (a card laid sets it, an order sets trumps[0] and [1]);
// - Nine's started flag is DurakState::firstBoutDone;
// - the status pair is DurakFlow::statusCode / statusMode, and DurakFlow::over ends the play.
// Pile 11 records every card played, in order.

constexpr int kSheddingHeap = 6;
constexpr int kSheddingRecord = 11;
constexpr int kNineFirstRow = 2;  // row of suit s: pile s + 2; slot k: rank k + 4
constexpr int kNineRowSlots = 9;  // six … ace
constexpr int kNineSlot = 3;      // the nine's own slot

// Where a card of Nine goes.
struct NinePlace {
    int row = -1;
    int slot = -1;
};

// The rules as questions on a table.
// Eights: whether `card` may go on `top` (absent on an empty heap: anything goes) with `suit` current.
bool EightsMayLay(Card card, Card top, int suit);
// The heap's top card, absent while it is empty.
Card EightsTop(const CardTable& table);
// The computer's card: from its last card down the first of the current suit or the top card's
// rank that is not an eight, else its first eight; on an empty heap its last card; −1 none.
int EightsComputerSlot(const CardTable& table, int suit);
// The suit the computer orders after its eight: the first of clubs, spades, diamonds, hearts the
// human holds none of; −1 when he holds all four.
int EightsComputerOrder(const CardTable& table);
// Nine: the place of the card in hand slot `slot` of `player`, when it has one.
bool NineTarget(const CardTable& table, bool started, int player, int slot, NinePlace& place);
// Whether any card of `player` has a place.
bool NineAnyTarget(const CardTable& table, bool started, int player);
// The computer's card and its place (steps 1 … 5 of its choice), −1 when none has a place.
int NineComputerSlot(const CardTable& table, bool started, NinePlace& place);

// The move log's events of these games.
class SheddingObserver {
public:
    virtual ~SheddingObserver() = default;
    virtual void Dealt(int /*first*/) {}  // play begins; `first`: the player who opens
    // A card laid: on the heap (row −1), or at `slot` of Nine's row `row`.
    virtual void Laid(int /*player*/, int /*card*/, int /*row*/, int /*slot*/) {}
    virtual void Ordered(int /*player*/, int /*suit*/) {}
    virtual void Passed(int /*player*/) {}
    virtual void Ended(int /*result*/) {}
    // Domino: a player's turn begins; a card drawn from the stock into `player`'s hand.
    virtual void TurnBegins(int /*player*/) {}
    virtual void Drew(int /*player*/, int /*card*/) {}
};

// What the two games keep besides the Durak state of the frame.
struct SheddingState {
    bool orderDue = false;         // Eights: the human's eight lets him order a suit
    bool partnerOrderDue = false;  // Eights over the network: the partner's eight, its order to come
    std::int32_t marksShown = 0;   // Nine: the places of missing nines are marked (the phase value)
    bool drawnCardShown = false;   // Domino: the stock's top card lies face up while the human draws

    friend bool operator==(const SheddingState&, const SheddingState&) = default;
};

// Eights and Nine as the table sees them. They deal as the card games' table says and play on
// the Durak frame, whose state and judge they share.
class SheddingModule : public GameModule {
public:
    SheddingModule(DurakModule& durak, CardGameModule& cards) : durak(durak), cards(cards) {}

    void Deal(Session& session) override;
    void PlayDeal(Session& session) override;
    TableLayout Layout(const LayoutInput& input) const override { return cards.Layout(input); }
    void Compose(const Session& session, TableScene& scene) const override;
    int HitTest(const Session& session, int x, int y, PointerTarget& target) const override
    {
        return cards.HitTest(session, x, y, target);
    }
    void PointerUp(Session& session, int button) override;
    void MoveButtonClick(Session& session) override;
    void KeyPlayCard(Session& session, int slot, bool severalCards) override;
    GamePanelState Panel(const Session& session) const override;
    void PanelButton(Session& session, int button) override;
    void Resort(Session& session) override;
    GameControlSet Controls(const Session& session) const override { return cards.Controls(session); }
    ControlPlacement PlaceControls(const Session& session, const ControlContext& context) const override
    {
        return cards.PlaceControls(session, context);
    }
    GameStatusFacts StatusFacts(const Session& session) const override { return cards.StatusFacts(session); }
    int Seats(const Session&) const override { return 2; }

    // docs/snapshot.md: the frame's turn, started flag, status and suit, and PerGame(10, 0, 0).
    void SaveState(const Session& session, SnapshotBytes& bytes) const override;
    bool CheckState(const Session& session, const SnapshotBytes& bytes) const override;
    void LoadState(Session& session, const SnapshotBytes& bytes) override;
    void Restored(Session& session) override;

    // Network play. Eights: a card (kind 0), an eight with an order to come (1), the order or
    // the Move button (2, the suit in the sender's trump). Nine: a card (0), a pass (1).
    bool PartnerKindKnown(int game, int kind) const override;
    int CopiesInDeck(int game, int variant, int deckSize, int code) const override;
    int CardsOnPiles(int game, int variant, int deckSize) const override;
    void FillFrameFacts(const Session& session, PartnerFacts& facts) const override;
    void RebuildDeal(Session& session, const PartnerFacts& facts) override;
    bool PartnerActionLawful(const Session& session, const PartnerFacts& facts) const override;
    void ApplyPartnerAction(Session& session, const PartnerFacts& facts) override;
    void PartnerGone(Session& session) override;

    DurakModule& durak;   // the frame's state, flow and judge
    CardGameModule& cards;  // the deal, the layout and the controls of the card games
    SheddingState shed;
    SheddingObserver* observer = nullptr;
};

// The play of the game in progress.
void SheddingStartPlay(Session& session, SheddingModule& module);
void EightsHumanCard(Session& session, SheddingModule& module, int slot);
void NineHumanCard(Session& session, SheddingModule& module, int slot);
void DominoHumanCard(Session& session, SheddingModule& module, int slot);
// Domino: the computer's whole turn (every card it can lay, at most one draw), without judging.
void DominoComputerTurn(Session& session, SheddingModule& module);
// Domino: the Move button's mode for the human: 0 a card fits, 1 the stock holds cards, else 4.
int DominoHumanMode(const CardTable& table);
// The Move button of any of the games.
void SheddingMoveButton(Session& session, SheddingModule& module);
// Eights: a suit button of the order panel (0 clubs … 3 hearts).
void TrumpButtonClick(Session& session, SheddingModule& module, int suit);
// The computer's move; true when it laid a card.
bool EightsComputerMove(Session& session, SheddingModule& module);
bool NineComputerMove(Session& session, SheddingModule& module);
// Whether the human may lay a card now (his turn, the game on, no order due).
bool SheddingHumansTurn(const Session& session, const SheddingModule& module);
// Nine: the Move button takes a click only while none of the human's cards has a place.
bool NineMoveEnabled(const Session& session, const SheddingModule& module);

// Seat 0 of the simulator and the self-play tests, through the person's entry points: after his
// own eight he orders the suit he holds most of; else he lays a legal card drawn from the game
// stream, and presses Move only when he has none. False when it is not his turn.
bool PlaySheddingSeatZero(Session& session, SheddingModule& module);

}  // namespace tamlo
