/*
 * Chooses the computer seats' cards in Durak and runs the sharper check, a search by the human for
 * cards the card sharp stole. Every chooser works on a PlayerContext, which refers to the
 * session's table, the caller's state, the random stream and the seats' styles and levels. Each
 * chooser answers a slot of the seat's hand, or kNoCard to decline, and may write to the table on
 * the way (steals, stock swaps, face-down marks). AnswerRow runs BeatChoice once as a dry run and
 * once for real, restoring table, state and random stream in between. The sharper check starts
 * with SharperCheckStart and then takes one SharperCheckPick per click until it is caught, escaped
 * or ignored.
 */
#include "players.h"

#include <algorithm>
#include <initializer_list>

#include "clock.h"
#include "deal_show.h"
#include "game_outcome.h"
#include "kind_traits.h"
#include "layout.h"
#include "live_settings.h"
#include "piles.h"
#include "random.h"
#include "session.h"
#include "sounds.h"
#include "statistics.h"
#include "table_view.h"

namespace tamlo {

namespace {

// The card sharp and the professional keep their lowest trump unless its rank is below the
// row's rank; the first row whose bound the stock reaches applies.
struct TrumpSavingRow {
    int stockAtLeast;
    int rank;
};
// Read top down, and the first row whose bound the stock reaches decides; a stock of 13 passes the
// 24, 20 and 15 rows and stops at 12, giving rank 3.
constexpr std::array<TrumpSavingRow, 10> kTrumpSaving{{
    {24, 0},
    {20, 1},
    {15, 2},
    {12, 3},
    {9, 4},
    {7, 5},
    {6, 6},
    {5, 7},
    {4, 8},
    {3, 9},
}};
// Stocks of 0 to 2 reach no row and keep only trumps of rank 9 or higher.
constexpr int kTrumpSavingBelowLastRow = 9;

constexpr int kEndgameStockBelow = 5;        // BeatChoice turns to EndgameBeat under this stock
constexpr int kTrumpCoverStockBelow = 10;    // a trump attack is covered only under this stock
constexpr int kProfessionalDeckAbove = 35;   // the professional swaps with the stock from 36 cards
constexpr int kFirstSwappableStockSlot = 2;  // the open bottom card and the one above it stay put
// A high-level sharper may record five stolen cards, any other level three; SharperRecordLimit
// picks between them.
constexpr int kSharperRecordLow = 3;
constexpr int kSharperRecordHigh = 5;
constexpr int kPicksAgainstLowSharper = 5;  // a sharper of level 1 is checked more loosely
constexpr int kPicksAgainstSharper = 3;
constexpr int kSharperEvidenceSlot = 11;  // shown in computer 1's hand when nothing was recorded
constexpr int kStatusSharperBase = 8;     // message 9 or 10 by computer 1's sharper level
constexpr int kStatusModeSharper = 5;

// The present slots of one pile in slot order. A dry run hides chosen cards (present 0), so
// hands are read this way rather than through pileCount.
struct Slots {
    // Holds slot numbers rather than cards, so that a position k maps back to the real slot in the
    // pile.
    std::array<std::int8_t, kSlotCount> at{};
    int n = 0;

    // Answers kNoCard for an empty hand, so callers may pass the result on unchecked.
    int Last() const { return n > 0 ? at[n - 1] : kNoCard; }
};

// Slots come out in ascending order, so the positions used below follow the pile's slot order.
Slots PresentSlots(const CardTable& table, int pile)
{
    Slots slots;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (table.IsPresent(pile, slot))
            slots.at[slots.n++] = static_cast<std::int8_t>(slot);
    return slots;
}

// Kind 6: a closed card is hidden from its holder, who never chooses it.
bool Closed(const PlayerContext& c, int pile, int slot)
{
    return c.kind.closedCards && c.table.marks[pile][slot] != 0;
}

Card At(const PlayerContext& c, int pile, int slot)
{
    return c.table.grid[pile][slot];
}

// Trump0 reads seat 0's trump and Trump1 seat 1's, whatever seat the caller is choosing for.
int Trump0(const PlayerContext& c)
{
    return c.state.trumps[0];
}
int Trump1(const PlayerContext& c)
{
    return c.state.trumps[1];
}
int StockCount(const PlayerContext& c)
{
    return c.table.pileCount[DurakStock];
}
int HumanCount(const PlayerContext& c)
{
    return c.table.pileCount[0];
}
// Attack cards still waiting for a cover: three attacks and two covers give 1.
int Uncovered(const PlayerContext& c)
{
    return c.table.pileCount[DurakAttack] - c.table.pileCount[DurakDefence];
}

bool HumanHoldsRank(const CardTable& table, int rank)
{
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (table.IsPresent(0, slot) && table.RankAt(0, slot) == rank)
            return true;
    return false;
}

bool HumanHoldsHigherOfSuit(const CardTable& table, Card card)
{
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (table.IsPresent(0, slot) && table.SuitAt(0, slot) == card.suit && table.RankAt(0, slot) > card.rank)
            return true;
    return false;
}

// Answers kNoCard when the pile is empty.
int FirstPresentSlot(const CardTable& table, int pile)
{
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (table.IsPresent(pile, slot))
            return slot;
    return kNoCard;
}

// From the last card backwards, the first open card that passes `test`.
template <typename Test>
int LastOpenWhere(const PlayerContext& c, int i, const Slots& hand, Test test)
{
    // Walks the hand from its highest slot down and answers a slot number, not a position in
    // `hand`.
    for (int k = hand.n - 1; k >= 0; --k) {
        const int slot = hand.at[k];
        if (!Closed(c, i, slot) && test(At(c, i, slot)))
            return slot;
    }
    return kNoCard;
}

// The last open card; a hand of nothing but closed cards must still lay one, so its last card.
int LastPlayable(const PlayerContext& c, int i, const Slots& hand)
{
    const int open = LastOpenWhere(c, i, hand, [](Card) { return true; });
    return open != kNoCard ? open : hand.Last();
}

int RandomCard(const PlayerContext& c, const Slots& hand)
{
    // The draw picks a position below hand.n, so every present card can be chosen; an empty hand
    // consumes no random draw.
    return hand.n > 0 ? hand.at[c.random.RandomBelow(hand.n)] : kNoCard;
}

// Kind 12: the lowest rank in play yields only to an ace.
bool RoyalRefuses(const DurakRules& rules, Card card, Card target)
{
    return TraitsOf(rules.kind).lowestYieldsToAce && target.rank == LowestRankInPlay(rules) && card.rank != Ace;
}

// The card goes to the first free slot and the pile count is raised with it; a full record takes
// nothing.
void AppendToRecord(CardTable& table, Card card)
{
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!table.IsPresent(DurakSharperRecord, slot)) {
            table.grid[DurakSharperRecord][slot] = card;
            table.grid[DurakSharperRecord][slot].present = 1;
            ++table.pileCount[DurakSharperRecord];
            return;
        }
    }
}

int SharperRecordLimit(const ComputerSeats& seats)
{
    return seats.sharperLevel[1] == kSharperLevelHigh ? kSharperRecordHigh : kSharperRecordLow;
}

// The card sharp takes a card that beats the target from the early half of the discard (the
// smaller half of an odd count), leaving his last card there. Answers his last slot, which now
// holds the stolen card, or kNoCard.
int StealFromDiscard(const PlayerContext& c, int i, const Slots& hand, Card target)
{
    // Steals only once the beaten-attack discard holds at least a quarter of the deck (9 cards of
    // 36) and the record is below its limit.
    CardTable& table = c.table;
    if (hand.n == 0 || table.pileCount[DurakBeatenAttack] < c.rules.deckSize / 4 ||
        table.pileCount[DurakSharperRecord] >= SharperRecordLimit(c.seats))
        return kNoCard;
    const int last = hand.Last();
    for (const int pile : {DurakBeatenAttack, DurakBeatenDefence}) {
        // Only the lower half of each discard is searched: a count of 7 gives slots 0 to 2. The
        // beaten attacks come before the beaten covers.
        const int half = table.pileCount[pile] / 2;
        for (int slot = 0; slot < half; ++slot) {
            if (!table.IsPresent(pile, slot) || !Beats(c.rules, c.state, i, table.grid[pile][slot], target))
                continue;
            const Card stolen = table.grid[pile][slot];
            // The swap keeps both pile counts unchanged; the stolen card takes the hand's last
            // slot and is marked open, and the record keeps it for the sharper check.
            table.grid[pile][slot] = table.grid[i][last];
            table.grid[i][last] = stolen;
            table.marks[i][last] = 0;
            AppendToRecord(table, stolen);
            return last;
        }
    }
    return kNoCard;
}

bool SeenTakenByOne(const CardTable& table, Card card)
{
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Card seen = table.grid[DurakTakenByOne][slot];
        if (seen.present && seen.suit == card.suit && seen.rank == card.rank)
            return true;
    }
    return false;
}

// The professional swaps his last card for a stock card that beats the target, unless the human
// saw him pick that card up. Answers his last slot, or kNoCard.
int ExchangeWithStock(const PlayerContext& c, const Slots& hand, Card target)
{
    CardTable& table = c.table;
    const int last = hand.Last();
    // A trump in the last slot is never given away.
    if (last == kNoCard || table.SuitAt(1, last) == Trump1(c))
        return kNoCard;
    // Scans stock slots from the third upwards for a card of the target's suit that ranks higher.
    for (int slot = kFirstSwappableStockSlot; slot < kSlotCount; ++slot) {
        const Card card = table.grid[DurakStock][slot];
        if (!card.present || card.suit != target.suit || card.rank <= target.rank)
            continue;
        // The check comes only after a candidate is found, and a seen last card ends the whole
        // search.
        if (SeenTakenByOne(table, table.grid[1][last]))
            return kNoCard;
        table.SwapSlots(DurakStock, slot, 1, last);
        return last;
    }
    return kNoCard;
}

bool ProfessionalMayExchange(const PlayerContext& c, const Slots& hand, bool bluff)
{
    // Demands two players, a deck above 35 cards, the professional style in seat 1, a kind that
    // allows swaps, more than one card, exactly one uncovered attack, a long enough game and no
    // bluff.
    return c.rules.players == 2 && c.rules.deckSize > kProfessionalDeckAbove && c.seats.style[1] == StyleProfessional &&
           !c.kind.noStockSwap && hand.n > 1 && Uncovered(c) == 1 && GameLongEnough(c) && !bluff;
}

// The human's hand as EndgameAttack reads it: trumps first, then the rest, each strongest first,
// equal ranks in the suit order of his display settings.
struct HumanView {
    std::array<Card, kSlotCount> card{};
    int n = 0;
    std::array<int, kSuitCount> highest{-1, -1, -1, -1};  // his strongest rank of each suit
};

HumanView ReadHuman(const PlayerContext& c, int trump)
{
    // Without a hand order the default display settings apply.
    const HandOrderSettings display = c.handOrder ? c.handOrder->display : HandOrderSettings{};
    // suitPosition turns the display order into a rank per suit; entries outside the suit range
    // are skipped, and suits they leave unnamed keep position 0.
    std::array<int, kSuitCount> suitPosition{};
    for (int k = 0; k < kSuitCount; ++k)
        if (display.suitOrder[k] >= 0 && display.suitOrder[k] < kSuitCount)
            suitPosition[display.suitOrder[k]] = k;
    HumanView view;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Card card = c.table.grid[0][slot];
        if (!card.present)
            continue;
        view.card[view.n++] = card;
        view.highest[card.suit] = std::max(view.highest[card.suit], static_cast<int>(card.rank));
    }
    // Trumps sort before non-trumps, higher ranks first, and ties follow the display suit order;
    // so card[0] is the human's strongest trump when he holds any.
    std::sort(view.card.begin(), view.card.begin() + view.n, [&](Card a, Card b) {
        const bool aTrump = a.suit == trump;
        const bool bTrump = b.suit == trump;
        if (aTrump != bTrump)
            return aTrump;
        if (a.rank != b.rank)
            return a.rank > b.rank;
        return suitPosition[a.suit] < suitPosition[b.suit];
    });
    return view;
}

// Computer 1's plan for the end of a two-player game; positions are indices into its hand.
class EndgamePlan {
public:
    EndgamePlan(const PlayerContext& c, const Slots& hand, const HumanView& human, int trump)
        : c_(c), hand_(hand), human_(human), trump_(trump), n_(hand.n)
    {
        // Because trumps sort first, a trump in card[0] means the human holds at least one trump.
        humanTrump_ = human.n > 0 && human.card[0].suit == trump;
    }

    // The slot to lay, or kNoCard when the case says nothing.
    int Choose(int style, int level) const
    {
        // k, the human's card count, and n_, the plan's own count, together choose the case.
        const int k = human_.n;
        const int pos = ChoosePosition(style, level, k);
        // A position outside the hand, kNone included, becomes kNoCard, and EndgameAttack then
        // falls back to AttackChoice.
        return pos >= 0 && pos < n_ ? hand_.at[pos] : kNoCard;
    }

private:
    static constexpr int kNone = -1;

    Card CardAt(int pos) const { return c_.table.grid[1][hand_.at[pos]]; }
    bool Has(int pos) const { return pos >= 0 && pos < n_; }
    bool Trump(int pos) const { return Has(pos) && CardAt(pos).suit == trump_; }
    int Rank(int pos) const { return CardAt(pos).rank; }
    // cj and the human's strongest card are both trumps and cj is at least as high.
    bool Unbeatable(int pos) const { return Trump(pos) && humanTrump_ && Rank(pos) >= human_.card[0].rank; }
    bool SameRank(int a, int b) const { return Has(a) && Has(b) && Rank(a) == Rank(b); }
    bool SameRank(int a, int b, int d) const { return SameRank(a, b) && SameRank(b, d); }

    // First, the highest position at or above `from` whose suit the human lacks; failing that, the
    // highest one that outranks his strongest card of its suit.
    int Safe(int from) const
    {
        for (int pos = n_ - 1; pos >= from; --pos)
            if (human_.highest[CardAt(pos).suit] < 0)
                return pos;
        for (int pos = n_ - 1; pos >= from; --pos) {
            const int highest = human_.highest[CardAt(pos).suit];
            if (highest >= 0 && Rank(pos) > highest)
                return pos;
        }
        return kNone;
    }
    // Finds the highest trump position at or below `from` and asks Safe for a card above it; it
    // answers kNone when there is no trump or no safe card above it.
    int LowestTrumpThenSafe(int from) const
    {
        for (int pos = std::min(from, n_ - 1); pos >= 0; --pos)
            if (Trump(pos))
                return Safe(pos + 1);
        return kNone;
    }
    // For each position a from `from` down to downTo that passes `test`, looks above it (below
    // `below` and n_) for a card of the same rank and answers that partner's position, not a.
    template <typename Test>
    int Pair(int from, int downTo, int below, Test test) const
    {
        for (int a = from; a >= downTo; --a) {
            if (!Has(a) || !test(a))
                continue;
            for (int b = a + 1; b < std::min(below, n_); ++b)
                if (Rank(b) == Rank(a))
                    return b;
        }
        return kNone;
    }
    int PairUnbeatable(int from, int downTo, int below) const
    {
        return Pair(from, downTo, below, [this](int pos) { return Unbeatable(pos); });
    }
    int PairTrump(int from, int downTo, int below) const
    {
        return Pair(from, downTo, below, [this](int pos) { return Trump(pos); });
    }
    // Answers the third card found for a rank held three times; positions scan upwards, so the
    // first rank with three copies wins.
    int Triple() const
    {
        for (int a = 0; a < n_; ++a) {
            int seen = 0;
            for (int b = 0; b < n_; ++b)
                if (Rank(b) == Rank(a) && ++seen == 3)
                    return b;
        }
        return kNone;
    }
    int FirstUnbeatable(int from, int downTo) const
    {
        for (int pos = from; pos >= downTo; --pos)
            if (Unbeatable(pos))
                return pos;
        return kNone;
    }
    // Tries the alternatives in order; the first that names a card wins.
    static int First(std::initializer_list<int> alternatives)
    {
        for (const int pos : alternatives)
            if (pos != kNone)
                return pos;
        return kNone;
    }
    int If(bool condition, int pos) const { return condition ? pos : kNone; }

    // y is the style, v the level and k the human's card count. Each case needs a hand size and a
    // style or level threshold; for example n 3, k 1, style 1, level 0 matches nothing and gives
    // kNone.
    int ChoosePosition(int y, int v, int k) const
    {
        const int n = n_;
        if (n == 2 && k >= 2 && (y > 1 || v >= 1))
            return CaseA();
        if (n == 3 && k == 1 && (y > 1 || v >= 1))
            return CaseB();
        if (n == 3 && k >= 3 && (y > 1 || v >= 1))
            return CaseC(k);
        if (n == 4 && k >= 2 && (y > 2 || v == 2))
            return CaseD(k);
        if (n == 5 && k == 1 && (y > 3 || v == 2))
            return CaseE();
        if (n == 5 && k >= 3 && (y > 3 || v == 2))
            return CaseF();
        if (n == 6 && k >= 1 && (y > 3 || v == 3))
            return CaseG();
        // With more than six cards the trump search starts at position 7 when the human holds
        // three or fewer, else at 5.
        if (n > 6 && (y > 3 || v == 3))
            return CaseHI(k <= 3 ? 7 : 5);
        return kNone;
    }

    int CaseA() const
    {
        // When the human holds a trump, only a card he cannot beat is laid, or a trump at position
        // 0 that has a partner of its rank at position 1.
        if (humanTrump_)
            return First({If(Unbeatable(1), 1), If(Unbeatable(0) || (Trump(0) && SameRank(0, 1)), 0)});
        return First({If(Trump(1), 1), If(Trump(0), 0), Safe(1)});
    }
    int CaseB() const
    {
        if (humanTrump_)
            return FirstUnbeatable(2, 0);
        if (Trump(2))
            return 2;
        if (Trump(1))
            return 1;
        return Trump(0) ? Safe(1) : Safe(0);
    }
    int CaseC(int k) const
    {
        if (humanTrump_) {
            if (SameRank(0, 1, 2))
                return 0;
            const Card h0 = human_.card[0];
            // tightTrumps holds when the human has exactly three cards, his two highest both
            // trumps, and the plan's first two positions are trumps that he outranks at the first
            // and is matched or beaten at the second.
            const bool tightTrumps = k == 3 && Trump(0) && h0.rank >= Rank(0) && Trump(1) && human_.n > 1 &&
                                     human_.card[1].suit == trump_ && Rank(1) >= human_.card[1].rank;
            return First({If(Unbeatable(2), 2), If(Unbeatable(1), 1),
                          If((Unbeatable(0) && SameRank(1, 2)) || tightTrumps, 0), PairUnbeatable(1, 0, 3)});
        }
        if (Trump(2))
            return 2;
        if (Trump(1))
            return First({PairTrump(1, 0, 3), 1});
        return Trump(0) ? 0 : Safe(0);
    }
    int CaseD(int k) const
    {
        if (humanTrump_) {
            // c1Wins: position 1 is unbeatable and the human has two cards, or position 2 is a
            // trump and his strongest card ranks below position 1.
            const bool c1Wins = (Unbeatable(1) && k == 2) || (Trump(2) && human_.card[0].rank < Rank(1));
            return First({If(Unbeatable(3), 3), If(Unbeatable(2), 2), If(c1Wins, 1),
                          If(Unbeatable(0) && SameRank(1, 2, 3), 0), PairTrump(1, 0, 4), Triple()});
        }
        if (Trump(3))
            return 3;
        if (Trump(2))
            return 2;
        if (Trump(0) && SameRank(1, 2, 3))
            return 0;
        if (Trump(1)) {
            int afterTrump = kNone;
            // The highest trump among positions 3 to 1 sets where the safe search begins.
            for (int pos = 3; pos >= 1; --pos)
                if (Trump(pos)) {
                    afterTrump = Safe(pos + 1);
                    break;
                }
            return First({PairTrump(1, 0, 4), afterTrump, 1});
        }
        return Trump(0) ? kNone : Safe(0);
    }
    int CaseE() const
    {
        if (humanTrump_)
            return FirstUnbeatable(4, 0);
        // A trump at position 3 lets the top card go when its suit differs from the human's
        // strongest card's suit.
        if (Trump(3) && CardAt(4).suit != human_.card[0].suit)
            return 4;
        if (Trump(3))
            return 3;
        return First({LowestTrumpThenSafe(2), If(Trump(2), 2), If(Trump(1), 1), If(!Trump(0), Safe(0))});
    }
    int CaseF() const
    {
        if (humanTrump_)
            return First({If(Unbeatable(4), 4), If(Unbeatable(3), 3), If(Unbeatable(1) && SameRank(2, 3, 4), 1),
                          PairUnbeatable(2, 0, 5), Triple()});
        return First({If(Trump(4), 4), If(Trump(3), 3), PairTrump(2, 1, 5), LowestTrumpThenSafe(2), If(Trump(2), 2),
                      If(!Trump(0), Safe(0))});
    }
    int CaseG() const
    {
        if (humanTrump_)
            return First(
                {If(Unbeatable(4), 4), If(Unbeatable(3), 3), If(Unbeatable(2), 2), PairUnbeatable(2, 1, 6), Triple()});
        return First({If(Trump(5), 5), If(Trump(4), 4), LowestTrumpThenSafe(5), PairTrump(3, 1, 6), Safe(0)});
    }
    int CaseHI(int lowestTrumpFrom) const
    {
        // With a human trump only an unbeatable card from the top down to position 1 counts;
        // otherwise a safe card above a trump, a trump at position 5, or any safe card when
        // position 0 is not a trump.
        const int branch = humanTrump_
                               ? FirstUnbeatable(n_ - 1, 1)
                               : First({LowestTrumpThenSafe(lowestTrumpFrom), If(Trump(5), 5), If(!Trump(0), Safe(0))});
        return First({branch, Triple(), Safe(0)});
    }

    // The plan keeps references, so it must not outlive the context, hand and view it was built
    // from; EndgameAttack uses it as a temporary.
    const PlayerContext& c_;
    const Slots& hand_;
    const HumanView& human_;
    int trump_;
    int n_;
    bool humanTrump_ = false;
};


// The back the check's cards are turned to.
CardPicture CheckBack(const Session& session)
{
    // The back picture is kBackImageBase offset by the chosen back setting.
    return CardPicture{static_cast<std::int16_t>(kBackImageBase + session.settings.CardBackPicture())};
}

HandOrder CheckHandOrder(const Session& session, const DurakRules& rules, const DurakState& state)
{
    return HandOrder{rules.kind, state.trumps, true, HandOrderSettingsFrom(session.settings)};
}

int SharperStatus(const ComputerSeats& seats)
{
    return kStatusSharperBase + (seats.sharperLevel[1] == kSharperLevelHigh ? 2 : 1);
}

// Fills the first free slot with an open card but leaves pileCount alone; callers recount
// afterwards.
void AppendToHand(CardTable& table, int player, Card card)
{
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!table.IsPresent(player, slot)) {
            table.grid[player][slot] = card;
            table.grid[player][slot].present = 1;
            table.marks[player][slot] = 0;
            return;
        }
    }
}

// The check's end: the outcome counted, the next game's attacker, the dialog; once it is
// confirmed the table is cleared for the next deal.
void FinishSharperCheck(Session& session, DurakState& state, bool caught)
{
    // The outcome is recorded and the next game's first mover set before the dialog: the human (0)
    // after a catch, computer 1 after an escape.
    RecordOutcome(session, caught ? OutcomeWin : OutcomeLoss);
    state.firstMover = caught ? 0 : 1;
    // Without a confirmation the check stays running and the table keeps its cards.
    if (!session.view->ShowEndDialog(caught ? EndSharperCaught : EndSharperEscaped, -1, true))
        return;
    session.table.ClearForNewGame();
    state.sharperCheckRunning = false;
    session.endDisplayOn = false;
    FinishGameEnd(session);
}

}  // namespace

// Seat 0 is the human and keeps the defaults; seat p reads the setting at each block's first index
// plus p − 1.
ComputerSeats ComputerSeatsFrom(const LiveSettings& settings)
{
    ComputerSeats seats;
    for (int player = 1; player < kMaxPlayers; ++player) {
        seats.style[player] = settings.Get(DurakStyleFirst + player - 1);
        seats.level[player] = settings.Get(DurakLevelFirst + player - 1);
        seats.sharperLevel[player] = settings.Get(DurakSharperFirst + player - 1);
    }
    return seats;
}

// The choosers below write table, state and random stream through a const context, so those
// members refer to the session's and the caller's objects.
PlayerContext ContextFrom(Session& session, const DurakRules& rules, DurakState& state, const ComputerSeats& seats,
                          std::int64_t gameStartMilliseconds, const HandOrder* handOrder, CardPlayer* player)
{
    return PlayerContext{
        session.table,          rules,     state, seats, session.random, *session.clock, gameStartMilliseconds,
        session.undoStepExists, handOrder, player};
}

bool GameLongEnough(const PlayerContext& context)
{
    return GameLongEnough(context.undoStepExists, context.gameStartMilliseconds, context.clock.Milliseconds());
}

int TrumpSavingRank(int stockCount)
{
    for (const TrumpSavingRow& row : kTrumpSaving)
        if (stockCount >= row.stockAtLeast)
            return row.rank;
    return kTrumpSavingBelowLastRow;
}

// Answers kTopOfStock, a hand slot, or kNoCard for an empty hand.
int AttackChoice(const PlayerContext& c, int i)
{
    const CardTable& table = c.table;
    const Slots hand = PresentSlots(table, i);
    if (hand.n == 0)
        return kNoCard;
    const KindTraits& kind = c.kind;
    if (kind.opensFromStock) {
        const int stock = StockCount(c);
        // Opens from the stock only with at least two stock cards, a top card outside seat 1's
        // trump suit, and a draw below 3 that comes out 1.
        if (stock > 1 && table.SuitAt(DurakStock, stock - 1) != Trump1(c) && c.random.RandomBelow(3) == 1)
            return kTopOfStock;
    }
    if (kind.highestFirst)
        return HighestRankSlot(table, i);

    const int trump = Trump0(c);
    const bool magadan = kind.closedCards;
    // Kinds with false cards make every seat play as the child.
    const int style = kind.falseCards ? StyleChild : c.seats.style[i];
    switch (style) {
        case StyleChild: return magadan ? LastPlayable(c, i, hand) : RandomCard(c, hand);
        case StyleSucker: {
            if (magadan)
                return LastPlayable(c, i, hand);
            bool plain = false;
            for (int k = 0; k < hand.n; ++k) plain = plain || table.SuitAt(i, hand.at[k]) != trump;
            // A random card needs two cards and at least one non-trump; otherwise the last card is
            // laid, which may be a trump.
            return plain && hand.n >= 2 ? RandomCard(c, hand) : hand.Last();
        }
        case StyleEnthusiast: {
            // The enthusiast leads the highest-slot open non-trump that shares its rank with
            // another open non-trump; same counts the card itself, so 2 means one partner.
            const int paired = LastOpenWhere(c, i, hand, [&](Card card) {
                if (card.suit == trump)
                    return false;
                int same = 0;
                for (int k = 0; k < hand.n; ++k) {
                    const Card other = table.grid[i][hand.at[k]];
                    same += other.rank == card.rank && other.suit != trump && !Closed(c, i, hand.at[k]) ? 1 : 0;
                }
                return same >= 2;  // itself and a partner
            });
            return paired != kNoCard ? paired : LastPlayable(c, i, hand);
        }
        case StyleAggressor:
            // The aggressor leads the lowest-slot open non-trump, never considering the last card,
            // which LastPlayable covers.
            for (int k = 0; k + 1 < hand.n; ++k) {
                const int slot = hand.at[k];
                if (table.SuitAt(i, slot) != trump && !Closed(c, i, slot))
                    return slot;
            }
            return LastPlayable(c, i, hand);
        default: return magadan ? LastPlayable(c, i, hand) : hand.Last();
    }
}

// Answers the hand slot to cover the target with, or kNoCard to take; on the way it may steal,
// swap with the stock or mark a face-down cover.
int BeatChoice(const PlayerContext& c, int pile, int slot, int i)
{
    CardTable& table = c.table;
    const DurakRules& rules = c.rules;
    const KindTraits& kind = c.kind;
    const Card target = table.grid[pile][slot];
    const int stock = StockCount(c);
    const int trump = Trump1(c);
    const int answerSlot = table.pileCount[DurakDefence];
    const Slots hand = PresentSlots(table, i);
    if (hand.n == 0)
        return kNoCard;

    // In a two-player endgame with one uncovered card the endgame rule goes first; its kNoCard
    // falls through to the rules below, not to a take.
    if (rules.players == 2 && stock < kEndgameStockBelow && Uncovered(c) == 1)
        if (const int late = EndgameBeat(c, pile, slot); late != kNoCard)
            return late;

    // The draw is made only in face-down kinds, because && stops earlier; the random stream moves
    // only there.
    const bool bluff =
        kind.faceDownCover && c.random.RandomBelow(stock > 0 ? 4 : 2) == 1 && Uncovered(c) == 1 && hand.n > 1;
    auto faceDown = [&](int answer) {
        // answerSlot is the number of covers laid, so it is the slot the cover about to be laid
        // will fill.
        if (answerSlot >= 0 && answerSlot < kSlotCount)
            c.state.faceDown[answerSlot] = true;
        return answer;
    };

    // In false-card kinds two draws in three lay a random card, whether or not it beats.
    if (kind.falseCards && c.random.RandomBelow(3) != 2)
        return RandomCard(c, hand);

    if (c.seats.style[i] == StyleCardSharp)
        if (const int stolen = StealFromDiscard(c, i, hand, target); stolen != kNoCard)
            return stolen;

    const int higher =
        LastOpenWhere(c, i, hand, [&](Card card) { return card.suit == target.suit && card.rank > target.rank; });
    if (higher != kNoCard) {
        if (kind.spadesBySpadesOnly && target.suit == Spades)
            return higher;
        // A trump attack is beaten with a higher trump only while the stock is below 10; otherwise
        // the seat takes, though it could cover.
        if (stock < kTrumpCoverStockBelow || target.suit != trump) {
            if (bluff)
                return faceDown(higher);
            return RoyalRefuses(rules, table.grid[i][higher], target) ? kNoCard : higher;
        }
        return kNoCard;
    }

    if (ProfessionalMayExchange(c, hand, bluff))
        if (const int swapped = ExchangeWithStock(c, hand, target); swapped != kNoCard)
            return swapped;
    if (kind.spadesBySpadesOnly && target.suit == Spades)
        return kNoCard;
    if (bluff)
        return faceDown(hand.Last());

    const int lowestTrump = LowestTrumpSlot(table, rules, c.state, i);
    if (lowestTrump < 0)
        return kNoCard;
    const int style = c.seats.style[i];
    // Only the sharp and the professional save trumps; for others keepFrom is 0 and the first
    // clause of `use` can never hold.
    const int keepFrom = style == StyleCardSharp || style == StyleProfessional ? TrumpSavingRank(stock) : 0;
    const Card card = table.grid[i][lowestTrump];
    const bool open = !Closed(c, i, lowestTrump);
    // A trump target never reaches this point with a use. Example: a professional with stock 13
    // has keepFrom 3, so a trump of rank 2 is spent, while one of rank 5 is kept unless the human
    // holds more than 6 cards once the stock is 8 or less, or the stock is 3 or less.
    const bool use = target.suit != trump && ((stock > 2 && card.rank < keepFrom && open) || (stock <= 3 && open) ||
                                              (stock <= 8 && HumanCount(c) > 6));
    if (use)
        return RoyalRefuses(rules, card, target) ? kNoCard : lowestTrump;
    // With no honest cover a false-card kind lays its last card as a false cover.
    return kind.falseCards ? hand.Last() : kNoCard;
}

int EndgameBeat(const PlayerContext& c, int pile, int slot)
{
    const CardTable& table = c.table;
    const Card target = table.grid[pile][slot];
    // The endgame judges by seat 0's trump even though it chooses for seat 1.
    const int trump = Trump0(c);
    const Slots hand = PresentSlots(table, 1);
    if (hand.n == 0)
        return kNoCard;

    bool allTrumps = true;
    int highestTrump = -1;
    for (int k = 0; k < hand.n; ++k) {
        const Card card = table.grid[1][hand.at[k]];
        allTrumps = allTrumps && card.suit == trump;
        if (card.suit == trump)
            highestTrump = std::max(highestTrump, static_cast<int>(card.rank));
    }
    const int first = FirstPresentSlot(table, 0);
    // If seat 1 holds only trumps, the human's first card is a trump it outranks and he holds more
    // than two cards, it answers kNoCard and BeatChoice carries on with its usual rules.
    if (allTrumps && first != kNoCard && table.SuitAt(0, first) == trump && highestTrump > table.RankAt(0, first) &&
        HumanCount(c) > 2)
        return kNoCard;

    // Covers only with ranks the human lacks, so nothing it lays can be thrown back on at once.
    return LastOpenWhere(c, 1, hand, [&](Card card) {
        if (HumanHoldsRank(table, card.rank))
            return false;
        return (card.suit == target.suit && card.rank > target.rank) || (card.suit == trump && target.suit != trump);
    });
}

int ThrowInChoice(const PlayerContext& c, int i)
{
    const CardTable& table = c.table;
    const DurakRules& rules = c.rules;
    const Slots hand = PresentSlots(table, i);
    const int trump = Trump1(c);
    // In false-card kinds only one draw in three goes on to consider a throw-in.
    if (c.kind.falseCards && c.random.RandomBelow(3) != 1)
        return kNoCard;
    if (rules.variant == VariantSimple)
        return kNoCard;

    const int covered = table.pileCount[DurakDefence];
    // In kinds where a throw-in must beat the last cover, a higher card of that cover's suit is
    // thrown first; trumps only against a human with fewer than four cards.
    if (c.kind.throwInBeatsCover && covered > 0) {
        const Card last = table.grid[DurakDefence][covered - 1];
        const bool humanShort = HumanCount(c) < 4;
        const int over = LastOpenWhere(c, i, hand, [&](Card card) {
            return card.suit == last.suit && card.rank > last.rank && (card.suit != trump || humanShort);
        });
        if (over != kNoCard)
            return over;
        // Against three cards or fewer a non-trump cover may be answered by any open trump.
        if (HumanCount(c) <= 3 && last.suit != trump)
            return LastOpenWhere(c, i, hand, [&](Card card) { return card.suit == trump; });
        return kNoCard;
    }

    // The human's last card with an empty stock: a card on a table rank that outranks it in its
    // suit comes first, then any card on a table rank.
    if (StockCount(c) == 0 && HumanCount(c) == 1) {
        const Card his = table.grid[0][FirstPresentSlot(table, 0)];
        const int over = LastOpenWhere(c, i, hand, [&](Card card) {
            return RankOnTable(table, card.rank) && card.suit == his.suit && card.rank > his.rank;
        });
        if (over != kNoCard)
            return over;
        return LastOpenWhere(c, i, hand, [&](Card card) { return RankOnTable(table, card.rank); });
    }
    // Trumps are thrown in only once the stock is below 3.
    const bool spareTrumps = StockCount(c) < 3;
    return LastOpenWhere(
        c, i, hand, [&](Card card) { return RankOnTable(table, card.rank) && (spareTrumps || card.suit != trump); });
}

int EndgameThrowIn(const PlayerContext& c, int i)
{
    const CardTable& table = c.table;
    const Slots hand = PresentSlots(table, i);
    const int trump = PlayerTrump(c.state, i);
    const bool humanOne = HumanCount(c) == 1;
    for (int k = hand.n - 1; k >= 0; --k) {
        const int x = hand.at[k];
        if (Closed(c, i, x))
            continue;
        const Card card = table.grid[i][x];
        // When the human holds one card, a trump of the same table rank is thrown in preference to
        // the card found.
        if (humanOne && RankOnTable(table, card.rank)) {
            for (int m = 0; m < hand.n; ++m) {
                const int y = hand.at[m];
                if (y != x && !Closed(c, i, y) && table.SuitAt(i, y) == trump && table.RankAt(i, y) == card.rank)
                    return y;
            }
        }
        // Cards the human can cover by suit are passed over.
        if (HumanHoldsHigherOfSuit(table, card))
            continue;
        if (RankOnTable(table, card.rank))
            return x;
    }
    return kNoCard;
}

int AddOnChoice(const PlayerContext& c, int i)
{
    const Slots hand = PresentSlots(c.table, i);
    const int trump = c.state.trumps[i];
    return LastOpenWhere(c, i, hand, [&](Card card) {
        // Trumps are held back unless the seat has exactly two cards left.
        return MayThrowIn(c.table, c.rules, c.state, i, card) && (card.suit != trump || hand.n == 2);
    });
}

int TransferChoice(const PlayerContext& c, int i)
{
    // Some rules bar a transfer in the first bout, which firstBoutDone marks as over.
    if (c.rules.noFirstTransfer && c.state.firstBoutDone == 0)
        return kNoCard;
    const int attacks = c.table.pileCount[DurakAttack];
    if (attacks <= 0 || attacks > kSlotCount)
        return kNoCard;
    // A transfer must match the rank of the latest attack card; trumps are used for it only once
    // the stock is empty.
    const int rank = c.table.RankAt(DurakAttack, attacks - 1);
    const bool stockLeft = StockCount(c) > 0;
    const int trump = Trump0(c);
    const Slots hand = PresentSlots(c.table, i);
    return LastOpenWhere(c, i, hand,
                         [&](Card card) { return card.rank == rank && (!stockLeft || card.suit != trump); });
}

int AnswerRow(const PlayerContext& c, int i)
{
    // The batch flag is cleared before any answer, whatever the outcome.
    c.state.batchPending = false;
    CardTable& table = c.table;
    const int attacks = table.pileCount[DurakAttack];
    const int covered = table.pileCount[DurakDefence];

    // The dry run may steal, exchange or bluff on the way; all of it is undone, the random
    // stream included, so that the real answers below start from the same position.
    const CardTable before = table;
    const DurakState stateBefore = c.state;
    const std::uint64_t randomBefore = c.random.State();
    bool everyCard = true;
    for (int slot = covered; slot < attacks && everyCard; ++slot) {
        const int answer = BeatChoice(c, DurakAttack, slot, i);
        everyCard = answer >= 0 && answer < kSlotCount;
        if (everyCard)
            table.grid[i][answer].present = 0;
    }
    table = before;
    c.state = stateBefore;
    c.random.SetState(randomBefore);
    // If any attack card finds no cover, or no player can lay cards, the whole row is taken.
    if (!everyCard || c.player == nullptr)
        return kRowTaken;

    bool allBeat = true;
    for (int k = covered; k < attacks; ++k) {
        // Each PlayCard adds a cover, so the defence count names the next uncovered attack card.
        const int next = table.pileCount[DurakDefence];
        const int answer = BeatChoice(c, DurakAttack, next, i);
        if (answer < 0 || answer >= kSlotCount || !table.IsPresent(i, answer))
            return kRowTaken;  // a later random draw refused what the dry run found
        // The beat test comes before PlayCard, while the card still sits in the hand slot.
        allBeat = allBeat && Beats(c.rules, c.state, i, table.grid[i][answer], table.grid[DurakAttack][next]);
        c.player->PlayCard(i, answer, DurakDefence, next);
    }
    // In false-card kinds a row holding any false cover counts as taken.
    return c.kind.falseCards && !allBeat ? kRowTaken : kRowCovered;
}

int EndgameAttack(const PlayerContext& c)
{
    // The plan judges every card by the human's trump.
    const int trumpBefore = c.state.trumps[1];
    // The AttackChoice fallback also runs under the borrowed trump; the saved trump is put back
    // before returning.
    c.state.trumps[1] = c.state.trumps[0];
    const int trump = c.state.trumps[0];
    const Slots hand = PresentSlots(c.table, 1);
    const HumanView human = ReadHuman(c, trump);
    int answer = kNoCard;
    if (hand.n > 0 && human.n > 0)
        answer = EndgamePlan(c, hand, human, trump).Choose(c.seats.style[1], c.seats.level[1]);
    if (answer == kNoCard)
        answer = AttackChoice(c, 1);
    c.state.trumps[1] = trumpBefore;
    return answer;
}

int SharperPicks(const ComputerSeats& seats)
{
    // Only sharper level 1 gets five picks; every other level gets three.
    return seats.sharperLevel[1] == 1 ? kPicksAgainstLowSharper : kPicksAgainstSharper;
}

void SharperCheckStart(Session& session, const DurakRules& rules, DurakState& state)
{
    state.sharperCheckRunning = true;
    // The check deals the stripped deck into the human's hand up to the deck size, at most
    // kSlotCount cards, with no trumps.
    state.trumps = kNoTrumps;
    CardTable& table = session.table;
    ClearRows(table, 0, DurakAttack);
    ShuffleDeck(table.deck, session.Shuffle(), session.random);
    StripRanksBelow(table.deck, LowestRankInPlay(rules));
    for (int slot = 0; slot < rules.deckSize && slot < kSlotCount; ++slot) table.DealToSlot(0, slot);
    table.Recount();
    SortHand(table, 0, CheckHandOrder(session, rules, state));
    session.view->Redraw();
    session.view->PlayEffect(EffectDeal, PhraseNone);
    session.view->ShowStatus(SharperStatus(ComputerSeatsFrom(session.settings)), kStatusModeSharper);
}

SharperPick SharperCheckPick(Session& session, const DurakRules& rules, DurakState& state, int slot)
{
    CardTable& table = session.table;
    const ComputerSeats seats = ComputerSeatsFrom(session.settings);
    const int picks = SharperPicks(seats);
    const int laid = table.pileCount[DurakAttack];
    // Clicks outside a running check, on empty slots, or after the last pick are ignored and
    // change nothing.
    if (!state.sharperCheckRunning || slot < 0 || slot >= kSlotCount || !table.IsPresent(0, slot) || laid >= picks ||
        laid >= kSlotCount)
        return SharperPick::Ignored;

    const Card picked = table.grid[0][slot];
    // The picked card goes to the next attack slot, so `laid` counts the picks already made.
    table.MoveSlot(DurakAttack, laid, 0, slot);
    table.marks[0][slot] = 0;
    table.Recount();
    SortHand(table, 0, CheckHandOrder(session, rules, state));
    session.view->Redraw();

    bool caught = false;
    // A pick is caught when it matches, by suit and rank, one of the first `picks` record slots.
    for (int k = 0; k < picks && !caught; ++k) {
        const Card stolen = table.grid[DurakSharperRecord][k];
        caught = stolen.present && stolen.suit == picked.suit && stolen.rank == picked.rank;
    }
    if (caught) {
        const TableLayout& layout = session.layout;
        // The blink step is looked up at laid + 1, clamped into the table, and the card sits laid
        // steps from TableX.
        const int step = layout.TableStep[std::clamp(laid + 1, 0, kTableStepSize - 1)];
        session.view->BlinkCard(FacePicture(session, picked), CheckBack(session), layout.TableX + laid * step,
                                layout.MiddleY);
        FinishSharperCheck(session, state, true);
        return SharperPick::Caught;
    }
    // Picks left over keep the check running with the same status.
    if (laid + 1 < picks) {
        session.view->ShowStatus(SharperStatus(seats), kStatusModeSharper);
        return SharperPick::Continue;
    }

    if (table.pileCount[DurakSharperRecord] > 0) {
        // On an escape the recorded cards are moved into computer 1's hand to be shown; with none
        // recorded, the human's evidence slot card is shown instead.
        for (int k = 0; k < kSlotCount; ++k)
            if (table.IsPresent(DurakSharperRecord, k)) {
                AppendToHand(table, 1, table.grid[DurakSharperRecord][k]);
                table.grid[DurakSharperRecord][k].present = 0;
            }
    } else if (table.IsPresent(0, kSharperEvidenceSlot)) {
        AppendToHand(table, 1, table.grid[0][kSharperEvidenceSlot]);
        table.grid[0][kSharperEvidenceSlot].present = 0;
        SortHand(table, 0, CheckHandOrder(session, rules, state));
    }
    table.Recount();
    // The end display is turned on here; FinishSharperCheck turns it off only once the dialog is
    // confirmed.
    session.endDisplayOn = true;
    session.view->Redraw();
    FinishSharperCheck(session, state, false);
    return SharperPick::Escaped;
}

}  // namespace tamlo
