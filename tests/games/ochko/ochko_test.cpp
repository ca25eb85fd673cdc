/*
 * Tests the ochko game module on a headless table. The fixture lays hands and a stock straight
 * onto the table. Every test sets the numbered rule settings before it calls Table, because Table
 * turns those settings into ochko.state.rules and only then counts the totals. Some tests call the
 * free functions directly: counting, judging at the deal, the final verdict, the computer's plan
 * and decision. Others drive the module the way the window would, through buttons, the computer's
 * turn, undo, snapshots and StartGame. They check hands, phase, which buttons are enabled, end
 * dialogs and the cheat counter.
 */
#include "ochko.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game_outcome.h"
#include "game_snapshot.h"
#include "game_start.h"
#include "headless_table.h"
#include "random.h"
#include "table_fixture.h"

namespace tamlo {
namespace {

using test::Fill;
using test::Read;

// Rule settings by number. The tests write them into session.settings, and Table reads them from
// there. kExtraCards holds one less than the number of cards the human may take: 0 allows one
// card, 4 allows five.
constexpr int kExtraCards = 156;
constexpr int kLevel = 157;
constexpr int kAceValue = 158;
constexpr int kTwoAces = 159;
constexpr int kBust = 160;

// The fixture owns a headless table with its session and ochko module. Each test lays out the
// position it needs by calling Table.
class Ochko : public ::testing::Test {
protected:
    // Starts with no current player, card animation off and the ochko game at variant 0. The undo
    // test sets player 0 itself before it needs the store.
    Ochko()
    {
        t.store.SetCurrentPlayer(-1);
        session.settings.Set(CardAnimation, 0);
        session.gameNumber = kOchkoGame;
        session.gameVariant = 0;
    }

    // A game under way: the hands and the stock (slot 0 first) as written, phase 1.
    void Table(std::string_view human, std::string_view computer, std::string_view stock)
    {
        // The rules have to be read before the totals, because the totals depend on them. For
        // example, AC counts 11 or 1 depending on kAceValue.
        ochko.state.rules = OchkoRulesFrom(session.settings);
        session.table.ClearForNewGame();
        Fill(session.table, 0, human);
        Fill(session.table, 1, computer);
        Fill(session.table, kOchkoStock, stock);
        // The phase is set here without any deal, so PlayDeal's judgement runs only in tests that
        // call PlayDeal.
        ochko.state.phase = OchkoHumanTakes;
        ochko.state.totals = OchkoTotals(session.table, ochko.state.rules);
        session.Relayout();
    }
    OchkoRules Rules() const { return OchkoRulesFrom(session.settings); }

    testing::HeadlessTable t;
    Session& session = t.session;
    OchkoModule& ochko = t.modules.ochko;
};

// Each case sets the ace value and the two-aces rule, then reads the human's total as Table
// counted it.
TEST_F(Ochko, CountsEachRankAndTwoAcesUnderEachSetting)
{
    struct Case {
        const char* hand;
        int ace;  // setting 158
        int twoAces;
        int total;
    };
    // Worked examples: with the ace at 1, AC 9S gives 11 + 9 = 20. With the ace at 0, the ace
    // counts 1 and the same pair gives 10. Six, seven and eight give 21. Jack, queen and king
    // together give 9.
    const Case cases[] = {
        {"2C 3S 4D 5H", 1, 0, 0},  // twos to fives count nothing
        {"6C 7S 8D", 1, 0, 21},
        {"9C TS", 1, 0, 19},
        {"JC QS KD", 1, 0, 9},
        {"AC 9S", 1, 0, 20},
        {"AC 9S", 0, 0, 10},
        {"AC AS", 1, 0, 22},
        {"AC AS", 0, 0, 2},
        {"AC AS", 1, 1, 21},
        {"AC AS", 0, 1, 21},
        {"AC AS 2C", 0, 1, 2},  // three cards are no longer two aces
    };
    // The settings change on every pass, so Table has to run after them for the new rules to
    // apply.
    for (const Case& c : cases) {
        session.settings.Set(kAceValue, c.ace);
        session.settings.Set(kTwoAces, c.twoAces);
        Table(c.hand, "6C", "");
        EXPECT_EQ(ochko.state.totals[0], c.total) << c.hand << " ace " << c.ace << " two aces " << c.twoAces;
    }
}

TEST_F(Ochko, JudgesTheDealOnlyForTwoAcesOrABustWithoutBustPlay)
{
    struct Case {
        const char* human;
        const char* computer;
        int ace;
        int twoAces;
        int bust;
        bool judged;
        int result;
    };
    // Results are read from the human's side. The computer's AC AS counts 22 without the two-aces
    // rule, so it busts and the human gets ResultWon.
    const Case cases[] = {
        // Two aces: 22 and judged at once without the setting, 21 and a win for the computer with it.
        {"9C TS", "AC AS", 1, 0, 0, true, ResultWon},
        {"9C TS", "AC AS", 1, 1, 0, true, ResultLost},
        {"AC AS", "9C TS", 1, 1, 0, true, ResultWon},
        {"AC AS", "9C TS", 1, 0, 1, false, ResultNotOver},
        {"9C TS", "AC AS", 1, 0, 1, false, ResultNotOver},
        {"9C TS", "8C KS", 1, 0, 0, false, ResultNotOver},
        {"AD TS", "AC KS", 1, 0, 0, false, ResultNotOver},  // 21 is no bust
    };
    for (const Case& c : cases) {
        session.settings.Set(kAceValue, c.ace);
        session.settings.Set(kTwoAces, c.twoAces);
        session.settings.Set(kBust, c.bust);
        // The stock is there so that a deal that is not judged can go on to the human's turn.
        Table(c.human, c.computer, "6C 7C 8C");
        SCOPED_TRACE(std::string(c.human) + " / " + c.computer);
        // The predicate and PlayDeal have to agree. Exactly one end dialog appears when the deal
        // is judged, and none otherwise.
        EXPECT_EQ(JudgedAtDeal(session.table, ochko.state.rules, ochko.state.totals), c.judged);
        // The view's dialog counter carries over from case to case, so only the difference made by
        // this PlayDeal is compared.
        const int dialogs = t.view.endDialogs;
        ochko.PlayDeal(session);
        EXPECT_EQ(t.view.endDialogs - dialogs, c.judged ? 1 : 0);
        if (c.judged) {
            EXPECT_EQ(t.view.lastMessage, EndCodeOf(c.result));
            EXPECT_EQ(ochko.state.phase, OchkoOpened);
        } else {
            EXPECT_EQ(ochko.state.phase, OchkoHumanTakes);
        }
    }
}

TEST_F(Ochko, JudgesInTheOrderOfItsRules)
{
    struct Case {
        const char* human;
        const char* computer;
        int result;
    };
    // The two-aces rule is on for every case. The ace keeps its default value, which here makes AC
    // TC count 21.
    session.settings.Set(kTwoAces, 1);
    // The cases follow the order of the rules. Two aces win first. Both hands bust is ResultNone,
    // then equal totals are ResultNone. Then 21 wins, a single bust loses, and otherwise the
    // higher total wins.
    const Case cases[] = {
        {"AC TC", "AS AD", ResultLost},          // two aces win over a 21
        {"TC 9C 8C", "TS 9S 8S", ResultNone},    // both bust, whatever the totals
        {"TC 9C 8C", "TS 9S 7S 6S", ResultNone},
        {"TC 9C", "TS 9S", ResultNone},          // equal
        {"AC TC", "TS 9S", ResultWon},           // 21
        {"TC 9C", "TS 9S 8S", ResultWon},        // the computer bust
        {"TC 9C", "TS 8S", ResultWon},           // higher
        {"TC 8C", "AS TS", ResultLost},
        {"TC 9C 8C", "TS 8S", ResultLost},
        {"TC 7C", "TS 8S", ResultLost},
    };
    for (const Case& c : cases) {
        Table(c.human, c.computer, "");
        EXPECT_EQ(OchkoVerdict(session.table, ochko.state.rules, ochko.state.totals), c.result)
            << c.human << " / " << c.computer;
    }
}

TEST_F(Ochko, TakesUpToTheLimitAndNeverFromAnEmptyStock)
{
    // For n = 3 the setting is 2: two dealt cards plus three taken cards end at 5 in pile 0.
    for (int n = 1; n <= 5; ++n) {
        session.settings.Set(kExtraCards, n - 1);
        // Twos to fives count nothing, so the hand stays at 0 and only the limit can stop the
        // taking.
        session.settings.Set(kBust, 1);
        Table("2C 3C", "6D 7D", "2S 3S 4S 5S 2H 3H 4H 5H");
        // Clicks until the module itself disables Take, so the count shows where it stopped.
        while (ochko.ButtonEnabled(session, OchkoTakeButton))
            ochko.BitBtnOchkoClick(session, OchkoTakeButton);
        EXPECT_EQ(session.table.pileCount[0], n + 2) << n;
        EXPECT_EQ(ochko.state.phase, OchkoHumanAtLimit) << n;
        EXPECT_TRUE(ochko.ButtonEnabled(session, OchkoPassButton));
        EXPECT_FALSE(ochko.ButtonEnabled(session, OchkoOpenButton));
    }
    // The top card first; an empty stock disables the button before the limit.
    session.settings.Set(kExtraCards, 4);
    // Stock slot 1 (7S) is the top card, so it is taken first.
    Table("2C 3C", "6D 7D", "6S 7S");
    ochko.BitBtnOchkoClick(session, OchkoTakeButton);
    EXPECT_EQ(Read(session.table, 0), "3C 2C 7S");
    ochko.BitBtnOchkoClick(session, OchkoTakeButton);
    // Two takes empty the stock while the limit still allows five, so Take is disabled early.
    EXPECT_FALSE(ochko.ButtonEnabled(session, OchkoTakeButton));
    // This click on the disabled button leaves the hand at four cards.
    ochko.BitBtnOchkoClick(session, OchkoTakeButton);
    EXPECT_EQ(session.table.pileCount[0], 4);
    // The total is 7 + 6 = 13, because 2C and 3C count nothing.
    EXPECT_EQ(ochko.state.totals[0], 13);
}

// The computer's plan on hand-made stocks: the plan index and the cheat given, as the draws
// would give them.
TEST_F(Ochko, PlansRunsCutsThemAndExchangesOnlyWithTwoAcesInTheStock)
{
    // A slot of -1 means no card was chosen. cards is how many the plan takes from that slot.
    // cheated says whether a cheat was found.
    struct Case {
        const char* name;
        const char* computer;
        const char* stock;
        int limit;
        int level;
        int plan;
        bool cheat;
        int slot;
        int cards;
        bool cheated;
    };
    // Two aces have to count 21 for the exchange cases, which hand the computer a pair of aces.
    session.settings.Set(kTwoAces, 1);
    // Worked example for the step-4 case: 7 + 6 = 13. 2H at slot 0 adds nothing, and KH at slot 1
    // adds 4, which reaches 17. So slot 1 and one card are expected.
    const Case cases[] = {
        // 8 + 9 = 17 wants 4 more for plan 4 (21): J J at slots 2, 3 (k = 2), 2D J J from slot 1
        // (k = 3) and 2C 2D J J from slot 0 (k = 4, the largest run found, replaces them).
        {"largest run", "8C 9C", "2C 2D JC JD 7H", 3, 2, 4, true, 0, 3, true},
        {"the run cut to N", "8C 9C", "2C 2D JC JD 7H", 2, 2, 4, true, 0, 2, true},
        {"k from N − 1 only", "8C 9C", "KC 7H 8H", 3, 2, 4, true, -1, 0, false},
        // No run: step 4 finds the first card bringing 17 into 17 … 22 — none for a total of 16 or more.
        {"no run, no card", "8C 9C", "7H 8H", 3, 2, 4, true, -1, 0, false},
        {"no cheat: a nine or ten", "2C 3C", "7H 9H TH", 3, 2, 0, false, 1, 1, false},
        {"no cheat: step 4", "7C 6C", "2H KH 8H", 3, 2, 0, false, 1, 1, false},
        {"exchange", "8C 9C", "7H AH 8H AS", 3, 3, 5, true, -1, 0, true},
        {"no exchange with one ace", "8C 9C", "7H AH 8H", 3, 3, 5, true, -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit is written as one less, the same way as in the take test.
        session.settings.Set(kExtraCards, c.limit - 1);
        session.settings.Set(kLevel, c.level);
        Table("TC 9D", c.computer, c.stock);
        int counter = 0;
        // The cheat counter is passed by reference and starts at 0 for each case, so it can only
        // end at 0 or 1.
        const OchkoPlan plan = OchkoPlanFor(session.table, ochko.state.rules, c.plan, c.cheat, counter, session.random);
        EXPECT_EQ(plan.slot, c.slot);
        EXPECT_EQ(plan.cards, c.cards);
        EXPECT_EQ(plan.cheated, c.cheated);
        if (c.plan == 5) {
            // For plan 5 the cheat it finds is the exchange itself.
            EXPECT_EQ(plan.exchange, c.cheated);
        }
        // A cheat of a plan with a target counts found or not; plan 5 only with its exchange.
        EXPECT_EQ(counter, c.cheat && (c.plan < 5 || c.cheated) ? 1 : 0);
    }
}

TEST_F(Ochko, CountsCheatsRoundToZeroAndExchangesOnlyAtZero)
{
    session.settings.Set(kTwoAces, 1);
    // The computer's 8C 9C counts 17, and the stock holds two aces at slots 1 and 3.
    Table("TC 9D", "8C 9C", "7H AH 8H AS");
    int counter = 0;
    // Plan 0 with a cheat counts up on every call and wraps at 11: the eleventh call brings 10
    // back round to 0.
    for (int i = 1; i <= 11; ++i) {
        OchkoPlanFor(session.table, ochko.state.rules, 0, true, counter, session.random);
        EXPECT_EQ(counter, i % 11);
    }
    // At a counter of 3, plan 5 neither exchanges nor counts.
    counter = 3;
    EXPECT_FALSE(OchkoPlanFor(session.table, ochko.state.rules, 5, true, counter, session.random).exchange);
    EXPECT_EQ(counter, 3);

    // The exchange itself: hand slots 0 and 1 with the stock's first and second ace.
    session.settings.Set(kLevel, 3);
    Table("TC 9D", "8C 9C", "7H AH 8H AS");
    ochko.cheatCounter = 0;
    // Looks for the first seed whose cheating decision on this position is an exchange. It then
    // seeds the session's random with that seed so the computer's turn below makes the same
    // decision.
    for (std::uint32_t seed = 0;; ++seed) {
        GameRandom probe(t.clock);
        probe.Seed(seed);
        int unused = 0;
        if (OchkoDecide(session.table, ochko.state.rules, probe, true, unused).exchange) {
            session.random.Seed(seed);
            break;
        }
    }
    // The clock moves forward two minutes, and the game start is placed two minutes before the new
    // time.
    t.clock.Advance(2 * 60 * 1000);
    ochko.state.gameStartMilliseconds = t.clock.Milliseconds() - 2 * 60 * 1000;
    // Passing hands the turn to the computer, which makes the exchange.
    ochko.BitBtnOchkoClick(session, OchkoPassButton);
    EXPECT_TRUE(HoldsTwoAces(session.table, 1));
    // AH at stock slot 1 swapped places with 8C, and AS at slot 3 with 9C.
    EXPECT_EQ(Read(session.table, kOchkoStock), "7H 8C 8H 9C");
    EXPECT_EQ(ochko.state.totals[1], 21);
    // The module's own counter was reset to 0 before the pass, so 1 shows that exactly one cheat
    // was counted.
    EXPECT_EQ(ochko.cheatCounter, 1);
}

TEST_F(Ochko, TheComputerStopsBeforeAnyCardOnceItLeads)
{
    // Level 0 draws up to two cards from the bottom without a plan; a lead of 17 to 15 takes none.
    session.settings.Set(kLevel, 0);
    // Every seed gets a fresh table, so each of the 30 runs starts from the same lead.
    for (std::uint32_t seed = 0; seed < 30; ++seed) {
        Table("TC 5D 5C", "8C 9C", "2H 3H 4H 6H");
        session.random.Seed(seed);
        ochko.OchkoComputerPlay(session);
        // ASSERT stops at the first seed for which the computer takes a card.
        ASSERT_EQ(session.table.pileCount[1], 2) << seed;
    }
    // Behind, it takes from the bottom until it leads.
    Table("TC 9D", "8C 2C", "2H 6H 3H 4H");
    session.random.Seed(0);
    for (std::uint32_t seed = 0;; ++seed) {
        GameRandom probe(t.clock);
        probe.Seed(seed);
        int unused = 0;
        // Searches without a cheat for a seed whose plan allows two cards, then replays that seed
        // for the computer's real turn.
        const OchkoPlan plan = OchkoDecide(session.table, ochko.state.rules, probe, false, unused);
        if (plan.cards == 2) {
            session.random.Seed(seed);
            break;
        }
    }
    ochko.OchkoComputerPlay(session);
    EXPECT_EQ(session.table.pileCount[1], 4);  // 2H (0), then 6H: 14 is still behind 19
    EXPECT_EQ(Read(session.table, kOchkoStock), "3H 4H");
}

TEST_F(Ochko, UndoTakesBackACardButNotThePass)
{
    // Kept snapshots and a store file for player 0 are what let a take leave an undo point.
    session.snapshotsKept = true;
    t.store.SetCurrentPlayer(0);
    ASSERT_EQ(t.store.EnsureFile(), StoreStatus::Ok);
    session.players.names[0] = "Player";
    session.settings.Set(kBust, 1);
    Table("6C 7C", "TD 9D", "6S 7S 8S 9S");
    // Taking 8S from the top records the position from before the card.
    ochko.BitBtnOchkoClick(session, OchkoTakeButton);
    ASSERT_EQ(session.table.pileCount[0], 3);
    ASSERT_TRUE(session.undoStepExists);
    // Loading the undo point brings back the hand, the totals, the stock and the phase as they
    // were before the take.
    ASSERT_EQ(LoadSnapshot(session, SourceUndo), LoadResult::Loaded);
    EXPECT_EQ(Read(session.table, 0), "6C 7C");
    EXPECT_EQ(ochko.state.totals[0], 13);
    EXPECT_EQ(session.table.pileCount[kOchkoStock], 4);
    EXPECT_EQ(ochko.state.phase, OchkoHumanTakes);
    EXPECT_TRUE(ochko.ButtonEnabled(session, OchkoTakeButton));

    // Passing ends the human's turn. No undo point is left, and only Open stays enabled.
    ochko.BitBtnOchkoClick(session, OchkoPassButton);
    EXPECT_EQ(ochko.state.phase, OchkoComputerPlayed);
    EXPECT_FALSE(session.undoStepExists);
    EXPECT_FALSE(ochko.ButtonEnabled(session, OchkoTakeButton));
    EXPECT_FALSE(ochko.ButtonEnabled(session, OchkoPassButton));
    EXPECT_TRUE(ochko.ButtonEnabled(session, OchkoOpenButton));
}

TEST_F(Ochko, SnapshotsKeepEachPhaseAndRefuseWhatCannotBe)
{
    // A deck of 32 runs from seven up, which the refusals below rely on.
    session.settings.Set(OchkoDeckSize, 32);
    for (int phase : {OchkoOpened, OchkoHumanTakes, OchkoHumanAtLimit, OchkoComputerPlayed}) {
        Table("AC 9D", "TD 8S", "7S 8H 9H");
        // The phase is set directly so that each of the four phases goes through a build and a
        // restore.
        ochko.state.phase = phase;
        SnapshotBytes bytes{};
        BuildSnapshot(session, bytes);
        // The state is spoiled before the load, so the values read after it must have come from
        // the snapshot.
        ochko.state.phase = -1;
        ochko.state.totals = {};
        ASSERT_EQ(PutSnapshot(session, SourceFile, bytes), LoadResult::Loaded) << phase;
        EXPECT_EQ(ochko.state.phase, phase);
        EXPECT_EQ(ochko.state.rules.deck, 32);
        EXPECT_EQ(ochko.state.totals, (std::array<std::int32_t, 2>{20, 18}));  // counted, not read
    }

    Table("AC 9D", "TD 8S", "7S 8H 9H");
    SnapshotBytes good{};
    BuildSnapshot(session, good);
    // Each refusal starts from a copy of the good bytes and applies one change.
    const auto refused = [&](auto change) {
        SnapshotBytes bytes = good;
        change(bytes);
        return CheckSnapshot(session, bytes) != SnapshotCheck::Ok;
    };
    // The unchanged copy passes, so each refusal below comes only from its own change.
    EXPECT_FALSE(refused([](SnapshotBytes&) {}));
    EXPECT_TRUE(refused([](SnapshotBytes& b) { b[snapshot::kPhase] = 4; }));
    // The first per-game byte is set to 34.
    EXPECT_TRUE(refused([](SnapshotBytes& b) { b[snapshot::PerGame(0, 0, 0)] = 34; }));
    EXPECT_TRUE(refused([](SnapshotBytes& b) {
        // A six in a deck of 32, from seven up.
        b[snapshot::kGrid + (kOchkoStock * kSlotCount + 0) * 3 + 1] = Six;
    }));
    EXPECT_TRUE(refused([](SnapshotBytes& b) {
        // The stock's 8H becomes a second 9D.
        const int at = snapshot::kGrid + (kOchkoStock * kSlotCount + 1) * 3;
        b[at] = Diamonds;
        b[at + 1] = Nine;
    }));
    // The whole club suit from seven to ace sits in the human's hand.
    Table("7C 8C 9C TC JC QC KC AC", "TD 8S", "");
    SnapshotBytes eight{};
    BuildSnapshot(session, eight);
    EXPECT_NE(CheckSnapshot(session, eight), SnapshotCheck::Ok);
}

TEST_F(Ochko, PlaysWholeGamesFromTheMenuToTheEndDialog)
{
    session.settings.Set(kBust, 1);
    // Whole games run with each of three deck sizes, bust play on.
    for (int deck : {20, 36, 52}) {
        session.settings.Set(OchkoDeckSize, deck);
        t.clock.SetSeconds(1700000000 + deck);
        StartGame(session);
        // The deal puts every card of the deck into the two hands and the stock.
        EXPECT_EQ(session.table.pileCount[0] + session.table.pileCount[1] + session.table.pileCount[kOchkoStock], deck);
        const int dialogs = t.view.endDialogs;
        // Take, Pass and Open in turn end the game with one end dialog.
        ochko.BitBtnOchkoClick(session, OchkoTakeButton);
        ochko.BitBtnOchkoClick(session, OchkoPassButton);
        ochko.BitBtnOchkoClick(session, OchkoOpenButton);
        EXPECT_EQ(t.view.endDialogs, dialogs + 1) << deck;
        EXPECT_EQ(ochko.state.phase, OchkoOpened);
        // Once the game is over the ochko panel is no longer shown.
        EXPECT_FALSE(ochko.Controls(session).shown & ShowPanelOchko);
    }
}

}  // namespace
}  // namespace tamlo
