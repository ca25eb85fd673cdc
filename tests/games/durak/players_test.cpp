/*
 * Tests how the Durak computer players choose a card to attack, beat, throw in, add on or
 * transfer, along with their endgame plans and the hidden swaps of the card sharp and the
 * professional. Most tests build a Table fixture holding a CardTable, rules, state, seat settings,
 * a fixed clock and a seeded GameRandom, and hand them to the choice functions through a
 * PlayerContext. Seat 1 is the computer under test and seat 0 the human. Random choices are
 * predicted by copying GameRandom and drawing from the copy, so the test sees exactly the draw the
 * player makes next. AnswerRow tests let a LayingPlayer carry out the moves, and the SharperCheck
 * fixture runs the after-loss check on a full Session over a temporary store.
 */
#include "players.h"

#include <gtest/gtest.h>

#include <random>

#include "clock.h"
#include "game_outcome.h"
#include "live_settings.h"
#include "random.h"
#include "session.h"
#include "sounds.h"
#include "startup.h"
#include "statistics.h"
#include "table_fixture.h"
#include "table_view.h"
#include "temp_folder.h"

namespace tamlo {
namespace {

using test::C;
using test::Fill;
using test::Read;

// Lies outside every slot range. Tests replace it with Drawn(hand size) before comparing, so it
// never reaches the code under test.
constexpr int kRandom = -100;  // expected: the card a copy of the stream draws among the hand

// A Durak table with diamonds as everybody's trump, two players of style "Профи" level 2.
struct Table {
    // Two players, diamonds trumps and seed 7 give each test the same starting stream. Tests that
    // need other draws reseed.
    Table()
    {
        rules.players = 2;
        state.trumps.fill(Diamonds);
        random.Seed(7);
    }

    // player defaults to nullptr. Only the AnswerRow tests pass a LayingPlayer, because the other
    // choice functions just return a slot.
    PlayerContext Context(CardPlayer* player = nullptr)
    {
        return PlayerContext{table, rules, state, seats, random, clock, start, undo, nullptr, player};
    }
    // A stock of n cards that holds nothing the tests look at: clubs and hearts below the six.
    void Stock(int n)
    {
        // Clears every slot first, so a smaller stock leaves nothing from an earlier call. Suits
        // alternate clubs and hearts, and the rank index rises every two slots and wraps after 4:
        // a stock of 5 is clubs 0, hearts 0, clubs 1, hearts 1, clubs 2.
        table.grid[DurakStock] = {};
        for (int slot = 0; slot < n; ++slot)
            table.grid[DurakStock][slot] = Card{static_cast<std::uint8_t>(slot % 2 == 0 ? Clubs : Hearts),
                                                static_cast<std::uint8_t>(slot / 2 % 4), 1};
        table.Recount();
    }
    // Marks a hand card as closed, the kind-6 state the attack, throw-in and transfer choices must
    // respect.
    void Close(int player, int slot) { table.marks[player][slot] = 1; }
    // The slot a copy of the stream would draw among n cards.
    int Drawn(int n) const
    {
        // Drawing from a copy leaves the fixture's stream untouched, so the player's own next draw
        // over n gives the same slot.
        GameRandom copy = random;
        return copy.RandomBelow(n);
    }

    CardTable table;
    DurakRules rules;
    DurakState state;
    ComputerSeats seats;
    FixedClock clock{1700000000};
    GameRandom random{clock};
    std::int64_t start = 0;
    bool undo = false;
};

// Lays each answer on its defence slot, as the turn flow would.
class LayingPlayer : public CardPlayer {
public:
    // Keeps a reference, so the table must outlive the player.
    explicit LayingPlayer(CardTable& table) : table_(table) {}
    void PlayCard(int player, int slot, int pile, int targetSlot) override
    {
        // Moves the hand card into targetSlot of pile and recounts, so later choices in the same
        // row see the card gone from the hand.
        table_.MoveSlot(pile, targetSlot, player, slot);
        table_.Recount();
        ++plays;
    }
    int plays = 0;

private:
    CardTable& table_;
};

TEST(TrumpSavingRank, AStockReachingARowsBoundSelectsIt)
{
    // Each pair is a stock size and the expected rank. Both ends of every band are pinned: 24
    // still gives 0 and 23 gives 1, 20 gives 1 and 19 gives 2, down to 9 for a stock of 3 or less.
    const std::pair<int, int> cases[] = {{52, 0}, {24, 0}, {23, 1}, {20, 1}, {19, 2}, {15, 2},
                                         {14, 3}, {12, 3}, {11, 4}, {9, 4},  {8, 5},  {7, 5},
                                         {6, 6},  {5, 7},  {4, 8},  {3, 9},  {2, 9},  {0, 9}};
    for (const auto& [stock, rank] : cases) EXPECT_EQ(TrumpSavingRank(stock), rank) << stock;
}

TEST(GameLongEnough, NeedsAMoveAndTheMinutesFieldAtTwo)
{
    struct Case {
        bool undo;
        std::int64_t seconds;
        bool expected;
    };
    const Case cases[] = {
        {true, 119, false},     {true, 120, true},   {true, 59 * 60 + 59, true},
        {true, 61 * 60, false},  // the minutes field starts again every hour
        {true, 62 * 60, true},  {false, 600, false}, {true, -600, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameLongEnough(c.undo, 5000, 5000 + c.seconds * 1000), c.expected) << c.seconds << " s";
}

TEST(ComputerSeats, ReadPlayersOneToFiveFromTheirSettings)
{
    LiveSettings settings;
    // DurakStyleFirst + k configures computer k + 1. Offset 4 sets seat 5, level offset 1 sets
    // seat 2, and seat 3, left unset, reads as StyleProfessional.
    settings.Set(DurakStyleFirst, StyleCardSharp);
    settings.Set(DurakStyleFirst + 4, StyleChild);
    settings.Set(DurakLevelFirst + 1, 3);
    settings.Set(DurakSharperFirst, 2);
    const ComputerSeats seats = ComputerSeatsFrom(settings);
    EXPECT_EQ(seats.style[1], StyleCardSharp);
    EXPECT_EQ(seats.style[5], StyleChild);
    EXPECT_EQ(seats.style[3], StyleProfessional);
    EXPECT_EQ(seats.level[2], 3);
    EXPECT_EQ(seats.sharperLevel[1], 2);
    // Sharper level 2 gives three picks in the check and level 1 gives five.
    EXPECT_EQ(SharperPicks(seats), 3);
    settings.Set(DurakSharperFirst, 1);
    EXPECT_EQ(SharperPicks(ComputerSeatsFrom(settings)), 5);
}

struct AttackCase {
    const char* name;
    int style;
    const char* hand;  // in hand order
    int expected;      // a slot, or kRandom
    int kind = 0;
    const char* closed = "";  // slots of closed cards (kind 6), as digits
};

TEST(AttackChoice, ByStyle)
{
    // Hands are laid in the order written, and expected is a slot index. For example, the
    // aggressor with AD 9D KS TC 7H 6S passes over the trumps in slots 0 and 1 and leads KS from
    // slot 2, while the sharp leads 6S from slot 5.
    const AttackCase cases[] = {
        {"the aggressor leads his strongest plain card", StyleAggressor, "AD 9D KS TC 7H 6S", 2},
        {"the aggressor never leads a trump from the front", StyleAggressor, "AD 9D 6S", 2},
        {"the sharp leads his weakest", StyleCardSharp, "AD 9D KS TC 7H 6S", 5},
        {"the professional leads his weakest", StyleProfessional, "AD KS 6S", 2},
        {"the enthusiast leads the lowest pair", StyleEnthusiast, "AD KS 9C 9H 6S", 3},
        {"a trump is no partner", StyleEnthusiast, "9D KS 9H 6S", 3},
        {"the child leads at random", StyleChild, "AD 9D KS TC 7H 6S", kRandom},
        {"the sucker leads at random with a plain card", StyleSucker, "AD KS 6S", kRandom},
        {"the sucker leads his last trump when all are trumps", StyleSucker, "AD 9D 6D", 2},
        {"kind 2 makes everybody a child", StyleProfessional, "AD 9D KS TC", kRandom, KindReversed},
        {"kind 13 leads the highest rank", StyleProfessional, "9D KS AC 6S", 2, KindTedious},
        {"kind 6: the aggressor passes his closed card", StyleAggressor, "KS TC 7H 6S", 1, KindMagadan, "0"},
        {"kind 6: the enthusiast's pair must be open", StyleEnthusiast, "9C 9H 6S", 2, KindMagadan, "0"},
        {"kind 6: the child leads his last open card", StyleChild, "KS TC 7H 6S", 3, KindMagadan, "0"},
        {"kind 6: a hand of closed cards still leads", StyleProfessional, "KS TC", 1, KindMagadan, "01"},
        {"kind 6: the sucker leads his last open card", StyleSucker, "KS TC 6S", 1, KindMagadan, "2"},
    };
    for (const AttackCase& c : cases) {
        Table t;
        t.rules.kind = c.kind;
        t.seats.style[1] = c.style;
        Fill(t.table, 1, c.hand);
        // Each digit of closed marks the hand slot with that index as closed.
        for (const char* s = c.closed; *s; ++s) t.Close(1, *s - '0');
        // For kRandom the expected slot is what a copy of the stream draws over the hand size.
        const int expected = c.expected == kRandom ? t.Drawn(t.table.pileCount[1]) : c.expected;
        EXPECT_EQ(AttackChoice(t.Context(), 1), expected) << c.name;
    }
}

TEST(AttackChoice, KindThreeOpensFromTheStockOneTimeInThree)
{
    // Over 60 seeds the kind-3 attacker opens from the stock exactly when a copy's RandomBelow(3)
    // is 1. The bounds of 6 to 39 show the draw happens often, but not always.
    int fromStock = 0;
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        Table t;
        t.rules.kind = KindArmenian;
        t.random.Seed(seed);
        Fill(t.table, 1, "AD 6S");
        Fill(t.table, DurakStock, "7D 8C");
        GameRandom copy = t.random;
        const bool drawnOne = copy.RandomBelow(3) == 1;
        const int answer = AttackChoice(t.Context(), 1);
        EXPECT_EQ(answer, drawnOne ? kTopOfStock : 1) << seed;
        fromStock += answer == kTopOfStock ? 1 : 0;

        // A trump on top, or a stock of one, draws nothing.
        Fill(t.table, DurakStock, "7C 8D");
        const std::uint64_t before = t.random.State();
        EXPECT_EQ(AttackChoice(t.Context(), 1), 1);
        Fill(t.table, DurakStock, "7C");
        EXPECT_EQ(AttackChoice(t.Context(), 1), 1);
        EXPECT_EQ(t.random.State(), before);
    }
    EXPECT_GT(fromStock, 5);
    EXPECT_LT(fromStock, 40);
}

struct BeatCase {
    const char* name;
    int style;
    int stock;
    const char* hand;
    const char* attack;
    int expected;
    int humanCards = 6;
    int kind = 0;
};

// Three players keep the two-player endgame out of these positions.
TEST(BeatChoice, TakeOrBeat)
{
    // Three players and stocks made by Stock. The human holds humanCards twos of clubs, which
    // matter only through their count. For example, the professional holding AD against 7S keeps
    // the ace on a stock of 12 but gives it up on a stock of 3.
    const BeatCase cases[] = {
        {"the lowest card of the suit that beats", StyleProfessional, 20, "AD KS 9S 6C", "7S", 2},
        {"a trump attack is not covered from a stock of 10", StyleChild, 10, "AD 6S", "7D", kNoCard},
        {"… but from a stock of 9", StyleChild, 9, "AD 6S", "7D", 0},
        {"a plain card beats a plain card whatever the stock", StyleAggressor, 30, "AD 8C", "7C", 1},
        {"the professional keeps the ace of trumps on a stock of 12", StyleProfessional, 12, "AD", "7S", kNoCard},
        {"… and gives it up on a stock of 3", StyleProfessional, 3, "AD", "7S", 0},
        {"on a stock of 6 a trump below the eight is used", StyleProfessional, 6, "7D 6S", "8C", 0},
        {"on a stock of 7 it is kept", StyleProfessional, 7, "7D 6S", "8C", kNoCard},
        {"the sharp saves trumps like the professional", StyleCardSharp, 6, "7D 6S", "8C", 0},
        {"an aggressor has no saving rank", StyleAggressor, 6, "7D 6S", "8C", kNoCard},
        {"a stock of 8 and a human of 7 cards bring out the trump", StyleAggressor, 8, "AD 6S", "8C", 0, 7},
        {"… not a human of 6", StyleAggressor, 8, "AD 6S", "8C", kNoCard, 6},
        {"no trump, no suit: take", StyleProfessional, 0, "KS 9C", "8H", kNoCard},
        {"the lowest trump, not the first", StyleChild, 2, "AD 9D 7D 6S", "8C", 2},
        {"kind 12: the lowest rank yields only to an ace", StyleProfessional, 20, "AD 7S", "6S", kNoCard, 6, KindRoyal},
        {"kind 12: … an ace of the suit does", StyleProfessional, 20, "7D AS", "6S", 1, 6, KindRoyal},
        {"kind 12: … the trump needs to be an ace", StyleProfessional, 2, "7D 8C", "6S", kNoCard, 6, KindRoyal},
        {"kind 12: a higher attack card as usual", StyleProfessional, 2, "7D 8C", "7S", 0, 6, KindRoyal},
        {"kind 1: a spade is never trumped", StyleProfessional, 2, "AD 6C", "7S", kNoCard, 6, KindJapanese},
        {"kind 1: a spade is covered by a spade", StyleProfessional, 30, "AD 8S", "7S", 1, 6, KindJapanese},
    };
    for (const BeatCase& c : cases) {
        Table t;
        t.rules.players = 3;
        t.rules.kind = c.kind;
        t.seats.style[1] = c.style;
        t.Stock(c.stock);
        Fill(t.table, 1, c.hand);
        Fill(t.table, DurakAttack, c.attack);
        std::string human;
        // Builds "2C 2C …" with humanCards entries, separated by spaces.
        for (int k = 0; k < c.humanCards; ++k) human += k == 0 ? "2C" : " 2C";
        Fill(t.table, 0, human.c_str());
        // BeatChoice gets the attack pile, the slot to cover in it and the seat answering.
        EXPECT_EQ(BeatChoice(t.Context(), DurakAttack, 0, 1), c.expected) << c.name;
    }
}

TEST(BeatChoice, KindOneCoversASpadeEvenWhenSpadesAreTrump)
{
    Table t;
    t.rules.players = 3;
    t.rules.kind = KindJapanese;
    // With spades as trump, kind 1 covers 7S with 8S, while the same position in kind 0 is taken.
    t.state.trumps.fill(Spades);
    t.Stock(20);
    Fill(t.table, 1, "8S 6C");
    Fill(t.table, DurakAttack, "7S");
    EXPECT_EQ(BeatChoice(t.Context(), DurakAttack, 0, 1), 0);
    t.rules.kind = 0;
    EXPECT_EQ(BeatChoice(t.Context(), DurakAttack, 0, 1), kNoCard);
}

TEST(BeatChoice, KindTwoAnswersAtRandomTwoTimesInThree)
{
    int random = 0;
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        Table t;
        t.rules.players = 3;
        t.rules.kind = KindReversed;
        t.random.Seed(seed);
        t.Stock(20);
        Fill(t.table, 1, "AD KS 9C 7H");
        Fill(t.table, DurakAttack, "8H");
        // The copy draws in the same order the player does: first RandomBelow(3) decides whether
        // to answer at random, then RandomBelow(4) picks among the four cards.
        GameRandom copy = t.random;
        const bool atRandom = copy.RandomBelow(3) != 2;
        const int drawn = copy.RandomBelow(4);
        // Otherwise the plain answer: the ace of trumps is kept, and the last card goes instead.
        EXPECT_EQ(BeatChoice(t.Context(), DurakAttack, 0, 1), atRandom ? drawn : 3) << seed;
        random += atRandom ? 1 : 0;
    }
    // About two seeds in three should answer at random, so the count is expected to fall between
    // 26 and 54 of 60.
    EXPECT_GT(random, 25);
    EXPECT_LT(random, 55);
}

TEST(BeatChoice, KindTenBluffsFaceDown)
{
    int bluffs = 0;
    for (std::uint32_t seed = 0; seed < 80; ++seed) {
        Table t;
        t.rules.players = 3;
        t.rules.kind = KindBelieve;
        t.random.Seed(seed);
        t.Stock(20);
        Fill(t.table, 1, "KS 9C 7H");
        Fill(t.table, DurakAttack, "8H");
        GameRandom copy = t.random;
        // A bluff comes when the copy's RandomBelow(4) is 1, and faceDown[0] marks the face-down
        // card on slot 0.
        const bool bluff = copy.RandomBelow(4) == 1;
        // Nothing beats the eight of hearts: a bluff lays the last card face down, else take.
        EXPECT_EQ(BeatChoice(t.Context(), DurakAttack, 0, 1), bluff ? 2 : kNoCard) << seed;
        EXPECT_EQ(t.state.faceDown[0], bluff);
        bluffs += bluff ? 1 : 0;

        // Never with a second card waiting.
        t.state.faceDown = {};
        // With a second attack card waiting, neither a bluff nor the flag appears.
        Fill(t.table, DurakAttack, "8H 8C");
        EXPECT_EQ(BeatChoice(t.Context(), DurakAttack, 0, 1), kNoCard) << seed;
        EXPECT_FALSE(t.state.faceDown[0]);
    }
    EXPECT_GT(bluffs, 8);
    EXPECT_LT(bluffs, 40);
}

TEST(BeatChoice, TheEndgameAnswerComesFirstAndFallsBackToThePlainOne)
{
    Table t;
    // A stock of 4 lets EndgameBeat run; a stock of 5 does not, as the last check shows.
    t.Stock(4);
    Fill(t.table, 1, "AD 9S 7H");
    Fill(t.table, DurakAttack, "8S");
    Fill(t.table, 0, "AC 9C 6H");
    // The human holds a nine and an ace: the endgame plan keeps both, the plain rule beats.
    EXPECT_EQ(EndgameBeat(t.Context(), DurakAttack, 0), kNoCard);
    // The endgame plan takes, so BeatChoice falls back to the plain rule and covers 8S with 9S
    // from slot 1.
    EXPECT_EQ(BeatChoice(t.Context(), DurakAttack, 0, 1), 1);

    Fill(t.table, 0, "KC QC 6H");
    // Against KC QC 6H the plan beats with 9S. Against 9C QC 6H it uses the trump AD instead.
    EXPECT_EQ(EndgameBeat(t.Context(), DurakAttack, 0), 1);
    Fill(t.table, 0, "9C QC 6H");
    EXPECT_EQ(EndgameBeat(t.Context(), DurakAttack, 0), 0) << "the trump over a plain card";
    EXPECT_EQ(BeatChoice(t.Context(), DurakAttack, 0, 1), 0);
    t.Stock(5);
    EXPECT_EQ(BeatChoice(t.Context(), DurakAttack, 0, 1), 1) << "a stock of 5 is no endgame";
}

TEST(EndgameBeat, AllTrumpsAboveTheHumansFirstTrumpTakeAgainstThreeCards)
{
    Table t;
    // The human leads with QD and holds three cards, so the computer takes. Two human cards, a
    // plain first card or a hand with a single trump instead each give a beat from slot 1.
    Fill(t.table, 1, "KD 9D");
    Fill(t.table, DurakAttack, "8S");
    Fill(t.table, 0, "QD 7S 6C");
    EXPECT_EQ(EndgameBeat(t.Context(), DurakAttack, 0), kNoCard);
    Fill(t.table, 0, "QD 7S");
    EXPECT_EQ(EndgameBeat(t.Context(), DurakAttack, 0), 1);
    Fill(t.table, 0, "7S QD 6C");  // his first card as he holds them is no trump
    EXPECT_EQ(EndgameBeat(t.Context(), DurakAttack, 0), 1);
    Fill(t.table, 1, "KD 9S");
    Fill(t.table, 0, "QD 7S 6C");
    EXPECT_EQ(EndgameBeat(t.Context(), DurakAttack, 0), 1);
}

// A card sharp of 36 cards with nine beaten pairs in the discard; the eight of hearts attacks.
struct SharpTable : Table {
    SharpTable()
    {
        rules.players = 3;
        seats.style[1] = StyleCardSharp;
        Stock(20);
        Fill(table, 1, "9C 7S");
        Fill(table, DurakAttack, "8H");
        Fill(table, DurakBeatenAttack, "6C 6S 7C 8C 9H 6H 8S 9S TC");   // the nine of hearts opens the second half
        Fill(table, DurakBeatenDefence, "7H JC TH QC KC JS QS KS AC");  // the ten of hearts in the first half
    }
};

TEST(CardSharp, StealsABeatingCardFromTheEarlyHalfOfTheDiscard)
{
    SharpTable t;
    // The sharp's 9C 7S cannot cover 8H. It swaps 7S for TH from the discard, beats with TH from
    // slot 1 and writes TH into the sharper record.
    EXPECT_EQ(BeatChoice(t.Context(), DurakAttack, 0, 1), 1);
    EXPECT_EQ(Read(t.table, 1), "9C TH");
    EXPECT_EQ(Read(t.table, DurakBeatenDefence), "7H JC 7S QC KC JS QS KS AC");
    EXPECT_EQ(Read(t.table, DurakSharperRecord), "TH");
    EXPECT_EQ(t.table.pileCount[DurakSharperRecord], 1);
}

TEST(CardSharp, StealsOnlyWithADiscardOfAQuarterPackAndRoomInTheRecord)
{
    struct Case {
        const char* name;
        int style;
        int beatenAttacks;
        const char* record;
        int sharperLevel;
        bool steals;
    };
    // Nine beaten attack cards, a quarter of 36, is the least that allows a steal. The record is
    // full at three cards below sharper level 2 and at five at level 2.
    const Case cases[] = {
        {"eight beaten attack cards are too few", StyleCardSharp, 8, "", 0, false},
        {"nine are enough", StyleCardSharp, 9, "", 0, true},
        {"a record of three is full", StyleCardSharp, 9, "2C 2S 2H", 1, false},
        {"… unless computer 1 is a sharp of level 2", StyleCardSharp, 9, "2C 2S 2H", 2, true},
        {"… whose record is full at five", StyleCardSharp, 9, "2C 2S 2H 3C 3S", 2, false},
        {"only the sharp steals", StyleProfessional, 9, "", 2, false},
    };
    for (const Case& c : cases) {
        SharpTable t;
        t.seats.style[1] = c.style;
        t.seats.sharperLevel[1] = c.sharperLevel;
        Fill(t.table, DurakSharperRecord, c.record);
        // Clearing presence from slot beatenAttacks onward shortens the beaten attack pile to that
        // count, and Recount then updates pileCount.
        for (int slot = c.beatenAttacks; slot < kSlotCount; ++slot) t.table.grid[DurakBeatenAttack][slot].present = 0;
        t.table.Recount();
        const int records = t.table.pileCount[DurakSharperRecord];
        EXPECT_EQ(BeatChoice(t.Context(), DurakAttack, 0, 1), c.steals ? 1 : kNoCard) << c.name;
        // A steal adds exactly one record card, and no steal adds none.
        EXPECT_EQ(t.table.pileCount[DurakSharperRecord], records + (c.steals ? 1 : 0)) << c.name;
    }
}

// Two players, 36 cards, computer 1 a professional two minutes into the game after a move of
// the human; the nine of spades attacks and computer 1 holds nothing of spades and no trump.
struct ProfessionalTable : Table {
    ProfessionalTable()
    {
        // A move by the human and a start 125 s ago put the game past the two-minute mark
        // GameLongEnough requires.
        undo = true;
        start = clock.Milliseconds() - 125'000;
        Fill(table, 1, "KC 7H");
        Fill(table, 0, "QC 8H 6C");
        Fill(table, DurakAttack, "9S");
        Fill(table, DurakStock, "6D JS TS 7C 8C 9H");  // the ten in slot 2 is the first it may take
    }
};

TEST(Professional, ExchangesHisLastCardWithABeatingStockCard)
{
    ProfessionalTable t;
    // KC 7H cannot cover 9S. The professional swaps his last card, 7H, with TS from stock slot 2
    // and beats with it from slot 1.
    EXPECT_EQ(BeatChoice(t.Context(), DurakAttack, 0, 1), 1);
    EXPECT_EQ(Read(t.table, 1), "KC TS");
    EXPECT_EQ(Read(t.table, DurakStock), "6D JS 7H 7C 8C 9H");
}

TEST(Professional, ExchangesOnlyWhenEverythingAllows)
{
    struct Case {
        const char* name;
        void (*change)(ProfessionalTable&);
    };
    // Each case breaks one condition of the exchange. Success is measured only by an unchanged
    // stock; 110 s is short of two minutes.
    const Case cases[] = {
        {"too early", [](ProfessionalTable& t) { t.start = t.clock.Milliseconds() - 110'000; }},
        {"the human has not moved", [](ProfessionalTable& t) { t.undo = false; }},
        {"a style 4 computer", [](ProfessionalTable& t) { t.seats.style[1] = StyleCardSharp; }},
        {"32 cards", [](ProfessionalTable& t) { t.rules.deckSize = 32; }},
        {"kind 11", [](ProfessionalTable& t) { t.rules.kind = 11; }},
        {"kind 12", [](ProfessionalTable& t) { t.rules.kind = KindRoyal; }},
        {"the human saw him take his last card", [](ProfessionalTable& t) { Fill(t.table, DurakTakenByOne, "7H"); }},
        {"a trump as his last card", [](ProfessionalTable& t) { Fill(t.table, 1, "KD 7D"); }},
        {"a single card", [](ProfessionalTable& t) { Fill(t.table, 1, "7H"); }},
        {"two uncovered cards", [](ProfessionalTable& t) { Fill(t.table, DurakAttack, "9S 9C"); }},
        {"no beating card above slot 1", [](ProfessionalTable& t) { Fill(t.table, DurakStock, "6D JS 7C 8C 9H 6H"); }},
    };
    for (const Case& c : cases) {
        ProfessionalTable t;
        c.change(t);
        const std::string stock = Read(t.table, DurakStock);
        // The chosen card does not matter here; only the stock is compared.
        BeatChoice(t.Context(), DurakAttack, 0, 1);
        EXPECT_EQ(Read(t.table, DurakStock), stock) << c.name;
    }
}

struct ThrowInCase {
    const char* name;
    const char* hand;
    const char* attack;
    const char* defence;
    const char* human;
    int stock;
    int expected;
    int kind = 0;
    int variant = VariantThrowIn;
};

TEST(ThrowInChoice, ByStockAndKind)
{
    // In the first case the ranks on the table are 7 and 9. The trump 7D is held back on a stock
    // of 20, so 9C in slot 1 is thrown in. Trumps become available once the stock holds fewer than
    // 3 cards.
    const ThrowInCase cases[] = {
        {"the lowest card of a rank on the table", "7D 9C 6H", "7S", "9S", "8C 8H 8S", 20, 1},
        {"no trump while the stock holds 3", "9D 6H", "7S", "9S", "8C 8H 8S", 3, kNoCard},
        {"… a trump below 3", "9D 6H", "7S", "9S", "8C 8H 8S", 2, 0},
        {"the simple variant throws nothing in", "7D 9C 6H", "7S", "9S", "8C", 20, kNoCard, 0, VariantSimple},
        {"against a last card: one that beats it", "9C 9H 7C", "7S", "9S", "8C", 0, 0},
        {"… else any of a rank on the table", "9C 9H 7C", "7S", "9S", "KC", 0, 2},
        {"kind 23: a card over the last defence card", "JD TS 7S", "7S", "9S", "8C 8H 8S 8D", 20, 1, kDurakRoad},
        {"kind 23: a trump against a short hand", "JD 7S", "7S", "9S", "8C 8H 8S", 20, 0, kDurakRoad},
        {"kind 23: … not against four cards", "JD 7S", "7S", "9S", "8C 8H 8S 8D", 20, kNoCard, kDurakRoad},
        {"kind 23: over a trump against four cards", "JD", "7S", "9D", "8C 8H 8S 8D", 20, kNoCard, kDurakRoad},
        {"kind 23: … against three", "JD", "7S", "9D", "8C 8H 8S", 20, 0, kDurakRoad},
    };
    for (const ThrowInCase& c : cases) {
        Table t;
        t.rules.kind = c.kind;
        t.rules.variant = c.variant;
        t.Stock(c.stock);
        Fill(t.table, 1, c.hand);
        Fill(t.table, DurakAttack, c.attack);
        Fill(t.table, DurakDefence, c.defence);
        Fill(t.table, 0, c.human);
        EXPECT_EQ(ThrowInChoice(t.Context(), 1), c.expected) << c.name;
    }
}

TEST(ThrowInChoice, KindSixThrowsNoClosedCardAndKindTwoOneTimeInThree)
{
    Table t;
    t.rules.kind = KindMagadan;
    t.Stock(20);
    Fill(t.table, 1, "9C 6H");
    // The closed 9C is the only card of a rank on the table, so nothing is thrown.
    t.Close(1, 0);
    Fill(t.table, DurakAttack, "9S");
    Fill(t.table, DurakDefence, "TS");
    Fill(t.table, 0, "8C 8H");
    EXPECT_EQ(ThrowInChoice(t.Context(), 1), kNoCard);

    t.rules.kind = KindReversed;
    // Clearing the marks reopens 9C. Kind 2 then throws it only when the stream's draw over 3 is
    // 1.
    t.table.marks = {};
    int thrown = 0;
    for (std::uint32_t seed = 0; seed < 60; ++seed) {
        t.random.Seed(seed);
        const bool throws = t.Drawn(3) == 1;
        EXPECT_EQ(ThrowInChoice(t.Context(), 1), throws ? 0 : kNoCard) << seed;
        thrown += throws ? 1 : 0;
    }
    EXPECT_GT(thrown, 8);
    // Roughly a third of 60 seeds should throw, so the count is bounded between 9 and 34.
    EXPECT_LT(thrown, 35);
}

TEST(EndgameThrowIn, KeepsWhatTheHumanCouldBeat)
{
    struct Case {
        const char* name;
        const char* hand;
        const char* human;
        int expected;
    };
    // 9C covered by JC puts the ranks 9 and J on the table. For example, 9H is thrown against KS
    // 7H because the human holds no heart above it.
    const Case cases[] = {
        {"against a last card, the trump of a rank on the table", "9D 9S 6C", "QS", 0},
        {"a card the human cannot beat in its suit", "9S 9H", "KS 7H", 1},
        {"a card he can beat is kept back", "9S", "KS 7H", kNoCard},
        {"no rank on the table", "8S 6H", "7C 7H", kNoCard},
    };
    for (const Case& c : cases) {
        Table t;
        Fill(t.table, 1, c.hand);
        Fill(t.table, DurakAttack, "9C");
        Fill(t.table, DurakDefence, "JC");
        Fill(t.table, 0, c.human);
        EXPECT_EQ(EndgameThrowIn(t.Context(), 1), c.expected) << c.name;
    }
}

TEST(AddOnChoice, APlainCardOfARankOnTheTableOrAnyFromTwoCards)
{
    struct Case {
        const char* hand;
        int expected;
        int variant = VariantThrowIn;
    };
    // Attack 8S 9S and defence TS. 8D 8C 6H adds the plain 8C. With 8D 6H 5C only a trump matches,
    // so nothing is added. With just 8D 6H any card goes, so slot 0. The simple variant adds
    // nothing.
    const Case cases[] = {
        {"8D 8C 6H", 1},
        {"8D 6H 5C", kNoCard},
        {"8D 6H", 0},
        {"8D 8C 6H", kNoCard, VariantSimple},
    };
    for (const Case& c : cases) {
        Table t;
        t.rules.variant = c.variant;
        Fill(t.table, 1, c.hand);
        Fill(t.table, DurakAttack, "8S 9S");
        Fill(t.table, DurakDefence, "TS");
        EXPECT_EQ(AddOnChoice(t.Context(), 1), c.expected) << c.hand;
    }
}

TEST(TransferChoice, ThePlainCardOfTheLastAttackRank)
{
    struct Case {
        const char* name;
        const char* hand;
        int stock;
        int expected;
        bool firstBoutBarred = false;
        const char* closed = "";
    };
    // The last attack card is 7S, so a transfer must be a seven. Trumps wait for an empty stock,
    // and a closed seven or a barred first bout gives no transfer.
    const Case cases[] = {
        {"the lowest plain card of the rank", "7D 7H 7C 6H", 20, 2},
        {"no trump while the stock lasts", "7D 6H", 20, kNoCard},
        {"a trump once it is empty", "7D 6H", 0, 0},
        {"not in the first bout when barred", "7C 6H", 20, kNoCard, true},
        {"never a closed card", "7C 6H", 20, kNoCard, false, "0"},
    };
    for (const Case& c : cases) {
        Table t;
        // Kind 6 is used only when closed slots are given, because only that kind has closed
        // cards.
        t.rules.kind = *c.closed ? KindMagadan : 0;
        t.rules.variant = VariantTransfer;
        t.rules.noFirstTransfer = c.firstBoutBarred;
        t.Stock(c.stock);
        Fill(t.table, 1, c.hand);
        for (const char* s = c.closed; *s; ++s) t.Close(1, *s - '0');
        Fill(t.table, DurakAttack, "9S 7S");
        Fill(t.table, DurakDefence, "TS");
        EXPECT_EQ(TransferChoice(t.Context(), 1), c.expected) << c.name;
    }
}

TEST(AnswerRow, CoversEveryCardInSlotOrder)
{
    Table t;
    t.rules.players = 3;
    t.state.batchPending = true;
    t.Stock(20);
    Fill(t.table, 1, "AD KS 9C 7H");
    Fill(t.table, DurakAttack, "8C 6H TS");
    LayingPlayer laying(t.table);
    // Covered in slot order: 8C with 9C, 6H with 7H, TS with KS. AD stays in hand and the pending
    // batch flag is cleared.
    EXPECT_EQ(AnswerRow(t.Context(&laying), 1), kRowCovered);
    EXPECT_EQ(laying.plays, 3);
    EXPECT_EQ(Read(t.table, DurakDefence), "9C 7H KS");
    EXPECT_EQ(Read(t.table, 1), "AD");
    EXPECT_FALSE(t.state.batchPending);
}

TEST(AnswerRow, TakesWithoutLayingAnythingWhenACardCannotBeCovered)
{
    Table t;
    t.rules.players = 3;
    t.Stock(20);
    Fill(t.table, 1, "KS 9C 7H");
    Fill(t.table, DurakAttack, "8C 6H TD");
    const CardTable before = t.table;
    LayingPlayer laying(t.table);
    // TD cannot be covered, so the whole row is taken and nothing is laid. The grid still equals
    // the copy made before.
    EXPECT_EQ(AnswerRow(t.Context(&laying), 1), kRowTaken);
    EXPECT_EQ(laying.plays, 0);
    EXPECT_EQ(t.table.grid, before.grid);
}

TEST(AnswerRow, TheDryRunStealsNothing)
{
    // The sharp could steal the ten of hearts for the first card but nothing covers the second.
    SharpTable t;
    Fill(t.table, DurakAttack, "8H TD");
    const CardTable before = t.table;
    LayingPlayer laying(t.table);
    EXPECT_EQ(AnswerRow(t.Context(&laying), 1), kRowTaken);
    EXPECT_EQ(t.table.grid, before.grid);
    // pileCount is compared as well, showing the sharper record did not grow during the dry run.
    EXPECT_EQ(t.table.pileCount, before.pileCount);

    // With a row it can cover, the theft happens once, when the card is laid.
    Fill(t.table, DurakAttack, "8H 8C");
    // Each laid card triggers its own steal once: TH covers 8H and JC covers 8C, both taken from
    // the discard and both recorded.
    EXPECT_EQ(AnswerRow(t.Context(&laying), 1), kRowCovered);
    EXPECT_EQ(Read(t.table, DurakDefence), "TH JC");
    EXPECT_EQ(Read(t.table, DurakSharperRecord), "TH JC");
}

TEST(AnswerRow, ABluffFoundInTheDryRunIsTheBluffLaid)
{
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        Table t;
        t.rules.players = 3;
        t.rules.kind = KindBelieve;
        t.random.Seed(seed);
        t.Stock(20);
        Fill(t.table, 1, "KS 9C 7H");
        Fill(t.table, DurakAttack, "8H");
        // The bluff depends on the same draw over 4 that BeatChoice takes, so the dry run and the
        // real laying agree.
        const bool bluff = t.Drawn(4) == 1;
        LayingPlayer laying(t.table);
        EXPECT_EQ(AnswerRow(t.Context(&laying), 1), bluff ? kRowCovered : kRowTaken) << seed;
        EXPECT_EQ(laying.plays, bluff ? 1 : 0);
        EXPECT_EQ(t.state.faceDown[0], bluff);
    }
}

TEST(AnswerRow, KindTwoTakesAfterAFalseCard)
{
    int falseRows = 0;
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
        Table t;
        t.rules.players = 3;
        t.rules.kind = KindReversed;
        t.random.Seed(seed);
        t.Stock(20);
        Fill(t.table, 1, "KS QS 9C 7H");
        Fill(t.table, DurakAttack, "8C JS");
        LayingPlayer laying(t.table);
        const int answer = AnswerRow(t.Context(&laying), 1);
        // Kind 2 may lay a card that does not beat. The row counts as covered only if every laid
        // card beats its attack card, which is checked here with Beats.
        bool allBeat = true;
        for (int slot = 0; slot < t.table.pileCount[DurakDefence]; ++slot)
            allBeat = allBeat &&
                      Beats(t.rules, t.state, 1, t.table.grid[DurakDefence][slot], t.table.grid[DurakAttack][slot]);
        EXPECT_EQ(laying.plays, 2) << seed;
        EXPECT_EQ(answer, allBeat ? kRowCovered : kRowTaken) << seed;
        falseRows += allBeat ? 0 : 1;
    }
    // At least one of 40 seeds lays a false card, so that path is exercised.
    EXPECT_GT(falseRows, 0);
}

struct EndgameCase {
    const char* name;
    const char* computer;  // in hand order
    const char* human;     // as he holds them
    int expected;          // a slot, or kRandom
    int style = StyleProfessional;
    int level = 2;
};

TEST(EndgameAttack, TheCaseTable)
{
    // The letter in each name groups the cases by plan branch. The computer's hand is in sorted
    // order and the human's in the order he holds it. For example, in case A, AD against KD 8C is
    // a trump at least as high as the human's, so slot 0. With a plain 7S against AD 8C, nothing
    // is unbeatable and the plain attack picks slot 1.
    const EndgameCase cases[] = {
        {"A: his trump at least the human's", "AD 7S", "KD 8C", 0},
        {"A: nothing unbeatable, the plain attack", "KD 7S", "AD 8C", 1},
        {"A: against no trump, the trump", "9D 7S", "KC 8C", 0},
        {"A: a suit the human lacks", "AS 7H", "KS 8C", 1},
        {"A: a sucker of level 1 plays it", "9D 7S", "KC 8C", 0, StyleSucker, 1},
        {"A: … of level 0 does not", "9D 7S", "KC 8C", kRandom, StyleSucker, 0},
        {"B: the first unbeatable from the end", "AD 9D 7S", "KD", 0},
        {"B: the safe card after the trump", "AD 9H 7C", "KC", 1},
        {"B: a safe card anywhere", "AS 9H 7H", "KC", 2},
        {"C: three of a rank", "8C 8S 8H", "AD 7C 6C", 0},
        {"C: the partner of an unbeatable card", "AD AS 7H", "KD 8C 6C", 1},
        {"C: a trump without partner", "9D 8D 7S", "KC 8C 6S", 1},
        {"D: an unbeatable trump before a triple", "KD 9C 9S 9H", "QD 8C", 0},
        {"D: an enthusiast of level 2 plays it", "KD 9C 9S 9H", "QD 8C", 0, StyleEnthusiast, 2},
        {"D: … of level 3 leads his pair", "KD 9C 9S 9H", "QD 8C", 3, StyleEnthusiast, 3},
        {"D: the lower trump when nothing is safe", "9D 8D 7S 6C", "AS 8C", 1},
        {"D: a lone trump in front leaves it to the plain attack", "9D 8S 7H 6C", "AS 8C", 3},
        {"E: the ace of trumps", "AD 9D 8C 7H 6S", "QD", 0},
        {"E: the safe card after the lowest trump", "AD 9D 8C 7H 6S", "KS", 3},
        {"F: the third of a rank", "KD 7C 7S 7H 6S", "AD 9C 8C", 3},
        {"G: the safe card after the trumps", "8D 9C 8C 7H 6C 6H", "AS KS", 5},
        {"G: nothing safe after the lowest trump, its partner", "8D 7D 9C 8C 7H 6H", "AH KC", 4},
        {"H: unbeatable from the end down to c1", "KD JD TD 9S 8S 7H 6H", "JD 7C", 1},
        {"H: a suit the human lacks", "KD JD TD 9S 8S 7H 6H", "AD 7C", 6},
        {"I: the safe card after the trumps", "9D 8D 7C 7S 6C 6S 6H", "AS KS QS JS", 6},
        {"one card: the plain attack", "7S", "AD KD", 0},
    };
    for (const EndgameCase& c : cases) {
        Table t;
        t.seats.style[1] = c.style;
        t.seats.level[1] = c.level;
        Fill(t.table, 1, c.computer);
        Fill(t.table, 0, c.human);
        const int expected = c.expected == kRandom ? t.Drawn(t.table.pileCount[1]) : c.expected;
        EXPECT_EQ(EndgameAttack(t.Context()), expected) << c.name;
    }
}

TEST(EndgameAttack, JudgesByTheHumansTrumpAndPutsTheTrumpsBack)
{
    Table t;
    // The human's seat uses hearts and the computer's uses diamonds. The plan judges by the
    // human's trump and afterwards the computer's trump and the human's hand must be as before.
    t.state.trumps = {Hearts, Diamonds, Diamonds, Diamonds, Diamonds, Diamonds};
    Fill(t.table, 1, "9H 7S");
    Fill(t.table, 0, "8C KC");
    EXPECT_EQ(EndgameAttack(t.Context()), 0) << "the nine of hearts is a trump to the plan";
    EXPECT_EQ(t.state.trumps[1], Diamonds);
    EXPECT_EQ(Read(t.table, 0), "8C KC");
}

// Negative or too-large slots are rejected before IsPresent is asked, so any kNoCard-like answer
// fails.
bool Holds(const CardTable& table, int slot)
{
    return slot >= 0 && slot < kSlotCount && table.IsPresent(1, slot);
}

// Random positions of kind 0: every answer is a card the rules allow, and the same seed gives
// the same answers.
std::uint64_t PlayManyPositions(std::uint32_t seed)
{
    // A separate generator shapes the positions, so the players' GameRandom draws are not
    // disturbed by the dealing.
    std::mt19937 shuffle(seed);
    std::uint64_t signature = 1469598103934665603ull;
    // Each answer is offset by 2, XORed into the signature and multiplied, so both the answers and
    // their order shape the final value.
    auto mix = [&](int value) { signature = (signature ^ static_cast<std::uint64_t>(value + 2)) * 1099511628211ull; };
    for (int round = 0; round < 300; ++round) {
        Table t;
        t.random.Seed(seed + static_cast<std::uint32_t>(round));
        // The round number varies the player count (2 or 3), the variant (0…3), the style, the
        // level (changing every six rounds) and the sharper level. A move and 180 s elapsed leave
        // the professional's exchange possible.
        t.rules.players = 2 + round % 2;
        t.rules.variant = round % 4;
        t.seats.style[1] = round % kComputerStyleCount;
        t.seats.level[1] = round / 6 % 4;
        t.seats.sharperLevel[1] = round % 3;
        t.undo = true;
        t.start = t.clock.Milliseconds() - 180'000;
        std::array<int, 36> codes{};
        // Codes for 36 cards: suit k / 9 times kRankCount, plus nine consecutive rank indices from
        // 4 in each suit.
        for (int k = 0; k < 36; ++k) codes[k] = (k / 9) * kRankCount + 4 + k % 9;
        std::shuffle(codes.begin(), codes.end(), shuffle);
        const int trump = static_cast<int>(shuffle() % kSuitCount);
        t.state.trumps.fill(trump);
        int next = 0;
        // Deals the shuffled codes in order through next, so no card appears twice.
        auto deal = [&](int pile, int n) {
            for (int slot = 0; slot < n; ++slot) t.table.grid[pile][slot] = CardFromCode(codes[next++]);
        };
        deal(0, 1 + static_cast<int>(shuffle() % 6));
        deal(1, 1 + static_cast<int>(shuffle() % 6));
        const int attacks = 1 + static_cast<int>(shuffle() % 3);
        deal(DurakAttack, attacks);
        // Fewer defence cards than attack cards are dealt, so at least one attack card is always
        // uncovered.
        deal(DurakDefence, static_cast<int>(shuffle() % static_cast<unsigned>(attacks)));
        deal(DurakBeatenAttack, 9);  // enough for the card sharp to steal
        deal(DurakBeatenDefence, 9);
        // The stock receives between 0 and all of the remaining cards.
        deal(DurakStock, static_cast<int>(shuffle() % static_cast<unsigned>(36 - next + 1)));
        t.table.Recount();
        // Sorts the computer's hand by seat trumps, since the tests treat its slots as sorted.
        SortHand(t.table, 1, HandOrder{0, t.state.trumps, false, {}});

        const PlayerContext context = t.Context();
        const int attack = AttackChoice(context, 1);
        EXPECT_TRUE(Holds(t.table, attack));
        mix(attack);
        const int endgame = EndgameAttack(context);
        EXPECT_TRUE(Holds(t.table, endgame));
        mix(endgame);
        for (const int throwIn : {ThrowInChoice(context, 1), AddOnChoice(context, 1)}) {
            mix(throwIn);
            if (throwIn != kNoCard) {
                EXPECT_TRUE(MayThrowIn(t.table, t.rules, t.state, 1, t.table.grid[1][throwIn]));
            }
        }
        const int transfer = TransferChoice(context, 1);
        mix(transfer);
        if (transfer != kNoCard) {
            EXPECT_EQ(t.table.RankAt(1, transfer), t.table.RankAt(DurakAttack, attacks - 1));
        }
        const int covered = t.table.pileCount[DurakDefence];
        // covered is the index of the first uncovered attack card, the one BeatChoice must answer.
        const int beat = BeatChoice(context, DurakAttack, covered, 1);
        mix(beat);
        if (beat != kNoCard) {
            EXPECT_TRUE(Beats(t.rules, t.state, 1, t.table.grid[1][beat], t.table.grid[DurakAttack][covered]));
        }
        // Even with nine beaten pairs available, the sharper record must not exceed five cards.
        EXPECT_LE(t.table.pileCount[DurakSharperRecord], 5);
    }
    return signature;
}

TEST(ComputerPlayers, RandomPositionsGetLegalAnswersAndRepeatForASeed)
{
    // The same seed must give the same signature, and another seed a different one.
    const std::uint64_t first = PlayManyPositions(2024);
    EXPECT_EQ(PlayManyPositions(2024), first);
    EXPECT_NE(PlayManyPositions(2025), first);
}

class SharperCheck : public ::testing::Test {
protected:
    // Seat 1 is a card sharp of level 2 with AS KD 9H in its record and 7C in hand. The
    // constructor starts the check, so each test begins mid-check.
    SharperCheck() : store(folder.path()), session(clock, view, store)
    {
        RepairReport report;
        EXPECT_EQ(LoadRememberedState(session, report), StoreStatus::Ok);
        session.gameNumber = 0;
        session.settings.Set(DurakStyleFirst, StyleCardSharp);
        session.settings.Set(DurakSharperFirst, 2);
        state.trumps.fill(Diamonds);
        Fill(session.table, DurakSharperRecord, "AS KD 9H");
        Fill(session.table, 1, "7C");
        SharperCheckStart(session, rules, state);
    }
    // Looks up a card in the human's hand and returns -1 if it is absent.
    int SlotOf(const char* card) const
    {
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (session.table.IsPresent(0, slot) && session.table.grid[0][slot] == C(card))
                return slot;
        return -1;
    }
    int Counter(int column) const { return session.statistics[0][column]; }

    testing::TempFolder folder;
    FixedClock clock{1700000000};
    NullTableView view;
    SettingsStore store;
    Session session;
    DurakRules rules;
    DurakState state;
};

TEST_F(SharperCheck, StartDealsTheWholePackToTheHuman)
{
    EXPECT_TRUE(state.sharperCheckRunning);
    // During the check there are no trumps, the whole pack of 36 sits in the human's hand and the
    // record is kept.
    EXPECT_EQ(state.trumps, kNoTrumps);
    EXPECT_EQ(session.table.pileCount[0], 36);
    EXPECT_EQ(session.table.pileCount[1], 0) << "every hand and the rows are emptied";
    EXPECT_EQ(Read(session.table, DurakSharperRecord), "AS KD 9H");
    EXPECT_EQ(view.lastEffect, EffectDeal);
}

TEST_F(SharperCheck, NamingAStolenCardCatchesHim)
{
    // 7H is not in the record, so it goes to the attack row and the check continues. KD is in the
    // record, so the sharp is caught: a human victory, and the human attacks next.
    EXPECT_EQ(SharperCheckPick(session, rules, state, SlotOf("7H")), SharperPick::Continue);
    EXPECT_EQ(Read(session.table, DurakAttack), "7H");
    EXPECT_EQ(SharperCheckPick(session, rules, state, SlotOf("KD")), SharperPick::Caught);
    EXPECT_EQ(Counter(Victories), 1);
    EXPECT_EQ(view.lastEffect, EffectWin);
    EXPECT_EQ(view.lastMessage, EndSharperCaught);
    EXPECT_EQ(state.firstMover, 0);
    EXPECT_FALSE(state.sharperCheckRunning);
    EXPECT_EQ(session.nextDeal, NextDeal::StartGame);
    EXPECT_EQ(session.table.pileCount[0], 0) << "the table is cleared for the next deal";
}

TEST_F(SharperCheck, MissingThreeTimesLetsHimGoAndShowsTheRecord)
{
    // Level 2 allows three picks, so after two misses the third one decides.
    for (const char* card : {"7H", "8H"})
        EXPECT_EQ(SharperCheckPick(session, rules, state, SlotOf(card)), SharperPick::Continue);
    view.endDialogAnswer = false;  // look at the table before it is cleared
    EXPECT_EQ(SharperCheckPick(session, rules, state, SlotOf("TH")), SharperPick::Escaped);
    // The record moves to seat 1's hand to show the stolen cards, and the loss gives seat 1 the
    // next attack.
    EXPECT_EQ(Read(session.table, 1), "AS KD 9H");
    EXPECT_EQ(session.table.pileCount[DurakSharperRecord], 0);
    EXPECT_TRUE(session.endDisplayOn);
    EXPECT_EQ(Counter(Losses), 1);
    EXPECT_EQ(view.lastEffect, EffectLoss);
    EXPECT_EQ(view.lastMessage, EndSharperEscaped);
    EXPECT_EQ(state.firstMover, 1);
    // Once the check has ended, further picks are ignored.
    EXPECT_EQ(SharperCheckPick(session, rules, state, 0), SharperPick::Ignored) << "no fourth pick";
}

TEST_F(SharperCheck, ALevelOneSharpGivesFivePicksAndAnEmptyRecordShowsSlotEleven)
{
    session.settings.Set(DurakSharperFirst, 1);
    Fill(session.table, DurakSharperRecord, "");
    view.endDialogAnswer = false;
    // Level 1 allows five picks, so four misses only continue.
    for (int pick = 0; pick < 4; ++pick) EXPECT_EQ(SharperCheckPick(session, rules, state, 0), SharperPick::Continue);
    const Card evidence = session.table.grid[0][12];  // slot 11 once the fifth pick has left slot 0
    EXPECT_EQ(SharperCheckPick(session, rules, state, 0), SharperPick::Escaped);
    EXPECT_EQ(session.table.grid[1][0], evidence);
    // 36 cards, less five picks and one evidence card, leaves 30 in the human's hand.
    EXPECT_EQ(session.table.pileCount[0], 30);
}

}  // namespace
}  // namespace tamlo
