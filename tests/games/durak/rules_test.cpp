/*
 * Table-driven checks of the Durak rule queries: which card beats which, how many cards the table
 * holds, when a throw-in or transfer is allowed, whose turn follows, which hand slot a query
 * picks, how a human click maps to an attack or defence move, how state is reset and how rules are
 * read from settings. Each case builds a fresh CardTable with Fill, a default DurakRules and a
 * DurakState, sets only the fields the case varies, and calls one rule function. The streamed
 * message names the failing case. Seat 0 is the human throughout, seat 1 usually the defender.
 */
#include <gtest/gtest.h>

#include "live_settings.h"
#include "rules.h"
#include "table_fixture.h"

namespace tamlo {
namespace {

using test::C;
using test::Fill;

// Gives every seat the same trump suit; tests that need a separate trump for the human then
// overwrite trumps[0].
DurakState StateWithTrump(int suit)
{
    DurakState state;
    state.trumps.fill(suit);
    return state;
}

// One Beats check: `player` lays `card` on `target`. humanTrump goes to seat 0 and othersTrump to
// every other seat, so the two-trump cases can differ by seat. By default the case has a diamond
// trump, a 36-card deck and believe mode off.
struct BeatCase {
    int kind;
    int player;
    const char* card;
    const char* target;
    bool beats;
    int humanTrump = Diamonds;
    int othersTrump = Diamonds;
    int deckSize = 36;
    int believeMode = kBelieveOff;
};

TEST(Beats, AcrossKinds)
{
    // Kind 0 with the diamond trump: 6D beats AS because a trump beats any plain card, while AS on
    // 6D fails because a plain card never beats a trump. The kind 12 cases with a 52-card deck
    // show the lowest rank shifting: there 7S beats 6S but 3S on 2S fails, because 2 is now the
    // lowest rank and only an ace takes it.
    const BeatCase cases[] = {
        {0, 0, "7S", "6S", true},
        {0, 0, "6S", "7S", false},
        {0, 0, "AH", "6S", false},
        {0, 0, "6D", "AS", true},
        {0, 0, "8D", "7D", true},
        {0, 0, "6D", "7D", false},
        {0, 0, "AS", "6D", false},
        // Kind 1: a spade only by a higher spade, even with the trump; other suits as usual.
        {KindJapanese, 0, "6D", "6S", false},
        {KindJapanese, 1, "AD", "AS", false},
        {KindJapanese, 0, "7S", "6S", true},
        {KindJapanese, 0, "6D", "AC", true},
        {KindJapanese, 0, "7S", "6S", true, Spades, Spades},
        {KindJapanese, 0, "6S", "AH", true, Spades, Spades},
        // Kind 17 plays without trumps.
        {KindNoTrump, 0, "6D", "AS", false, kNoSuit, kNoSuit},
        {KindNoTrump, 0, "7S", "6S", true, kNoSuit, kNoSuit},
        // Kind 12: the lowest rank in play falls only to an ace, of its suit or of trumps.
        {KindRoyal, 0, "7D", "6S", false},
        {KindRoyal, 0, "KS", "6S", false},
        {KindRoyal, 0, "AS", "6S", true},
        {KindRoyal, 1, "AD", "6S", true},
        {KindRoyal, 0, "7D", "6D", false},
        {KindRoyal, 0, "AD", "6D", true},
        {KindRoyal, 0, "AH", "6S", false},
        {KindRoyal, 0, "7S", "6S", true, Diamonds, Diamonds, 52},
        {KindRoyal, 0, "3S", "2S", false, Diamonds, Diamonds, 52},
        {KindRoyal, 0, "AS", "2S", true, Diamonds, Diamonds, 52},
        {KindRoyal, 0, "8S", "7S", true},
        // Kind 10: a face-down defence is accepted unseen.
        {KindBelieve, 0, "6C", "AS", true, Diamonds, Diamonds, 36, kBelieveChoosing},
        {KindBelieve, 0, "6C", "AS", false},
        // Kind 8: each side beats with its own trump.
        {KindTwoTrumps, 0, "6D", "AS", true, Diamonds, Hearts},
        {KindTwoTrumps, 1, "6D", "AS", false, Diamonds, Hearts},
        {KindTwoTrumps, 1, "6H", "AS", true, Diamonds, Hearts},
        {KindTwoTrumps, 3, "6H", "AD", true, Diamonds, Hearts},
        {KindTwoTrumps, 0, "6D", "AH", true, Diamonds, Hearts},
    };
    // Rules and state are rebuilt for each case, so nothing from an earlier case leaks into the
    // next.
    for (const BeatCase& c : cases) {
        DurakRules rules;
        rules.kind = c.kind;
        rules.deckSize = c.deckSize;
        // The order matters: fill all seats with othersTrump first, then overwrite seat 0,
        // otherwise humanTrump would be lost.
        DurakState state = StateWithTrump(c.othersTrump);
        state.trumps[0] = c.humanTrump;
        state.believeMode = c.believeMode;
        EXPECT_EQ(Beats(rules, state, c.player, C(c.card), C(c.target)), c.beats)
            << "kind " << c.kind << ", player " << c.player << ": " << c.card << " on " << c.target;
    }
}

// The limit is 5 while firstBoutDone is 0, whatever the options, and 6 afterwards. With
// throwInPastSix it is half the deck: 36 gives 18, 20 gives 10, 52 gives 26.
TEST(TableLimit, FiveInTheFirstBoutThenSixOrHalfTheDeck)
{
    struct Case {
        int firstBoutDone;
        bool pastSix;
        int deckSize;
        int limit;
    };
    const Case cases[] = {{0, false, 36, 5}, {0, true, 52, 5}, {1, false, 36, 6},
                          {1, false, 52, 6}, {1, true, 36, 18}, {1, true, 20, 10}, {1, true, 52, 26}};
    for (const Case& c : cases) {
        DurakRules rules;
        rules.throwInPastSix = c.pastSix;
        rules.deckSize = c.deckSize;
        DurakState state;
        state.firstBoutDone = c.firstBoutDone;
        EXPECT_EQ(TableLimit(rules, state), c.limit) << c.firstBoutDone << " " << c.pastSix << " " << c.deckSize;
    }
}

// Kind 0 throw-in accepts a rank from either row: after 7S/8S both 7H and 8C are allowed but 9C is
// not, and 9H is allowed once 9C is on the table. The simple variant refuses every throw-in. Kind
// 23 instead requires the card to beat the last defence card: after 8S the cards 9S and the trump
// 6D are allowed but 7H is not. After 8S 8D, 7D fails while 9D passes.
TEST(MayThrowIn, RankOnTheTableOrBeatingTheLastDefenceOnTheRoad)
{
    struct Case {
        int kind;
        int variant;
        const char* attack;
        const char* defence;
        const char* card;
        bool allowed;
    };
    const Case cases[] = {
        {0, VariantSimple, "7S", "8S", "7H", false},
        {0, VariantThrowIn, "7S", "8S", "7H", true},
        {0, VariantThrowIn, "7S", "8S", "8C", true},
        {0, VariantThrowIn, "7S", "8S", "9C", false},
        {0, VariantThrowIn, "7S 9C", "8S", "9H", true},
        {0, VariantTransferTwo, "7S", "", "7C", true},
        {KindRoad, VariantThrowIn, "7S", "8S", "9S", true},
        {KindRoad, VariantThrowIn, "7S", "8S", "7H", false},
        {KindRoad, VariantThrowIn, "7S", "8S", "6D", true},
        {KindRoad, VariantThrowIn, "7S 6D", "8S 8D", "7D", false},
        {KindRoad, VariantThrowIn, "7S 6D", "8S 8D", "9D", true},
        {KindRoad, VariantTransfer, "7S", "", "7H", true},
        {KindRoad, VariantTransfer, "7S", "", "9S", false},
    };
    for (const Case& c : cases) {
        CardTable table;
        Fill(table, DurakAttack, c.attack);
        Fill(table, DurakDefence, c.defence);
        DurakRules rules;
        rules.kind = c.kind;
        rules.variant = c.variant;
        EXPECT_EQ(MayThrowIn(table, rules, StateWithTrump(Diamonds), 0, C(c.card)), c.allowed)
            << "kind " << c.kind << " variant " << c.variant << ": " << c.card << " onto " << c.attack << " / "
            << c.defence;
    }
}

// nextHand and thirdHand become the hand sizes of seats 1 and 2. The defaults describe a
// two-player game after the first bout, with no lock.
struct TransferCase {
    const char* name;
    int variant;
    const char* attack;
    const char* defence;
    const char* card;
    bool allowed;
    int nextHand = 6;  // cards of player 1
    int kind = 0;
    bool lock = false;
    int firstBoutDone = 1;
    bool noFirstTransfer = false;
    int players = 2;
    int thirdHand = 0;  // cards of player 2
};

// Only the last attack card's rank counts. VariantTransfer refuses once anything is covered, while
// VariantTransferTwo still allows it. The next hand must hold more than the uncovered cards: two
// uncovered 7s plus the new 7H make three, so a hand of 2 fails and a hand of 3 passes. With three
// players and an empty seat 1, seat 2 is checked: one uncovered card plus the new one needs 2, so
// 2 passes and 1 fails. In both row-of-four cases a fifth attack card is refused.
TEST(MayTransfer, VariantRowSizeNextHandRankAndLock)
{
    const TransferCase cases[] = {
        {"opening card", VariantTransfer, "7S", "", "7H", true},
        {"rank differs", VariantTransfer, "7S", "", "8S", false},
        {"onto the last card", VariantTransfer, "8C 7S", "", "7H", true},
        {"only the last card counts", VariantTransfer, "7S 8C", "", "7H", false},
        {"variant 2 after a cover", VariantTransfer, "7S 7C", "8S", "7H", false},
        {"variant 3 after a cover", VariantTransferTwo, "7S 7C", "8S", "7H", true},
        {"throw-in variant", VariantThrowIn, "7S", "", "7H", false},
        {"row of three", VariantTransfer, "7S 7C 7D", "", "7H", true},
        {"row of four, two covered", VariantTransferTwo, "7S 7C 8S 8C", "9S 9C", "8H", false},
        {"row of three, one covered", VariantTransferTwo, "7S 7C 8S", "9S", "8H", true},
        {"row of four, second deck", VariantTransfer, "7S 7C 7D 7H", "", "7S", false, 6, KindBig},
        {"next hand equals the uncovered", VariantTransfer, "7S 7C", "", "7H", false, 2},
        {"next hand one more", VariantTransfer, "7S 7C", "", "7H", true, 3},
        {"locked", VariantTransfer, "7S", "", "7H", false, 6, 0, true},
        {"first bout barred", VariantTransfer, "7S", "", "7H", false, 6, 0, false, 0, true},
        {"after the first bout", VariantTransfer, "7S", "", "7H", true, 6, 0, false, 1, true},
        {"first bout allowed", VariantTransfer, "7S", "", "7H", true, 6, 0, false, 0, false},
        {"next defender skips an empty hand", VariantTransfer, "7S", "", "7H", true, 0, 0, false, 1, false, 3, 2},
        {"next defender too short", VariantTransfer, "7S", "", "7H", false, 0, 0, false, 1, false, 3, 1},
    };
    for (const TransferCase& c : cases) {
        CardTable table;
        Fill(table, DurakAttack, c.attack);
        Fill(table, DurakDefence, c.defence);
        // Hand sizes come only from pileCount; the hands themselves are not filled.
        table.pileCount[1] = c.nextHand;
        table.pileCount[2] = c.thirdHand;
        DurakRules rules;
        rules.kind = c.kind;
        rules.variant = c.variant;
        rules.players = c.players;
        rules.noFirstTransfer = c.noFirstTransfer;
        DurakState state = StateWithTrump(Diamonds);
        state.transferLock = c.lock;
        state.firstBoutDone = c.firstBoutDone;
        EXPECT_EQ(MayTransfer(table, rules, state, C(c.card)), c.allowed) << c.name;
    }
}

// In the cases, the first seat above `player` and below rules.players that holds cards wins. When
// there is none, the result is seat 0, or seat 1 when asking after seat 0. Example: with 4 players
// holding "011000", no seat above 2 holds cards, so the answer is 0 rather than wrapping round to
// 1.
TEST(NextPlayerWithCards, LowestHigherSeatWithCardsElseFallbackWithoutWrapping)
{
    struct Case {
        int players;
        const char* holding;  // '1' for a seat whose hand is not empty, one per pile 0 … 5
        int player;
        int next;
    };
    const Case cases[] = {
        {3, "010000", 2, 0},  // only player 1 holds cards: still 0, not 1
        {3, "010000", 0, 1},
        {3, "000000", 0, 1},
        {3, "000000", 1, 0},
        {4, "110100", 1, 3},
        {4, "011000", 2, 0},
        {6, "111111", 5, 0},
        {6, "011111", 5, 0},
        {2, "110000", 0, 1},
        {2, "111000", 1, 0},  // pile 2 is no seat at a two-player table
        {6, "000011", 0, 4},
    };
    for (const Case& c : cases) {
        CardTable table;
        // Any nonzero count marks a hand as holding cards; 3 is arbitrary.
        for (int pile = 0; pile < kMaxPlayers; ++pile)
            table.pileCount[pile] = c.holding[pile] == '1' ? 3 : 0;
        DurakRules rules;
        rules.players = c.players;
        EXPECT_EQ(NextPlayerWithCards(table, rules, c.player), c.next)
            << c.players << " players holding " << c.holding << ", after " << c.player;
    }
}

// LowestTrumpSlot judges trumps by the queried seat's own suit and returns -1 when the hand has
// none or is empty. HighestRankSlot compares rank alone and keeps the first of equal ranks: in "KD
// AS 6C AC" the AS in slot 1 wins over the AC in slot 3.
TEST(HandQueries, LowestTrumpAndHighestRank)
{
    CardTable table;
    DurakRules rules;
    DurakState state = StateWithTrump(Hearts);
    state.trumps[0] = Diamonds;

    Fill(table, 0, "AS 6D TD 7H 7C");
    EXPECT_EQ(LowestTrumpSlot(table, rules, state, 0), 1);
    Fill(table, 1, "AH 9H 6D");  // the 6D is the human's trump, not player 1's
    EXPECT_EQ(LowestTrumpSlot(table, rules, state, 1), 1);
    Fill(table, 2, "AS KC");
    EXPECT_EQ(LowestTrumpSlot(table, rules, state, 2), -1);
    Fill(table, 3, "");
    EXPECT_EQ(LowestTrumpSlot(table, rules, state, 3), -1);

    // Kind 6 looks past the leading closed cards only.
    Fill(table, 4, "6H 7H AH 8H");
    // Closes the first two cards of seat 4. Without kind 6 this changes nothing, so 6H in slot 0
    // is the lowest trump. Under kind 6 the search passes over the closed 6H and 7H and returns
    // the 8H in slot 3.
    table.marks[4][0] = table.marks[4][1] = 1;
    EXPECT_EQ(LowestTrumpSlot(table, rules, state, 4), 0);
    rules.kind = KindMagadan;
    EXPECT_EQ(LowestTrumpSlot(table, rules, state, 4), 3);

    Fill(table, 0, "KD AS 6C AC");
    EXPECT_EQ(HighestRankSlot(table, 0), 1);
    Fill(table, 0, "QD JS");  // the trump counts by its rank only
    EXPECT_EQ(HighestRankSlot(table, 0), 0);
    Fill(table, 0, "7C");
    EXPECT_EQ(HighestRankSlot(table, 0), 0);
    Fill(table, 0, "");
    EXPECT_EQ(HighestRankSlot(table, 0), 0);
    Fill(table, 0, "7C 9C");
    // A slot whose card is not present is passed over, so the 9C in slot 1 is the answer.
    table.grid[0][0].present = 0;
    EXPECT_EQ(HighestRankSlot(table, 0), 1);
}

// Seat 0 clicks hand slot `slot` while seat 1 defends. The defaults are a throw-in game after the
// first bout, with a defender holding 6 cards, a stock of 10 and no network.
struct AttackCase {
    const char* name;
    const char* attack;
    const char* defence;
    const char* hand;
    AttackMove expected;
    int kind = 0;
    int variant = VariantThrowIn;
    int firstBoutDone = 1;
    int defenderCards = 6;
    int stock = 10;
    bool network = false;
    bool peerAwaited = false;
    int slot = 0;
};

TEST(HumanAttack, WhatTheAttackerMayLay)
{
    using enum AttackMove;
    // "Defender gave up" means an uncovered row: two uncovered cards plus the new one need 3 cards
    // in the defender's hand, so 3 gives Lay and 2 gives Ignored. In a network game this is
    // refused except under kind 15, even with the stock empty. Kind 15 lets the opener lay up to
    // three cards of any rank while stock remains. Kind 2 marks an illegal card as penalised, but
    // the six-card limit still applies.
    const AttackCase cases[] = {
        {"opens with any card", "", "", "7C", Lay},
        {"simple variant: one card a bout", "7S", "8S", "7C", Ignored, 0, VariantSimple},
        {"throw-in of a rank on the table", "7S", "8S", "8C", Lay},
        {"throw-in of a rank not on the table", "7S", "8S", "9C", Ignored},
        {"first bout holds five", "7S 7D 8S 8D 9S", "TS TD JS JD QS", "9C", Ignored, 0, VariantThrowIn, 0},
        {"later bouts six", "7S 7D 8S 8D 9S", "TS TD JS JD QS", "9C", Lay},
        {"six is full", "7S 7D 8S 8D 9S 9D", "TS TD JS JD QS QD", "9C", Ignored},
        {"defender out of cards", "7S", "8S", "8C", Ignored, 0, VariantThrowIn, 1, 0},
        {"waiting for the peer", "7S", "8S", "8C", Ignored, 0, VariantThrowIn, 1, 6, 10, true, true},
        {"defender gave up, room left", "7S 7D", "", "7C", Lay, 0, VariantThrowIn, 1, 3},
        {"defender gave up, hand full", "7S 7D", "", "7C", Ignored, 0, VariantThrowIn, 1, 2},
        {"defender gave up, network game", "7S 7D", "", "7C", Ignored, 0, VariantThrowIn, 1, 3, 10, true},
        {"kind 15 throws in over the network", "7S 7D", "", "7C", Lay, KindThree, VariantThrowIn, 1, 3, 0, true},
        {"kind 13 opens with the highest rank", "", "", "7C AS", Ignored, KindTedious},
        {"kind 13 highest rank", "", "", "7C AS", Lay, KindTedious, VariantThrowIn, 1, 6, 10, false, false, 1},
        {"kind 15 second opening card", "7S", "", "9C", Lay, KindThree},
        {"kind 15 third opening card", "7S 8D", "", "9C", Lay, KindThree},
        {"kind 15 opening done", "7S 8D 9H", "", "TC", Ignored, KindThree},
        {"kind 15 with the stock gone", "7S", "", "9C", Ignored, KindThree, VariantThrowIn, 1, 6, 0},
        {"kind 2 lays an illegal card", "7S", "8S", "9C", LayPenalised, KindReversed},
        {"kind 2 still keeps the limit", "7S 7D 8S 8D 9S 9D", "TS TD JS JD QS QD", "AC", Ignored, KindReversed},
        {"kind 23 partly covered", "7S 8S", "9S", "TS", Ignored, KindRoad},
        {"kind 23 fully covered", "7S", "9S", "TS", Lay, KindRoad},
    };
    for (const AttackCase& c : cases) {
        CardTable table;
        Fill(table, DurakAttack, c.attack);
        Fill(table, DurakDefence, c.defence);
        Fill(table, 0, c.hand);
        // Only counts are set for the defender and the stock; their cards are never laid out.
        table.pileCount[1] = c.defenderCards;
        table.pileCount[DurakStock] = c.stock;
        DurakRules rules;
        rules.kind = c.kind;
        rules.variant = c.variant;
        rules.network = c.network;
        DurakState state = StateWithTrump(Diamonds);
        state.firstMover = 0;
        state.defender = 1;
        state.firstBoutDone = c.firstBoutDone;
        EXPECT_EQ(CheckHumanAttack(table, rules, state, c.slot, c.peerAwaited), c.expected) << c.name;
    }
}

// In a three-player game the seat that is neither attacker nor defender may throw in, so the human
// counts as an attacker while seats 1 and 2 fight. Once the human is the defender, the same click
// is ignored.
TEST(HumanAttack, SeatsBatchAndClosedCards)
{
    CardTable table;
    Fill(table, DurakAttack, "7S");
    Fill(table, DurakDefence, "8S");
    Fill(table, 0, "8C 9C");
    for (int pile = 1; pile <= 2; ++pile)
        table.pileCount[pile] = 6;
    DurakRules rules;
    rules.players = 3;
    DurakState state = StateWithTrump(Diamonds);
    state.firstBoutDone = 1;

    // Two computers fight: the third seat may throw in; the defender may not attack.
    state.firstMover = 1;
    state.defender = 2;
    EXPECT_TRUE(HumanActsAsAttacker(rules, state));
    EXPECT_EQ(CheckHumanAttack(table, rules, state, 0, false), AttackMove::Lay);
    state.defender = 0;
    EXPECT_FALSE(HumanActsAsAttacker(rules, state));
    EXPECT_EQ(CheckHumanAttack(table, rules, state, 0, false), AttackMove::Ignored);
    // With two players the human is not treated as an attacker when not the first mover.
    rules.players = 2;
    state.defender = 1;
    EXPECT_FALSE(HumanActsAsAttacker(rules, state));

    state.firstMover = 0;
    state.batchPending = true;
    // While a batch is pending, the click on 9C answers the row instead of being judged as a
    // throw-in.
    EXPECT_EQ(CheckHumanAttack(table, rules, state, 1, false), AttackMove::AnswerRow);
    state.batchPending = false;
    EXPECT_EQ(CheckHumanAttack(table, rules, state, 5, false), AttackMove::Ignored);  // an empty slot

    // Kind 6: a closed card is hidden from its holder.
    table.marks[0][0] = 1;
    EXPECT_EQ(CheckHumanAttack(table, rules, state, 0, false), AttackMove::Lay);
    rules.kind = KindMagadan;
    EXPECT_EQ(CheckHumanAttack(table, rules, state, 0, false), AttackMove::Ignored);
}

// Under kind 3 the human may open from the stock only as first mover facing seat 1, with an empty
// attack row and a non-empty stock. Each later step breaks one of these conditions in turn and
// restores it afterwards.
TEST(HumanAttack, OpeningFromTheStockInKind3)
{
    CardTable table;
    table.pileCount[DurakStock] = 5;
    DurakRules rules;
    rules.kind = KindArmenian;
    DurakState state;
    state.firstMover = 0;
    state.defender = 1;
    EXPECT_TRUE(HumanMayOpenFromStock(table, rules, state));
    table.pileCount[DurakAttack] = 1;
    EXPECT_FALSE(HumanMayOpenFromStock(table, rules, state));
    table.pileCount[DurakAttack] = 0;
    table.pileCount[DurakStock] = 0;
    EXPECT_FALSE(HumanMayOpenFromStock(table, rules, state));
    table.pileCount[DurakStock] = 5;
    state.firstMover = 1;
    state.defender = 0;
    EXPECT_FALSE(HumanMayOpenFromStock(table, rules, state));
    state.firstMover = 0;
    rules.kind = 0;
    EXPECT_FALSE(HumanMayOpenFromStock(table, rules, state));
}

// Several cards may be laid together only in the throw-in variant outside kind 15. An empty row
// needs a pair in hand; otherwise only the rank of the first attack card qualifies. The total must
// stay within the defender's hand and the table limit: two uncovered cards already match a
// two-card hand, and five cards fill the first bout.
TEST(HumanAttack, LayingSeveralCardsAtOnce)
{
    struct Case {
        const char* name;
        const char* attack;
        const char* hand;
        bool allowed;
        int variant = VariantThrowIn;
        int kind = 0;
        int defenderCards = 6;
        int firstBoutDone = 1;
    };
    const Case cases[] = {
        {"empty row, a pair in hand", "", "7C 7H", true},
        {"empty row, no pair", "", "7C 8H", false},
        {"rank of the first attack card", "7S 8S", "7C", true},
        {"rank of a later attack card", "7S 8S", "8C", false},
        {"simple variant", "7S", "7C", false, VariantSimple},
        {"kind 15", "7S", "7C", false, VariantThrowIn, KindThree},
        {"as many as the defender holds", "7S 7D", "7C", false, VariantThrowIn, 0, 2},
        {"first bout full", "7S 8S 8D 8H 9S", "7C", false, VariantThrowIn, 0, 6, 0},
        {"later bout", "7S 8S 8D 8H 9S", "7C", true},
    };
    for (const Case& c : cases) {
        CardTable table;
        Fill(table, DurakAttack, c.attack);
        Fill(table, 0, c.hand);
        table.pileCount[1] = c.defenderCards;
        DurakRules rules;
        rules.kind = c.kind;
        rules.variant = c.variant;
        DurakState state;
        state.firstMover = 0;
        state.defender = 1;
        state.firstBoutDone = c.firstBoutDone;
        EXPECT_EQ(HumanMayLayInBatch(table, rules, state, 0), c.allowed) << c.name;
    }
}

// The human defends from seat 0 against seat 1. lock defaults to true, so a case transfers only
// when it clears the lock. nextHand is seat 1's hand size for the transfer check.
struct DefenceCase {
    const char* name;
    const char* attack;
    const char* defence;
    const char* hand;
    DefenceMove expected;
    int kind = 0;
    int variant = VariantTransfer;
    bool lock = true;
    int nextHand = 6;
    int believeMode = kBelieveOff;
    bool closed = false;
};

TEST(HumanDefence, TransferFirstThenTheCoverInSlotOrder)
{
    using enum DefenceMove;
    // A transfer takes precedence over a cover: an unlocked same-rank card transfers even when it
    // is a trump that could beat. If seat 1 holds one card, one uncovered card plus the new one is
    // too many, so the 7D beats instead. Covers go only to the first uncovered attack card in slot
    // order.
    const DefenceCase cases[] = {
        {"higher card of the suit", "7S", "", "9S", Beat},
        {"lower card", "7S", "", "6S", Ignored},
        {"trump", "AS", "", "6D", Beat},
        {"the next uncovered card only", "7S 9H", "8S", "TS", Ignored},
        {"covers the next uncovered card", "7S 9H", "8S", "TH", Beat},
        {"row already covered", "7S", "8S", "9S", Ignored},
        {"locked: a same-rank trump beats", "7S", "", "7D", Beat},
        {"unlocked: it transfers", "7S", "", "7D", Transfer, 0, VariantTransfer, false},
        {"unlocked, plain card", "7S", "", "7H", Transfer, 0, VariantTransfer, false},
        {"throw-in variant never transfers", "7S", "", "7H", Ignored, 0, VariantThrowIn, false},
        {"transfer refused, beat instead", "7S", "", "7D", Beat, 0, VariantTransfer, false, 1},
        {"kind 2 lays a card that does not beat", "7S", "", "6H", BeatPenalised, KindReversed},
        {"kind 10 face down", "7S", "", "6H", Beat, KindBelieve, VariantTransfer, true, 6, kBelieveChoosing},
        {"kind 6 closed card", "7S", "", "9S", Ignored, KindMagadan, VariantTransfer, true, 6, kBelieveOff, true},
    };
    for (const DefenceCase& c : cases) {
        CardTable table;
        Fill(table, DurakAttack, c.attack);
        Fill(table, DurakDefence, c.defence);
        Fill(table, 0, c.hand);
        // This line also reopens the slot for every case that is not closed, since the table is
        // new per case but the mark is set either way.
        table.marks[0][0] = c.closed ? 1 : 0;
        table.pileCount[1] = c.nextHand;
        DurakRules rules;
        rules.kind = c.kind;
        rules.variant = c.variant;
        DurakState state = StateWithTrump(Diamonds);
        state.firstMover = 1;
        state.defender = 0;
        state.firstBoutDone = 1;
        state.transferLock = c.lock;
        state.believeMode = c.believeMode;
        EXPECT_EQ(CheckHumanDefence(table, rules, state, 0), c.expected) << c.name;
    }
}

// The click asks for a transfer only when its rank matches the last attack card. The first bout is
// barred when noFirstTransfer is set, and throw-in games never ask. A human who is the first mover
// is not defending, so the request is refused.
TEST(HumanDefence, AskingForATransfer)
{
    CardTable table;
    Fill(table, DurakAttack, "8C 7S");
    Fill(table, 0, "7H 8H");
    DurakRules rules;
    rules.variant = VariantTransfer;
    DurakState state;
    state.firstMover = 1;
    state.defender = 0;
    state.firstBoutDone = 0;

    EXPECT_TRUE(ClickAsksForTransfer(table, rules, state, 0));
    EXPECT_FALSE(ClickAsksForTransfer(table, rules, state, 1));  // the rank of an earlier card
    rules.noFirstTransfer = true;
    EXPECT_FALSE(ClickAsksForTransfer(table, rules, state, 0));
    state.firstBoutDone = 1;
    EXPECT_TRUE(ClickAsksForTransfer(table, rules, state, 0));
    rules.variant = VariantThrowIn;
    EXPECT_FALSE(ClickAsksForTransfer(table, rules, state, 0));
    rules.variant = VariantTransferTwo;
    state.firstMover = 0;
    EXPECT_FALSE(ClickAsksForTransfer(table, rules, state, 0));
}

// After the reset, the whole state must equal a default DurakState carrying the same attacker and
// defender. Any field added to DurakState therefore has to be reset to its default, or the
// equality fails.
TEST(DurakState, ResetKeepsTheCarriedOverAttacker)
{
    DurakState state;
    state.firstMover = 2;
    state.defender = 0;
    state.firstBoutDone = 1;
    state.transferLock = false;
    state.batchPending = true;
    state.believeMode = kBelieveExchanged;
    state.faceDown[3] = true;
    state.revealed[4] = true;
    state.trumps.fill(Hearts);

    ResetForNewGame(state);
    EXPECT_EQ(state.firstMover, 2);
    EXPECT_EQ(state.defender, 0);
    DurakState fresh;
    fresh.firstMover = 2;
    fresh.defender = 0;
    EXPECT_EQ(state, fresh);
    // Resetting also clears the per-seat trumps, relocks transfers and turns believe mode off,
    // undoing every value set above.
    EXPECT_EQ(state.trumps, kNoTrumps);
    EXPECT_TRUE(state.transferLock);
    EXPECT_EQ(state.believeMode, kBelieveOff);
}

TEST(DurakRules, ReadFromTheSettingsAndRepaired)
{
    LiveSettings settings;
    // The stored player value is the count minus two, so 3 yields 5 players.
    settings.Set(DurakPlayersMinusTwo, 3);
    settings.Set(DurakDeckSize, 40);
    settings.Set(DurakThrowInPastSix, 1);
    settings.Set(DurakNoFirstTransfer, 1);
    DurakRules rules = DurakRulesFrom(0, VariantTransfer, false, settings);
    EXPECT_EQ(rules.players, 5);
    EXPECT_EQ(rules.deckSize, 40);
    EXPECT_EQ(LowestRankInPlay(rules), Five);
    EXPECT_TRUE(rules.throwInPastSix);
    EXPECT_TRUE(rules.noFirstTransfer);
    EXPECT_FALSE(rules.travel);

    // With the third argument true, the player count drops to 2 whatever the settings say. Kind
    // Czech also forces two players and a 32-card deck.
    EXPECT_EQ(DurakRulesFrom(0, VariantTransfer, true, settings).players, 2);
    const DurakRules czech = DurakRulesFrom(KindCzech, 2, false, settings);
    EXPECT_EQ(czech.players, 2);
    EXPECT_EQ(czech.deckSize, 32);

    // Values outside the accepted range are repaired rather than kept: a 30-card deck becomes 36,
    // and a stored 9 (11 players) falls back to 2.
    settings.Set(DurakDeckSize, 30);
    settings.Set(DurakPlayersMinusTwo, 9);
    rules = DurakRulesFrom(0, VariantTransfer, false, settings);
    EXPECT_EQ(rules.deckSize, 36);
    EXPECT_EQ(rules.players, 2);
}

}  // namespace
}  // namespace tamlo
