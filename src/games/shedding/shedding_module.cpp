/*
 * Adapts Eights, Nine and Domino to the shared game-module hooks, on top of the Durak state and
 * frame. Deal and PlayDeal set the rules and hand play over to SheddingStartPlay, Compose draws
 * the table, and the input and panel hooks forward to the play functions. Snapshots go through the
 * kSheddingFields table: SaveState writes it, CheckState tests its ranges and the card grid, and
 * LoadState reads it, after which Restored fixes the status pair. The network hooks report the
 * deck and the frame facts to the partner, rebuild a deal from its facts, and screen each partner
 * move with PartnerActionLawful. The turn flag durak.state.firstMover marks the human's turn with
 * 0 in Nine and Domino, but with 1 in Eights.
 */
#include <algorithm>
#include <array>

#include "clock.h"
#include "compose.h"
#include "control_placement.h"
#include "frame.h"
#include "game_end.h"
#include "game_snapshot.h"
#include "live_settings.h"
#include "session.h"
#include "shedding.h"
#include "sorting.h"
#include "table_scene.h"
#include "table_view.h"

namespace tamlo {

namespace {

// Hand piles of the two seats: pile 0 is the human's, and pile 1 belongs to the computer or the
// network partner.
constexpr int kHuman = 0;
constexpr int kComputer = 1;
// Cards in play for Eights and Nine; Domino uses kDominoDeck instead. Both values feed
// SheddingRules and CardsOnPiles.
constexpr int kDeckInPlay = 36;
constexpr int kDominoDeck = 52;
// Lowest rank in Eights and Nine; CardsPlausible lowers it to Two for Domino, and slot 0 of a Nine
// row holds this rank.
constexpr int kLowestRank = Six;
// CheckState accepts only the none, draw, pass and waiting modes for Domino, and LoadState turns a
// stored waiting mode into the pass mode.
constexpr int kModePass = 4;
constexpr int kModeWaiting = 6;
constexpr int kMessageNone = -1;
constexpr int kMessagePeerAwaited = 13;
// Upper bounds for the stored status message and Move-button mode; the snapshot table gives both a
// lower bound of -1.
constexpr int kLastStatusCode = 100;
constexpr int kLastStatusMode = 9;
constexpr int kMarkClosed = 0;  // the closed-card overlay
constexpr int kModeNone = 0;
constexpr int kModeDraw = 1;
constexpr int kMessageYourTurn = 0;

// The suit-order panel of the main window, where the named suit is shown.
constexpr int kTrumpPanelWidth = 125;
constexpr int kTrumpPanelHeight = 60;
// Side of the square suit picture; Compose centres it in the panel, (125 − 30) / 2 = 47 across and
// (60 − 30) / 2 = 15 down from the panel cell's corner.
constexpr int kSuitPicture = 30;

using Field = SnapshotField<SheddingModule>;
using namespace snapshot;

// docs/snapshot.md, "Eights, Nine and Domino".
constexpr std::array kSheddingFields{
    Field{"turn flag", kInitiative, 1, 1, 0, 1, [](const SheddingModule& m, int) { return m.durak.state.firstMover; },
          [](SheddingModule& m, int, int v) { m.durak.state.firstMover = v; }},
    Field{"Nine: missing nines marked", kPhase, 1, 1, 0, 1, [](const SheddingModule& m, int) { return m.shed.marksShown; },
          [](SheddingModule& m, int, int v) { m.shed.marksShown = v; }},
    Field{"started", kFirstBout, 1, 1, 0, 1, [](const SheddingModule& m, int) { return m.durak.state.firstBoutDone; },
          [](SheddingModule& m, int, int v) { m.durak.state.firstBoutDone = v; }},
    Field{"status message", kStatusCode, 1, 1, -1, kLastStatusCode,
          [](const SheddingModule& m, int) { return m.durak.flow.statusCode; },
          [](SheddingModule& m, int, int v) { m.durak.flow.statusCode = v; }},
    Field{"Move-button mode", kStatusMode, 1, 1, -1, kLastStatusMode,
          [](const SheddingModule& m, int) { return m.durak.flow.statusMode; },
          [](SheddingModule& m, int, int v) { m.durak.flow.statusMode = v; }},
    Field{"current suit", kTrumps, 1, 2, -1, kSuitCount - 1,
          [](const SheddingModule& m, int i) { return m.durak.state.trumps[i]; },
          [](SheddingModule& m, int i, int v) { m.durak.state.trumps[i] = v; }},
    Field{"Eights: suit order due", PerGame(10, 0, 0), 1, 1, 0, 1,
          [](const SheddingModule& m, int) { return m.shed.orderDue ? 1 : 0; },
          [](SheddingModule& m, int, int v) { m.shed.orderDue = v != 0; }},
};

// The snapshot grid holds three bytes per slot, pile after pile, and the third byte is nonzero for
// an occupied slot; pile 2, slot 5 starts at kGrid + (2 · kSlotCount + 5) · 3.
bool GridPresent(const SnapshotBytes& bytes, int pile, int slot)
{
    return bytes[kGrid + (pile * kSlotCount + slot) * 3 + 2] != 0;
}
// Builds the card from the slot's three bytes in the order of Card's members; both callers test
// GridPresent first.
Card GridCard(const SnapshotBytes& bytes, int pile, int slot)
{
    const int at = kGrid + (pile * kSlotCount + slot) * 3;
    return Card{bytes[at], bytes[at + 1], bytes[at + 2]};
}

// Every card of the deck at most once on the table (the record of pile 11 is a copy), none below
// the six, and each Nine row one unbroken run of its own suit through the nine's place.
bool CardsPlausible(const SnapshotBytes& bytes, int game)
{
    const bool nine = game == GameNine;
    const int lowest = game == GameDomino ? Two : kLowestRank;
    // One counter per card code; the rank and suit tests come first in the condition, so CardCode
    // only indexes the array for a card within the deck's ranges.
    std::array<int, kDeckSize> copies{};
    for (int pile = 0; pile < kPileCount; ++pile) {
        // The record repeats cards already on the table, so counting it would flag each played
        // card as a duplicate.
        if (pile == kSheddingRecord)
            continue;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (!GridPresent(bytes, pile, slot))
                continue;
            const Card card = GridCard(bytes, pile, slot);
            if (card.rank < lowest || card.rank > Ace || card.suit >= kSuitCount ||
                ++copies[CardCode(card)] > 1)
                return false;
        }
    }
    if (!nine)
        return true;
    // Nine only: each card of a suit's row must sit at the slot of its rank (slot 0 for the lowest
    // rank), while first, last and present describe the run of occupied slots.
    for (int suit = 0; suit < kSuitCount; ++suit) {
        const int row = kNineFirstRow + suit;
        int first = -1;
        int last = -1;
        int present = 0;
        for (int slot = 0; slot < kSlotCount; ++slot) {
            if (!GridPresent(bytes, row, slot))
                continue;
            const Card card = GridCard(bytes, row, slot);
            if (slot >= kNineRowSlots || card.suit != suit || card.rank != slot + kLowestRank)
                return false;
            first = first < 0 ? slot : first;
            last = slot;
            ++present;
        }
        // The run must reach the nine's slot and have no gap. Occupied slots 2, 3 and 4 give 4 − 2
        // + 1 = 3 = present and pass if kNineSlot lies among them; slots 2 and 4 alone give 3 ≠ 2
        // and fail. An empty row passes.
        if (present > 0 && (first > kNineSlot || last < kNineSlot || last - first + 1 != present))
            return false;
    }
    return true;
}

void SortHands(Session& session)
{
    // Both hands use the game's order with no trump suit and the player's sorting settings.
    const HandOrder order{session.gameNumber, kNoTrumps, false, HandOrderSettingsFrom(session.settings)};
    SortHand(session.table, kHuman, order);
    SortHand(session.table, kComputer, order);
}

// The Durak rules that the shared frame and judge read for these games: two players, the game's
// deck size, and suit following only in Eights.
DurakRules SheddingRules(const Session& session, bool network)
{
    DurakRules rules;
    rules.kind = session.gameNumber;
    rules.players = 2;
    rules.deckSize = session.gameNumber == GameDomino ? kDominoDeck : kDeckInPlay;
    rules.network = network;
    rules.followsSuit = session.gameNumber == GameEights;
    return rules;
}

// Finds the slot of a card code in a player's hand, or returns -1 when the hand lacks it; partner
// moves arrive as card codes.
int HandSlotOf(const CardTable& table, int player, int code)
{
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (table.IsPresent(player, slot) && table.CardCodeAt(player, slot) == code)
            return slot;
    return -1;
}

}  // namespace

void SheddingModule::Deal(Session& session)
{
    // The network flag follows the session's role, so the play code sends moves and waits for the
    // partner only when a role is set.
    durak.rules = SheddingRules(session, session.netRole != NetNone);
    cards.Deal(session);
    SortHands(session);
    durak.flow.over = false;
    // Clears the orders, the marks and the drawn-card flag left from the last game.
    shed = SheddingState{};
}

void SheddingModule::PlayDeal(Session& session)
{
    // After the deal has played out, SheddingStartPlay opens the game, which may already run the
    // computer's first move.
    cards.PlayDeal(session);
    SheddingStartPlay(session, *this);
}

// The Durak frame with hand 1 in its row and no trump; Eights adds its heap under the named suit,
// Nine its four rows with the places of the missing nines marked.
void SheddingModule::Compose(const Session& session, TableScene& scene) const
{
    // Views other than the position view are drawn by the shared card code.
    if (session.dealView != DealView::Position) {
        cards.Compose(session, scene);
        return;
    }
    FrameInput in = DurakFrameInput(session, durak.rules, durak.state);
    in.players = 2;
    in.options = FrameOptions{};
    in.options.opponentInRow = true;
    in.options.trumpShown = false;
    in.options.firstStockBack = 0;
    const bool eights = session.gameNumber == GameEights;
    if (session.gameNumber == GameDomino) {
        // The heap lies loosely piled beside the stock, every card face up at its scattered place.
        in.options.tableShown = false;
        ComposeFrame(in, scene);
        // The frame's own table is hidden, so the heap's cards are drawn over it at their layout
        // places.
        const int design = session.settings.Get(DeckFaceSet);
        const CardTable& table = session.table;
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (table.IsPresent(kDominoHeap, slot))
                scene.AddCard(CardPicture{static_cast<std::int16_t>(FaceImage(table.CardCodeAt(kDominoHeap, slot), design))},
                              session.layout.SlotX[kDominoHeap][slot], session.layout.SlotY[kDominoHeap][slot]);
        // The top stock card shows face up only while Draw holds drawnCardShown during the human's
        // draw pause; top is -1 for an empty stock.
        const int top = table.pileCount[DurakStock] - 1;
        if (shed.drawnCardShown && top >= 0 && table.IsPresent(DurakStock, top))
            scene.AddCard(CardPicture{static_cast<std::int16_t>(FaceImage(table.CardCodeAt(DurakStock, top), design))},
                          session.layout.SlotX[DurakStock][top], session.layout.SlotY[DurakStock][top]);
        return;
    }
    if (eights) {
        in.options.heapSquared = true;
        ControlContext context;
        context.game = session.gameNumber;
        const ControlPlacement placement = cards.PlaceControls(session, context);
        // The named suit's picture is centred in the suit-order panel cell that PlaceControls
        // returns.
        in.namedSuitX = placement.cells[TrumpLeft] + (kTrumpPanelWidth - kSuitPicture) / 2;
        in.namedSuitY = placement.cells[TrumpTop] + (kTrumpPanelHeight - kSuitPicture) / 2;
    } else {
        in.options.tableShown = false;
    }
    ComposeFrame(in, scene);
    // Eights is done here, because its heap comes from the frame.
    if (eights)
        return;
    const int design = session.settings.Get(DeckFaceSet);
    // Nine: each suit's row is drawn slot by slot. An empty nine's slot gets the closed-card mark
    // once marksShown is set, which Start in shedding_play.cpp does.
    for (int suit = 0; suit < kSuitCount; ++suit) {
        const int row = kNineFirstRow + suit;
        for (int slot = 0; slot < kNineRowSlots; ++slot) {
            const int x = session.layout.SlotX[row][slot];
            const int y = session.layout.SlotY[row][slot];
            if (session.table.IsPresent(row, slot))
                scene.AddCard(CardPicture{static_cast<std::int16_t>(FaceImage(session.table.CardCodeAt(row, slot), design))},
                              x, y);
            else if (slot == kNineSlot && shed.marksShown != 0)
                scene.AddMark(x, y, kMarkClosed);
        }
    }
}

void SheddingModule::PointerUp(Session& session, int)
{
    // A pointer release plays the card under the pointer; EightsHuman and DominoHuman reject an
    // empty or out-of-range slot.
    KeyPlayCard(session, session.pointer.hoverSlot, false);
}

void SheddingModule::KeyPlayCard(Session& session, int slot, bool)
{
    // Every game number other than Eights and Domino goes to Nine.
    if (session.gameNumber == GameEights)
        EightsHumanCard(session, *this, slot);
    else if (session.gameNumber == GameDomino)
        DominoHumanCard(session, *this, slot);
    else
        NineHumanCard(session, *this, slot);
}

void SheddingModule::MoveButtonClick(Session& session)
{
    SheddingMoveButton(session, *this);
}

GamePanelState SheddingModule::Panel(const Session& session) const
{
    GamePanelState panel;
    // Domino shows no panel controls.
    if (session.gameNumber == GameDomino)
        return panel;
    if (session.gameNumber == GameNine) {
        // Nine offers only the Move button, enabled when the human is to move and has no card with
        // a place.
        panel.moveButton = NineMoveEnabled(session, *this) ? 1 : 0;
        return panel;
    }
    panel.active = true;
    // Eights: the suit buttons ask for an order only while one is due and the game goes on.
    panel.orderDue = shed.orderDue && !durak.flow.over;
    panel.suit = durak.state.trumps[0];
    return panel;
}

void SheddingModule::PanelButton(Session& session, int button)
{
    TrumpButtonClick(session, *this, button);
}

void SheddingModule::Resort(Session& session)
{
    SortHands(session);
}

void SheddingModule::SaveState(const Session&, SnapshotBytes& bytes) const
{
    WriteFields<SheddingModule>(kSheddingFields, *this, bytes);
}

bool SheddingModule::CheckState(const Session&, const SnapshotBytes& bytes) const
{
    // Only the three shedding games are accepted; the remaining checks read the same bytes that
    // SaveState writes.
    const int game = bytes[kGameNumber];
    if (game != GameEights && game != GameNine && game != GameDomino)
        return false;
    if (!FieldsInRange<SheddingModule>(kSheddingFields, bytes) || !CardsPlausible(bytes, game))
        return false;
    if (game == GameDomino) {
        // A heap to lay on, a Move-button mode the game knows, and no order of Eights.
        const int mode = bytes[kStatusMode];
        // Domino: slot 0 of the heap must hold a card, the Eights order flag must be clear, and
        // the mode must be none, draw, pass or waiting.
        return GridPresent(bytes, kDominoHeap, 0) && bytes[PerGame(10, 0, 0)] == 0 &&
               (mode == kModeNone || mode == kModeDraw || mode == kModePass || mode == kModeWaiting);
    }
    // Eights accepts either value of its order flag.
    return game == GameEights || bytes[PerGame(10, 0, 0)] == 0;  // Nine has no order
}

void SheddingModule::LoadState(Session& session, const SnapshotBytes& bytes)
{
    // A loaded game is played against the computer, whatever role the session had.
    durak.rules = SheddingRules(session, false);
    shed = SheddingState{};
    ReadFields<SheddingModule>(kSheddingFields, *this, bytes);
    // The defender is not stored but derived from the turn flag: flag 0 gives defender 1.
    durak.state.defender = 1 - durak.state.firstMover;
    durak.flow.over = false;
    // The game's clock restarts at the load.
    durak.flow.gameStartMilliseconds = session.clock->Milliseconds();
    // A network game goes on against the computer: a move the partner owed is the computer's.
    if (durak.flow.statusMode == kModeWaiting) {
        // A waiting mode would lock the Move button, because MoveButton ignores clicks in it; the
        // pass mode lets the human hand the turn to the computer.
        durak.flow.statusCode = kMessageNone;
        durak.flow.statusMode = kModePass;
    }
}

void SheddingModule::Restored(Session& session)
{
    if (session.gameNumber == GameDomino) {
        // The mode follows the hand and the stock, whatever was stored: no draw from an empty
        // stock, no pass while a card fits. With the computer to move the Move button runs its turn.
        if (durak.state.firstMover == 0) {
            durak.flow.statusCode = kMessageYourTurn;
            durak.flow.statusMode = DominoHumanMode(session.table);
        } else {
            // The computer's turn shows no mode; DominoMoveButton runs that turn while the flag is
            // 1.
            durak.flow.statusMode = kModeNone;
        }
        session.view->ShowStatus(durak.flow.statusCode, durak.flow.statusMode);
        return;
    }
    session.view->ShowStatus(durak.flow.statusCode, durak.flow.statusMode);
    // In Nine, flag 1 is the computer's turn, so the computer moves at once and the status is
    // shown again for what its move left.
    if (session.gameNumber == GameNine && durak.state.firstMover == 1) {
        NineComputerMove(session, *this);  // the partner's move of a network game, now the computer's
        session.view->ShowStatus(durak.flow.statusCode, durak.flow.statusMode);
    }
}

// The network questions.

bool SheddingModule::PartnerKindKnown(int game, int kind) const
{
    // Partner move kinds: in Eights 0 is a card, 1 an eight and 2 an order or pass; in Domino 0 is
    // a card, 1 a draw and 2 a pass; in Nine 0 is a card and 1 a pass.
    return ((game == GameEights || game == GameDomino) && kind >= 0 && kind <= 2) ||
           (game == GameNine && kind >= 0 && kind <= 1);
}

int SheddingModule::CopiesInDeck(int game, int, int, int code) const
{
    // Domino counts every code of its deck twice, just as Eights and Nine count their cards below.
    if (game == GameDomino)
        return code >= 0 && code < kDeckSize ? 2 : 0;
    if ((game != GameEights && game != GameNine) || code < 0 || code >= kDeckSize)
        return 0;
    // A played card lies on the table and once more in the record of played cards (pile 11).
    return code % kRankCount >= kLowestRank ? 2 : 0;
}

int SheddingModule::CardsOnPiles(int game, int, int) const
{
    // Total cards on the piles: 52 for Domino, 36 for Eights and Nine, and none for any other
    // game.
    return game == GameDomino ? kDominoDeck : game == GameEights || game == GameNine ? kDeckInPlay : 0;
}

void SheddingModule::FillFrameFacts(const Session& session, PartnerFacts& facts) const
{
    const DurakState& state = durak.state;
    // At the deal the turn flag names the player who opens.
    facts.ownInitiative = state.firstMover == kHuman;
    // The phase carries Nine's mark flag; the other games send 0.
    facts.phase = session.gameNumber == GameNine ? shed.marksShown : 0;
    facts.trumps = {state.trumps[0], state.trumps[1]};
}

void SheddingModule::RebuildDeal(Session& session, const PartnerFacts& facts)
{
    // The partner's deal is played as a network game from here on.
    durak.rules = SheddingRules(session, true);
    ResetForNewGame(durak.state);
    durak.state.firstMover = facts.ownInitiative ? kHuman : kComputer;
    durak.state.trumps = {facts.trumps[0], facts.trumps[1]};
    durak.flow.over = false;
    shed = SheddingState{};
    session.table.Recount();
    SortHands(session);
    if (facts.loadedPosition) {
        // The loaded game goes on with the server's move.
        const bool eights = session.gameNumber == GameEights;
        // The partner's seat moves first in both cases: in Eights, flag 0 is that seat's turn,
        // while in Nine and Domino flag 1 is.
        durak.state.firstMover = eights ? 0 : 1;
        // A loaded position counts as started, with Nine's marks on, and the status waits for the
        // partner's move.
        durak.state.firstBoutDone = 1;
        shed.marksShown = session.gameNumber == GameNine ? 1 : 0;
        durak.flow.statusCode = kMessagePeerAwaited;
        durak.flow.statusMode = kModeWaiting;
        session.view->RedrawTable(true);
        session.view->ShowStatus(durak.flow.statusCode, durak.flow.statusMode);
        return;
    }
    // A fresh deal starts play the same way a local deal does.
    PlayDeal(session);
}

// The partner may act only while this side waits for it, and only as the rules let the human
// act in its seat: its own card, a legal one, and an order only after its eight.
bool SheddingModule::PartnerActionLawful(const Session& session, const PartnerFacts& facts) const
{
    const CardTable& table = session.table;
    const DurakState& state = durak.state;
    // Partner moves are refused outside a network game, after the end, or when this side is not
    // waiting.
    if (!durak.rules.network || durak.flow.over || durak.flow.statusMode != kModeWaiting)
        return false;
    if (session.gameNumber == GameDomino) {
        if (state.firstMover != 1)
            return false;
        // Domino: a draw needs a nonempty stock, a pass needs a hand in which no card fits the
        // heap's top, and otherwise the move must be a card of the hand that fits.
        if (facts.kind == 1)
            return table.pileCount[DurakStock] > 0;
        if (facts.kind == 2)
            return !DominoAnyFit(table, kComputer);
        const int slot = HandSlotOf(table, kComputer, facts.argument);
        return facts.kind == 0 && slot >= 0 && DominoFits(table.grid[kComputer][slot], DominoTop(table));
    }
    if (session.gameNumber == GameEights) {
        // Eights: flag 0 is the partner seat's turn, and nothing is accepted while the human still
        // owes an order.
        if (state.firstMover != 0 || shed.orderDue)
            return false;
        if (facts.kind == 2)
            return !shed.partnerOrderDue || (facts.trumps[1] >= 0 && facts.trumps[1] < kSuitCount);
        const int slot = HandSlotOf(table, kComputer, facts.argument);
        if (shed.partnerOrderDue || slot < 0 || !EightsMayLay(table.grid[kComputer][slot], EightsTop(table), state.trumps[0]))
            return false;
        // The partner must use kind 1 exactly when its eight leaves cards in its hand, the same
        // rule EightsHuman applies to the human: a hand of 2 holding an eight gives kind 1, while
        // a lone eight gives kind 0.
        const bool orders = table.RankAt(kComputer, slot) == Eight && table.pileCount[kComputer] > 1;
        return facts.kind == (orders ? 1 : 0);
    }
    // Nine: flag 1 is the partner seat's turn; kind 1 is a pass allowed only when no card has a
    // place, and kind 0 must name a card that has one.
    if (state.firstMover != 1)
        return false;
    const bool started = state.firstBoutDone != 0;
    if (facts.kind == 1)
        return !NineAnyTarget(table, started, kComputer);
    NinePlace place;
    const int slot = HandSlotOf(table, kComputer, facts.argument);
    return facts.kind == 0 && slot >= 0 && NineTarget(table, started, kComputer, slot, place);
}

}  // namespace tamlo
