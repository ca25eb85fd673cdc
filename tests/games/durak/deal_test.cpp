/*
 * Unit tests for Durak dealing and the steps around it. DealFixture stacks a deck with the named
 * cards first and the rest in code order, then runs DealDurak and checks hand, stock and reserve
 * sizes, held-back cards, the trump chosen for each kind, marks and hand order. LimitFixture calls
 * ApplyTrumpLimit directly, and ChooseFirstMover and LowTrumpToExchange run on hand-filled tables.
 * The DurakTable fixture binds every Durak kind to one DurakModule in a Session whose
 * RecordingView logs card turns and landings. With it, the tests check the low-trump exchange, the
 * showing of the first mover's lowest trump, each deal style and the carried attacker.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "clock.h"
#include "deal.h"
#include "durak_module.h"
#include "game_start.h"
#include "random.h"
#include "session.h"
#include "table_fixture.h"
#include "table_view.h"
#include "temp_folder.h"

namespace tamlo {
namespace {

using test::C;
using test::Fill;
using test::Read;
using test::Text;

// Fills only kind, variant, player count and deck size; every other rule keeps its default.
DurakRules Rules(int kind, int players, int deck, int variant = VariantThrowIn)
{
    DurakRules rules;
    rules.kind = kind;
    rules.variant = variant;
    rules.players = players;
    rules.deckSize = deck;
    return rules;
}

// A deck that gives out `first` (in this order) before all other cards, which follow in
// suit-major order.
Deck Stacked(std::string_view first)
{
    // Tokens are taken one by one up to each space and put into the deck in order; used marks
    // their codes so the fill loop below skips them.
    Deck deck{};
    std::array<bool, kDeckSize> used{};
    int slot = 0;
    while (!first.empty()) {
        const auto end = first.find(' ');
        const Card card = C(first.substr(0, end));
        deck[slot++] = card;
        used[CardCode(card)] = true;
        // The last token has no space, so find gives npos and the remaining view becomes empty,
        // which ends the loop.
        first = end == std::string_view::npos ? std::string_view{} : first.substr(end + 1);
    }
    // The remaining codes follow in ascending order, so an empty string gives the deck purely in
    // code order.
    for (int code = 0; code < kDeckSize; ++code)
        if (!used[code])
            deck[slot++] = CardFromCode(code);
    return deck;
}

int CountSuit(const CardTable& table, int pile, int suit)
{
    int count = 0;
    // Counts only present cards, so stale values in empty slots never count toward the suit.
    for (int slot = 0; slot < kSlotCount; ++slot)
        count += table.IsPresent(pile, slot) && table.SuitAt(pile, slot) == suit ? 1 : 0;
    return count;
}

// Present cards exactly in slots 0 … count − 1.
bool IsCompact(const CardTable& table, int pile)
{
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (table.IsPresent(pile, slot) != (slot < table.pileCount[pile]))
            return false;
    return true;
}

// The clock and random source are used only by tests that shuffle; Run deals from the stacked deck
// instead.
struct DealFixture {
    explicit DealFixture(DurakRules dealRules) : rules(dealRules) {}

    void Run(std::string_view first = "")
    {
        table.deck = Stacked(first);
        // DealDurak deals from table.deck; the cards it never takes stay present there.
        DealDurak(table, rules, state, settings, previousGameHadLoser);
    }

    DurakRules rules;
    CardTable table;
    DurakState state;
    DealSettings settings;
    FixedClock clock{1700000000};
    GameRandom random{clock};
    bool previousGameHadLoser = false;
};

struct DealSizeCase {
    int kind;
    int variant;
    int players;
    int deck;
    int handSize;
    int stock;
    // Pile 16 in kind 14; other kinds expect 0.
    int reserve;     // kind 14's pile 16
    int leftInDeck;  // cards in play that were never dealt
};

TEST(DurakDeal, HandAndStockSizesFollowPlayersDeckAndKind)
{
    // Kind 0 with 2 players and 36 cards: hands of 6, stock 36 − 12 = 24. With 6 players and 20
    // cards: hands of 3, stock 20 − 18 = 2. Kind 21 leaves 24 cards undealt in the deck.
    const DealSizeCase cases[] = {
        {0, 1, 2, 36, 6, 24, 0, 0},   {0, 1, 6, 36, 6, 0, 0, 0},    {0, 1, 4, 20, 5, 0, 0, 0},
        {0, 1, 6, 20, 3, 2, 0, 0},    {0, 1, 3, 52, 6, 34, 0, 0},   {0, 1, 5, 24, 4, 4, 0, 0},
        {22, 1, 4, 36, 9, 0, 0, 0},   {22, 1, 5, 36, 7, 1, 0, 0},   {23, 2, 3, 52, 17, 1, 0, 0},
        {21, 1, 2, 36, 6, 0, 0, 24},  {24, 0, 2, 36, 5, 26, 0, 0},  {24, 2, 2, 32, 5, 22, 0, 0},
        {24, 5, 2, 36, 4, 28, 0, 0},  {14, 1, 2, 36, 6, 52, 8, 0},  {14, 1, 2, 20, 6, 28, 0, 0},
        {14, 1, 2, 52, 6, 52, 40, 0}, {14, 1, 3, 36, 6, 48, 0, 0},  {14, 1, 6, 36, 6, 12, 0, 0},
    };
    for (const DealSizeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " variant " << c.variant << ", " << c.players
                                        << " players, " << c.deck << " cards");
        DealFixture deal(Rules(c.kind, c.players, c.deck, c.variant));
        deal.Run();
        const CardTable& table = deal.table;
        for (int player = 0; player < kMaxPlayers; ++player) {
            // Seats beyond the player count must stay empty.
            EXPECT_EQ(table.pileCount[player], player < c.players ? c.handSize : 0) << "hand " << player;
            EXPECT_TRUE(IsCompact(table, player)) << "hand " << player;
        }
        EXPECT_EQ(table.pileCount[DurakStock], c.stock);
        EXPECT_TRUE(IsCompact(table, DurakStock));
        EXPECT_EQ(table.pileCount[DurakReserve], c.reserve);
        EXPECT_TRUE(IsCompact(table, DurakReserve));
        // Counts cards still present in the deck, that is, cards in play that were never dealt.
        EXPECT_EQ(CountPresent(table.deck), c.leftInDeck);
    }
}

TEST(DurakDeal, SixPlayersTakeTheDeckInTurnAndTheFirstCardNamesTheTrump)
{
    DealFixture deal(Rules(0, 6, 36));
    // 9D comes out first; with six players the test expects it to set the trump to diamonds for
    // every seat.
    deal.Run("9D 6C 7C 8C 9C TC JC QC KC AC 6S 7S 8S 9S TS JS QS KS AS 6D 7D 8D TD JD "
             "QD KD AD 6H 7H 8H 9H TH JH QH KH AH");
    EXPECT_EQ(deal.state.trumps, (TrumpSuits{Diamonds, Diamonds, Diamonds, Diamonds, Diamonds, Diamonds}));
    // Sorted, computers' trumps first; nothing left to exchange or spread without a stock.
    EXPECT_EQ(Read(deal.table, 1), "AC KC QC JC 7S 6S");
    EXPECT_EQ(Read(deal.table, 3), "JD TD 8D 7D 6D AS");
    EXPECT_EQ(Read(deal.table, 5), "AH KH QH JH TH 9H");
    EXPECT_EQ(deal.table.pileCount[DurakStock], 0);
}

TEST(DurakDeal, HeldBackCardsComeFromTheStockTopInTurnsOrFromTheHandsEnd)
{
    DealFixture fromStock(Rules(0, 2, 36));
    fromStock.settings.heldBack = 2;
    // 36 − 12 = 24 stock cards minus 2 held back for each of 2 players leaves 20.
    fromStock.Run();  // suit-major: the stock ends with the jack … ace of hearts
    // The empty third slot of player 0's group shows that only heldBack slots per player are
    // filled.
    EXPECT_EQ(Read(fromStock.table, DurakStashes), "AH QH -- KH JH");
    EXPECT_EQ(fromStock.table.pileCount[DurakStock], 20);

    DealFixture fromHands(Rules(KindPiled, 4, 36));
    fromHands.settings.heldBack = 2;
    fromHands.Run();  // hand 0: six … ace of clubs
    EXPECT_EQ(Read(fromHands.table, DurakStashes).substr(0, 5), "AC KC");
    // With 4 players and 2 cards each, 8 are held back, and hand 0 keeps 7 cards.
    EXPECT_EQ(fromHands.table.pileCount[0], 7);
    EXPECT_EQ(fromHands.table.pileCount[DurakStashes], 8);
}

TEST(DurakDeal, JapaneseBringsADiamondUnderTheStockWhenItHasOne)
{
    // Stock slot 0 is the 13th card dealt.
    DealFixture withDiamond(Rules(KindJapanese, 2, 36));
    // None of the 16 stacked cards is a diamond.
    withDiamond.Run("6C 7C 8C 9C TC JC QC KC AC 6S 7S 8S 9S TS JS QS");
    EXPECT_EQ(withDiamond.table.SuitAt(DurakStock, 0), Diamonds);
    EXPECT_EQ(withDiamond.state.trumps[1], Diamonds);

    // Every diamond in the hands: the bottom card stays the 13th card dealt.
    DealFixture without(Rules(KindJapanese, 2, 36));
    // All nine diamonds go out in the first twelve cards, so no diamond is left to bring under the
    // stock.
    without.Run("6D 7D 8D 9D TD JD QD KD AD 6C 7C 8C 9S");
    EXPECT_EQ(Text(without.table.grid[DurakStock][0]), "9S");
    EXPECT_EQ(without.state.trumps[0], Spades);
}

TEST(DurakDeal, TwoTrumpsGetsTwoSuitsUnderTheStockAndReadsNoMissingSlot)
{
    DealFixture two(Rules(KindTwoTrumps, 2, 36));
    // Entry 0, the human's trump, comes from stock slot 1, while entry 1, the computers' trump,
    // comes from slot 0.
    two.Run("6C 7C 8C 9C TC JC QC KC AC 6S 7S 8S 9H TH JH 6D");  // slots 0 … 2 hearts, 3 a diamond
    EXPECT_EQ(Text(two.table.grid[DurakStock][0]), "9H");
    EXPECT_EQ(Text(two.table.grid[DurakStock][1]), "6D");
    EXPECT_EQ(two.state.trumps[0], Diamonds);
    EXPECT_EQ(two.state.trumps[1], Hearts);

    // Two stock cards of one suit and nothing to swap in: the stale slot above the top stays out.
    DealFixture twoCards(Rules(KindTwoTrumps, 5, 32));
    // 5 players × 6 = 30 cards from a 32-card deck leaves a stock of 2; the stale ace in slot 2
    // must not be read as a third card.
    twoCards.table.grid[DurakStock][2] = Card{Spades, Ace, 0};
    twoCards.Run("7C 8C 9C TC JC QC 7S 8S 9S TS JS QS 7D 8D 9D TD JD QD KC AC KS AS KD AD 8H 9H TH JH QH KH "
               "7H AH");
    EXPECT_EQ(twoCards.table.pileCount[DurakStock], 2);
    EXPECT_EQ(Read(twoCards.table, DurakStock), "7H AH");
    EXPECT_EQ(twoCards.state.trumps, (TrumpSuits{Hearts, Hearts, Hearts, Hearts, Hearts, Hearts}));

    // No stock at all: both trumps from hand 1's first card, whatever the empty slots remember.
    DealFixture none(Rules(KindTwoTrumps, 6, 36));
    // These slots are empty after the deal, since 6 × 6 uses all 36 cards, so their contents must
    // be ignored.
    none.table.grid[DurakStock][0] = Card{Clubs, Six, 0};
    none.table.grid[DurakStock][1] = Card{Spades, Six, 0};
    none.Run("6C 7C 8C 9C TC JC 6H");
    EXPECT_EQ(none.state.trumps, (TrumpSuits{Hearts, Hearts, Hearts, Hearts, Hearts, Hearts}));
}

TEST(DurakDeal, MagadanClosesAllButTheLastCardOfEveryHand)
{
    DealFixture deal(Rules(KindMagadan, 3, 36));
    deal.Run();
    // Slots 0–4 of each hand are marked 1 and slot 5 stays 0.
    for (int player = 0; player < 3; ++player)
        for (int slot = 0; slot < 6; ++slot)
            EXPECT_EQ(deal.table.marks[player][slot], slot < 5 ? 1 : 0) << player << "/" << slot;
}

TEST(DurakDeal, AlbanianStockIsDrawnFromItsHighestRanks)
{
    DealFixture deal(Rules(KindAlbanian, 2, 36));
    // The trump limit is set so that the later trump exchange is part of this run.
    deal.settings.trumpLimit = 4;
    deal.Run();
    const CardTable& table = deal.table;
    const int top = table.pileCount[DurakStock] - 1;
    EXPECT_EQ(table.RankAt(DurakStock, top), Ace);
    // Only the low end moves again when suits are spread and trumps exchanged.
    for (int slot = 12; slot < top; ++slot)
        EXPECT_LE(table.RankAt(DurakStock, slot), table.RankAt(DurakStock, slot + 1)) << slot;
}

TEST(DurakDeal, NoTrumpKindEndsWithoutTrumpsAndHandsInPlainOrder)
{
    DealFixture deal(Rules(KindNoTrump, 2, 36));
    deal.Run("6C 7H 8C 9C TC JC QC KC AC 6S 7S 8S 9H");
    EXPECT_EQ(deal.state.trumps, kNoTrumps);
    // Held from the highest down with no trump group: the seven of hearts is not kept in front.
    const CardTable& table = deal.table;
    // Hand 1's ranks must not rise from slot to slot, with no trump group in front.
    for (int slot = 0; slot + 1 < table.pileCount[1]; ++slot)
        EXPECT_GE(table.RankAt(1, slot), table.RankAt(1, slot + 1));
}

TEST(DurakDeal, BigKindFillsStockAndReserveWithoutGapsAtLargerTables)
{
    for (const int players : {2, 3, 4, 5, 6}) {
        for (const int deck : {20, 36, 52}) {
            SCOPED_TRACE(::testing::Message() << players << " players, " << deck << " cards");
            DealFixture deal(Rules(KindBig, players, deck));
            deal.settings.heldBack = 3;
            deal.Run();
            const CardTable& table = deal.table;
            EXPECT_TRUE(IsCompact(table, DurakStock));
            EXPECT_TRUE(IsCompact(table, DurakReserve));
            for (int player = 0; player < players; ++player)
                EXPECT_TRUE(IsCompact(table, player));
            std::array<int, kDeckSize> copies{};
            int total = 0;
            for (const int pile : {0, 1, 2, 3, 4, 5, int{DurakStock}, int{DurakStashes}, int{DurakReserve}})
                for (int slot = 0; slot < kSlotCount; ++slot)
                    if (table.IsPresent(pile, slot)) {
                        ++copies[table.CardCodeAt(pile, slot)];
                        ++total;
                    }
            for (const int count : copies)
                EXPECT_LE(count, 2);
            // Hands hold 6 cards, or fewer when the deck is too small: 20 cards at 6 players give
            // 3.
            const int handSize = std::min(6, deck / players);
            // Two players with 36 cards: 36 + 12 + 24 = 72, two copies of every card. Six players
            // with 20 cards: 20 + 6 + 2 = 28.
            EXPECT_EQ(total, deck + 2 * handSize + (deck - players * handSize));
        }
    }
}

TEST(DurakDeal, PharaohFourCardHandsTakeNoSpreadCardIntoAFifthSlot)
{
    // Variant 5 of KindCzech: hands of 4, so the stock is 36 − 8 = 28 with no trumps.
    DealFixture deal(Rules(KindCzech, 2, 36, 5));
    deal.Run();
    for (const int pile : {0, 1})
        EXPECT_TRUE(IsCompact(deal.table, pile));
    EXPECT_EQ(deal.table.pileCount[0], 4);
    EXPECT_EQ(deal.table.pileCount[DurakStock], 28);
    EXPECT_TRUE(IsCompact(deal.table, DurakStock));
    EXPECT_EQ(deal.state.trumps, kNoTrumps);
}

// The trump limit on sorted hands, computers trumps first.
struct LimitFixture {
    LimitFixture(int players, int limit) : rules(Rules(0, players, 36))
    {
        state.trumps.fill(Hearts);
        settings.trumpLimit = limit;
    }
    void Apply()
    {
        // Recounts before, so slots written straight into the grid are counted, and after, so the
        // checks read counts built from the grid.
        table.Recount();
        ApplyTrumpLimit(table, rules, state, settings);
        table.Recount();
    }
    DurakRules rules;
    CardTable table;
    DurakState state;
    DealSettings settings;
};

TEST(TrumpLimit, AComputerKeepsItsHighestTrumpsUpToTheLimit)
{
    for (const int limit : {0, 3, 4}) {
        SCOPED_TRACE(::testing::Message() << "limit " << limit);
        LimitFixture deal(2, limit);
        Fill(deal.table, 1, "AH KH QH JH 9C 6C");
        Fill(deal.table, DurakStock, "TH 9H 8S 7S 8D 6D KC QS");
        deal.Apply();
        // Hand 1 holds four hearts, so it keeps min(limit, 4) of them at the front: none at limit
        // 0, three at 3, all four at 4.
        EXPECT_EQ(CountSuit(deal.table, 1, Hearts), std::min(limit, 4));
        for (int slot = 0; slot < std::min(limit, 4); ++slot)
            EXPECT_EQ(deal.table.SuitAt(1, slot), Hearts);
        EXPECT_EQ(deal.table.pileCount[1], 6);
        EXPECT_EQ(deal.table.pileCount[DurakStock], 8);
        // The stock keeps its size, and its two bottom slots are not used in the swap.
        EXPECT_EQ(Read(deal.table, DurakStock).substr(0, 5), "TH 9H");  // slots 0 and 1 are never taken
    }
}

TEST(TrumpLimit, TheHumanKeepsTheTrumpsAtTheSeniorEndOfHisSortSide)
{
    for (const bool seniorRight : {false, true}) {
        LimitFixture deal(2, 2);
        deal.settings.display.seniorRight = seniorRight;
        deal.settings.display.withTrump = false;
        deal.settings.display.groupBySuits = false;
        Fill(deal.table, 0, "7H AH KS 6H 9C 8D");
        // The hand is sorted first, so the trumps sit at the senior end the test expects.
        SortHand(deal.table, 0, HandOrder{0, deal.state.trumps, false, deal.settings.display});
        Fill(deal.table, DurakStock, "TH 9H 7C 7S 8C 6D");
        deal.Apply();
        EXPECT_EQ(CountSuit(deal.table, 0, Hearts), 1) << "senior right " << seniorRight;
        // The ace stays at the senior end: slot 5 when the senior side is on the right, slot 0
        // otherwise.
        const int ace = seniorRight ? 5 : 0;
        EXPECT_EQ(Text(deal.table.grid[0][ace]), "AH") << "senior right " << seniorRight;
    }
}

TEST(TrumpLimit, SearchesOnlyThePresentStockAndLeavesNoHole)
{
    LimitFixture deal(2, 0);
    Fill(deal.table, 1, "AH KH 9C");
    Fill(deal.table, DurakStock, "TH 9H 8H");
    // Slots above the top remember cards drawn long ago.
    for (int slot = 3; slot < 10; ++slot)
        deal.table.grid[DurakStock][slot] = Card{Clubs, static_cast<std::uint8_t>(slot), 0};
    deal.Apply();
    // With limit 0 nothing changes, because the present stock holds only hearts and so offers no
    // replacement.
    EXPECT_EQ(Read(deal.table, 1), "AH KH 9C");
    EXPECT_EQ(Read(deal.table, DurakStock), "TH 9H 8H");
    EXPECT_EQ(deal.table.pileCount[DurakStock], 3);
}

TEST(DurakDeal, HandsAreSortedAgainAfterTheTrumpLimit)
{
    // Hand 1 is dealt five hearts; with a limit of 1 four of them go and their replacements must
    // not stay where the trumps were: the computer's weakest card ends its hand.
    for (int seed = 0; seed < 200; ++seed) {
        DealFixture deal(Rules(0, 2, 36));
        deal.settings.trumpLimit = 1;
        // Each seed changes the clock, and with it the shuffle.
        deal.clock.SetSeconds(1700000000 + seed);
        BuildDeck(deal.table.deck);
        ShuffleDeck(deal.table.deck, ShuffleSettings{}, deal.random);
        DealDurak(deal.table, deal.rules, deal.state, deal.settings, false);
        const CardTable before = deal.table;
        // After DealDurak, another sort must not move any card; ASSERT stops the test at the first
        // seed that fails.
        SortAllHands(deal.table, HandOrder{0, deal.state.trumps, false, deal.settings.display});
        for (int pile = 0; pile < kMaxPlayers; ++pile)
            ASSERT_EQ(Read(deal.table, pile), Read(before, pile)) << "seed " << seed;
    }
}

struct MoverCase {
    const char* name;
    int firstMove;
    bool hadLoser;
    // The firstMover stored before the call, which may be the carried result.
    int stored;
    int players;
    int limit;
    std::vector<const char*> hands;
    const char* stock;
    int first;
    int defender;
};

TEST(ChooseFirstMover, FollowsTheSettingTheCarriedResultAndTheCards)
{
    using enum FirstMoveChoice;
    // First case: hearts are trumps and hand 1's 7H is the lowest trump held, so player 1 leads
    // and player 2 defends. In the cases where nobody holds a trump, limit 1 hands the human a
    // trump from the stock, while limit 0 falls back to the lower last card.
    const MoverCase cases[] = {
        {"lowest trump leads a new series", FirstMoveTraditional, false, 1, 3, 3,
         {"AH 9C", "KH 7H 6C", "8H TS"}, "TH 6D", 1, 2},
        {"the result of the last game stands", FirstMoveTraditional, true, 2, 3, 3,
         {"6H 9C", "KH 7H", "8H TS"}, "TH 6D", 2, 0},
        {"a carried mover who has no seat here", FirstMoveTraditional, true, 4, 3, 3,
         {"AH 9C", "KH 7H", "8H TS"}, "TH 6D", 1, 2},
        {"after a draw the cards decide", FirstMoveTraditional, false, 0, 2, 3,
         {"AH 9C", "6H 7C"}, "TH 6D", 1, 0},
        {"from the lowest trump whatever happened", FirstMoveLowestTrump, true, 1, 2, 3,
         {"6H 9C", "KH 7C"}, "TH 6D", 0, 1},
        {"ties go to the lower player", FirstMoveLowestTrump, false, 6, 3, 3,
         {"AH 9C", "6H 7C", "6H 8C"}, "TH 6D", 1, 2},
        {"always the human", FirstMoveHuman, true, 1, 4, 3, {"AH", "6H", "7H", "8H"}, "TH", 0, 1},
        {"always the last computer", FirstMoveComputer, false, 6, 4, 3, {"AH", "6H", "7H", "8H"}, "TH", 3, 0},
        {"nobody has a trump: the human gets one from the stock", FirstMoveTraditional, false, 6, 2, 1,
         {"AC 9C", "KS 6D"}, "TH 8S 9D 7H", 0, 1},
        {"nobody has a trump and no limit: the lower last card", FirstMoveTraditional, false, 6, 2, 0,
         {"AC 9C 7S", "KS 9D 7D"}, "TH 8S", 1, 0},
    };
    for (const MoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        CardTable table;
        for (int player = 0; player < static_cast<int>(c.hands.size()); ++player)
            Fill(table, player, c.hands[player]);
        Fill(table, DurakStock, c.stock);
        DurakRules rules = Rules(0, c.players, 36);
        DurakState state;
        state.trumps.fill(Hearts);
        state.firstMover = c.stored;
        DealSettings settings;
        settings.firstMove = c.firstMove;
        settings.trumpLimit = c.limit;
        // The cases reuse the same 36-card rules and change only the setting, the stored mover,
        // the limit and the cards.
        ChooseFirstMover(table, rules, state, settings, c.hadLoser);
        EXPECT_EQ(state.firstMover, c.first);
        EXPECT_EQ(state.defender, c.defender);
    }
}

TEST(ChooseFirstMover, ATrumpFromTheStockGoesToTheHumanOnlyFromPresentSlots)
{
    CardTable table;
    Fill(table, 0, "AC 9C");
    Fill(table, 1, "KS 6D");
    Fill(table, DurakStock, "TH 8S 7H");
    DurakState state;
    state.trumps.fill(Hearts);
    DealSettings settings;
    ChooseFirstMover(table, Rules(0, 2, 36), state, settings, false);
    // The human's AC goes to the stock slot that 7H left, and 7H enters his hand, which makes him
    // the first mover.
    EXPECT_EQ(Read(table, 0), "7H 9C");
    EXPECT_EQ(Read(table, DurakStock), "TH 8S AC");
    EXPECT_EQ(state.firstMover, 0);

    // The only other trump has been drawn: its slot above the top is no card any more.
    Fill(table, 0, "AC 9C");
    Fill(table, DurakStock, "TH 8S 9D");
    // This slot is above the top of a 3-card stock, so the 7H left in it is not present and must
    // not be handed out.
    table.grid[DurakStock][3] = Card{Hearts, Seven, 0};
    ChooseFirstMover(table, Rules(0, 2, 36), state, settings, false);
    EXPECT_EQ(Read(table, 0), "AC 9C");
    EXPECT_EQ(Read(table, DurakStock), "TH 8S 9D");
    EXPECT_EQ(state.firstMover, 0);
}

TEST(LowTrumpToExchange, OnlyTheLowestRankInPlayAgainstAPresentOpenCard)
{
    struct Case {
        const char* name;
        int kind;
        int player;
        const char* hand;
        const char* stock;
        int slot;
    };
    const Case cases[] = {
        {"the six of trumps", 0, 1, "AH 6H KC 6C", "TH 8S", 1},
        {"a seven is not the lowest rank", 0, 1, "AH 7H KC 6C", "TH 8S", -1},
        {"no trump in hand", 0, 1, "KC 6C", "TH 8S", -1},
        {"an empty stock", 0, 1, "AH 6H", "", -1},
        {"kind 8: the human's open card is stock slot 1", KindTwoTrumps, 0, "6S 9C", "TH 8S", 0},
        {"kind 8: without stock slot 1 the human cannot exchange", KindTwoTrumps, 0, "6H 9C", "TH", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardTable table;
        Fill(table, c.player, c.hand);
        Fill(table, DurakStock, c.stock);
        DurakState state;
        state.trumps.fill(Hearts);
        // KindTwoTrumps gives the human spades only when stock slot 1 exists, which matches the
        // open card he exchanges against.
        if (c.kind == KindTwoTrumps && table.pileCount[DurakStock] > 1)
            state.trumps[0] = Spades;
        // The result is the hand slot of the trump to exchange, or -1 when there is none.
        EXPECT_EQ(LowTrumpToExchange(table, Rules(c.kind, 2, 36), state, c.player), c.slot);
    }
}

// Records what PlayDeal shows.
class RecordingView : public NullTableView {
public:
    void TurnCard(CardPicture shown, CardPicture other, int x, int y, int width) override
    {
        // Records the image on each side of the turned card and the place where it turned.
        turns.push_back({shown.image, other.image, x, y, width});
    }
    // Flights and growths both count as landings at their destination.
    void FlyCard(int, CardPicture, int, int, int toX, int toY, RestoreFrom) override { landings.push_back({toX, toY}); }
    void GrowCard(CardPicture, int x, int y) override { landings.push_back({x, y}); }
    void RedrawTable(bool present) override
    {
        NullTableView::RedrawTable(present);
        lastPresented = present;
    }

    struct Turn {
        int shown, other, x, y, width;
    };
    std::vector<Turn> turns;
    std::vector<std::pair<int, int>> landings;
    bool lastPresented = false;
};

class DurakTable : public ::testing::Test {
protected:
    DurakTable() : store(folder.path()), session(clock, view, store)
    {
        // Every Durak kind number maps to the same module, so StartGame reaches `durak` whatever
        // the game number.
        for (int game = 0; game < kDurakKinds; ++game)
            session.games[game] = &durak;
        session.settings.Set(CardAnimation, 0);
    }

    void Prepare(int kind, int players)
    {
        session.gameNumber = kind;
        session.settings.Set(DurakPlayersMinusTwo, players - 2);
        // Rebuilt from the settings after the player count is set, so the rules see the new count.
        durak.rules = DurakRulesFrom(kind, VariantThrowIn, false, session.settings);
    }

    testing::TempFolder folder;
    FixedClock clock{1700000000};
    RecordingView view;
    SettingsStore store;
    Session session;
    DurakModule durak;
};

TEST_F(DurakTable, ExchangeGivesTheOpenCardForTheSixOfTrumpsAndKeepsTheHandInOrder)
{
    Prepare(0, 2);
    Fill(session.table, 1, "AH 6H KC 9S 7D 6C");
    Fill(session.table, DurakStock, "TH 8S 9D");
    durak.state.trumps.fill(Hearts);
    session.Relayout();
    ExchangeLowTrump(session, durak, 1);
    // 6H in slot 1 swaps with the open TH; the hand stays in order and keeps 6 cards.
    EXPECT_EQ(Read(session.table, 1), "AH TH KC 9S 7D 6C");
    EXPECT_EQ(Read(session.table, DurakStock), "6H 8S 9D");
    // The scratch stash slot used during the swap must be empty afterwards.
    EXPECT_FALSE(session.table.IsPresent(DurakStashes, kStashScratchSlot));
    EXPECT_EQ(session.table.pileCount[1], 6);
}

TEST_F(DurakTable, KindTrumpTakesTheLastDefenceCardAndFollowsItsSuit)
{
    Prepare(KindTrump, 2);
    Fill(session.table, DurakAttack, "7C 8C");
    Fill(session.table, DurakDefence, "9C AS");
    Fill(session.table, DurakStock, "TH 8S 9D");
    durak.state.trumps.fill(Hearts);
    ExchangeLowTrump(session, durak, DurakDefence);
    // In KindTrump the last defence card AS becomes the open card and TH takes its place; the
    // trumps follow the new open card's suit, spades.
    EXPECT_EQ(Read(session.table, DurakDefence), "9C TH");
    EXPECT_EQ(Text(session.table.grid[DurakStock][0]), "AS");
    EXPECT_EQ(durak.state.trumps, (TrumpSuits{Spades, Spades, Spades, Spades, Spades, Spades}));
    // This exchange turns no card on the view.
    EXPECT_TRUE(view.turns.empty());
}

TEST_F(DurakTable, TheFirstMoversLowestTrumpIsShownOnlyWhenHeHasOne)
{
    struct Case {
        const char* name;
        int kind;
        int first;
        const char* hand1;
        std::size_t turns;
    };
    const Case cases[] = {
        {"a computer leads with the seven of trumps", 0, 1, "AH 7H KC", 2},
        {"a computer chosen by its weakest card holds no trump", 0, 1, "KC 9S 7D", 0},
        {"no trumps at all", KindNoTrump, 1, "AH 7H KC", 0},
        {"the human's own trump is not shown to him", 0, 0, "AH 7H KC", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(c.kind, 2);
        session.table.ClearForNewGame();
        Fill(session.table, 0, "8H 9C");
        Fill(session.table, 1, c.hand1);
        Fill(session.table, DurakStock, "TH 8S");
        durak.state.trumps.fill(c.kind == KindNoTrump ? kNoSuit : Hearts);
        durak.state.firstMover = c.first;
        durak.state.previousGameHadLoser = false;
        view.turns.clear();
        durak.PlayDeal(session);
        // A shown trump costs two turns: the first reveals 7H at its slot in hand 1, the second
        // turns it back.
        ASSERT_EQ(view.turns.size(), c.turns);
        if (c.turns) {
            const int slot = 1;  // the seven of hearts
            EXPECT_EQ(view.turns[0].x, session.layout.SlotX[1][slot]);
            EXPECT_EQ(view.turns[0].other, FaceImage(CardCode(C("7H")), session.settings.Get(DeckFaceSet)));
            EXPECT_EQ(view.turns[1].shown, view.turns[0].other);
        }
    }
}

TEST_F(DurakTable, EveryDealStyleLandsEachCardAndEndsOnTheWholeTable)
{
    session.settings.Set(CardAnimation, 1);
    for (const int players : {2, 4}) {
        Prepare(0, players);
        for (int style = 0; style < 10; ++style) {
            SCOPED_TRACE(::testing::Message() << players << " players, style " << style);
            durak.dealStyle = style;
            StartGame(session);
            // With more than two players, style 9 is replaced by style 0; the module then moves on
            // to the next style.
            const int used = players > 2 && style == 9 ? 0 : style;
            EXPECT_EQ(durak.dealStyle, used + 1);
            EXPECT_EQ(session.dealView, DealView::Position);
            EXPECT_TRUE(view.lastPresented);
            // Styles 3, 4 and 9 uncover cards laid under the background instead of landing each.
            if (used == 3 || used == 4 || used == 9) {
                view.landings.clear();
                continue;
            }
            for (int pile = 0; pile < players; ++pile)
                for (int slot = 0; slot < session.table.pileCount[pile]; ++slot) {
                    const std::pair<int, int> at{session.layout.SlotX[pile][slot], session.layout.SlotY[pile][slot]};
                    // Each dealt slot of every hand must have been a landing target.
                    EXPECT_NE(std::find(view.landings.begin(), view.landings.end(), at), view.landings.end())
                        << "pile " << pile << " slot " << slot;
                }
            view.landings.clear();
        }
    }
}

TEST_F(DurakTable, TheAttackerOfTheLastResultCarriesOverToTheNextDeal)
{
    Prepare(0, 3);
    for (int seed = 0; seed < 20; ++seed) {
        clock.SetSeconds(1700000000 + seed);
        // A stored mover of 2 with a loser from the previous game must stand whatever the shuffle,
        // and seat 0 defends after seat 2 at a table of three.
        durak.state.firstMover = 2;
        durak.state.previousGameHadLoser = true;
        StartGame(session);
        EXPECT_EQ(durak.state.firstMover, 2);
        EXPECT_EQ(durak.state.defender, 0);
    }
}

}  // namespace
}  // namespace tamlo
