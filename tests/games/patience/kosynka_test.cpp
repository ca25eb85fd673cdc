/*
 * Drives the Kosynka patience game through the patience module the way a window does: a hit test
 * at a point, then pointer down, move, up and double-click events. The points come from card
 * places computed by the layout. The first test checks the deal. Later tests clear the dealt table
 * and lay a position pile by pile, then check counts, card codes, face-up marks, effects, the end
 * display, statistics, undo and snapshot checks. The helpers work on one shared session, so Clear
 * comes before Lay, and FillStockWithTheRest comes after all the laying.
 */
#include <gtest/gtest.h>

#include "game_outcome.h"
#include "game_snapshot.h"
#include "game_start.h"
#include "headless_table.h"
#include "patience_games.h"
#include "patience_module.h"
#include "sounds.h"
#include "statistics.h"

namespace tamlo {
namespace {

// A card of the given suit and rank, as the tests lay it.
Card C(int suit, int rank)
{
    return Card{static_cast<std::uint8_t>(suit), static_cast<std::uint8_t>(rank), 1};
}

class Kosynka : public ::testing::Test, protected testing::HeadlessTable {
protected:
    // A fixed window size gives the layout that At reads card places from. StartGame deals the
    // table that the first test checks.
    Kosynka()
    {
        session.settings.Set(CardAnimation, 0);
        session.gameNumber = kKosynka;
        session.gameVariant = 0;
        session.clientWidth = 1000;
        session.clientHeight = 700;
        StartGame(session);
    }

    // An empty table to lay a position on, dealt by `perPress`.
    void Clear(int perPress = 3)
    {
        // Grid and marks are emptied, then recounted so the pile counts match the empty grid.
        session.table.grid = {};
        session.table.marks = {};
        session.table.Recount();
        // The whole patience state is reset, drag and waste counter included, before the turn-up
        // size is set.
        patience.state = PatienceState{};
        patience.state.perPress = perPress;
    }
    // Appends on top of a pile. Slots below faceDown lie face down, with mark 0. Stock cards are
    // always laid face down.
    void Lay(int pile, std::initializer_list<Card> cards, int faceDown = 0)
    {
        for (const Card card : cards) {
            const int slot = session.table.pileCount[pile];
            session.table.grid[pile][slot] = card;
            session.table.marks[pile][slot] = slot >= faceDown && pile != kKosynkaStock ? 1 : 0;
            ++session.table.pileCount[pile];
        }
    }

    // The cards not yet laid go under the stock, so that the position holds the whole deck.
    void FillStockWithTheRest()
    {
        // Marks, by card code, every card already on the table.
        std::array<bool, kDeckSize> laid{};
        for (int pile = 0; pile < kPileCount; ++pile)
            for (int slot = 0; slot < Count(pile); ++slot) laid[Code(pile, slot)] = true;
        Pile stock{};
        int count = 0;
        // The missing codes go to the bottom in code order. The stock's own cards follow above
        // them, so its top card stays on top.
        for (int code = 0; code < kDeckSize; ++code)
            if (!laid[code])
                stock[count++] = CardFromCode(code);
        for (int slot = 0; slot < Count(kKosynkaStock); ++slot)
            stock[count++] = session.table.grid[kKosynkaStock][slot];
        session.table.grid[kKosynkaStock] = stock;
        session.table.Recount();
    }

    // The screen place of a card slot, by the Kosynka layout and the current patience state.
    Point At(int pile, int slot) const
    {
        return PatienceCardPlace(session, *PatienceRulesFor(kKosynka), patience.state, pile, slot);
    }
    void Press(int x, int y)
    {
        patience.HitTest(session, x, y, session.pointer);
        patience.PointerDown(session, 0);
    }
    // Presses 10 px right of and 5 px below the card place, inside the card.
    void PressOn(int pile, int slot)
    {
        const Point at = At(pile, slot);
        Press(at.x + 10, at.y + 5);
    }
    // Carries the card at (pile, slot) and lets it go at (x, y).
    void Drag(int pile, int slot, int x, int y)
    {
        // Picks the card up, moves the pointer to (x, y) and releases it there.
        PressOn(pile, slot);
        patience.HitTest(session, x, y, session.pointer);
        patience.PointerMove(session);
        patience.PointerUp(session, 0);
    }
    // Uses the target's top slot, or slot 0 when the target pile is empty.
    void DragOnto(int pile, int slot, int target)
    {
        const int top = std::max(0, session.table.pileCount[target] - 1);
        const Point at = At(target, top);
        const Point from = At(pile, slot);
        PressOn(pile, slot);
        // The pointer moves by as much as the card must.
        patience.HitTest(session, from.x + 10 + at.x - from.x, from.y + 5 + at.y - from.y + 10, session.pointer);
        patience.PointerMove(session);
        patience.PointerUp(session, 0);
    }
    // As the window sees a double click: a press and a release, then the double click (and the
    // press it stands for) and a release.
    void DoubleClickOn(int pile, int slot)
    {
        const Point at = At(pile, slot);
        Press(at.x + 10, at.y + 5);
        patience.HitTest(session, at.x + 10, at.y + 5, session.pointer);
        patience.PointerUp(session, 0);
        patience.DoubleClick(session);
        Press(at.x + 10, at.y + 5);
        patience.HitTest(session, at.x + 10, at.y + 5, session.pointer);
        patience.PointerUp(session, 0);
    }
    int Code(int pile, int slot) const { return session.table.CardCodeAt(pile, slot); }
    int Count(int pile) const { return session.table.pileCount[pile]; }

    PatienceModule& patience = modules.patience;
};

// Column i from the first holds i + 1 cards: 28 cards in the seven columns, then 24 in the stock.
TEST_F(Kosynka, DealsSevenColumnsThenTheStockInDeckOrder)
{
    const Deck& deck = session.table.deck;
    int next = 0;
    for (int pile = kKosynkaFirstColumn; pile <= kKosynkaLastColumn; ++pile) {
        ASSERT_EQ(Count(pile), pile - kKosynkaFirstColumn + 1);
        for (int slot = 0; slot < Count(pile); ++slot) {
            // Dealing goes on in deck order from the columns into the stock. Only each column's
            // top card is face up.
            EXPECT_EQ(Code(pile, slot), CardCode(deck[next++]));
            EXPECT_EQ(session.table.marks[pile][slot], slot == Count(pile) - 1 ? 1 : 0);
        }
    }
    ASSERT_EQ(Count(kKosynkaStock), 24);
    for (int slot = 0; slot < 24; ++slot) EXPECT_EQ(Code(kKosynkaStock, slot), CardCode(deck[next++]));
    // All six of these piles start empty.
    for (int pile : {1, 2, 3, 4, 5, 6}) EXPECT_EQ(Count(pile), 0);
    EXPECT_EQ(patience.state.perPress, 3);
}

TEST_F(Kosynka, StockTurnsUpToThreeAndTheEmptyStockTurnsTheWasteBack)
{
    Clear(3);
    // The stock holds only two cards, so a press that turns up three takes both.
    Lay(kKosynkaStock, {C(Clubs, Five), C(Hearts, Nine)});  // the nine is the stock's top
    Lay(kKosynkaWaste, {C(Spades, Two)});
    Lay(7, {C(Clubs, King)});
    // Stock slot 1 is the top card.
    PressOn(kKosynkaStock, 1);
    ASSERT_EQ(Count(kKosynkaStock), 0);
    ASSERT_EQ(Count(kKosynkaWaste), 3);
    EXPECT_EQ(Code(kKosynkaWaste, 1), CardCode(C(Hearts, Nine)));
    EXPECT_EQ(Code(kKosynkaWaste, 2), CardCode(C(Clubs, Five)));  // the deepest ends on top
    EXPECT_EQ(view.lastEffect, EffectDeal);

    const Point empty = At(kKosynkaStock, 0);
    // Pressing the empty stock's place turns the waste back into the stock.
    Press(empty.x + 10, empty.y + 10);
    ASSERT_EQ(Count(kKosynkaWaste), 0);
    ASSERT_EQ(Count(kKosynkaStock), 3);
    // Out again in the same order: the waste's old top is the stock's bottom.
    EXPECT_EQ(Code(kKosynkaStock, 0), CardCode(C(Clubs, Five)));
    EXPECT_EQ(Code(kKosynkaStock, 2), CardCode(C(Spades, Two)));
    // Cards returned to the stock lie face down.
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(session.table.marks[kKosynkaStock][slot], 0);

    Clear(1);
    Lay(kKosynkaStock, {C(Clubs, Five), C(Hearts, Nine)});
    Lay(7, {C(Clubs, King)});
    PressOn(kKosynkaStock, 1);
    EXPECT_EQ(Count(kKosynkaWaste), 1);  // by one
}

TEST_F(Kosynka, APressOnAnEmptyStockWithAnEmptyWasteTakesAnUndoPointAndNothingElse)
{
    Clear();
    Lay(7, {C(Clubs, King)});
    session.undoStepExists = false;
    // The effect starts at -7, so the check below shows that the press set EffectNone itself.
    view.lastEffect = -7;
    const CardTable before = session.table;
    const Point empty = At(kKosynkaStock, 0);
    Press(empty.x + 10, empty.y + 10);
    EXPECT_TRUE(session.undoStepExists);
    EXPECT_EQ(view.lastEffect, EffectNone);
    EXPECT_EQ(session.table.grid, before.grid);
}

TEST_F(Kosynka, DoubleClickSendsTheTopCardToTheFirstFoundationThatTakesIt)
{
    // Foundations 3 and 4 start with aces. Column 7 lies face up with the ace on top, and column 8
    // has the two on top.
    Clear();
    Lay(3, {C(Spades, Ace)});
    Lay(4, {C(Hearts, Ace)});
    Lay(7, {C(Hearts, Two), C(Clubs, Ace)}, 0);
    Lay(8, {C(Hearts, Three), C(Spades, Two)});
    Lay(9, {C(Clubs, King)});
    DoubleClickOn(8, 0);  // not the top card
    EXPECT_EQ(Count(8), 2);
    DoubleClickOn(8, 1);  // a two onto its lone ace
    EXPECT_EQ(Count(3), 2);
    // Foundations 3 and 4 already hold aces, so the clubs ace goes to foundation 5.
    DoubleClickOn(7, 1);  // an ace to the first empty foundation
    EXPECT_EQ(Count(5), 1);
    EXPECT_EQ(Code(5, 0), CardCode(C(Clubs, Ace)));
    EXPECT_EQ(view.lastEffect, EffectHumanCard);
    // The two of hearts follows its ace on foundation 4. That uncovers nothing more in column 7.
    DoubleClickOn(7, 0);
    EXPECT_EQ(Count(4), 2);
    DoubleClickOn(8, 0);  // the three follows its two
    EXPECT_EQ(Count(4), 3);
    EXPECT_EQ(Count(8), 0);
}

TEST_F(Kosynka, DropsThatDoNotFitPutTheCardsBack)
{
    struct DropCase {
        const char* what;
        std::initializer_list<Card> source;  // pile 8, all face up; the run from slot 0 is carried
        std::initializer_list<Card> target;  // pile 9 (empty: nothing) or, with `home`, foundation 3
        bool home;
        bool fits;
    };
    const DropCase cases[] = {
        {"king onto an empty column", {C(Hearts, King)}, {}, false, true},
        {"queen onto an empty column", {C(Hearts, Queen)}, {}, false, false},
        {"king onto an ace", {C(Hearts, King)}, {C(Spades, Ace)}, false, false},
        {"red queen onto a black king", {C(Hearts, Queen), C(Clubs, Jack)}, {C(Spades, King)}, false, true},
        {"a run whose bottom card fits home", {C(Hearts, Two), C(Clubs, Ace)}, {C(Hearts, Ace)}, true, false},
        {"one card home", {C(Hearts, Two)}, {C(Hearts, Ace)}, true, true},
        {"an empty foundation takes only an ace", {C(Hearts, Two)}, {}, true, false},
    };
    for (const DropCase& c : cases) {
        Clear();
        // Column 7 keeps a king, so no case ever has all the columns emptied by its drop.
        Lay(7, {C(Diamonds, King)});
        Lay(8, c.source);
        const int target = c.home ? 3 : 9;
        Lay(target, c.target);
        const int carried = Count(8);
        const int before = Count(target);
        // Carries the whole run from slot 0 of pile 8 onto the target's top.
        DragOnto(8, 0, target);
        EXPECT_EQ(Count(target), c.fits ? before + carried : before) << c.what;
        EXPECT_EQ(Count(8), c.fits ? 0 : carried) << c.what;
        // Whether the drop fits or not, no drag remains active afterwards.
        EXPECT_FALSE(patience.state.drag.active) << c.what;
    }
}

TEST_F(Kosynka, ARunDroppedOnItsOwnPileOrOutsideTheWindowGoesBack)
{
    Clear();
    Lay(7, {C(Diamonds, King), C(Spades, Queen)});
    Lay(8, {C(Hearts, King)});
    const CardTable before = session.table;
    const Point at = At(7, 1);
    // A drop 12 px right of and 8 px below the run's own place lands back on its own pile.
    Drag(7, 1, at.x + 12, at.y + 8);
    EXPECT_EQ(session.table.grid, before.grid);
    EXPECT_EQ(session.table.marks, before.marks);
    Drag(7, 1, -500, -500);
    EXPECT_EQ(session.table.grid, before.grid);
    EXPECT_EQ(session.table.marks, before.marks);
    // A press that arrives while cards are still carried (the release was lost) puts them back
    // first, and so does a command that comes before the release.
    PressOn(7, 1);
    ASSERT_TRUE(patience.state.drag.active);
    // A press far outside the window while the queen is still carried.
    Press(-500, -500);
    EXPECT_FALSE(patience.state.drag.active);
    EXPECT_EQ(session.table.grid, before.grid);
    PressOn(7, 1);
    // A lost pointer capture also puts carried cards back.
    patience.PointerLost(session);
    EXPECT_FALSE(patience.state.drag.active);
    EXPECT_EQ(session.table.grid, before.grid);
    EXPECT_EQ(session.table.marks, before.marks);
}

TEST_F(Kosynka, NoPileTakesACardPastItsLastSlot)
{
    Clear();
    // Fills every slot of column 9 with kings, alternating black and red.
    for (int k = 0; k < kSlotCount; ++k) Lay(9, {k % 2 ? C(Hearts, King) : C(Spades, King)});
    Lay(8, {C(Hearts, Queen)});
    const PatienceRules& rules = *PatienceRulesFor(kKosynka);
    // Column 9 has no free slot left, so the queen cannot go there.
    EXPECT_FALSE(MayPut(session.table, rules, 8, 0, 9));
    Lay(7, {C(Spades, King)});
    // The same queen may go onto a king with room above it.
    EXPECT_TRUE(MayPut(session.table, rules, 8, 0, 7));
}

TEST_F(Kosynka, UndoAfterADropBringsBackTheCardsAsTheyLayBeforeThePickUp)
{
    // Kept snapshots and a store file let the drop leave an undo point.
    session.snapshotsKept = true;
    ASSERT_EQ(store.EnsureFile(), StoreStatus::Ok);
    session.players.names[0] = "Player";
    Clear();
    Lay(7, {C(Spades, King)});
    // With faceDown at 1, the five lies face down under the face-up queen.
    Lay(8, {C(Clubs, Five), C(Hearts, Queen)}, 1);
    // The whole deck is placed so that the position saved for undo holds every card.
    FillStockWithTheRest();
    // A nonzero waste counter shows that it too comes back from the snapshot.
    patience.state.wasteCounter = 2;
    const CardTable before = session.table;
    DragOnto(8, 1, 7);
    ASSERT_EQ(Count(7), 2);
    ASSERT_EQ(LoadSnapshot(session, SourceUndo), LoadResult::Loaded);
    EXPECT_EQ(session.table.grid, before.grid);
    // The marks match those from before the pick-up, with the five face down again.
    EXPECT_EQ(session.table.marks, before.marks);
    EXPECT_EQ(patience.state.wasteCounter, 2);
    EXPECT_EQ(patience.state.perPress, 3);
}

TEST_F(Kosynka, ClearingTheColumnsWinsWhileTheStockStillHoldsCards)
{
    Clear();
    // Foundation 3 runs from the ace to the queen of hearts, so only the king is missing.
    for (int rank : {Ace, Two, Three, Four, Five, Six, Seven, Eight, Nine, Ten, Jack, Queen}) Lay(3, {C(Hearts, rank)});
    Lay(7, {C(Hearts, King)});
    // The stock still holds cards, yet emptying the columns wins.
    Lay(kKosynkaStock, {C(Clubs, Two), C(Clubs, Three)});
    const int wins = session.statistics[kKosynka][OutcomeWin];
    // Sending the king home empties the last column.
    DoubleClickOn(7, 0);
    EXPECT_EQ(view.lastMessage, EndWon);
    EXPECT_TRUE(session.endDisplayOn);
    EXPECT_EQ(session.statistics[kKosynka][OutcomeWin], wins + 1);
}

TEST_F(Kosynka, TheSnapshotKeepsTheWasteAndRefusesAPositionWithACardTwice)
{
    Clear(1);
    patience.state.wasteCounter = 5;
    // StartGame deals again. The waste counter is set again afterwards, so the snapshot records 5.
    StartGame(session);
    patience.state.wasteCounter = 5;
    SnapshotBytes bytes{};
    BuildSnapshot(session, bytes);
    // The waste counter is kept in the first per-game byte.
    EXPECT_EQ(bytes[snapshot::PerGame(0, 0, 0)], 5);
    EXPECT_EQ(CheckSnapshot(session, bytes), SnapshotCheck::Ok);
    SnapshotBytes twice = bytes;
    // Offsets of stock slots 0 and 1. Copying suit and rank puts the same card in both slots.
    const int from = snapshot::kGrid + (kKosynkaStock * kSlotCount + 0) * 3;
    const int to = snapshot::kGrid + (kKosynkaStock * kSlotCount + 1) * 3;
    twice[to] = twice[from];
    twice[to + 1] = twice[from + 1];
    EXPECT_EQ(CheckSnapshot(session, twice), SnapshotCheck::Refused);
    SnapshotBytes byTwo = bytes;
    // The second per-game byte is set to 2.
    byTwo[snapshot::PerGame(0, 0, 1)] = 2;
    EXPECT_EQ(CheckSnapshot(session, byTwo), SnapshotCheck::Refused);
}

}  // namespace
}  // namespace tamlo
