/*
 * Tests three shedding games, Eights, Nine and Domino, which share the Durak module's rules, state
 * and flow. It covers the pure rule checks, the computer's choices, play through clicks and the
 * Move button, end codes and statistics, snapshot save, restore and refusal, undo, checks on
 * actions from a network partner, and a self-play sweep watched by an observer. The fixture wires
 * a session to a settings store in a temp folder, a null view and a fixed clock. Table, Rows and
 * Domino build positions directly and reset the game state, and results are read back from the
 * view's last status, mode and message, and from the record pile.
 */
#include "shedding.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "clock.h"
#include "game_modules.h"
#include "game_outcome.h"
#include "game_snapshot.h"
#include "game_start.h"
#include "live_settings.h"
#include "session.h"
#include "table_fixture.h"
#include "table_view.h"
#include "temp_folder.h"

namespace tamlo {
namespace {

using test::C;
using test::Read;

constexpr int kHeap = kSheddingHeap;
constexpr int kRecord = kSheddingRecord;
// The status mode these tests use for waiting on the partner: while it is set, the Move button is
// ignored.
constexpr int kModeWaiting = 6;

// Nine's rows are consecutive piles, one per suit, in suit order from kNineFirstRow.
int Row(int suit) { return kNineFirstRow + suit; }

// A partner link that keeps what was sent.
struct SentLog final : PartnerLink {
    // Stores each (argument, kind) pair in the order it is sent, so tests can check what a click
    // or a Move sent through link.sent.back().
    void Send(int argument, int kind) override { sent.push_back({argument, kind}); }
    std::vector<std::array<int, 2>> sent;
};

class Shedding : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the folder, clock, view and store exist
    // before session takes them.
    Shedding() : store(folder.path()), session(clock, view, store)
    {
        // No current player at first; the undo test sets player 0 and creates the file before it
        // loads undo snapshots.
        store.SetCurrentPlayer(-1);
        session.settings.Set(CardAnimation, 0);
        InstallGameModules(session, modules);
    }

    SheddingModule& M() { return modules.shedding; }
    DurakState& State() { return modules.durak.state; }
    DurakFlow& Flow() { return modules.durak.flow; }

    // A game under way: the hands and the heap (Eights) as written, the top card's suit current.
    void Table(int game, std::string_view human, std::string_view computer, std::string_view heap = "")
    {
        session.gameNumber = game;
        session.gameVariant = 0;
        // Relayout runs before the table is cleared and filled, so the piles are laid out for the
        // game just set.
        session.Relayout();
        session.table.ClearForNewGame();
        test::Fill(session.table, 0, human);
        test::Fill(session.table, 1, computer);
        test::Fill(session.table, kHeap, heap);
        DurakRules& rules = modules.durak.rules;
        rules = DurakRules{};
        rules.kind = game;
        rules.players = 2;
        rules.deckSize = 36;
        ResetForNewGame(State());
        const int top = session.table.pileCount[kHeap] - 1;
        // Every entry of trumps takes the top card's suit, or -1 on an empty heap; in Eights this
        // array holds the suit to follow, and an order overwrites it.
        State().trumps.fill(top >= 0 ? session.table.SuitAt(kHeap, top) : -1);
        // Eights: the human to lay; Nine: likewise (the flag's other sense).
        State().firstMover = game == GameEights ? 1 : 0;
        State().firstBoutDone = 0;
        Flow() = {};
        M().shed = {};
    }
    // Nine's rows: each a list of cards laid at their own places.
    void Rows(std::string_view cards)
    {
        while (!cards.empty()) {
            const auto end = cards.find(' ');
            const Card card = C(cards.substr(0, end));
            session.table.grid[Row(card.suit)][card.rank - Six] = card;
            // With no space left, the last card is taken and the view becomes empty, which ends
            // the loop.
            cards = end == std::string_view::npos ? std::string_view{} : cards.substr(end + 1);
        }
        // The grid was written directly, so the counts must be rebuilt. firstBoutDone and
        // marksShown are set so that the table is treated as one past its opening lay.
        session.table.Recount();
        State().firstBoutDone = 1;
        M().shed.marksShown = 1;
    }
    int SlotOf(int pile, std::string_view card) const
    {
        // Returns the first present slot holding the card, or -1, so a Click on a card not in the
        // hand hovers slot -1.
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (session.table.IsPresent(pile, slot) && session.table.grid[pile][slot] == C(card))
                return slot;
        return -1;
    }
    void Click(std::string_view card)
    {
        // A fresh pointer hovering the card's slot in the human's hand (pile 0); PointerUp on pile
        // 0 then acts as the click.
        session.pointer.Reset();
        session.pointer.hoverSlot = SlotOf(0, card);
        M().PointerUp(session, 0);
    }
    // Domino under way, the human to move: the hands, the heap (top card last) and the stock (its
    // top, the next card drawn, last).
    void Domino(std::string_view human, std::string_view computer, std::string_view heap, std::string_view stock)
    {
        // Passes no heap to Table, because Domino's heap is its own pile, filled below along with
        // the stock.
        Table(GameDomino, human, computer);
        test::Fill(session.table, kDominoHeap, heap);
        test::Fill(session.table, DurakStock, stock);
        session.table.Recount();
        // Table set 36, and Domino plays the full 52.
        modules.durak.rules.deckSize = 52;
        State().trumps = kNoTrumps;
        Flow().statusCode = 0;
        // The mode is worked out from the hand: 0 when a card fits, 1 when nothing fits and the
        // stock can be drawn from, 4 when only a pass is left, as the Domino tests show.
        Flow().statusMode = DominoHumanMode(session.table);
    }
    void Move() { M().MoveButtonClick(session); }
    std::string Top() const { return test::Text(EightsTop(session.table)); }
    int Count(int pile) const { return session.table.pileCount[pile]; }

    testing::TempFolder folder;
    FixedClock clock{1700000000};
    NullTableView view;
    SettingsStore store;
    Session session;
    GameModules modules;
};

// ----- Eights: the rules

TEST(EightsRules, ACardFollowsTheSuitOrTheRankAnEightAlwaysAndAnythingOpens)
{
    struct Case {
        const char* card;
        const char* top;  // "" for an empty heap
        int suit;
        bool legal;
    } const cases[] = {
        {"TC", "9C", Clubs, true},    // the suit
        {"9H", "9C", Clubs, true},    // the rank
        {"8H", "KC", Clubs, true},    // an eight on anything
        {"TH", "KC", Clubs, false},
        {"TS", "8C", Spades, true},   // an ordered suit rules, not the eight's own
        {"TC", "8C", Spades, false},
        {"8D", "8C", Spades, true},
        {"QD", "", -1, true},         // the empty heap takes any card
    };
    for (const Case& c : cases) {
        // An empty top is a default Card, and suit -1 stands for no current suit.
        const Card top = *c.top ? C(c.top) : Card{};
        EXPECT_EQ(EightsMayLay(C(c.card), top, c.suit), c.legal) << c.card << " on " << c.top;
    }
}

TEST_F(Shedding, TheComputerLaysFromItsLastCardDownAndKeepsItsEightsToTheLast)
{
    Table(GameEights, "6H", "8S 7C KC 9D QC 6D", "TC");
    // Clubs that follow the ten lie at slots 1, 2 and 4; the computer takes the highest slot and
    // passes over the eight at slot 0.
    EXPECT_EQ(EightsComputerSlot(session.table, Clubs), 4);  // QC: the last that follows
    Table(GameEights, "6H", "8S 8C 9D 6D", "TC");
    EXPECT_EQ(EightsComputerSlot(session.table, Clubs), 0);  // nothing else: its first eight
    Table(GameEights, "6H", "9D 6D", "TC");
    EXPECT_EQ(EightsComputerSlot(session.table, Clubs), -1);
    // No heap, so the current suit is -1, and the last card wins even though the eight of diamonds
    // sits in the hand.
    Table(GameEights, "6H", "9D 8D 6D");
    EXPECT_EQ(EightsComputerSlot(session.table, -1), 2);  // an empty heap: its last card
}

TEST_F(Shedding, TheComputersOrderSkipsTheSuitsTheHumanHolds)
{
    Table(GameEights, "6C 7D 9H", "8S");
    // The human holds clubs, diamonds and hearts, leaving spades; when he holds all four suits
    // there is no suit to pick, and -1 is returned.
    EXPECT_EQ(EightsComputerOrder(session.table), Spades);
    Table(GameEights, "6C 7S 9H TD", "8S");
    EXPECT_EQ(EightsComputerOrder(session.table), -1);
}

// ----- Eights: the play

TEST_F(Shedding, WhoOpensFollowsTheFirstCardsOfTheDeal)
{
    session.gameNumber = GameEights;
    for (int seed = 0; seed < 40; ++seed) {
        clock.SetSeconds(seed);
        // The clock second picks the deal, so seeds 0 to 39 give 40 different deals.
        TakeNextDeal(session);
        // What the deal decided, before the computer's opening card leaves its hand.
        struct Watch final : DurakObserver {
            explicit Watch(const Session& s) : s(s) {}
            // Records, right after the deal, whether the human's first card ranks below the
            // computer's, and the computer's 18th card, which it opens with in that case.
            void Dealt() override { lower = s.table.RankAt(0, 0) < s.table.RankAt(1, 0); last = s.table.grid[1][17]; }
            const Session& s;
            bool lower = false;
            Card last;
        } watch(session);
        Flow().observer = &watch;
        StartGame(session);
        // watch lives only in this loop body, so the pointer is cleared before it goes out of
        // scope.
        Flow().observer = nullptr;
        if (watch.lower) {
            ASSERT_EQ(Count(kHeap), 1) << seed;  // the computer opened with its last card
            EXPECT_EQ(session.table.grid[kHeap][0], watch.last);
            EXPECT_EQ(Count(1), 17);
            EXPECT_EQ(view.lastStatus, 1);
        } else {
            EXPECT_EQ(Count(kHeap), 0) << seed;
            EXPECT_EQ(view.lastStatus, 0);
        }
        EXPECT_EQ(State().firstMover, 1) << "the human is to lay either way";
    }
}

TEST_F(Shedding, AfterHisEightTheHumanOrdersOrPassesBeforeTheComputerMoves)
{
    // The eight of hearts goes on the king of clubs; the computer holds the ten of spades, which
    // is playable only once spades are ordered.
    Table(GameEights, "8H 7C 9S", "TS 6C 7D", "KC");
    Click("8H");
    EXPECT_EQ(Count(1), 3) << "no computer move until he orders";
    EXPECT_TRUE(M().Panel(session).orderDue);
    EXPECT_EQ(view.lastStatus, 11);
    TrumpButtonClick(session, M(), Spades);
    EXPECT_FALSE(M().Panel(session).orderDue);
    EXPECT_EQ(Top(), "TS") << "the computer followed the ordered spades";
    EXPECT_EQ(State().trumps[0], Spades);
    EXPECT_EQ(State().firstMover, 1);

    Table(GameEights, "8H 7C 9S", "TS 6H 7D", "KC");
    Click("8H");
    // Pressing Move while an order is due keeps the eight's own suit and lets the computer answer
    // with the six of hearts.
    M().MoveButtonClick(session);  // keeps the eight's hearts; the order lapses
    EXPECT_EQ(Top(), "6H");
    // A press after the order has lapsed must not change the current suit.
    TrumpButtonClick(session, M(), Spades);
    EXPECT_EQ(State().trumps[0], Hearts) << "a lapsed order takes no suit";
}

TEST_F(Shedding, AnIllegalClickChangesNothingAndAPlainCardIsAnsweredAtOnce)
{
    Table(GameEights, "TH 9C 6S", "QC 7D", "KC");
    // The ten of hearts neither follows the clubs nor matches the king, so nothing moves.
    Click("TH");
    EXPECT_EQ(Count(0), 3);
    EXPECT_EQ(Count(kHeap), 1);
    Click("9C");
    EXPECT_EQ(Top(), "QC") << "the computer answered the nine of clubs";
    // The record holds the laid cards in order, both hands interleaved.
    EXPECT_EQ(Read(session.table, kRecord), "9C QC");
    EXPECT_EQ(view.lastStatus, 1);
}

TEST_F(Shedding, TheComputersEightOrdersASuitTheHumanLacks)
{
    Table(GameEights, "TC 7H 9D", "8D 7S", "KH");
    // The Move button hands the turn to the computer, which plays its eight on the king of hearts.
    M().MoveButtonClick(session);
    EXPECT_EQ(Top(), "8D");
    // Both entries of trumps take the ordered suit.
    EXPECT_EQ(State().trumps[0], Spades) << "not clubs: the human holds clubs";
    EXPECT_EQ(State().trumps[1], Spades);
}

TEST_F(Shedding, ABlockedGameEndsWithoutAResultAndPassesRecordNothing)
{
    // Nobody holds hearts, a king or an eight: the judge ends it at once, code 3.
    Table(GameEights, "7C 9S", "TD 6S", "KH");
    // The record is filled with the heap's king by hand, so the check below shows that the end of
    // the game adds nothing to it.
    test::Fill(session.table, kRecord, "KH");
    Click("7C");
    EXPECT_TRUE(Flow().over);
    EXPECT_EQ(view.lastMessage, EndNoWinner);
    EXPECT_EQ(Read(session.table, kRecord), "KH") << "nothing laid, nothing recorded";
}

TEST_F(Shedding, RepeatedPassesNeverFillTheRecord)
{
    // The human holds the only playable card and keeps pressing Move: the computer passes each time.
    Table(GameEights, "9H 7C", "TD 6S", "KH");
    // Sixty presses; a record filled by passes would grow with each one.
    for (int k = 0; k < 60; ++k) M().MoveButtonClick(session);
    EXPECT_EQ(Count(kRecord), 0);
    EXPECT_FALSE(Flow().over);
}

TEST_F(Shedding, OnAnEmptyHeapAnyCardGoesAndTheComputerOpensWithItsLastCard)
{
    Table(GameEights, "7C 9S", "TD 6S QH");
    // On an empty heap the Move button passes the opening to the computer, which lays its last
    // card.
    M().MoveButtonClick(session);  // the human opens by handing the move over
    EXPECT_EQ(Top(), "QH");
    Table(GameEights, "7C 9S", "TD 6S QH");
    Click("9S");
    // The computer answers the nine of spades with the six, its only spade.
    EXPECT_EQ(Top(), "6S");
}

TEST_F(Shedding, TheMoveButtonIsIgnoredWhileThePartnerIsAwaited)
{
    Table(GameEights, "7C 9S", "TD 6S QH", "KC");
    // With the status set to waiting, the Move button has no effect and the computer's hand keeps
    // all three cards.
    Flow().statusMode = kModeWaiting;
    M().MoveButtonClick(session);
    EXPECT_EQ(Count(1), 3);
}

// ----- Nine: the rules

TEST_F(Shedding, NineTargetsReachBothEndsOfEveryRowAndNoFurther)
{
    for (int suit = 0; suit < kSuitCount; ++suit) {
        const std::string s(1, "CSDH"[suit]);
        // The human holds the six, ace, eight and ten of one suit; the row from seven to king
        // leaves places only for the six (slot 0) and the ace (slot 8).
        Table(GameNine, "6" + s + " A" + s + " 8" + s + " T" + s, "");
        Rows("7" + s + " 8" + s + " 9" + s + " T" + s + " J" + s + " Q" + s + " K" + s);
        NinePlace place;
        ASSERT_TRUE(NineTarget(session.table, true, 0, 0, place)) << s;
        EXPECT_EQ(place.row, Row(suit));
        EXPECT_EQ(place.slot, 0);
        ASSERT_TRUE(NineTarget(session.table, true, 0, 1, place));
        EXPECT_EQ(place.slot, 8);
        // A card whose place is taken (a corrupt table) has none.
        EXPECT_FALSE(NineTarget(session.table, true, 0, 2, place));
        EXPECT_FALSE(NineTarget(session.table, true, 0, 3, place));
    }
    // A card whose neighbour towards the nine is missing has no place.
    Table(GameNine, "7H JH TH 8H", "");
    Rows("9H");
    NinePlace place;
    EXPECT_FALSE(NineTarget(session.table, true, 0, 0, place));
    EXPECT_FALSE(NineTarget(session.table, true, 0, 1, place));
    ASSERT_TRUE(NineTarget(session.table, true, 0, 2, place));
    EXPECT_EQ(place.slot, 4);
    ASSERT_TRUE(NineTarget(session.table, true, 0, 3, place));
    EXPECT_EQ(place.slot, 2);
}

TEST_F(Shedding, OnlyTheNineOfDiamondsOpensAndTheOtherNinesFollowIt)
{
    Table(GameNine, "9C 9D 9S", "KH");
    NinePlace place;
    // With the flag false, as before any nine is down, the nine of clubs has no place and the nine
    // of diamonds goes to slot 3 of its row.
    EXPECT_FALSE(NineTarget(session.table, false, 0, 0, place));
    ASSERT_TRUE(NineTarget(session.table, false, 0, 1, place));
    EXPECT_EQ(place.row, Row(Diamonds));
    EXPECT_EQ(place.slot, 3);
    Click("9C");
    EXPECT_EQ(Count(0), 3) << "the human cannot open with the nine of clubs";
    Click("9D");
    // The nine of diamonds is laid, and the computer, holding only the king of hearts, cannot
    // answer.
    EXPECT_EQ(Count(0), 2);
    // With the flag true, the nine of clubs now opens the clubs row.
    EXPECT_TRUE(NineTarget(session.table, true, 0, SlotOf(0, "9C"), place));
    EXPECT_EQ(place.row, Row(Clubs));
}

TEST_F(Shedding, EachStepOfTheComputersNineChoice)
{
    struct Case {
        const char* name;
        const char* rows;
        const char* hand;
        const char* chosen;
    } const cases[] = {
        {"1: a six or an ace first", "7C 8C 9C 9H TH JH QH KH", "9S TC 6C", "6C"},
        {"1: the ace", "9H TH JH QH KH", "9S 7D AH", "AH"},
        {"2: the seven under the eight when the six is held", "8H 9H 9D", "9S TD 7H 6H", "7H"},
        {"2: not without the six", "8H 9H 9D", "9S TD 7H", "9S"},
        {"3: up a row held at least twice", "9D 9C", "9S 7D TC QC", "TC"},
        {"3: once is not enough", "9D 9C", "8D TC", "8D"},
        {"4: a nine before other cards", "9D", "8D 9S", "9S"},
        {"5: the first other card", "9D", "JC 8D TD", "8D"},
    };
    for (const Case& c : cases) {
        Table(GameNine, "", c.hand);
        Rows(c.rows);
        NinePlace place;
        // The case names number the order of the computer's preferences; the slot returned indexes
        // its hand, pile 1.
        const int slot = NineComputerSlot(session.table, true, place);
        ASSERT_GE(slot, 0) << c.name;
        EXPECT_EQ(test::Text(session.table.grid[1][slot]), c.chosen) << c.name;
    }
}

TEST_F(Shedding, TheComputerHoldingTheNineOfDiamondsOpensWithItAtOnce)
{
    session.gameNumber = GameNine;
    for (int seed = 0; seed < 30; ++seed) {
        clock.SetSeconds(seed);
        TakeNextDeal(session);
        StartGame(session);
        // Either the human still holds the nine of diamonds, or the computer has laid it at slot 3
        // of the diamonds row and kept 17 cards.
        const bool humanHolds = SlotOf(0, "9D") >= 0;
        EXPECT_EQ(session.table.IsPresent(Row(Diamonds), 3), !humanHolds) << seed;
        EXPECT_EQ(Count(1), humanHolds ? 18 : 17);
        EXPECT_EQ(Count(0), 18);
        // In Nine a firstMover of 0 gives the turn to the human, the opposite of Eights.
        EXPECT_EQ(State().firstMover, 0) << "the human is to lay";
    }
}

TEST_F(Shedding, TheMoveButtonIsEnabledOnlyWhenNoCardOfTheHumanHasAPlace)
{
    // Neither the jack of clubs (no clubs row) nor the seven of spades (no spades row) has a
    // place, so Move is enabled.
    Table(GameNine, "JC 7S", "6D KD");
    Rows("8D 9D 7D");
    EXPECT_TRUE(NineMoveEnabled(session, M()));
    EXPECT_EQ(M().Panel(session).moveButton, 1);
    M().MoveButtonClick(session);  // the computer lays its six of diamonds
    EXPECT_TRUE(session.table.IsPresent(Row(Diamonds), 0));
    EXPECT_TRUE(NineMoveEnabled(session, M())) << "still nothing for the human";

    Table(GameNine, "TD 7S", "6D KD");
    Rows("8D 9D 7D");
    EXPECT_FALSE(NineMoveEnabled(session, M()));
    // The ten of diamonds fits beside the nine, so the button is disabled and the press leaves the
    // computer's two cards in place.
    M().MoveButtonClick(session);
    EXPECT_EQ(Count(1), 2) << "a disabled button does nothing";
    Click("TD");
    // After the ten is laid, the computer lays its six of diamonds; the human's seven of spades
    // has no place, so the button is enabled again.
    EXPECT_EQ(Count(1), 1) << "the computer answered";
    EXPECT_EQ(M().Panel(session).moveButton, 1);
}

// ----- Both: snapshots and the network

TEST_F(Shedding, AGameSavedMidwayComesBackWhole)
{
    for (const int game : {GameEights, GameNine}) {
        session.gameNumber = game;
        session.gameVariant = 0;
        clock.SetSeconds(5);
        TakeNextDeal(session);
        StartGame(session);
        // Four plays from a fixed seed give a game under way, not a fresh deal.
        for (int k = 0; k < 4; ++k) PlaySheddingSeatZero(session, M());
        SnapshotBytes saved{};
        BuildSnapshot(session, saved);
        const CardTable table = session.table;
        const DurakState state = State();
        const SheddingState shed = M().shed;
        // More plays change the table, so the load below has to bring back the saved state; the
        // loop stops early if the game ends.
        for (int k = 0; k < 6 && !Flow().over; ++k) PlaySheddingSeatZero(session, M());
        ASSERT_EQ(PutSnapshot(session, SourceFile, saved), LoadResult::Loaded) << game;
        // Compares every pile up to and including the record, by text.
        for (int pile = 0; pile <= kRecord; ++pile) EXPECT_EQ(Read(session.table, pile), Read(table, pile)) << pile;
        EXPECT_EQ(State().firstMover, state.firstMover);
        EXPECT_EQ(State().firstBoutDone, state.firstBoutDone);
        EXPECT_EQ(State().trumps[0], state.trumps[0]);
        EXPECT_EQ(M().shed, shed);
    }
}

TEST_F(Shedding, ABrokenSnapshotIsRefused)
{
    Table(GameNine, "6C TC", "KH");
    Rows("8C 9C 9D");
    SnapshotBytes good{};
    BuildSnapshot(session, good);
    ASSERT_EQ(CheckSnapshot(session, good), SnapshotCheck::Ok);

    // Three bytes per slot, piles in order, kSlotCount slots per pile; the third byte is the one
    // that the row-without-nine change clears.
    const auto gridAt = [](int pile, int slot) { return snapshot::kGrid + (pile * kSlotCount + slot) * 3; };
    const auto refused = [&](auto change, const char* what) {
        SnapshotBytes bytes = good;
        change(bytes);
        EXPECT_EQ(CheckSnapshot(session, bytes), SnapshotCheck::Refused) << what;
    };
    // Clears the nine in slot 3 of the clubs row and sets the row's count to 1, leaving the eight
    // of clubs with no nine beside it.
    refused([&](SnapshotBytes& b) { b[gridAt(Row(Clubs), 3) + 2] = 0; b[snapshot::kPileCounts + Row(Clubs)] = 1; },
            "a row without its nine");
    refused([&](SnapshotBytes& b) {
                const int at = gridAt(Row(Hearts), 3);
                // A ten of hearts in the nine's slot of the hearts row, with the row counted as
                // holding one card.
                b[at] = Hearts; b[at + 1] = Ten; b[at + 2] = 1; b[snapshot::kPileCounts + Row(Hearts)] = 1;
            },
            "a card out of its place in a row");
    refused([&](SnapshotBytes& b) {
                const int at = gridAt(0, 2);
                b[at] = Clubs; b[at + 1] = King; b[at + 2] = 1;
                const int again = gridAt(1, 1);
                b[again] = Clubs; b[again + 1] = King; b[again + 2] = 1;
                // A king of clubs is added to both hands, with the counts raised to 3 and 2 to
                // match.
                b[snapshot::kPileCounts] = 3; b[snapshot::kPileCounts + 1] = 2;
            },
            "a card twice");
    refused([&](SnapshotBytes& b) { b[snapshot::kInitiative] = 2; }, "a turn flag out of range");
    // A byte of the per-game block set to 1, which here marks an order as due, a state Nine never
    // has.
    refused([&](SnapshotBytes& b) { b[snapshot::kPerGame + 80] = 1; }, "an order due in Nine");
}

TEST_F(Shedding, HostileNetworkActionsAreDroppedBeforeTheyAct)
{
    SentLog link;
    session.partner = &link;
    Table(GameEights, "7C 9S 6H", "TC 6S 8H QD", "KC");
    modules.durak.rules.network = true;
    // A firstMover of 0 in Eights gives the turn to the partner, the opposite of the fixture's
    // human to lay.
    State().firstMover = 0;  // the partner is to move
    Flow().statusMode = kModeWaiting;
    PartnerFacts facts;
    // facts is captured by reference and kept between calls, so fields set outside the lambda,
    // such as trumps, carry into the checks that follow. Argument 255 means no card.
    const auto lawful = [&](int kind, std::string_view card) {
        facts.kind = kind;
        facts.argument = card.empty() ? 255 : CardCode(C(card));
        return M().PartnerActionLawful(session, facts);
    };
    EXPECT_TRUE(lawful(0, "TC"));
    EXPECT_FALSE(lawful(0, "7C")) << "not in the partner's hand";
    EXPECT_FALSE(lawful(0, "QD")) << "neither suit nor rank";
    EXPECT_FALSE(lawful(0, "8H")) << "an eight with cards left must announce its order";
    // Kind 1 lays an eight together with its order; kind 2 is the Move button.
    EXPECT_TRUE(lawful(1, "8H"));
    EXPECT_TRUE(lawful(2, "")) << "the Move button";
    // kind is still 2 from the last call, and the invalid suit 7 passes because no order is due.
    facts.trumps = {-1, 7};
    EXPECT_TRUE(M().PartnerActionLawful(session, facts)) << "no order is due, so the suit is not read";
    EXPECT_FALSE(lawful(3, "TC"));
    facts.kind = 1;
    facts.argument = CardCode(C("8H"));
    // Applying the eight leaves the partner's order due, and only a kind 2 action carrying a suit
    // may follow.
    M().ApplyPartnerAction(session, facts);
    EXPECT_TRUE(M().shed.partnerOrderDue);
    EXPECT_FALSE(lawful(0, "TC")) << "a card while its order is due";
    facts.kind = 2;
    facts.trumps = {-1, 7};
    EXPECT_FALSE(M().PartnerActionLawful(session, facts)) << "no such suit";
    // The suit of the order travels in trumps[1].
    facts.trumps = {-1, Diamonds};
    ASSERT_TRUE(M().PartnerActionLawful(session, facts));
    M().ApplyPartnerAction(session, facts);
    EXPECT_EQ(State().trumps[0], Diamonds);
    // Once the order is applied, the turn passes to the human.
    EXPECT_EQ(State().firstMover, 1);
    EXPECT_FALSE(lawful(2, "")) << "out of turn";

    Table(GameNine, "7C", "TC 6S 9S JD");
    Rows("9C 9D");
    modules.durak.rules.network = true;
    // In Nine, 1 gives the turn to the partner.
    State().firstMover = 1;
    Flow().statusMode = kModeWaiting;
    // The ten of clubs goes beside the nine of clubs, and the nine of spades opens the spades row;
    // the six of spades would need the seven first.
    EXPECT_TRUE(lawful(0, "TC"));
    EXPECT_TRUE(lawful(0, "9S"));
    EXPECT_FALSE(lawful(0, "6S")) << "no place";
    EXPECT_FALSE(lawful(0, "7C")) << "not the partner's";
    // In Nine kind 1 is a pass, refused while the partner can lay something.
    EXPECT_FALSE(lawful(1, "")) << "a pass while it has a card to lay";
    session.partner = nullptr;
}

// ----- Domino

TEST(DominoRules, EveryRankFitsOnlyItsTwoNeighboursInTheCircle)
{
    // Runs through all 13 ranks from Two to Ace for both cards; % 13 wraps the ends, so Ace and
    // Two count as neighbours, as the checks below need.
    for (int rank = Two; rank <= Ace; ++rank)
        for (int top = Two; top <= Ace; ++top) {
            const bool next = (rank + 1) % 13 == top || (top + 1) % 13 == rank;
            EXPECT_EQ(DominoFits(Card{Clubs, static_cast<std::uint8_t>(rank), 1},
                                 Card{Hearts, static_cast<std::uint8_t>(top), 1}),
                      next)
                << rank << " on " << top;
        }
    // The circle closes at both ends; suits play no part.
    EXPECT_TRUE(DominoFits(C("AS"), C("KS")));
    EXPECT_TRUE(DominoFits(C("AS"), C("2D")));
    EXPECT_TRUE(DominoFits(C("2S"), C("AD")));
    EXPECT_TRUE(DominoFits(C("KS"), C("AH")));
    EXPECT_FALSE(DominoFits(C("2S"), C("KH")));
    EXPECT_FALSE(DominoFits(C("7S"), C("7S")));
    // A card never fits on an empty top.
    EXPECT_FALSE(DominoFits(C("7S"), Card{}));
}

TEST_F(Shedding, DominoTheHumanLaysInARowAndTheMoveButtonWaitsWhileACardFits)
{
    Domino("8C 9D QH", "2C 2D 3C", "7S", "4C 4D");
    // The eight of clubs fits the seven of spades, so the press neither draws nor passes.
    Move();
    EXPECT_EQ(Count(DurakStock), 2) << "a card fits: the button does nothing";
    EXPECT_EQ(State().firstMover, 0);
    Click("QH");
    EXPECT_EQ(Count(0), 3) << "a card that does not fit is ignored";
    Click("8C");
    // After the eight, the nine of diamonds still fits, so the mode stays 0 and the human may lay
    // again in the same turn.
    EXPECT_EQ(view.lastMode, 0);
    Click("9D");
    EXPECT_EQ(test::Read(session.table, kDominoHeap), "7S 8C 9D");
    // The record holds only the cards laid, not the heap's starting card.
    EXPECT_EQ(test::Read(session.table, kRecord), "8C 9D");
    EXPECT_EQ(view.lastMode, 1) << "nothing fits and the stock holds cards: draw";
}

TEST_F(Shedding, DominoDrawThenPassAndTheComputerDrawsOnceATurn)
{
    // The human draws 4D (no fit on the 7S): mode 4, then the pass hands the turn over. The
    // computer holds nothing that fits, draws the 8D, lays it, then the 9C, and stops: its
    // one draw is spent though the stock still holds the 5C.
    Domino("QH 2C", "9C JS", "7S", "5C 8D 4D");
    Move();
    // The stock's top is its last card, so the draw takes the four of diamonds.
    EXPECT_EQ(test::Read(session.table, 0), "2C 4D QH");
    EXPECT_EQ(view.lastMode, 4);
    // The turn stays with the human until he passes.
    EXPECT_EQ(State().firstMover, 0);
    Move();
    EXPECT_EQ(test::Read(session.table, kDominoHeap), "7S 8D 9C");
    EXPECT_EQ(test::Read(session.table, 1), "JS");
    EXPECT_EQ(test::Read(session.table, DurakStock), "5C");
    EXPECT_EQ(State().firstMover, 0);
    EXPECT_EQ(view.lastMode, 1) << "the human's turn again, nothing fits the 9C";
}

TEST_F(Shedding, DominoWithAnEmptyStockTheButtonPassesAtOnce)
{
    Domino("QH 2C", "9C JS", "7S", "");
    // Building the position already sets mode 4, so the first press is the pass.
    EXPECT_EQ(Flow().statusMode, 4) << "no draw is offered from an empty stock";
    Move();
    EXPECT_EQ(Count(0), 2);
    EXPECT_EQ(test::Read(session.table, kDominoHeap), "7S") << "the computer had nothing to lay either";
}

TEST_F(Shedding, DominoEndsWonLostOrBlockedWithoutCountingTheBlockedGame)
{
    struct Case {
        const char* human;
        const char* computer;
        const char* stock;
        int code;
        int phrase;
        int counter;  // statistics column that grows, −1 none
    } const cases[] = {
        {"8C", "2C 2D", "4C", EndWon, PhraseWin, 0},  // his last card
        {"QH", "8C", "", EndLost, PhraseLoss, 1},     // he passes, the computer lays its last card
        {"QH", "2C", "", EndNoWinner, PhraseDraw, -1},  // nothing fits anywhere, the stock empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.human);
        Domino(c.human, c.computer, "7S", c.stock);
        // Statistics, the last message and the carried-over flag are reset for each case, so every
        // check sees only this game's effects.
        session.statistics = {};
        view.lastMessage = -1;
        State().previousGameHadLoser = false;
        // With a card that fits (mode 0) the human lays it; otherwise Move draws or passes and the
        // computer plays.
        if (Flow().statusMode == 0)
            Click(c.human);
        else
            Move();
        EXPECT_TRUE(Flow().over);
        EXPECT_EQ(view.lastMessage, c.code);
        EXPECT_EQ(view.lastPhrase, c.phrase);
        EXPECT_TRUE(session.endDisplayOn) << "the computer's cards are shown";
        EXPECT_FALSE(State().previousGameHadLoser) << "Domino leaves the carried-over flag alone";
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(session.statistics[GameDomino][column], column == c.counter ? 1 : 0) << column;
    }
}

TEST_F(Shedding, DominoUndoGoesBackBeforeALaidCardOrADrawAndTheModeFollowsTheHand)
{
    // Undo needs kept snapshots and a player file in the store, so both are set up before any
    // move.
    session.snapshotsKept = true;
    store.SetCurrentPlayer(0);
    ASSERT_EQ(store.EnsureFile(), StoreStatus::Ok);
    session.players.names[0] = "Player";

    Domino("8C QH", "2C 2D 3C", "7S", "4C 9D");
    Click("8C");
    // Undo returns to before the lay, with mode 0 again because the eight fits.
    ASSERT_EQ(LoadSnapshot(session, SourceUndo), LoadResult::Loaded);
    EXPECT_EQ(test::Read(session.table, 0), "8C QH");
    EXPECT_EQ(test::Read(session.table, kDominoHeap), "7S");
    EXPECT_EQ(view.lastMode, 0);

    Click("8C");
    Move();  // draws the 9D, which fits
    ASSERT_EQ(Count(0), 2);
    // Undo returns to before the draw: the nine of diamonds is back in the stock and the mode is a
    // draw again.
    ASSERT_EQ(LoadSnapshot(session, SourceUndo), LoadResult::Loaded);
    EXPECT_EQ(test::Read(session.table, 0), "QH");
    EXPECT_EQ(test::Read(session.table, DurakStock), "4C 9D");
    EXPECT_EQ(view.lastMode, 1);

    // A stored mode that no longer matches the hand is recomputed: a pass while a card fits
    // becomes a lay, a draw from an empty stock a pass.
    SnapshotBytes bytes{};
    Domino("8C", "2C 2D", "7S", "4C");
    // The stored pass does not match a hand whose eight fits, so loading turns it into a lay (mode
    // 0).
    Flow().statusMode = 4;
    BuildSnapshot(session, bytes);
    ASSERT_EQ(PutSnapshot(session, SourceFile, bytes), LoadResult::Loaded);
    EXPECT_EQ(Flow().statusMode, 0);
    Domino("QH", "2C 2D", "7S", "");
    // A stored draw with an empty stock comes back as a pass (mode 4).
    Flow().statusMode = 1;
    BuildSnapshot(session, bytes);
    ASSERT_EQ(PutSnapshot(session, SourceFile, bytes), LoadResult::Loaded);
    EXPECT_EQ(Flow().statusMode, 4);

    // Undo right after the computer's draw: the computer is to move, and the Move button runs
    // its turn again.
    Domino("QH", "9C JS", "7S", "5C 8D");
    Flow().statusMode = 4;
    Move();  // the pass: the computer draws the 8D, lays it and the 9C
    ASSERT_EQ(test::Read(session.table, kDominoHeap), "7S 8D 9C");
    // Undo goes back to the computer's turn, before its draw; the stock holds the eight again and
    // firstMover 1 marks the computer to move.
    ASSERT_EQ(LoadSnapshot(session, SourceUndo), LoadResult::Loaded);
    EXPECT_EQ(test::Read(session.table, DurakStock), "5C 8D");
    EXPECT_EQ(State().firstMover, 1);
    // Move replays the computer's turn from there and gives the turn back to the human.
    Move();
    EXPECT_EQ(test::Read(session.table, kDominoHeap), "7S 8D 9C");
    EXPECT_EQ(State().firstMover, 0);
}

TEST_F(Shedding, DominoRefusesABrokenSnapshot)
{
    Domino("8C QH", "2C 2D", "7S", "4C");
    SnapshotBytes good{};
    BuildSnapshot(session, good);
    ASSERT_EQ(CheckSnapshot(session, good), SnapshotCheck::Ok);
    const auto gridAt = [](int pile, int slot) { return snapshot::kGrid + (pile * kSlotCount + slot) * 3; };
    const auto refused = [&](auto change, const char* what) {
        SnapshotBytes bytes = good;
        change(bytes);
        EXPECT_EQ(CheckSnapshot(session, bytes), SnapshotCheck::Refused) << what;
    };
    // The heap's only card is cleared and its count set to 0; Domino always keeps a card on the
    // heap.
    refused([&](SnapshotBytes& b) { b[gridAt(kDominoHeap, 0) + 2] = 0; b[snapshot::kPileCounts + kDominoHeap] = 0; },
            "an empty heap");
    refused([&](SnapshotBytes& b) {
                const int at = gridAt(1, 2);
                // The eight of clubs added to the computer's hand while the human still holds it,
                // with the hand's count raised to 3.
                b[at] = Clubs; b[at + 1] = Eight; b[at + 2] = 1; b[snapshot::kPileCounts + 1] = 3;
            },
            "a card twice");
    refused([&](SnapshotBytes& b) { b[snapshot::kInitiative] = 2; }, "a marker out of range");
    refused([&](SnapshotBytes& b) { b[snapshot::kStatusMode] = 3; }, "a mode Domino does not know");
    refused([&](SnapshotBytes& b) { b[snapshot::kStatusCode] = 101; }, "a status out of range");
}

TEST_F(Shedding, DominoHostileNetworkActionsAreDropped)
{
    SentLog link;
    session.partner = &link;
    Domino("TH 2H", "9C 8D JS", "7S", "4C");
    modules.durak.rules.network = true;
    // 1 gives the turn to the partner in Domino.
    State().firstMover = 1;
    Flow().statusMode = kModeWaiting;
    PartnerFacts facts;
    const auto lawful = [&](int kind, std::string_view card) {
        facts.kind = kind;
        facts.argument = card.empty() ? 255 : CardCode(C(card));
        return M().PartnerActionLawful(session, facts);
    };
    EXPECT_TRUE(lawful(0, "8D"));
    EXPECT_FALSE(lawful(0, "JS")) << "does not fit";
    EXPECT_FALSE(lawful(0, "TH")) << "not the partner's";
    // A pass (kind 2) is refused while a card fits, but a draw (kind 1) is accepted.
    EXPECT_FALSE(lawful(2, "")) << "a pass while a card fits";
    EXPECT_TRUE(lawful(1, ""));
    EXPECT_FALSE(lawful(3, ""));
    M().ApplyPartnerAction(session, {.kind = 0, .argument = CardCode(C("8D"))});
    M().ApplyPartnerAction(session, {.kind = 0, .argument = CardCode(C("9C"))});
    // The partner lays the eight and nine in the same turn, then draws the last card of the stock.
    M().ApplyPartnerAction(session, {.kind = 1, .argument = 255});  // draws the 4C
    EXPECT_EQ(test::Read(session.table, 1), "JS 4C");
    EXPECT_FALSE(lawful(1, "")) << "a draw from an empty stock";
    EXPECT_TRUE(lawful(2, ""));
    M().ApplyPartnerAction(session, {.kind = 2, .argument = 255});
    EXPECT_EQ(State().firstMover, 0);
    // After the partner's pass the human's mode is worked out again: the ten of hearts fits the
    // nine of clubs.
    EXPECT_EQ(view.lastMode, 0) << "the human's mode recomputed: the TH fits";
    EXPECT_FALSE(lawful(2, "")) << "out of turn";
    Click("TH");
    // The human's lay is sent as the card's code with kind 0.
    EXPECT_EQ(link.sent.back(), (std::array<int, 2>{CardCode(C("TH")), 0}));
    // The two of hearts does not fit the ten and the stock is empty, so only a pass is left.
    EXPECT_EQ(view.lastMode, 4);
    Move();
    EXPECT_EQ(link.sent.back(), (std::array<int, 2>{255, 2}));
    // link is local to the test, so the session's pointer to it is cleared here.
    session.partner = nullptr;
}

// ----- Self-play: every game ends, every card lives once, every card laid was legal

class Inspector final : public SheddingObserver {
public:
    // Checks the table at each event of a self-played game and counts every broken rule in faults;
    // faults is never reset, so it adds up over all deals of one game.
    explicit Inspector(const Session& session) : s_(session) {}

    // The current suit and the end flag are reset for each deal; faults is kept.
    void Dealt(int) override
    {
        suit = -1;
        ended = false;
        CheckCards();
    }
    void Laid(int player, int card, int row, int slot) override
    {
        const CardTable& t = s_.table;
        const Card laid = CardFromCode(card);
        if (s_.gameNumber == GameDomino) {
            // The heap is read after the card lands, so the card under it sits at count − 2. In
            // Domino the heap always has a card under the one laid.
            const int count = t.pileCount[kDominoHeap];
            if (count < 2 || !DominoFits(laid, t.grid[kDominoHeap][count - 2]))
                ++faults;
        } else if (s_.gameNumber == GameEights) {
            const int count = t.pileCount[kHeap];
            // On an Eights heap of a single card, the card under it is a default Card, which any
            // card may follow.
            const Card under = count >= 2 ? t.grid[kHeap][count - 2] : Card{};
            if (!EightsMayLay(laid, under, suit))
                ++faults;
            // The laid card's suit becomes the one to follow, unless an order after an eight
            // replaces it.
            suit = laid.suit;
        } else {
            // A nine needs no neighbour; any other card needs the card next to it on the nine's
            // side: slot + 1 below slot 3, slot − 1 above.
            const bool neighbour = laid.rank == Nine || (slot < 3 ? t.IsPresent(Row(laid.suit), slot + 1)
                                                                  : t.IsPresent(Row(laid.suit), slot - 1));
            // The card must also lie in its own suit's row, at slot rank − Six.
            if (row != laid.suit || slot != laid.rank - Six || !neighbour)
                ++faults;
        }
        (void)player;
        CheckCards();
    }
    void Ordered(int, int ordered) override { suit = ordered; }
    // Domino: the human passes only when nothing of his fits.
    void Passed(int player) override
    {
        // Only the human's passes are checked, against his hand at the moment he passes.
        if (s_.gameNumber == GameDomino && player == 0 && DominoAnyFit(s_.table, 0))
            ++faults;
    }
    void Ended(int) override
    {
        ended = true;
        CheckCards();
    }
    // Every card but those in the record must be present once, 52 in Domino and 36 otherwise. The
    // record is left out because it repeats cards that also lie on the heap or in the rows.
    void CheckCards()
    {
        std::array<int, kDeckSize> copies{};
        int total = 0;
        for (int pile = 0; pile < kPileCount; ++pile)
            for (int slot = 0; slot < kSlotCount; ++slot)
                if (pile != kRecord && s_.table.IsPresent(pile, slot)) {
                    ++copies[s_.table.CardCodeAt(pile, slot)];
                    ++total;
                }
        // One fault for each card code seen more than once.
        for (const int c : copies) faults += c > 1 ? 1 : 0;
        faults += total != (s_.gameNumber == GameDomino ? 52 : 36) ? 1 : 0;
    }

    int suit = -1;
    bool ended = false;
    int faults = 0;

private:
    const Session& s_;
};

TEST_F(Shedding, ThousandsOfSelfPlayedGamesEndWithEveryCardOnceAndEveryCardLegal)
{
    for (const int game : {GameEights, GameNine, GameDomino}) {
        session.gameNumber = game;
        Inspector inspector(session);
        M().observer = &inspector;
        std::array<int, 4> results{};
        for (int seed = 0; seed < 3000; ++seed) {
            clock.SetSeconds(seed);
            TakeNextDeal(session);
            StartGame(session);
            int actions = 0;
            // A cap of 200 actions, so a game that never ends fails the assert below instead of
            // looping.
            while (!inspector.ended && ++actions < 200 && PlaySheddingSeatZero(session, M())) {
            }
            ASSERT_TRUE(inspector.ended) << "game " << game << " seed " << seed;
            // Blocked games go to index 3, wins to 0, and every other end to 1.
            ++results[view.lastMessage == EndNoWinner ? 3 : view.lastMessage == EndWon ? 0 : 1];
        }
        M().observer = nullptr;
        EXPECT_EQ(inspector.faults, 0) << game;
        EXPECT_GT(results[0], 0) << game;
        EXPECT_GT(results[1], 0) << game;
        // Nine must never block, while Eights and Domino must block at least once in 3000 deals.
        EXPECT_EQ(results[3] > 0, game != GameNine) << "Nine never blocks";
    }
}

}  // namespace
}  // namespace tamlo
