/*
 * Tests the patience rule predicates Fits and IsRun on one-pile tables built by PileOf, whose pile
 * 5 holds cards bottom first. Each case table gives a rule or run kind, the cards and the expected
 * answer. The last checks show how a face-down top card and a pile with an empty slot 0 change
 * what a pile accepts.
 */
#include "patience_rules.h"

#include <gtest/gtest.h>

#include "patience_engine.h"

namespace tamlo {
namespace {

Card C(int suit, int rank)
{
    return Card{static_cast<std::uint8_t>(suit), static_cast<std::uint8_t>(rank), 1};
}

// A table with one pile, 5, holding `cards` bottom first, all face up unless `faceUp` is false.
CardTable PileOf(std::initializer_list<Card> cards, bool faceUp = true)
{
    CardTable table;
    int slot = 0;
    for (const Card card : cards) {
        table.grid[5][slot] = card;
        table.marks[5][slot++] = faceUp ? 1 : 0;
    }
    table.Recount();
    return table;
}

// The carried card, the target pile's top card (if any), and whether the rule accepts the carried
// card onto it.
struct FitCase {
    FitRule rule;
    Card carried;
    int targetSuit;  // −1: the target pile is empty
    int targetRank;
    bool fits;
};

// Each case checks one rule against an empty pile or a single top card.
TEST(PatienceRules, FitRulesAsTabled)
{
    const FitCase cases[] = {
        {FitRule::KingOnEmpty, C(Hearts, King), -1, 0, true},
        {FitRule::KingOnEmpty, C(Hearts, Queen), -1, 0, false},
        {FitRule::KingOnEmpty, C(Hearts, King), Clubs, Ace, false},
        {FitRule::AceOnEmpty, C(Spades, Ace), -1, 0, true},
        {FitRule::AceOnEmpty, C(Spades, Two), -1, 0, false},
        {FitRule::TwoOnAceSameSuit, C(Spades, Two), Spades, Ace, true},
        {FitRule::TwoOnAceSameSuit, C(Spades, Two), Clubs, Ace, false},
        {FitRule::TwoOnAce, C(Spades, Two), Clubs, Ace, true},
        {FitRule::AceOnTwo, C(Hearts, Ace), Clubs, Two, true},
        {FitRule::AceOnTwo, C(Hearts, Ace), -1, 0, false},
        {FitRule::UpSameSuit, C(Clubs, Five), Clubs, Four, true},
        {FitRule::UpSameSuit, C(Clubs, Five), Spades, Four, false},
        {FitRule::UpAnySuit, C(Clubs, Five), Hearts, Four, true},
        {FitRule::UpAnySuit, C(Clubs, Two), Hearts, Ace, false},  // an ace is high: nothing goes up on it
        {FitRule::DownAlternate, C(Hearts, Queen), Spades, King, true},
        {FitRule::DownAlternate, C(Diamonds, Queen), Hearts, King, false},
        {FitRule::DownAlternate, C(Hearts, King), Spades, Ace, false},  // no king on an ace
        {FitRule::DownAlternate, C(Hearts, Queen), -1, 0, false},
        {FitRule::DownAnySuit, C(Diamonds, Queen), Hearts, King, true},
        {FitRule::DownAnySuit, C(Diamonds, King), Hearts, Ace, false},
    };
    for (const FitCase& c : cases) {
        // An empty target is PileOf with no cards. Otherwise the target holds one face-up card.
        const CardTable table = c.targetSuit < 0 ? PileOf({}) : PileOf({C(c.targetSuit, c.targetRank)});
        EXPECT_EQ(Fits(c.rule, c.carried, table, 5), c.fits)
            << "rule " << static_cast<int>(c.rule) << " card " << CardCode(c.carried);
    }
}

TEST(PatienceRules, NothingFitsOnAFaceDownCardOrAGapAboveSlotZero)
{
    // A face-down black king refuses a red queen that would fit on it face up.
    EXPECT_FALSE(Fits(FitRule::DownAlternate, C(Hearts, Queen), PileOf({C(Spades, King)}, false), 5));
    CardTable gap = PileOf({});
    gap.grid[5][3] = C(Spades, King);  // a card above an empty slot 0: the pile still counts as empty
    gap.marks[5][3] = 1;
    // No Recount follows the write into slot 3. The rule for an empty pile accepts the king, and a
    // queen finds nothing to go down onto.
    EXPECT_TRUE(Fits(FitRule::KingOnEmpty, C(Hearts, King), gap, 5));
    EXPECT_FALSE(Fits(FitRule::DownAlternate, C(Hearts, Queen), gap, 5));
}

TEST(PatienceRules, RunChecks)
{
    // A pile laid bottom first, and whether it runs down from slot 0 to the top under the given
    // kind.
    struct RunCase {
        RunKind kind;
        std::initializer_list<Card> pile;
        bool run;
    };
    // K, Q, 10 breaks at the missing jack. Two black cards break an alternating run. A three and
    // then a two form a run of any suit.
    const RunCase cases[] = {
        {RunKind::Alternate, {C(Spades, King), C(Hearts, Queen), C(Clubs, Jack)}, true},
        {RunKind::Alternate, {C(Spades, King), C(Clubs, Queen)}, false},
        {RunKind::SameSuit, {C(Spades, King), C(Spades, Queen)}, true},
        {RunKind::SameSuit, {C(Spades, King), C(Clubs, Queen)}, false},
        {RunKind::AnySuit, {C(Spades, King), C(Clubs, Queen), C(Clubs, Ten)}, false},
        {RunKind::AnySuit, {C(Spades, Three), C(Clubs, Two)}, true},
        // The ace is low inside a run: a king never continues from it.
        {RunKind::AnySuit, {C(Spades, Ace), C(Hearts, King)}, false},
        {RunKind::Alternate, {C(Spades, Ace), C(Hearts, King)}, false},
    };
    for (const RunCase& c : cases)
        EXPECT_EQ(IsRun(c.kind, PileOf(c.pile), 5, 0), c.run) << "kind " << static_cast<int>(c.kind);
    EXPECT_TRUE(IsRun(RunKind::SameSuit, PileOf({C(Clubs, Four)}), 5, 0));  // the top card alone
}

}  // namespace
}  // namespace tamlo
