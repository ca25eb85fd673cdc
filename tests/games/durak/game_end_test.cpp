/*
 * Checks how a finished or stuck Durak game is judged and wound up. Positions are laid on a
 * CardTable as card strings: seat 0 is the human, the others are computers, and diamonds are
 * trumps unless a test says otherwise. The pure rules come first: JudgeDurakPosition reads a
 * position, points and the first attacker settle draws, and PositionMemory turns repeated or
 * overlong games into draws. DurakResult combines these with the live settings. The GameEnd
 * fixture then drives JudgeGameEnd on a real Session over a temporary SettingsStore and checks
 * what is shown, counted, stored, swept and queued as the next deal; the last test shows that the
 * judge only records the next deal and the caller's loop does the dealing.
 */
#include "game_end.h"

#include <gtest/gtest.h>

#include <fstream>

#include "clock.h"
#include "live_settings.h"
#include "session.h"
#include "startup.h"
#include "table_fixture.h"
#include "table_view.h"
#include "temp_folder.h"

namespace tamlo {
namespace {

using test::Fill;
using test::Read;

// A position at the end of a game: the hands of players 0 … 5, the attack and defence rows and
// the stock. A hand left out is empty.
struct Position {
    // Indexed by seat. The value-initialised array holds null for each seat an initializer leaves
    // out, and Lay turns those nulls into empty hands.
    std::array<const char*, kMaxPlayers> hands{};
    const char* attack = "";
    const char* defence = "";
    const char* stock = "";
};

// Fills all kMaxPlayers hands plus the attack, defence and stock piles. Laying a new position
// therefore replaces an earlier one in those piles, which tests that re-judge the same table rely
// on. Beaten rows, stashes and the sharper record are left as they were.
void Lay(CardTable& table, const Position& position)
{
    for (int player = 0; player < kMaxPlayers; ++player)
        Fill(table, player, position.hands[player] ? position.hands[player] : "");
    Fill(table, DurakAttack, position.attack);
    Fill(table, DurakDefence, position.defence);
    Fill(table, DurakStock, position.stock);
}

// Only the kind and the player count are set; every other field keeps DurakRules' defaults.
DurakRules Rules(int kind, int players = 2)
{
    DurakRules rules;
    rules.kind = kind;
    rules.players = players;
    return rules;
}

// trumps holds one suit per seat, so the whole array is filled to give every seat the same trump.
DurakState StateWithTrump(int suit)
{
    DurakState state;
    state.trumps.fill(suit);
    return state;
}

TEST(JudgeDurakPosition, DecidesByWhoIsLeftHoldingCards)
{
    struct Case {
        const char* what;
        int kind;
        int players;
        Position position;
        int expected;
        // Passed straight through to JudgeDurakPosition; only the case that sets it expects a
        // stock that lasts to stop holding off the end.
        bool shustry = false;
    };
    // Hands are listed from seat 0. For example, with the human out and the computer holding only
    // 6C against an uncovered 7S, a club that is not a trump cannot cover, so the result is
    // ResultWon. With 6D instead, the diamond trumps the ace of spades and the game is not over.
    const Case cases[] = {
        {"both last cards played", 0, 2, {{"", ""}, "7S", "8S"}, ResultDrawn},
        {"the computer's last card cannot beat the human's last card", 0, 2, {{"", "6C"}, "7S"}, ResultWon},
        {"the computer's last card beats it: it has yet to cover", 0, 2, {{"", "8S"}, "7S"}, ResultNotOver},
        {"the computer's last card is a trump over it", 0, 2, {{"", "6D"}, "AS"}, ResultNotOver},
        {"nothing left to cover counts as not beating", 0, 2, {{"", "AD"}, "7S", "8S"}, ResultWon},
        {"the human's last card beats the card on the table", 0, 2, {{"8S", ""}, "7S"}, ResultNotOver},
        {"the human's last card cannot beat", 0, 2, {{"6C", ""}, "7S"}, ResultLost},
        {"the human holds one card and nothing is left to cover", 0, 2, {{"AD", ""}, "7S", "8S"}, ResultLost},
        {"the human holds two cards", 0, 2, {{"AD KD", ""}, "7S"}, ResultLost},
        {"both still hold cards", 0, 2, {{"6C", "7C"}}, ResultNotOver},
        {"the stock lasts", 0, 2, {{"", "7C 8C"}, "", "", "9H"}, ResultNotOver},
        {"the stock lasts, but Шустрый", 0, 2, {{"", "7C 8C"}, "", "", "9H"}, ResultWon, true},
        {"two computers hold the rest", 0, 3, {{"", "7C", "8C"}}, ResultWon},
        {"the first computer with cards is asked whether it beats", 0, 3, {{"", "", "8S"}, "7S"}, ResultNotOver},
        {"Czech: the first empty hand wins even against a beating card", KindCzech, 2, {{"", "8S"}, "7S"}, ResultWon},
        {"Czech: the stock does not hold the end off", KindCzech, 2, {{"6C 7C", ""}, "", "", "9H"}, ResultLost},
        {"Nine: player 1 is out first", kNine, 2, {{"6C", ""}, "", "", "9H"}, ResultLost},
        {"Eights: nobody can lay a card", kEights, 2, {{"7C", "9S"}, "TH"}, ResultNone},
        {"Eights: an eight may always be laid", kEights, 2, {{"7C", "8S"}, "TH"}, ResultNotOver},
        {"Eights: the top card's rank may be laid", kEights, 2, {{"TC", "9S"}, "TH"}, ResultNotOver},
    };
    // SCOPED_TRACE attaches the case text to any failure inside the loop body.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CardTable table;
        Lay(table, c.position);
        // Diamonds are the trump in every case, which is what lets 6D cover AS and makes AD
        // useless against an empty attack row.
        const DurakState state = StateWithTrump(Diamonds);
        EXPECT_EQ(JudgeDurakPosition(table, Rules(c.kind, c.players), state, c.shustry), c.expected);
    }
}

TEST(JudgeDurakPosition, EightsFollowTheNamedSuit)
{
    CardTable table;
    // With diamonds as the suit this is the kEights position that ends as ResultNone in the table
    // above. Naming clubs lets the human's 7C follow, so the game goes on.
    Lay(table, {{"7C", "9S"}, "TH"});
    DurakState state = StateWithTrump(Clubs);  // a suit named after an eight
    EXPECT_EQ(JudgeDurakPosition(table, Rules(kEights), state, false), ResultNotOver);
}

TEST(GameEndRules, PointsNoDrawsAndTheNextAttacker)
{
    // The higher total wins, and only the first players entries count. At three seats, 5 beats 3
    // and 4 but loses to 6. At two seats the 9 in seat 3 is ignored, leaving 5 against 5 and a
    // draw.
    EXPECT_EQ(ResultByPoints({5, 3, 4, 0, 0, 0}, 3), ResultWon);
    EXPECT_EQ(ResultByPoints({5, 3, 6, 0, 0, 0}, 3), ResultLost);
    EXPECT_EQ(ResultByPoints({5, 5, 0, 9, 0, 0}, 2), ResultDrawn) << "seat 3 is not at a two-player table";

    // A draw becomes a win when seat 0 attacked first and a loss when seat 1 did. Any other
    // attacker leaves it drawn, and a result that is not a draw passes through unchanged.
    EXPECT_EQ(DecideDrawByAttacker(ResultDrawn, 0), ResultWon);
    EXPECT_EQ(DecideDrawByAttacker(ResultDrawn, 1), ResultLost);
    EXPECT_EQ(DecideDrawByAttacker(ResultDrawn, 2), ResultDrawn);
    EXPECT_EQ(DecideDrawByAttacker(ResultLost, 0), ResultLost);

    struct Case {
        int result, players;
        bool underFool;
        int expected;
    };
    // A win gives the lead to seat 0. A loss gives it to seat 1, but with underFool set it goes to
    // seat players − 1: 4 at five players, which at two players is again 1. Draws and ResultNone
    // give kUndecided.
    const Case cases[] = {
        {ResultWon, 2, false, 0},
        {ResultLost, 2, true, 1},
        {ResultDrawn, 2, false, kUndecided},
        {ResultNone, 2, false, kUndecided},
        {ResultWon, 5, true, 0},
        {ResultLost, 5, true, 4},
        {ResultLost, 5, false, 1},
        {ResultDrawn, 4, true, kUndecided},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextFirstMover(c.result, c.players, c.underFool), c.expected)
            << c.result << " at " << c.players << (c.underFool ? " под дурака" : "");
}

TEST(PositionMemory, DrawsOnTheThirdComingRoundAndAtTheLongestGame)
{
    PositionMemory memory;
    // Notes length consecutive distinct keys starting at first, one bout each.
    const auto noteCycle = [&memory](std::uint64_t first, int length) {
        for (std::uint64_t k = 0; k < static_cast<std::uint64_t>(length); ++k) memory.Note(first + k);
    };
    // For the first kBoutsBeforeWatching quiet bouts the memory only counts and does not look for
    // repetitions.
    for (int bout = 0; bout < PositionMemory::kBoutsBeforeWatching; ++bout) {
        EXPECT_FALSE(memory.Watching()) << "the first bouts of a game are only counted";
        memory.NoteQuietBout();
    }
    EXPECT_TRUE(memory.Watching());

    // A long cycle comes round a third time: drawn then, not before.
    noteCycle(1000, 400);
    noteCycle(1000, 400);
    EXPECT_FALSE(memory.repeated);
    // The first two passes over keys 1000…1399 give key 1000 two sightings. This third sighting is
    // what sets repeated.
    memory.Note(1000);
    EXPECT_TRUE(memory.repeated);

    // The same moment noted twice in a row is one bout, never a repetition.
    memory.Clear();
    for (int i = 0; i < 5; ++i) memory.Note(7);
    EXPECT_FALSE(memory.repeated);
    // Five notes of key 7 right after Clear collapse into a single bout.
    EXPECT_EQ(memory.bouts, 1);

    // A game without any repetition still ends.
    memory.Clear();
    // kMostBouts − 1 distinct keys and one quiet bout reach the bout limit. repeated is set
    // although no key came round twice.
    noteCycle(1, PositionMemory::kMostBouts - 1);
    EXPECT_FALSE(memory.repeated);
    memory.NoteQuietBout();
    EXPECT_TRUE(memory.repeated);
}

TEST(GameEndRules, ARepeatedPositionOfAGameThatGoesOnIsDrawn)
{
    CardTable table;
    Lay(table, {{"6C", "7C"}, "", ""});
    DurakState state = StateWithTrump(Diamonds);
    state.firstMover = 1;
    LiveSettings settings;
    const std::array<std::int32_t, kMaxPlayers> points{};
    // The last argument reports a repetition. Both players still hold cards, so the position alone
    // says not over and the repetition turns that into a draw.
    EXPECT_EQ(DurakResult(table, Rules(13), state, settings, points, false), ResultNotOver);
    EXPECT_EQ(DurakResult(table, Rules(13), state, settings, points, true), ResultDrawn);
    settings.Set(DurakWithoutDraws, 1);
    // With draws barred, the draw is settled by state.firstMover, here 1, which is a loss for the
    // human.
    EXPECT_EQ(DurakResult(table, Rules(13), state, settings, points, true), ResultLost) << "the attacker is player 1";

    Lay(table, {{"", "7C"}, "", ""});
    // Once the human's hand is empty the position decides the game, and the repetition flag no
    // longer changes it.
    EXPECT_EQ(DurakResult(table, Rules(13), state, settings, points, true), ResultWon) << "a decided game stays decided";
}

// Game module whose answers each test sets. Points feeds KindPoints games, matchGoesOn says
// whether a Czech deal is part of a running match, and checks counts how often the card-sharp
// check is started.
class RecordingHooks : public GameModule {
public:
    std::array<std::int32_t, kMaxPlayers> Points(const Session&) const override { return points; }
    bool MatchGoesOn(Session&, int) override { return matchGoesOn; }
    void SharperCheckStart(Session& session) override
    {
        ++checks;
        // Delegates to GameModule, so counting does not change what starting the check does.
        GameModule::SharperCheckStart(session);
    }

    std::array<std::int32_t, kMaxPlayers> points{};
    bool matchGoesOn = false;
    int checks = 0;
};

class GameEnd : public ::testing::Test {
protected:
    // Members are built in declaration order (folder, clock, view, store, session), so the store
    // gets an existing temporary path and the session gets constructed dependencies. A fresh
    // folder means LoadRememberedState starts from nothing and must still report Ok.
    GameEnd() : store(folder.path()), session(clock, view, store)
    {
        RepairReport report;
        EXPECT_EQ(LoadRememberedState(session, report), StoreStatus::Ok);
        // Game 0 in the throw-in variant, with seat 1 recorded as the first mover. iq keeps the
        // human's starting value so each test can measure the change.
        session.gameNumber = 0;
        session.gameVariant = VariantThrowIn;
        state = StateWithTrump(Diamonds);
        state.firstMover = 1;
        iq = session.players.iq[0];
    }

    // Rules are rebuilt from session.gameNumber on every call, so a test that switches games
    // before judging is followed. The return value says whether the game was ended.
    bool Judge(const Position& position, int players = 2)
    {
        rules = Rules(session.gameNumber, players);
        Lay(session.table, position);
        return JudgeGameEnd(session, rules, state, hooks);
    }
    int Counter(int column) const { return session.statistics[session.gameNumber][column]; }
    // Reads the statistics back through the store, showing that the counts reached disk and not
    // just the session.
    GameStatistics Stored()
    {
        GameStatistics stored{};
        EXPECT_EQ(store.LoadStatistics(stored), StoreStatus::Ok);
        return stored;
    }

    testing::TempFolder folder;
    FixedClock clock{1700000000};
    NullTableView view;
    SettingsStore store;
    Session session;
    DurakRules rules;
    DurakState state;
    RecordingHooks hooks;
    double iq = 0;
};

TEST_F(GameEnd, AGameThatGoesOnIsLeftAlone)
{
    // Both hands hold cards and 6C cannot cover 8S? No end: nothing is shown or closed, no deal is
    // queued and the hands stay where they are.
    EXPECT_FALSE(Judge({{"6C", "7C"}, "8S"}));
    EXPECT_EQ(view.endDialogs, 0);
    EXPECT_EQ(view.controlsClosed, 0);
    EXPECT_EQ(session.nextDeal, NextDeal::None);
    EXPECT_EQ(Read(session.table, 0), "6C");
}

TEST_F(GameEnd, AWinIsCountedShownSweptAndCarriedOver)
{
    // 7S is covered by 8S, but KS is open and the computer's 6C cannot beat it, so the human,
    // already out, wins.
    ASSERT_TRUE(Judge({{"", "6C"}, "7S KS", "8S"}));

    EXPECT_EQ(view.controlsClosed, 1);
    EXPECT_EQ(view.lastPhrase, PhraseWin);
    EXPECT_EQ(view.lastMessage, EndWon);
    EXPECT_TRUE(view.lastGameEnd);
    EXPECT_EQ(Counter(Victories), 1);
    EXPECT_EQ(Stored()[0][Victories], 1) << "the statistics are stored at once";
    // A counted win raises the human's iq by 0.1. Losses lower it by the same step, as the
    // five-player test shows.
    EXPECT_NEAR(session.players.iq[0], iq + 0.1, 1e-9);
    EXPECT_TRUE(session.endDisplayOn) << "the computer's last cards are shown";

    EXPECT_EQ(Read(session.table, DurakAttack), "");
    EXPECT_EQ(Read(session.table, DurakDefence), "");
    EXPECT_EQ(Read(session.table, DurakBeatenAttack), "KS 7S") << "the last pair leaves first";
    EXPECT_EQ(Read(session.table, DurakBeatenDefence), "8S");
    EXPECT_EQ(Read(session.table, 1), "") << "the computer's hand is swept off";

    // The winner, seat 0, attacks first in the next game, and the game is marked as having had a
    // loser.
    EXPECT_EQ(state.firstMover, 0);
    EXPECT_TRUE(state.previousGameHadLoser);
    EXPECT_EQ(session.nextDeal, NextDeal::StartGame);
}

TEST_F(GameEnd, ADrawAndTheGameWithoutDraws)
{
    // Both hands empty after the last pair is a draw: no iq change, no first mover and no loser.
    ASSERT_TRUE(Judge({{"", ""}, "7S", "8S"}));
    EXPECT_EQ(view.lastMessage, EndDrawn);
    EXPECT_EQ(view.lastPhrase, PhraseDraw);
    EXPECT_EQ(Counter(Draws), 1);
    EXPECT_DOUBLE_EQ(session.players.iq[0], iq);
    EXPECT_EQ(state.firstMover, kUndecided);
    EXPECT_FALSE(state.previousGameHadLoser);

    session.settings.Set(DurakWithoutDraws, 1);
    // The same drawn position with draws barred: attacker 0 makes it a win, attacker 1 a loss.
    // Each outcome is counted once, and the earlier draw stays at 1.
    for (const auto& [attacker, code, column] : {std::tuple{0, EndWon, Victories}, {1, EndLost, Losses}}) {
        state.firstMover = attacker;
        ASSERT_TRUE(Judge({{"", ""}, "7S", "8S"}));
        EXPECT_EQ(view.lastMessage, code) << attacker;
        EXPECT_EQ(Counter(column), 1) << attacker;
        EXPECT_TRUE(state.previousGameHadLoser);
    }
    EXPECT_EQ(Counter(Draws), 1);
}

TEST_F(GameEnd, AGameOfTheAssistantWindowCountsNothing)
{
    // With gameCounts at 0 the result is still shown, but neither the statistics nor the iq move.
    session.gameCounts = 0;
    ASSERT_TRUE(Judge({{"", "6C"}, "7S"}));
    EXPECT_EQ(view.lastMessage, EndWon);
    EXPECT_EQ(Counter(Victories), 0);
    EXPECT_DOUBLE_EQ(session.players.iq[0], iq);
}

TEST_F(GameEnd, ALossAtABiggerTableGoesToTheFoolsNeighbour)
{
    // The held-back cards of seats 3 … 5 lie beyond the first ten slots.
    Fill(session.table, DurakStashes, "");
    const Position lost{{"6C", "", "", "", ""}, "7S"};
    // Each pair is the underFool setting and the expected next attacker. Under the fool at five
    // players the lead goes to seat 4, otherwise to seat 1.
    for (const auto& [underFool, attacker] : {std::pair{1, 4}, {0, 1}}) {
        session.settings.Set(DurakUnderFool, underFool);
        rules = Rules(0, 5);
        Lay(session.table, lost);
        // Direct writes to grid bypass the counters, so Recount refreshes pileCount before
        // judging. The stash pile must end at 0, so the sweep has to reach slot 16 as well.
        session.table.grid[DurakStashes][16] = test::C("AH");
        session.table.Recount();
        ASSERT_TRUE(JudgeGameEnd(session, rules, state, hooks));
        EXPECT_EQ(state.firstMover, attacker);
        EXPECT_EQ(Read(session.table, 0), "") << "the human's cards are swept off";
        EXPECT_EQ(session.table.pileCount[DurakStashes], 0);
    }
    EXPECT_EQ(Counter(Losses), 2);
    // Two counted losses take 2 × 0.1 off the iq. The human's losing cards are swept rather than
    // put on display.
    EXPECT_NEAR(session.players.iq[0], iq - 0.2, 1e-9);
    EXPECT_FALSE(session.endDisplayOn);
}

TEST_F(GameEnd, KindSixteenIsDecidedByPoints)
{
    session.gameNumber = KindPoints;
    // In KindPoints the totals decide: 3 against the computer's 7 is a loss.
    hooks.points = {3, 7};
    ASSERT_TRUE(Judge({{"", "6C"}, "7S"}));  // the human is out first but covered fewer cards
    EXPECT_EQ(view.lastMessage, EndLost);
    EXPECT_EQ(Counter(Losses), 1);
}

TEST_F(GameEnd, ALossToACardSharpWaitsForTheCheck)
{
    // Seat 1 becomes style 4, the card-sharp style, with sharper level 1. A loss against it starts
    // the check instead of the usual end: the count, the iq change and the next deal all wait for
    // the check's own result.
    session.settings.Set(DurakStyleFirst, 4);
    session.settings.Set(DurakSharperFirst, 1);
    ASSERT_TRUE(Judge({{"6C 7C", ""}, "7S", "8S"}));

    EXPECT_EQ(view.lastMessage, EndLost);
    EXPECT_FALSE(view.lastGameEnd) << "no game-end buttons";
    EXPECT_EQ(Counter(Losses), 0);
    EXPECT_DOUBLE_EQ(session.players.iq[0], iq);
    EXPECT_EQ(hooks.checks, 1);
    EXPECT_TRUE(state.sharperCheckRunning);
    EXPECT_TRUE(state.previousGameHadLoser);
    EXPECT_EQ(session.nextDeal, NextDeal::None) << "no new deal before the check";

    // A sharp who may not be checked, or a win, goes the ordinary way.
    session.settings.Set(DurakSharperFirst, 0);
    ASSERT_TRUE(Judge({{"6C 7C", ""}, "7S", "8S"}));
    EXPECT_EQ(Counter(Losses), 1);
    EXPECT_EQ(hooks.checks, 1);
}

TEST_F(GameEnd, ARestoredGameStands)
{
    // A false answer to the end dialog keeps the table: the result is counted but nothing is
    // swept, firstMover stays 1 and no deal is queued.
    view.endDialogAnswer = false;  // "Заново" or "Открыть"
    ASSERT_TRUE(Judge({{"", "6C"}, "7S"}));
    EXPECT_EQ(Counter(Victories), 1) << "the result is counted before the dialog";
    EXPECT_EQ(Read(session.table, 1), "6C") << "the restored table is not swept";
    EXPECT_EQ(state.firstMover, 1);
    EXPECT_EQ(session.nextDeal, NextDeal::None);
}

TEST_F(GameEnd, CzechDealsOfAMatchAndNetworkPlay)
{
    // A Czech deal inside a running match ends as EndDealOver, counts no victory and keeps its
    // cards on the table.
    session.gameNumber = KindCzech;
    hooks.matchGoesOn = true;
    ASSERT_TRUE(Judge({{"", "8S"}, "7S"}));
    EXPECT_EQ(view.lastMessage, EndDealOver);
    EXPECT_EQ(Counter(Victories), 0);
    EXPECT_EQ(Read(session.table, 1), "8S") << "kind 24 keeps its table";

    session.gameNumber = 0;
    hooks.matchGoesOn = false;  // a game of Durak is no deal of a match
    // As a network client the loss goes into networkTallies instead of the local statistics, and
    // the next deal is expected from the network.
    session.netRole = NetClient;
    ASSERT_TRUE(Judge({{"6C", ""}, "7S"}));
    EXPECT_EQ(session.networkTallies[Losses], 1);
    EXPECT_EQ(Counter(Losses), 0);
    EXPECT_EQ(state.firstMover, 0) << "a client's next deal comes from the server";
    EXPECT_EQ(session.nextDeal, NextDeal::NetworkDeal);
}

// The judge asks for the next deal and returns; the caller deals. However many games end in a
// row, no end runs inside another.
class CountingDurak : public GameModule {
public:
    // Every deal lays the same won position, so each judgement ends in a human win.
    void Deal(Session& session) override
    {
        ++deals;
        Lay(session.table, {{"", "6C"}, "7S"});
    }
    int deals = 0;
};

TEST(GameEndRun, AThousandGamesInARowNeverNest)
{
    // A store that cannot be reached fails at once, so a thousand ends take no disk time; each
    // failure is one message and play goes on.
    testing::TempFolder folder;
    std::ofstream(folder.path() / "file") << "not a folder";
    // The path runs through a regular file, so nothing can be created under it.
    SettingsStore store(folder.path() / "file" / "tamlo");
    FixedClock clock{1700000000};
    NullTableView view;
    Session session(clock, view, store);
    CountingDurak module;
    // Registers the module as game 0, which CurrentGame() returns because gameNumber is 0.
    session.games[0] = &module;
    session.gameNumber = 0;
    const DurakRules rules = Rules(0);
    DurakState state = StateWithTrump(Diamonds);

    // The first deal happens before the loop, which is why 1000 ends make 1001 deals.
    module.Deal(session);
    for (int game = 0; game < 1000; ++game) {
        const int dealsBefore = module.deals;
        // Called without hooks. The judge only records NextDeal::StartGame, and TakeNextDeal hands
        // it back to this loop, so the deal runs here and never inside the judge.
        ASSERT_TRUE(JudgeGameEnd(session, rules, state));
        ASSERT_EQ(module.deals, dealsBefore) << "the judge itself never deals";
        ASSERT_EQ(TakeNextDeal(session), NextDeal::StartGame);
        session.CurrentGame()->Deal(session);
    }
    EXPECT_EQ(view.endDialogs, 1000);
    EXPECT_EQ(module.deals, 1001);
    EXPECT_EQ(session.statistics[0][Victories], 1000);
    // Two failed writes per ended game: 2 × 1000 messages.
    EXPECT_EQ(view.messages, 2000) << "the statistics and the header could not be written";
}

}  // namespace
}  // namespace tamlo
