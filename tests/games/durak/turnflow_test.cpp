/*
 * Tests the durak turn flow: drawing up after a bout, taking, discarding, the status pair shown to
 * the player, the end of a game, and the clauses that set the kinds apart. The fixture builds a
 * Session with a fixed clock, a view that keeps the last status, and a settings store in a
 * temporary folder. It routes every durak game number to one DurakModule and hooks an event log in
 * as the flow's observer. Each test calls Table first, because Table rebuilds the rules and clears
 * the table. It then lays the piles with Lay and drives the flow through free functions or
 * simulated pointer releases. Finally it checks the piles, the log and the view.
 */
#include "turnflow.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "clock.h"
#include "durak_module.h"
#include "live_settings.h"
#include "session.h"
#include "table_fixture.h"
#include "table_view.h"
#include "temp_folder.h"

namespace tamlo {
namespace {

using test::C;
using test::Read;

// Overrides only ShowStatus, so every other view call goes to NullTableView, including the
// lastMessage that the judge test reads.
class StatusView final : public NullTableView {
public:
    // Each call overwrites the pair, so a test sees only the status set most recently.
    void ShowStatus(int code, int mode) override
    {
        lastStatus = code;
        lastMode = mode;
    }
};

// The turn flow's events, one short line each: "attack 1 7C", "beat 0 8C", "take 1", "draw 0".
class EventLog final : public DurakObserver {
public:
    void Attacked(int player, int card) override { Card("attack", player, card); }
    void Transferred(int player, int card) override { Card("transfer", player, card); }
    // The third argument of Covered, and the second of Drew and Ended, are dropped, so the log
    // cannot tell those calls apart by them.
    void Covered(int player, int card, int) override { Card("beat", player, card); }
    void Took(int player) override { events.push_back("take " + std::to_string(player)); }
    void Discarded() override { events.push_back("beaten"); }
    void Restocked() override { events.push_back("restock"); }
    void Drew(int player, int) override { events.push_back("draw " + std::to_string(player)); }
    void Ended(int result, int) override { events.push_back("end " + std::to_string(result)); }

    // Counts the events that begin with `start`: rfind at position 0 is a prefix test, so "take"
    // matches both "take 0" and "take 1", and "attack 1" matches "attack 1 7C".
    int CountOf(std::string_view start) const
    {
        int count = 0;
        for (const std::string& event : events) count += event.rfind(start, 0) == 0 ? 1 : 0;
        return count;
    }

    std::vector<std::string> events;

private:
    void Card(const char* what, int player, int card)
    {
        events.push_back(std::string(what) + " " + std::to_string(player) + " " + test::Text(CardFromCode(card)));
    }
};

// The 36 cards of the default deck, for filling hands and stocks that only need distinct cards.
std::string Cards(int count, int from)
{
    std::string text;
    for (int i = from; i < from + count; ++i) {
        // The suit cycles with every index and the rank moves up once every four indices, wrapping
        // after 36. For example, from=0 and count=5 gives the sixes of suit codes 0 to 3 and then
        // the seven of suit 0. Cards(0, n) returns an empty string.
        const int code = (i % 4) * kRankCount + Six + (i / 4) % 9;
        text += (text.empty() ? "" : " ") + test::Text(CardFromCode(code));
    }
    return text;
}

class TurnFlow : public ::testing::Test {
protected:
    // Members are built in declaration order, so the folder and the store exist before the session
    // receives them.
    TurnFlow() : store(folder.path()), session(clock, view, store)
    {
        store.SetCurrentPlayer(-1);  // a game end writes nothing
        session.settings.Set(CardAnimation, 0);
        // Every test's log therefore holds all flow events since its last clear().
        durak.flow.observer = &log;
        // Because every kind maps to the same module, any kind passed to Table reaches `durak`.
        for (int game = 0; game < kDurakKinds; ++game) session.games[game] = &durak;
    }

    // A game under way: `attacker` leads the bout against `defender`, the first bout is over and
    // every trump is `trump`. The piles are laid afterwards with Lay.
    void Table(int kind, int variant, int players, int trump, int attacker, int defender)
    {
        session.gameNumber = kind;
        session.gameVariant = variant;
        session.settings.Set(DurakPlayersMinusTwo, players - 2);
        // The rules are read from the current settings, so a setting that shapes the rules must be
        // set before Table is called, as the draw and take tests do.
        durak.rules = DurakRulesFrom(kind, variant, false, session.settings);
        // The reset runs first, and the fields below then override what it left.
        ResetForNewGame(durak.state);
        durak.state.trumps.fill(trump);
        durak.state.firstMover = attacker;
        durak.state.defender = defender;
        // A value of 1 means the first bout is already over; the status test sets it back to 0 to
        // check the first-bout limit.
        durak.state.firstBoutDone = 1;
        session.table.ClearForNewGame();
    }
    // Fills a pile from slot 0 and puts every hand in its order.
    void Lay(int pile, std::string_view cards)
    {
        // Each call sorts every hand again, so slots in a hand can move after any Lay; tests
        // therefore find cards with SlotOf instead of fixed slots.
        test::Fill(session.table, pile, cards);
        SortAllHands(session.table,
                     HandOrder{durak.rules.kind, durak.state.trumps, false, HandOrderSettingsFrom(session.settings)});
    }
    // Returns the lowest present slot that holds the card, or -1 if none does. With two decks, a
    // duplicate card is found at its first copy.
    int SlotOf(int pile, std::string_view card) const
    {
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (session.table.IsPresent(pile, slot) && session.table.grid[pile][slot] == C(card))
                return slot;
        return -1;
    }
    // Plays from the human's hand by slot; a card missing from the hand is passed on as slot -1.
    void Human(std::string_view card) { HumanCard(session, durak, SlotOf(0, card)); }
    // Clears the pointer, hovers the card's slot in hand 0 and releases with `button`. Button 0
    // acts as the primary button and 1 as the secondary one in these tests.
    void Click(std::string_view card, int button)
    {
        session.pointer.Reset();
        session.pointer.hoverSlot = SlotOf(0, card);
        durak.PointerUp(session, button);
    }
    int Count(int pile) const { return session.table.pileCount[pile]; }

    testing::TempFolder folder;
    FixedClock clock{1700000000};
    StatusView view;
    SettingsStore store;
    Session session;
    DurakModule durak;
    EventLog log;
};

// `hands` gives each player's hand size in player order. `drawers` lists the expected drawing
// player once per card drawn, in order.
struct DrawCase {
    const char* name;
    int players;
    int attacker;
    std::vector<int> hands;
    int stock;
    int lastCards;  // "Делятся пополам" when 1
    bool shustry;
    int kind;
    std::vector<int> drawers;
};

TEST_F(TurnFlow, DrawUpServesTheAttackerFirstThenFromTheHighestPlayerDown)
{
    // Worked case "then from the highest player down": four players hold five cards each and the
    // attacker is 2. Each player needs one card to reach six, and the four stock cards go to 2, 3,
    // 1 and 0. In "a full hand is passed over", 2 draws one card, the full hands 3 and 0 are
    // skipped, and 1 draws two.
    const DrawCase cases[] = {
        {"the attacker fills up first", 2, 1, {3, 3}, 3, 0, false, 0, {1, 1, 1}},
        {"the last cards are shared round by round", 2, 1, {3, 3}, 3, 1, false, 0, {1, 0, 1}},
        {"shared only when the stock cannot serve everybody", 2, 0, {3, 3}, 10, 1, false, 0, {0, 0, 0, 1, 1, 1}},
        {"then from the highest player down", 4, 2, {5, 5, 5, 5}, 4, 0, false, 0, {2, 3, 1, 0}},
        {"a full hand is passed over", 4, 2, {6, 4, 5, 6}, 10, 0, false, 0, {2, 1, 1}},
        {"until the stock runs out", 3, 0, {4, 4, 4}, 3, 0, false, 0, {0, 0, 2}},
        {"Шустрый: an empty hand stops every draw", 3, 1, {0, 4, 4}, 6, 0, true, 0, {}},
        {"kind 20: only empty hands draw", 3, 1, {0, 3, 4}, 10, 0, false, 20, {0, 0, 0, 0, 0, 0}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        session.settings.Set(DurakLastCards, c.lastCards);
        session.settings.Set(DurakShustry, c.shustry ? 1 : 0);
        // The defender is always the player after the attacker.
        Table(c.kind, 1, c.players, Hearts, c.attacker, (c.attacker + 1) % c.players);
        // `next` carries on across hands and the stock, so no card is laid twice.
        int next = 0;
        for (int player = 0; player < c.players; ++player) {
            Lay(player, Cards(c.hands[player], next));
            next += c.hands[player];
        }
        Lay(DurakStock, Cards(c.stock, next));
        // Clearing the log here keeps only the events of DrawUp in the comparison.
        log.events.clear();

        DrawUp(session, durak);

        std::vector<std::string> expected;
        for (const int player : c.drawers) expected.push_back("draw " + std::to_string(player));
        EXPECT_EQ(log.events, expected);
    }
}

TEST_F(TurnFlow, TheBottomCardsChangePlacesBeforeTheCardIsDrawnAndNameTheTrump)
{
    // With this option set, the assertions expect 9C to go into hand 0 while KD stays in the stock
    // and names diamonds as the trump.
    session.settings.Set(DurakTrumpChangeEnd, 1);
    Table(0, 1, 2, Clubs, 0, 1);
    Lay(0, "6S 7S 8S 9S TS");
    Lay(1, "6D 7D 8D 9D TD JD");
    Lay(DurakStock, "9C KD");  // the nine of clubs lies open at the bottom

    DrawUp(session, durak);

    EXPECT_NE(SlotOf(0, "9C"), -1);
    EXPECT_EQ(Read(session.table, DurakStock), "KD");
    EXPECT_EQ(durak.state.trumps, (TrumpSuits{Diamonds, Diamonds, Diamonds, Diamonds, Diamonds, Diamonds}));
}

struct TakeCase {
    const char* name;
    int kind;
    bool partial;      // "Частичный отбой"
    bool naOtboi;      // "На отбой"
    int handAfter;     // the taker held one card
    int discardAfter;  // in each discard pile, which held two
};

// The taker holds AC, and the table holds three attack cards with two of them covered. Taking
// everything gives 1+3+2=6. Under the partial option only 7C is taken (hand 2), and the two
// covered pairs join each discard pile, which grows from 2 to 4. The other option also takes the
// 2+2 discarded cards, giving 10.
TEST_F(TurnFlow, TheTakerTakesWhatTheDiscardOptionsLeaveHim)
{
    const TakeCase cases[] = {
        {"every card of both rows", 0, false, false, 6, 2},
        {"Частичный отбой: the uncovered card only", 0, true, false, 2, 4},
        {"На отбой: the discard as well", 0, false, true, 10, 0},
        {"kind 23 takes every pair whatever the option", kDurakRoad, true, false, 6, 2},
    };
    for (const TakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        session.settings.Set(DurakPartialDiscard, c.partial ? 1 : 0);
        session.settings.Set(DurakNaOtboi, c.naOtboi ? 1 : 0);
        // Computer 1 attacks and the human, player 0, is the one who takes.
        Table(c.kind, 1, 2, Hearts, 1, 0);
        Lay(0, "AC");
        Lay(1, "AS AD");
        Lay(DurakAttack, "7S 7D 7C");
        Lay(DurakDefence, "8S 8D");
        Lay(DurakBeatenAttack, "TC TS");
        Lay(DurakBeatenDefence, "JC JS");

        TakeTable(session, durak, 0);

        EXPECT_EQ(Count(0), c.handAfter);
        EXPECT_EQ(Count(DurakAttack) + Count(DurakDefence), 0);
        EXPECT_EQ(Count(DurakBeatenAttack), c.discardAfter);
        EXPECT_EQ(Count(DurakBeatenDefence), c.discardAfter);
    }
}

TEST_F(TurnFlow, WhatComputerOneTakesIsRecordedOnce)
{
    Table(0, 1, 2, Hearts, 0, 1);
    Lay(0, "AC AD");
    Lay(1, "KS");
    Lay(DurakAttack, "7S 9S");
    Lay(DurakDefence, "8S");
    // Computer 1 takes the table, and the record lists the attack row followed by the defence row.
    TakeTable(session, durak, 1);
    EXPECT_EQ(Read(session.table, DurakTakenByOne), "7S 9S 8S");

    Lay(DurakAttack, "9S");
    // Lay put 9S on the attack row while a copy stayed in hand 1. This removes the copy from the
    // hand, and Recount updates pileCount after the direct grid edit.
    session.table.grid[1][SlotOf(1, "9S")].present = 0;  // back on the table
    session.table.Recount();
    TakeTable(session, durak, 1);
    // A second take of an already recorded card leaves the record unchanged.
    EXPECT_EQ(Read(session.table, DurakTakenByOne), "7S 9S 8S");
}

// Two decks can fill a pile; a full pile takes no more and nothing is written past its end.
TEST_F(TurnFlow, PilesThatCollectCardsStopAtTheirLastSlot)
{
    // Builds kSlotCount copies of 2C, enough to fill a pile to its last slot.
    const std::string full = [] {
        std::string text = "2C";
        for (int i = 1; i < kSlotCount; ++i) text += " 2C";
        return text;
    }();
    for (const int pile : {int{DurakBeatenAttack}, int{DurakBeatenDefence}, int{DurakTakenByOne}}) {
        SCOPED_TRACE(pile);
        // The kind called KindBig is used because the file's own comment says two decks can fill a
        // pile.
        Table(KindBig, 1, 2, Hearts, 0, 1);
        Lay(0, "AC AD");
        Lay(1, "KS KD");
        Lay(DurakAttack, "7S");
        Lay(DurakDefence, "8S");
        Lay(pile, full);
        // The taken-cards pile is filled through a take by computer 1, and the two discard piles
        // through a beaten bout.
        if (pile == DurakTakenByOne)
            TakeTable(session, durak, 1);
        else
            FinishBeaten(session, durak);
        // The pile stays at exactly kSlotCount, yet the table is still cleared.
        EXPECT_EQ(Count(pile), kSlotCount);
        EXPECT_EQ(Count(DurakAttack) + Count(DurakDefence), 0);
    }
}

TEST_F(TurnFlow, KindFourSendsEveryOtherBeatenBoutBackIntoTheStockFirstToTheDiscard)
{
    // Table runs again on each pass, yet only the second bout is expected to restock. The
    // expectations therefore rely on the alternation surviving these Table calls.
    for (int bout = 0; bout < 3; ++bout) {
        SCOPED_TRACE(bout);
        Table(4, 1, 2, Clubs, 0, 1);
        Lay(0, "AS");
        Lay(1, "AD");
        Lay(DurakStock, "9C QS KS");
        Lay(DurakAttack, "7H 7D");
        Lay(DurakDefence, "8H 8D");
        log.events.clear();

        FinishBeaten(session, durak);

        if (bout == 1) {
            EXPECT_EQ(log.events, std::vector<std::string>{"restock"});
            // In read order the beaten pairs are inserted row by row, each attack card followed by
            // its cover, after the stock's first card and before the rest.
            EXPECT_EQ(Read(session.table, DurakStock), "9C 7H 8H 7D 8D QS KS");
            EXPECT_EQ(Count(DurakBeatenAttack), 0);
        } else {
            EXPECT_EQ(log.events, std::vector<std::string>{"beaten"});
            EXPECT_EQ(Read(session.table, DurakStock), "9C QS KS");
            EXPECT_EQ(Read(session.table, DurakBeatenAttack), "7H 7D");
        }
    }
}

TEST_F(TurnFlow, OnAnEmptyStockTheComputerThrowsInOneCardPerCoveredRowThenTheHumanAttacks)
{
    // Computer 1 attacks the human, and the stock is left empty.
    Table(0, 1, 2, Hearts, 1, 0);
    Lay(0, "8C 8S 8D KH QH");
    Lay(1, "7S 7D AC");
    Lay(DurakAttack, "7C");

    Human("8C");
    // After the human covers 7C, the computer throws in one card and the status asks the human to
    // beat it or take it.
    ASSERT_EQ(Count(DurakAttack), 2);
    EXPECT_EQ(view.lastStatus, 1);
    EXPECT_EQ(view.lastMode, 1);
    // The thrown-in card is 7S or 7D, so the human answers it with the eight of the same suit.
    const Card second = session.table.grid[DurakAttack][1];
    Human(second.suit == Spades ? "8S" : "8D");
    ASSERT_EQ(Count(DurakAttack), 3);
    Human(second.suit == Spades ? "8D" : "8S");

    // The first 7C was laid by Lay and is not logged, so the two attack events are the two
    // throw-ins.
    EXPECT_EQ(log.CountOf("attack 1"), 2);
    EXPECT_EQ(log.events.back(), "beaten");
    EXPECT_EQ(Count(DurakBeatenAttack), 3);
    EXPECT_EQ(Count(DurakAttack), 0);
    // Once the bout is beaten the human, player 0, leads, and the status becomes 0/0, as in the
    // "the human attacks" status case.
    EXPECT_EQ(durak.state.firstMover, 0);
    EXPECT_EQ(view.lastStatus, 0);
    EXPECT_EQ(view.lastMode, 0);
}

struct AddCase {
    const char* name;
    const char* attack;
    const char* defence;
    const char* human;
    int attacksAfter;
};

// With an empty stock the attacker always adds cards for a human who takes: never past the
// table limit, never more uncovered cards than the human holds.
TEST_F(TurnFlow, CardsAddedForTheTakerStayWithinTheLimitAndHisHand)
{
    // Worked cases: five uncovered cards grow to the limit of 6. Two uncovered cards against a
    // three-card hand grow to 3. Three attack cards with one covered leave two uncovered, so one
    // more card makes 4.
    const AddCase cases[] = {
        {"the table limit", "6C 6S 7C 7S 8C", "", "9C 9S 9D TC TS TD JC JS JD", 6},
        {"the taker's hand", "6C 6S", "", "9C 9S 9D", 3},
        {"covered cards do not count", "6C 6S 7C", "7H", "9C 9S 9D", 4},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.name);
        Table(0, 1, 2, Hearts, 1, 0);
        Lay(0, c.human);
        Lay(1, "6D 7D 8D 8S AC");
        Lay(DurakAttack, c.attack);
        Lay(DurakDefence, c.defence);

        // The human defender presses Move to take, and the first press only lets the attacker add
        // cards.
        MoveButton(session, durak);
        EXPECT_EQ(Count(DurakAttack), c.attacksAfter);
        EXPECT_LE(Count(DurakAttack) - Count(DurakDefence), Count(0));
        EXPECT_EQ(log.CountOf("take"), 0);  // he must press once more
    }
    // This press runs on the last case's table; the second press is the one that makes the human
    // take.
    MoveButton(session, durak);
    EXPECT_EQ(log.CountOf("take 0"), 1);
}

TEST_F(TurnFlow, KindFifteensOpeningOfThreeStopsAtTheDefendersHand)
{
    for (const int held : {2, 5}) {
        SCOPED_TRACE(held);
        Table(kDurakThree, 1, 2, Hearts, 1, 0);
        Lay(0, Cards(held, 0));
        Lay(1, "AC AS AD KC KS KD");
        Lay(DurakStock, "8H 9H TH JH QH");
        StartPlay(session, durak);
        // The computer opens with three cards, but never more than the defender holds: held 2
        // gives 2 and held 5 gives 3.
        EXPECT_EQ(Count(DurakAttack), std::min(held, 3));
        EXPECT_EQ(view.lastStatus, 1);
    }

    // The human opens against a computer holding two cards: after the second the row is his to
    // answer, and a third card is refused.
    Table(kDurakThree, 1, 2, Hearts, 0, 1);
    Lay(0, "6C 7C 8C JS");
    Lay(1, "AS AD");
    Lay(DurakStock, "6H 7H 8H 9H TH");
    Human("6C");
    Human("7C");
    Human("8C");
    // The computer holds two cards, so the human's third card stays off the table.
    EXPECT_EQ(Count(DurakAttack), 2);
    EXPECT_LE(Count(DurakAttack) - Count(DurakDefence), Count(1));
}

struct StatusCase {
    const char* name;
    int kind;
    int variant;
    int result;
    const char* attack;
    const char* defence;
    const char* defenderHand;
    bool firstBout;
    int code;
    int mode;
};

TEST_F(TurnFlow, TheStatusPairFollowsTheResultAndTheTable)
{
    // Worked pairs: four uncovered cards against a five-card hand give code 2 in kind 0, but code
    // 4 in KindBig. Covered rows give 3 while more may follow, 5 at the first-bout limit of five
    // pairs, and 7 at six pairs.
    const StatusCase cases[] = {
        {"the human must beat or take", 0, 1, BoutHumanAnswers, "7C", "", "AS", false, 1, 1},
        {"covered in the simple variant: close only", 0, 0, BoutCovered, "7C", "8C", "AS", false, 7, 2},
        {"covered with the last card", 0, 1, BoutCovered, "7C", "8C", "", false, 6, 2},
        {"the first bout is full", 0, 1, BoutCovered, "6C 6S 6D 7C 7S", "8C 8S 8D 9C 9S", "AS", true, 5, 2},
        {"covered, more may follow", 0, 1, BoutCovered, "7C 7S", "8C 8S", "AS", false, 3, 2},
        {"covered up to the limit", 0, 1, BoutCovered, "6C 6S 6D 7C 7S 7D", "8C 8S 8D 9C 9S 9D", "AS", false, 7, 2},
        {"close", 0, 1, BoutClose, "7C", "", "AS", false, 7, 2},
        {"the defender takes, the human may add", 0, 1, BoutTaken, "7C 7S", "8C", "AS KS", false, 4, 5},
        {"four untouched cards invite no more", 0, 1, BoutTaken, "7C 7S 7D 7H", "", "AS KS QS JS TS", false, 2, 5},
        {"kind 14 invites up to eight", KindBig, 1, BoutTaken, "7C 7S 7D 7H", "", "AS KS QS JS TS", false, 4, 5},
        {"kind 23 never invites", kDurakRoad, 1, BoutTaken, "7C", "", "AS KS", false, 2, 5},
        {"the human may take the beaten cards back", 0, 1, BoutMayTakeBack, "7C", "8C", "AS", false, 0, 2},
        {"the peer's move is awaited", 0, 1, BoutPeerAwaited, "", "", "AS", false, 13, 6},
        {"the human attacks", 0, 1, BoutHumanAttacks, "", "", "AS", false, 0, 0},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        Table(c.kind, c.variant, 2, Hearts, 0, 1);
        // Only the "first bout is full" case sets firstBoutDone to 0, which brings the first-bout
        // limit into play.
        durak.state.firstBoutDone = c.firstBout ? 0 : 1;
        Lay(0, "AC");
        Lay(1, c.defenderHand);
        Lay(DurakAttack, c.attack);
        Lay(DurakDefence, c.defence);

        // The limit passed in is the one TableLimit derives from the current rules and state.
        SetStatus(session, durak, c.result, 1, TableLimit(durak.rules, durak.state));

        EXPECT_EQ(view.lastStatus, c.code);
        EXPECT_EQ(view.lastMode, c.mode);
        EXPECT_EQ(durak.flow.statusCode, c.code);
        EXPECT_EQ(durak.flow.statusMode, c.mode);
    }
}

// Two players, an empty stock, the human's last card: covered by the computer's last card it is
// a draw; when the computer's last card cannot cover it the human has won before anybody takes.
TEST_F(TurnFlow, TheJudgeEndsTheGameAtOnce)
{
    struct Case {
        const char* computer;
        // Hearts are trump, so TS covers 9S while 7C cannot.
        int endCode;
    } const cases[] = {{"TS", EndDrawn}, {"7C", EndWon}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.computer);
        Table(0, 1, 2, Hearts, 0, 1);
        Lay(0, "9S");
        Lay(1, c.computer);
        log.events.clear();

        Human("9S");

        EXPECT_EQ(view.lastMessage, c.endCode);
        EXPECT_TRUE(durak.flow.over);
        EXPECT_EQ(log.CountOf("take"), 0);
        EXPECT_EQ(session.nextDeal, NextDeal::StartGame);
        // Resetting nextDeal lets the next case show that it was set anew.
        session.nextDeal = NextDeal::None;
    }
}

TEST_F(TurnFlow, TheSecondaryButtonLaysSeveralCardsAndTheMoveButtonHasThemAnswered)
{
    Table(0, 0, 2, Hearts, 0, 1);
    Lay(0, "8C 8S 8D QH JH 6C");
    Lay(1, "9C 9S KD AD AC AS");
    Click("8C", 1);
    // Variant 0 lays nothing on a secondary click.
    EXPECT_EQ(Count(DurakAttack), 0) << "the simple variant lays one card a bout";

    Table(0, 1, 2, Hearts, 0, 1);
    Lay(0, "8C 8S 8D QH JH 6C");
    Lay(1, "9C 9S KD AD AC AS");
    Click("8C", 1);
    Click("8S", 1);
    // 6C is refused, so only 8C and 8S lie on the attack row while they wait for the Move button.
    Click("6C", 1);  // not of the first card's rank
    EXPECT_EQ(Count(DurakAttack), 2);
    EXPECT_TRUE(durak.state.batchPending);
    EXPECT_EQ(view.lastStatus, 7);
    EXPECT_EQ(view.lastMode, 2);
    EXPECT_EQ(Count(DurakDefence), 0);

    durak.MoveButtonClick(session);
    EXPECT_FALSE(durak.state.batchPending);
    // Pressing Move makes the computer cover both laid cards.
    EXPECT_EQ(Count(DurakDefence), 2);
}

TEST_F(TurnFlow, APrimaryClickOnTheAttacksRankTransfersTheBout)
{
    for (const bool travel : {false, true}) {
        SCOPED_TRACE(travel ? "Проездной" : "laid");
        session.settings.Set(DurakTravel, travel ? 1 : 0);
        Table(0, VariantTransfer, 2, Hearts, 1, 0);
        Lay(0, "9S 6D 7D 8D KC");
        Lay(1, "6S 7S AC AD KD QC");
        Lay(DurakAttack, "9C");
        log.events.clear();

        // Computer 1 has attacked with 9C, and the human's primary click on 9S makes the human the
        // attacker and locks further transfers.
        Click("9S", 0);

        EXPECT_EQ(durak.state.firstMover, 0);
        EXPECT_TRUE(durak.state.transferLock);
        // Under the travel option 9S is not logged as a transfer and stays in the human's hand.
        EXPECT_EQ(log.CountOf("transfer 0 9S"), travel ? 0 : 1);
        EXPECT_EQ(SlotOf(0, "9S") != -1, travel);
        // The computer has answered the row or taken it.
        EXPECT_TRUE(Count(DurakAttack) == Count(DurakDefence) || log.CountOf("take 1") == 1 || view.lastStatus == 2 ||
                    view.lastStatus == 4);
    }
}

// ---------------------------------------------------------------------------------------------
// The clauses that set the kinds apart, where they act in the turn flow

TEST_F(TurnFlow, KindFiveExchangesTheHandsAfterABeatenBoutAndWithAlwaysAfterATakenOne)
{
    for (const bool always : {false, true}) {
        for (const bool beaten : {true, false}) {
            SCOPED_TRACE(::testing::Message()
                         << (always ? "Всегда" : "after beaten bouts") << (beaten ? ", beaten" : ", taken"));
            session.settings.Set(DurakCircularExchange, always ? 1 : 0);
            Table(KindCircular, VariantThrowIn, 2, Hearts, 1, 0);
            Lay(0, "6C 7C TD");
            Lay(1, "AS KS");
            Lay(DurakAttack, "9D");
            // A beaten bout comes from the human covering 9D with TD; a taken bout comes from the
            // human pressing Move to take.
            if (beaten)
                Human("TD");
            else
                MoveButton(session, durak);

            // Computer 1 attacked, so his hand and the human's change places; a card of either may
            // already lie on the next bout's attack row.
            const bool exchanged = beaten || always;
            // A card counts as held if it is in the player's hand or already on the attack row.
            const auto holds = [&](int player, const char* card) {
                return SlotOf(player, card) != -1 || SlotOf(DurakAttack, card) != -1;
            };
            EXPECT_EQ(holds(0, "AS") && holds(0, "KS"), exchanged);
            EXPECT_EQ(holds(1, "6C") && holds(1, "7C"), exchanged);
        }
    }
}

TEST_F(TurnFlow, KindSixOpensTheDefendersLastClosedCardWhenHeBeatsABout)
{
    Table(KindMagadan, VariantThrowIn, 2, Clubs, 1, 0);
    Lay(0, "9H TH JH 8C");
    Lay(1, "AS");
    Lay(DurakStock, "9S TS JS QS KS 9D TD JD QD KD AD 6S 7S 8S");           // not emptied by the draw
    // The marks are set after Lay, so the sorting cannot move them; they close the first three
    // slots of hand 0.
    for (int slot = 0; slot < 3; ++slot) session.table.marks[0][slot] = 1;  // closed cards lead the hand
    const Card open = session.table.grid[0][3];
    // The attack card is the six of the open card's suit, since the second character of its text
    // names the suit, so the open card can beat it.
    Lay(DurakAttack, std::string("6") + test::Text(open)[1]);

    // Slot 0 is closed, so playing it leaves the defence row empty.
    HumanCard(session, durak, 0);  // a closed card is never played
    EXPECT_EQ(Count(DurakDefence), 0);
    HumanCard(session, durak, 3);

    ASSERT_EQ(log.CountOf("beaten"), 1);
    int closed = 0;
    for (int slot = 0; slot < kSlotCount; ++slot)
        closed += session.table.IsPresent(0, slot) && session.table.marks[0][slot] != 0 ? 1 : 0;
    EXPECT_EQ(closed, 2) << "one of the three closed cards opened";
    // Slots 0 and 1 still hold the two cards that stayed closed.
    EXPECT_EQ(session.table.marks[0][0] + session.table.marks[0][1], 2) << "closed cards stay in front";
}

TEST_F(TurnFlow, KindFourteenTopsTheStockUpFromTheReserveOnceTheDiscardHoldsCards)
{
    for (const bool beaten : {true, false}) {
        SCOPED_TRACE(beaten ? "a beaten bout" : "a taken bout, nothing discarded yet");
        Table(KindBig, VariantThrowIn, 2, Hearts, 0, 1);
        Lay(0, "6C 7C 8C 9C TC");
        Lay(1, "6S 7S 8S 9S TS");
        Lay(DurakStock, "6D 7D 8D 9D");
        Lay(DurakReserve, "6H 7H 8H 6C 7C");
        Lay(DurakAttack, "JC");
        Lay(DurakDefence, beaten ? "QC" : "");

        MoveButton(session, durak);

        // The human draws one card, and the taker none; after a discard the reserve joins the stock.
        EXPECT_EQ(Count(DurakReserve), beaten ? 0 : 5);
        // On a beaten bout each player draws one card (4-2), and then the five reserve cards join
        // the stock.
        EXPECT_EQ(Count(DurakStock), beaten ? 4 - 2 + 5 : 4 - 1);
    }
}

TEST_F(TurnFlow, KindNineteenExchangesTheChosenCardsWithTheStockOncePerBout)
{
    Table(KindPoker, VariantThrowIn, 2, Hearts, 1, 0);
    Lay(0, "6C 7C 8C AD AH");
    Lay(1, "AS KS QS JS TS");
    Lay(DurakStock, "6D 7D 8D 9D TD JD");
    Lay(DurakAttack, "9S");
    ASSERT_TRUE(ChooseEnabled(session, durak));
    // Choosing mode is entered before the clicks, and a second click on 7C removes it from the
    // choice, leaving 6C and 8C chosen.
    ChooseClick(session, durak);
    Click("6C", 0);
    Click("7C", 0);
    Click("7C", 0);  // chosen again: unchosen
    Click("8C", 0);

    MoveButton(session, durak);
    EXPECT_EQ(Count(0), 5) << "the Move button waits while cards are chosen";
    EXPECT_EQ(Count(DurakAttack), 1);

    log.events.clear();
    ChangeClick(session, durak);
    EXPECT_EQ(SlotOf(0, "6C"), -1);
    EXPECT_EQ(SlotOf(0, "8C"), -1);
    EXPECT_NE(SlotOf(0, "7C"), -1);
    EXPECT_NE(SlotOf(0, "JD"), -1) << "the top of the stock fills the chosen slots";
    EXPECT_NE(SlotOf(0, "TD"), -1);
    EXPECT_EQ(Count(0), 5);
    // The two chosen cards are swapped for JD and TD, the last two cards of the stock in read
    // order, so the stock falls from 6 to 4.
    EXPECT_EQ(Count(DurakStock), 4);
    for (int pile : {1, int{DurakBeatenAttack}, int{DurakBeatenDefence}}) {
        EXPECT_EQ(SlotOf(pile, "6C"), -1) << "the exchanged cards leave the game";
        EXPECT_EQ(SlotOf(pile, "8C"), -1);
    }
    EXPECT_FALSE(ChooseEnabled(session, durak)) << "one exchange a bout";
}

TEST_F(TurnFlow, KindTenADoubtedFaceDownCoverMakesWhoeverWasWrongTake)
{
    for (const bool honest : {true, false}) {
        SCOPED_TRACE(honest ? "the cover beats" : "a bluff");
        Table(KindBelieve, VariantThrowIn, 2, Hearts, 0, 1);
        Lay(0, "6C 7S");
        Lay(1, "AS AC");
        Lay(DurakStock, "9S TS JS QS KS 9D TD JD 6D 7D 8D 9C");
        Lay(DurakAttack, "7D");
        // Hearts are trump, so 8D beats 7D and 8C does not.
        Lay(DurakDefence, honest ? "8D" : "8C");
        durak.state.faceDown[0] = true;
        // The face-down cover lies in defence slot 0, and the marks show it as closed there.
        session.table.marks[DurakDefence][0] = 1;
        log.events.clear();

        session.pointer.Reset();
        session.pointer.hoverSlot = 0;
        session.pointer.targetPile = DurakDefence;
        session.pointer.targetSlot = 0;
        // The human attacker doubts the cover by releasing the primary button over defence slot 0.
        durak.PointerUp(session, 0);

        // An honest cover makes the doubter, player 0, take; a bluff makes the defender, player 1,
        // take.
        EXPECT_EQ(log.CountOf(honest ? "take 0" : "take 1"), 1);
        EXPECT_EQ(log.CountOf(honest ? "take 1" : "take 0"), 0);
        EXPECT_FALSE(durak.state.faceDown[0]);
        const int taker = honest ? 0 : 1;
        // The taker receives both the attack card and its cover.
        EXPECT_NE(SlotOf(taker, "7D"), -1);
        EXPECT_NE(SlotOf(taker, honest ? "8D" : "8C"), -1);
    }
}

}  // namespace
}  // namespace tamlo
