/*
 * Rules of Ochko: card values, packing and unpacking of rule settings, hand totals, the verdict,
 * and the computer's drawing plan. Pile 0 is the human's hand, pile 1 the computer's, and
 * kOchkoStock the cards left to draw. OchkoDecide draws a plan number and a cheat chance, then
 * OchkoPlanFor turns them into a stock slot and a card count. A cheat may pick the run of stock
 * cards that hits the plan's target. The caller's counter carries over between decisions and
 * limits how often aces are exchanged.
 */
#include "ochko.h"

#include <algorithm>

#include "game_outcome.h"
#include "live_settings.h"
#include "random.h"

namespace tamlo {

namespace {

// The page "Очко".
constexpr int kSettingExtraCards = 156;  // N − 1
constexpr int kSettingLevel = 157;
constexpr int kSettingAce = 158;  // 0: one point, 1: eleven
constexpr int kSettingTwoAces = 159;
constexpr int kSettingBust = 160;

constexpr int kDefaultDeck = 36;
constexpr int kSmallestDeck = 20;
constexpr int kMostCheats = 10;
constexpr int kSupremeLevel = 3;
constexpr int kRandomDrawLevels = 1;  // levels 0 and 1 draw from the bottom when they have no plan

// By rank, two … ace; the ace's value comes from the settings.
constexpr std::array<int, kRankCount> kCardValues{0, 0, 0, 0, 6, 7, 8, 9, 10, 2, 3, 4, 0};
// The totals plans 0 … 4 aim at; plan 5 aims at nothing and can only exchange the aces.
constexpr std::array<int, 5> kPlanTargets{17, 18, 19, 20, 21};
constexpr int kPlanCount = 6;
constexpr int kExchangePlan = 5;
constexpr int kLongestRun = 5;
constexpr int kSmallHand = 10;  // below it, the computer looks for a nine or a ten
constexpr int kStrongHand = 16; // below it, a higher level looks for a card to 17 … 22

int StockCount(const CardTable& table)
{
    return table.pileCount[kOchkoStock];
}

int ValueAt(const CardTable& table, int pile, int slot, int ace)
{
    return OchkoCardValue(table.RankAt(pile, slot), ace);
}

// The first run of k cards from slot 0 up that brings `total` to `target` exactly, or −1.
int FindRun(const CardTable& table, int total, int target, int k, int ace)
{
    // Sums runs from slot 0 upward. For example, with total 12, target 19 and k = 1, the first
    // seven of the stock is returned.
    const int stock = StockCount(table);
    for (int slot = 0; slot + k <= stock; ++slot) {
        int sum = total;
        for (int i = 0; i < k; ++i)
            sum += ValueAt(table, kOchkoStock, slot + i, ace);
        if (sum == target)
            return slot;
    }
    return -1;
}

// The first two aces of the stock, or {−1, −1} when it holds fewer.
std::array<int, 2> FirstTwoAces(const CardTable& table)
{
    // Scans from slot 0 and stops at the second ace found.
    std::array<int, 2> found{-1, -1};
    int n = 0;
    for (int slot = 0; slot < StockCount(table) && n < 2; ++slot)
        if (table.RankAt(kOchkoStock, slot) == Ace)
            found[n++] = slot;
    return n == 2 ? found : std::array<int, 2>{-1, -1};
}

}  // namespace

int OchkoDeckFrom(int setting)
{
    // Accepts 20 … kDeckSize in steps of 4. A setting of 30 is not a multiple of 4, so it gives
    // 36.
    return setting >= kSmallestDeck && setting <= kDeckSize && setting % 4 == 0 ? setting : kDefaultDeck;
}

int OchkoPackedRules(const OchkoRules& rules)
{
    // Bits 0–2 hold limit − 1, bit 3 an ace worth eleven, bit 4 two aces winning, bit 5 bust. For
    // example, limit 3 with an eleven ace and two aces winning packs to 2 | 8 | 16 = 26.
    return (rules.limit - 1) | (rules.ace == 11 ? 8 : 0) | (rules.twoAcesWin ? 16 : 0) | (rules.withBust ? 32 : 0);
}

bool OchkoUnpackRules(int deck, int packed, OchkoRules& rules)
{
    // Low bits above 4 would mean a limit over 5, so they are rejected, as is any deck
    // OchkoDeckFrom would change. The level is not packed and is left as it is.
    if (OchkoDeckFrom(deck) != deck || packed < 0 || packed >= 64 || (packed & 7) > 4)
        return false;
    rules.deck = deck;
    rules.limit = (packed & 7) + 1;
    rules.ace = (packed & 8) != 0 ? 11 : 1;
    rules.twoAcesWin = (packed & 16) != 0;
    rules.withBust = (packed & 32) != 0;
    return true;
}

OchkoRules OchkoRulesFrom(const LiveSettings& settings)
{
    OchkoRules rules;
    // The setting stores the number of extra cards, so the limit is 1 … 5.
    rules.limit = std::clamp(settings.Get(kSettingExtraCards), 0, 4) + 1;
    rules.level = std::clamp(settings.Get(kSettingLevel), 0, kSupremeLevel);
    rules.ace = settings.Flag(kSettingAce) ? 11 : 1;
    rules.twoAcesWin = settings.Flag(kSettingTwoAces);
    rules.withBust = settings.Flag(kSettingBust);
    rules.deck = OchkoDeckFrom(settings.Get(OchkoDeckSize));
    return rules;
}

int OchkoCardValue(int rank, int ace)
{
    if (rank == Ace)
        return ace;
    // Six to ten count 6 … 10, jack 2, queen 3, king 4, and two to five 0. An out-of-range rank
    // counts 0.
    return rank >= 0 && rank < kRankCount ? kCardValues[rank] : 0;
}

bool HoldsTwoAces(const CardTable& table, int pile)
{
    int cards = 0;
    int aces = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!table.IsPresent(pile, slot))
            continue;
        ++cards;
        aces += table.RankAt(pile, slot) == Ace ? 1 : 0;
    }
    // The hand must be exactly two cards, both aces; a third card cancels the rule.
    return cards == 2 && aces == 2;
}

std::array<std::int32_t, 2> OchkoTotals(const CardTable& table, const OchkoRules& rules)
{
    std::array<std::int32_t, 2> totals{};
    for (int pile = 0; pile < 2; ++pile) {
        // Under the two-aces rule such a hand counts as 21 whatever the ace is worth.
        if (rules.twoAcesWin && HoldsTwoAces(table, pile)) {
            totals[pile] = kOchkoTwentyOne;
            continue;
        }
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (table.IsPresent(pile, slot))
                totals[pile] += ValueAt(table, pile, slot, rules.ace);
    }
    return totals;
}

int OchkoVerdict(const CardTable& table, const OchkoRules& rules, const std::array<std::int32_t, 2>& totals)
{
    const int human = totals[0];
    const int computer = totals[1];
    // The computer's two aces are checked first, so they win even when the human also holds two.
    if (rules.twoAcesWin && HoldsTwoAces(table, 1))
        return ResultLost;
    // Both hands over 21, or equal totals, give no result.
    if (human > kOchkoTwentyOne && computer > kOchkoTwentyOne)
        return ResultNone;
    if (human == computer)
        return ResultNone;
    const auto beats = [](int own, int other) {
        return (own == kOchkoTwentyOne && other != kOchkoTwentyOne) ||
               (own < kOchkoTwentyOne && other > kOchkoTwentyOne) ||
               (own < kOchkoTwentyOne && other < kOchkoTwentyOne && own > other);
    };
    if (beats(human, computer))
        return ResultWon;
    if (beats(computer, human))
        return ResultLost;
    return ResultNotOver;
}

bool JudgedAtDeal(const CardTable& table, const OchkoRules& rules, const std::array<std::int32_t, 2>& totals)
{
    if (rules.twoAcesWin && (HoldsTwoAces(table, 0) || HoldsTwoAces(table, 1)))
        return true;
    // Without the bust rule, any hand over 21 after the deal already decides the game.
    return !rules.withBust && (totals[0] > kOchkoTwentyOne || totals[1] > kOchkoTwentyOne);
}

int NextCheatCount(int counter)
{
    // The counter runs 0 … 10 and then wraps to 0. Ace exchanges happen only at 0, so at most one
    // in eleven counted cheats.
    return counter >= kMostCheats ? 0 : counter + 1;
}

OchkoPlan OchkoDecide(const CardTable& table, const OchkoRules& rules, GameRandom& random, bool longEnough,
                      int& counter)
{
    // The supreme level draws plans 1 … 5, never plan 0 aiming at 17; other levels draw 0 … 5.
    const int plan = rules.level == kSupremeLevel ? random.RandomBelow(kPlanCount - 1) + 1 : random.RandomBelow(kPlanCount);
    // The chance is drawn whatever the clock says, so that the stream does not depend on it.
    const bool cheat = random.ChanceForLevel(rules.level) && longEnough;
    return OchkoPlanFor(table, rules, plan, cheat, counter, random);
}

OchkoPlan OchkoPlanFor(const CardTable& table, const OchkoRules& rules, int planIndex, bool cheat, int& counter,
                       GameRandom& random)
{
    OchkoPlan plan;
    const int total = OchkoTotals(table, rules)[1];
    plan.plan = planIndex;
    plan.counterBefore = counter;
    plan.cheat = cheat;
    // Run lengths from max(1, limit − 1) to 5 are tried. A later length overwrites an earlier
    // find, so the longest run that hits the target wins. The counter advances whether or not a
    // run was found.
    if (plan.cheat && plan.plan < kExchangePlan) {
        const int target = kPlanTargets[plan.plan];
        for (int k = std::max(1, rules.limit - 1); k <= kLongestRun; ++k) {
            const int slot = FindRun(table, total, target, k, rules.ace);
            if (slot >= 0) {
                plan.slot = slot;
                plan.cards = k;
                plan.cheated = true;
            }
        }
        counter = NextCheatCount(counter);
    } else if (plan.cheat && rules.twoAcesWin && counter == 0) {
        const std::array<int, 2> aces = FirstTwoAces(table);
        if (aces[0] >= 0) {
            plan.exchange = true;
            plan.cheated = true;
            plan.aceSlots = aces;
            counter = NextCheatCount(counter);
            return plan;
        }
    }
    const int stock = StockCount(table);
    // Below 10, the first nine or ten of the stock is taken, one card.
    if (plan.slot < 0 && total < kSmallHand) {
        for (int slot = 0; slot < stock; ++slot) {
            const int rank = table.RankAt(kOchkoStock, slot);
            if (rank == Nine || rank == Ten) {
                plan.slot = slot;
                plan.cards = 1;
                break;
            }
        }
    }
    if (plan.slot < 0) {
        // Levels 2 and 3, below 16, take the first card bringing the total to 17 … 22. With
        // nothing found no slot is set. Levels 0 and 1 take 0 … 2 cards from slot 0.
        if (rules.level > kRandomDrawLevels) {
            if (total < kStrongHand) {
                for (int slot = 0; slot < stock; ++slot) {
                    const int after = total + ValueAt(table, kOchkoStock, slot, rules.ace);
                    if (after > kStrongHand && after < kOchkoTwentyOne + 2) {
                        plan.slot = slot;
                        plan.cards = 1;
                        break;
                    }
                }
            }
        } else {
            plan.slot = 0;
            plan.cards = random.RandomBelow(3);
        }
    }
    // A run longer than the limit is cut to it. For example, a run of 4 under limit 2 gives 2
    // cards.
    plan.cards = std::min(plan.cards, rules.limit);
    return plan;
}

bool OchkoComputerStops(const std::array<std::int32_t, 2>& totals)
{
    // The computer stops when it leads without being over 21, or once it is already over 21.
    return (totals[1] > totals[0] && totals[1] <= kOchkoTwentyOne) || totals[1] > kOchkoTwentyOne;
}

}  // namespace tamlo
