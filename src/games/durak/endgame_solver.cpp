/*
 * Solves two-player Durak endings exactly with a negamax alpha-beta search, where hands are 52-bit
 * masks and a card's code is suit × 13 + rank. EndgameMoves lists the legal acts cheapest-first,
 * AfterEndgameMove applies one, and EndgameOutcome scores a finished game as +1, 0 or −1 for seat
 * 0. Search caches bounds in an open-addressed table of four probes per key, holding positions
 * reduced by canonical relabelling of suits and ranks. A bout start that repeats on the current
 * line scores 0. Each cached value carries a mask of the line depths it relied on, and is trusted
 * only while those bout starts are still on the line. Solve resets the per-call state and values
 * each root move through boolean searches.
 */
#include "endgame_solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>

namespace tamlo {

namespace {

constexpr int kRanks = 13;
constexpr CardMask kSuitBits = 0x1FFF;
constexpr int kLongestRowKey = 9;  // uncovered cards a key can spell out, six bits each
// The stop flag and the clock are read once in every 4096 nodes, when the low twelve bits of the
// count equal 1.
constexpr std::uint64_t kStopPollNodes = 4095;

constexpr int SuitOf(int code) { return code / kRanks; }
constexpr int RankOf(int code) { return code % kRanks; }
constexpr CardMask SuitMask(int suit) { return kSuitBits << (kRanks * suit); }

// The ranks (bits 0 … 12) that some card of the mask holds.
constexpr unsigned RanksOf(CardMask cards)
{
    // Folds the four suits onto 13 bits. For example, code 31 (suit 2, rank 5) shifted by 26 lands
    // on bit 5.
    return static_cast<unsigned>((cards | cards >> 13 | cards >> 26 | cards >> 39) & kSuitBits);
}
// Every card of the given ranks.
constexpr CardMask CardsOfRanks(unsigned ranks)
{
    const CardMask r = ranks;
    return r | r << 13 | r << 26 | r << 39;
}

// The cards of `hand` that beat `target`.
CardMask Covers(CardMask hand, int target, int trump)
{
    const int suit = SuitOf(target);
    // Keeps the suit's ranks above the target's. Target 23 (suit 1, rank 10) keeps ranks 11 and
    // 12, which are shifted to codes 24 and 25. A trump target gets no trump fallback, so only a
    // higher trump beats it.
    const CardMask higher = (kSuitBits << (RankOf(target) + 1) & kSuitBits) << (kRanks * suit);
    CardMask covers = hand & higher;
    if (suit != trump)
        covers |= hand & SuitMask(trump);
    return covers;
}

// Negamax values are seen from the mover's side, so seat 1 negates the result that is given for
// seat 0.
int ValueForSeat(int outcomeForSeat0, int seat) { return seat == 0 ? outcomeForSeat0 : -outcomeForSeat0; }

template <typename F>
void ForEachCard(CardMask cards, F&& f)
{
    while (cards) {
        f(std::countr_zero(cards));
        // Clearing the lowest set bit visits the cards from the lowest code up.
        cards &= cards - 1;
    }
}

// Cheapest first: plain cards by rank (suits in code order within a rank), then trumps by rank.
void AddSorted(EndgameMoveList& moves, EndgameAct act, CardMask cards, int trump)
{
    const CardMask trumps = cards & SuitMask(trump);
    const CardMask plain = cards & ~trumps;
    // ranks & -ranks isolates the lowest remaining rank, so every plain card of that rank is
    // listed before any higher rank. Trumps all come last.
    for (unsigned ranks = RanksOf(plain); ranks != 0; ranks &= ranks - 1)
        ForEachCard(plain & CardsOfRanks(ranks & -ranks), [&](int code) { moves.push_back({act, code}); });
    ForEachCard(trumps, [&](int code) { moves.push_back({act, code}); });
}

// Cards of `cards` that the other hand cannot beat.
CardMask Uncoverable(CardMask cards, CardMask other, int trump)
{
    CardMask out = 0;
    ForEachCard(cards, [&](int code) {
        if (Covers(other, code, trump) == 0)
            out |= CardBit(code);
    });
    return out;
}

CardMask TableCards(const EndgamePosition& p)
{
    CardMask cards = 0;
    for (int k = 0; k < p.attackCount; ++k) cards |= CardBit(p.attack[k]);
    for (int k = 0; k < p.defenceCount; ++k) cards |= CardBit(p.defence[k]);
    return cards;
}

// The position with ranks nobody holds squeezed out, trump as suit 0 and the plain suits sorted,
// so that positions that play alike share one entry. `codes`, when given, receives each old
// card's new code.
EndgamePosition Canonical(const EndgamePosition& p, std::array<int, 52>* codes = nullptr)
{
    const CardMask table = TableCards(p);
    // Ranks held by no one are dropped, and the rest are renumbered in order, so ranks {2, 5, 9}
    // become {0, 1, 2}. Beating within a suit depends only on relative rank, so play is unchanged.
    const unsigned ranks = RanksOf(p.hands[0] | p.hands[1] | table);
    std::array<int, kRanks> index{};
    int next = 0;
    for (int r = 0; r < kRanks; ++r)
        if (ranks >> r & 1u)
            index[r] = next++;
    const auto squeeze = [&](CardMask cards, int suit) {
        CardMask out = 0;
        ForEachCard(cards >> (kRanks * suit) & kSuitBits, [&](int r) { out |= CardMask{1} << index[r]; });
        return out;
    };
    const int a = p.attacker;
    struct Suit {
        CardMask attacker, defender, table;
        int from;
    };
    std::array<Suit, 4> suits{};
    int plain = 1;
    for (int s = 0; s < 4; ++s)
        suits[s == p.trump ? 0 : plain++] = {squeeze(p.hands[a], s), squeeze(p.hands[1 - a], s), squeeze(table, s), s};
    // The plain suits are ordered by content, descending: the attacker's ranks first, then the
    // defender's, then the table's. Suits that tie on all three are identical, so their order
    // cannot change the result.
    std::sort(suits.begin() + 1, suits.end(), [](const Suit& x, const Suit& y) {
        if (x.attacker != y.attacker)
            return x.attacker > y.attacker;
        return x.defender != y.defender ? x.defender > y.defender : x.table > y.table;
    });
    // Every card in a hand or on the table has a held rank, so none of them maps to the −1 left in
    // the other entries.
    std::array<int, 52> code{};
    code.fill(-1);
    for (int s = 0; s < 4; ++s)
        for (int r = 0; r < kRanks; ++r)
            if (ranks >> r & 1u)
                code[suits[s].from * kRanks + r] = s * kRanks + index[r];
    // Copying p keeps the counts, the attacker and the take flag unchanged.
    EndgamePosition out = p;
    out.trump = 0;
    for (int seat = 0; seat < 2; ++seat) {
        out.hands[seat] = 0;
        ForEachCard(p.hands[seat], [&](int c) { out.hands[seat] |= CardBit(code[c]); });
    }
    for (int k = 0; k < p.attackCount; ++k) out.attack[k] = static_cast<std::int8_t>(code[p.attack[k]]);
    for (int k = 0; k < p.defenceCount; ++k) out.defence[k] = static_cast<std::int8_t>(code[p.defence[k]]);
    if (codes != nullptr)
        *codes = code;
    return out;
}

// Canonical() for a bout start, where no card lies on the table: the same result, cheaper.
EndgamePosition CanonicalBoutStart(const EndgamePosition& p)
{
    const unsigned ranks = RanksOf(p.hands[0] | p.hands[1]);
    const int a = p.attacker;
    std::array<std::pair<unsigned, unsigned>, 4> suits{};  // attacker's, defender's squeezed ranks
    int plain = 1;
    for (int s = 0; s < 4; ++s) {
        const auto att = static_cast<unsigned>(p.hands[a] >> (kRanks * s) & kSuitBits);
        const auto def = static_cast<unsigned>(p.hands[1 - a] >> (kRanks * s) & kSuitBits);
        unsigned sa = 0, sd = 0, bit = 1;
        // Walks the held ranks from low to high and gives each the next output bit. With ranks 2
        // and 4 held, a hand holding rank 4 gets bit 1.
        for (unsigned r = ranks; r != 0; r &= r - 1, bit <<= 1) {
            const unsigned low = r & -r;
            sa |= att & low ? bit : 0;
            sd |= def & low ? bit : 0;
        }
        suits[s == p.trump ? 0 : plain++] = {sa, sd};
    }
    // Pairs compare the attacker's mask first and then the defender's, which is the same order
    // Canonical uses when the table is empty.
    const auto later = [](const std::pair<unsigned, unsigned>& x, const std::pair<unsigned, unsigned>& y) {
        return x > y;
    };
    std::sort(suits.begin() + 1, suits.end(), later);
    EndgamePosition out = p;
    out.trump = 0;
    out.hands[a] = out.hands[1 - a] = 0;
    for (int s = 0; s < 4; ++s) {
        out.hands[a] |= CardMask{suits[s].first} << (kRanks * s);
        out.hands[1 - a] |= CardMask{suits[s].second} << (kRanks * s);
    }
    return out;
}

// True when, after a take, the attacker could add nothing. That happens in variant 0, with a full
// row, when the uncovered cards already match the defender's hand, or when the attacker holds no
// rank from the table. In that case Done is the only move left in EndgameMoves.
bool TakeLeavesNothingToAdd(const EndgamePosition& p, const EndgameRules& rules)
{
    if (rules.variant == 0 || p.attackCount >= rules.tableLimit ||
        p.attackCount - p.defenceCount >= std::popcount(p.hands[p.Defender()]))
        return true;
    return (p.hands[p.attacker] & CardsOfRanks(RanksOf(TableCards(p)))) == 0;
}

}  // namespace

const char* EndgameActName(EndgameAct act)
{
    switch (act) {
    case EndgameAct::Attack: return "attack";
    case EndgameAct::Cover: return "cover";
    case EndgameAct::Transfer: return "transfer";
    case EndgameAct::Take: return "take";
    case EndgameAct::ThrowIn: return "throw";
    case EndgameAct::Beaten: return "beaten";
    case EndgameAct::Add: return "add";
    case EndgameAct::Done: return "done";
    }
    return "";
}

// Reads rank and then suit, ignoring case, and accepts "10" for T. "qh" gives rank 10 and suit 3,
// so 3 × 13 + 10 = 49; "10S" becomes "TS", which is 21.
int ParseEndgameCard(std::string_view text)
{
    constexpr std::string_view kRankLetters = "23456789TJQKA";
    constexpr std::string_view kSuitLetters = "CSDH";
    std::string card(text);
    if (card.size() == 3 && card.compare(0, 2, "10") == 0)
        card = "T" + card.substr(2);
    if (card.size() != 2)
        return -1;
    const auto rank = kRankLetters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(card[0]))));
    const auto suit = kSuitLetters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(card[1]))));
    if (rank == std::string_view::npos || suit == std::string_view::npos)
        return -1;
    return static_cast<int>(suit) * kRanks + static_cast<int>(rank);
}

std::string EndgameCardText(int code)
{
    // Codes outside the deck print as "--", and that includes the −1 of moves that carry no card.
    if (code < 0 || code >= 52)
        return "--";
    return std::string{"23456789TJQKA"[RankOf(code)], "CSDH"[SuitOf(code)]};
}

bool EndgameBeats(int card, int target, int trump)
{
    return (Covers(CardBit(card), target, trump)) != 0;
}

// There are four cases: an empty table means an attack; an uncovered card before any take means a
// transfer, a cover or a take; a fully covered row means a throw-in or the end of the bout; after
// a take, cards may be added or the take finished.
EndgameMoveList EndgameMoves(const EndgamePosition& p, const EndgameRules& rules)
{
    EndgameMoveList moves;
    const int att = p.attacker;
    const int def = p.Defender();
    const CardMask attackerHand = p.hands[att];
    const CardMask defenderHand = p.hands[def];
    const int uncovered = p.attackCount - p.defenceCount;
    if (p.attackCount == 0) {
        // Attacks the defender cannot beat are listed first, so the search meets likely cutoffs
        // sooner.
        const CardMask free = Uncoverable(attackerHand, defenderHand, p.trump);
        AddSorted(moves, EndgameAct::Attack, free, p.trump);
        AddSorted(moves, EndgameAct::Attack, attackerHand & ~free, p.trump);
        return moves;
    }
    const unsigned tableRanks = RanksOf(TableCards(p));
    if (uncovered > 0 && !p.gaveUp) {
        // Variant 3 allows a transfer at any point, while variant 2 allows one only before
        // anything is covered.
        const bool transferVariant = rules.variant == 3 || (rules.variant == 2 && p.defenceCount == 0);
        // The side that would defend after the transfer must hold more cards than the uncovered
        // ones, since one more card is about to face it.
        if (transferVariant && p.attackCount <= 4 && std::popcount(attackerHand) > uncovered) {
            const int rank = RankOf(p.attack[p.attackCount - 1]);
            AddSorted(moves, EndgameAct::Transfer, defenderHand & CardsOfRanks(1u << rank), p.trump);
        }
        // Rows pair by index, so a cover always answers the first uncovered card,
        // attack[defenceCount].
        AddSorted(moves, EndgameAct::Cover, Covers(defenderHand, p.attack[p.defenceCount], p.trump), p.trump);
        moves.push_back({EndgameAct::Take, -1});
        return moves;
    }
    const bool room = rules.variant > 0 && p.attackCount < rules.tableLimit;
    const CardMask matching = attackerHand & CardsOfRanks(tableRanks);
    if (!p.gaveUp) {
        // A throw-in needs room in the row and a defender who still holds cards. Ending the bout
        // sits between the unbeatable throw-ins and the beatable ones.
        const CardMask throwable = room && defenderHand != 0 ? matching : 0;
        const CardMask free = Uncoverable(throwable, defenderHand, p.trump);
        AddSorted(moves, EndgameAct::ThrowIn, free, p.trump);
        moves.push_back({EndgameAct::Beaten, -1});
        AddSorted(moves, EndgameAct::ThrowIn, throwable & ~free, p.trump);
        return moves;
    }
    // Added cards may not outnumber the defender's hand counted against the uncovered cards.
    if (room && uncovered < std::popcount(defenderHand))
        AddSorted(moves, EndgameAct::Add, matching, p.trump);
    moves.push_back({EndgameAct::Done, -1});
    return moves;
}

// A transfer puts the defender's card on the attack row and swaps the roles. A beaten bout clears
// the table into no hand and also swaps them. Done gives every table card to the defender while
// the attacker stays.
EndgamePosition AfterEndgameMove(const EndgamePosition& p, EndgameMove move)
{
    EndgamePosition next = p;
    const int att = p.attacker;
    const int def = p.Defender();
    switch (move.act) {
    case EndgameAct::Attack:
    case EndgameAct::ThrowIn:
    case EndgameAct::Add:
        next.hands[att] &= ~CardBit(move.card);
        next.attack[next.attackCount++] = static_cast<std::int8_t>(move.card);
        break;
    case EndgameAct::Cover:
        next.hands[def] &= ~CardBit(move.card);
        next.defence[next.defenceCount++] = static_cast<std::int8_t>(move.card);
        break;
    case EndgameAct::Transfer:
        next.hands[def] &= ~CardBit(move.card);
        next.attack[next.attackCount++] = static_cast<std::int8_t>(move.card);
        next.attacker = def;
        break;
    // A take only sets the flag, and the table stays as it is until Done.
    case EndgameAct::Take: next.gaveUp = true; break;
    case EndgameAct::Beaten:
        next.attackCount = next.defenceCount = 0;
        next.attacker = def;
        break;
    case EndgameAct::Done:
        next.hands[def] |= TableCards(p);
        next.attackCount = next.defenceCount = 0;
        next.gaveUp = false;
        break;
    }
    return next;
}

// The game ends when one hand is empty and the other holds two or more cards, or one card that
// cannot cover the waiting attack. The empty hand wins: +1 when it is seat 0's. When both hands
// are empty the result is 0, unless noDraws is set, in which case the attacker wins.
std::optional<int> EndgameOutcome(const EndgamePosition& p, const EndgameRules& rules)
{
    const int counts[2] = {std::popcount(p.hands[0]), std::popcount(p.hands[1])};
    // A single card left against an empty hand keeps the game going while it could still cover
    // the attack card waiting on the table.
    const auto lastCardBeats = [&](int seat) {
        if (p.defenceCount >= p.attackCount)
            return false;
        return Covers(p.hands[seat], p.attack[p.defenceCount], p.trump) != 0;
    };
    for (int seat = 0; seat < 2; ++seat) {
        const int other = 1 - seat;
        if (counts[seat] == 0 && (counts[other] > 1 || (counts[other] == 1 && !lastCardBeats(other))))
            return seat == 0 ? 1 : -1;
    }
    if (counts[0] + counts[1] > 0)
        return std::nullopt;
    if (rules.noDraws)
        return p.attacker == 0 ? 1 : -1;
    return 0;
}

// Returns the first problem found, or an empty string. Card codes are checked before EndgameBeats
// reads them.
std::string EndgamePositionProblem(const EndgamePosition& p, const EndgameRules& rules)
{
    if (p.trump < 0 || p.trump > 3)
        return "the trump suit must be 0 … 3";
    if (p.attacker < 0 || p.attacker > 1)
        return "the attacker must be seat 0 or 1";
    if (p.defenceCount > p.attackCount)
        return "more defence cards than attack cards";
    if (p.attackCount > rules.tableLimit || p.attackCount > kEndgameRowMost)
        return "the attack row holds more cards than a bout may";
    if (p.gaveUp && p.attackCount == p.defenceCount)
        return "the defender gave up although every card is covered";
    if ((p.hands[0] & p.hands[1]) != 0)
        return "a card is in both hands";
    // seen gathers every card so far, so a card given twice in any hand or row is caught.
    CardMask seen = p.hands[0] | p.hands[1];
    for (int k = 0; k < p.attackCount + p.defenceCount; ++k) {
        const int code = k < p.attackCount ? p.attack[k] : p.defence[k - p.attackCount];
        if (code < 0 || code >= 52)
            return "a card code outside 0 … 51";
        if (seen & CardBit(code))
            return "a card is given twice";
        seen |= CardBit(code);
    }
    for (int k = 0; k < p.defenceCount; ++k)
        if (!EndgameBeats(p.defence[k], p.attack[k], p.trump))
            return "a defence card does not beat its attack card";
    if (rules.variant == 0 && p.attackCount > 1)
        return "the simple variant lays one attack card a bout";
    return {};
}

struct EndgameSolver::Node {
    EndgamePosition p;
};

// The size is clamped to between 2^8 and 2^28 entries. A power of two lets mask_ replace a modulo.
EndgameSolver::EndgameSolver(int tableBits)
    : table_(std::size_t{1} << std::clamp(tableBits, 8, 28)), mask_(table_.size() - 1)
{
}

void EndgameSolver::Clear()
{
    // Skips the fill when nothing has been stored since the last clear.
    if (stored_ == 0)
        return;
    std::fill(table_.begin(), table_.end(), Entry{});
    stored_ = 0;
}

namespace {

std::size_t Hash(const EndgameSolver::Key& key)
{
    std::uint64_t h = key.mover * 0x9E3779B97F4A7C15ull;
    h ^= (key.other + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    h ^= (key.covered + 0x165667B19E3779F9ull) * 0x94D049BB133111EBull;
    h ^= (key.row + 0x27D4EB2F165667C5ull) * 0xBF58476D1CE4E5B9ull;
    // Folding the high bits down makes the masked low bits depend on the whole product.
    return static_cast<std::size_t>(h ^ h >> 29);
}

// The key of a position for the side to move; false when the row is too long to spell out.
bool MakeKey(const EndgamePosition& p, EndgameSolver::Key& key)
{
    // The key is built from the mover's side. Covered pairs enter as a set, since once covered
    // only which cards lie there matters to throw-ins and takes.
    const int mover = p.Mover();
    key.mover = p.hands[mover];
    key.other = p.hands[1 - mover];
    key.covered = 0;
    for (int k = 0; k < p.defenceCount; ++k) key.covered |= CardBit(p.attack[k]) | CardBit(p.defence[k]);
    const int uncovered = p.attackCount - p.defenceCount;
    if (p.attackCount == 0) {
        key.row = 0;
    } else if (p.gaveUp) {
        // After a take, the order of the uncovered cards no longer matters, so bit 63 tags a set
        // of them.
        key.row = std::uint64_t{1} << 63;
        for (int k = p.defenceCount; k < p.attackCount; ++k) key.row |= CardBit(p.attack[k]);
    } else if (uncovered == 0) {
        key.row = std::uint64_t{1} << 62;
    } else {
        if (uncovered > kLongestRowKey)
            return false;
        // Bit 61 tags uncovered cards kept in order, since covers answer them in order. Each is
        // stored as code + 1 in six bits, so code 0 still shows; codes 5 then 17 give 6 | 18 << 6.
        // Nine cards use 54 bits, which stay below the tag bits.
        key.row = std::uint64_t{1} << 61;
        for (int k = p.defenceCount; k < p.attackCount; ++k)
            key.row |= static_cast<std::uint64_t>(p.attack[k] + 1) << (6 * (k - p.defenceCount));
    }
    return true;
}

}  // namespace

namespace {

constexpr int kDeepestDepend = 63;

// The bit standing for the bout start at `depth` of the line.
constexpr std::uint64_t DependBit(std::size_t depth)
{
    // Depths of 63 and more share bit 63, and Store refuses any entry that carries it.
    return std::uint64_t{1} << std::min<std::size_t>(depth, kDeepestDepend);
}

}  // namespace

bool EndgameSolver::Holds(const Entry& e) const
{
    // The deepest bout start the entry rests on must still be on the line with the same visit
    // number. The shallower ones were pushed earlier, so they are then still in place as well.
    if (e.depends == 0)
        return true;
    const auto top = static_cast<std::size_t>(std::bit_width(e.depends) - 1);
    return top < visits_.size() && visits_[top] == e.visit;
}

const EndgameSolver::Entry* EndgameSolver::Find(const Key& key) const
{
    const std::size_t home = Hash(key);
    for (std::size_t i = 0; i < 4; ++i) {
        const Entry& e = table_[(home + i) & mask_];
        // A lower bound of −2 marks an unused slot. Store fills the first such slot, so the probe
        // can stop there.
        if (e.lower == -2)
            return nullptr;
        if (e.key == key)
            return Holds(e) ? &e : nullptr;
    }
    return nullptr;
}

void EndgameSolver::Store(const Key& key, int value, int alpha, int beta, Depends depends)
{
    if (depends & DependBit(kDeepestDepend))
        return;  // a line too long to tell its bout starts apart
    const std::size_t home = Hash(key);
    Entry* same = nullptr;
    Entry* free = nullptr;
    Entry* stale = nullptr;
    for (std::size_t i = 0; i < 4 && same == nullptr; ++i) {
        Entry& e = table_[(home + i) & mask_];
        if (e.lower == -2) {
            free = free != nullptr ? free : &e;
            break;
        }
        if (e.key == key)
            same = &e;
        else if (stale == nullptr && !Holds(e))
            stale = &e;
    }
    // The same position first, then an empty slot, then a value whose line has gone; else the
    // oldest claim on the home slot gives way.
    Entry* slot = same != nullptr ? same : free != nullptr ? free : stale != nullptr ? stale : &table_[home & mask_];
    if (slot->lower == -2)
        ++stored_;
    // An entry for another key, or one whose line is gone, starts afresh instead of narrowing old
    // bounds.
    if (slot != same || !Holds(*slot))
        *slot = Entry{key, 0, 0, -1, 1};
    slot->depends |= depends;
    // The visit number is read again for the deepest bout start the entry now rests on.
    if (slot->depends != 0)
        slot->visit = visits_[static_cast<std::size_t>(std::bit_width(slot->depends) - 1)];
    // A result above alpha proves a lower bound, and one below beta proves an upper bound. Window
    // (−1, 1) with value 0 sets both bounds to 0, which is exact.
    if (value > alpha)
        slot->lower = static_cast<std::int8_t>(std::max<int>(slot->lower, value));
    if (value < beta)
        slot->upper = static_cast<std::int8_t>(std::min<int>(slot->upper, value));
}

int EndgameSolver::Search(const Node& node, int alpha, int beta, Depends& depends)
{
    if ((++nodes_ & kStopPollNodes) == 1 &&
        ((stop_ != nullptr && stop_->load(std::memory_order_relaxed)) ||
         (timed_ && std::chrono::steady_clock::now() >= deadline_)))
        stopped_ = true;
    // Once stopped, 0 flows up the stack, and neither Store nor Solve's answer takes it as a
    // value.
    if (stopped_)
        return 0;
    const EndgamePosition& p = node.p;
    const int mover = p.Mover();
    const bool boutStart = p.attackCount == 0;
    Key key;
    const bool keyed = MakeKey(p, key);
    // Reaching a bout start already on the line scores 0, and the result depends on that depth's
    // bit.
    if (boutStart)
        for (std::size_t i = 0; i < path_.size(); ++i)
            if (path_[i] == key) {
                depends |= DependBit(i);
                return 0;
            }
    if (keyed)
        if (const Entry* e = Find(key)) {
            // Equal bounds are exact. A cut on either bound passes on the repetitions that bound
            // rested on.
            if (e->lower >= beta || e->lower == e->upper) {
                depends |= e->depends;
                return e->lower;
            }
            if (e->upper <= alpha) {
                depends |= e->depends;
                return e->upper;
            }
            alpha = std::max<int>(alpha, e->lower);
            beta = std::min<int>(beta, e->upper);
        }
    const int alpha0 = alpha;
    const int beta0 = beta;
    const std::size_t depth = path_.size();
    if (boutStart) {
        path_.push_back(key);
        visits_.push_back(++nextVisit_);
    }

    // A bound proved by one move rests on the repetitions that move met; a value that rests on
    // every move rests on every repetition any of them met.
    int best = -2;
    Depends mine = 0;
    for (const EndgameMove move : EndgameMoves(p, rules_)) {
        Depends childDepends = 0;
        Node child{AfterEndgameMove(p, move)};
        // A take after which nothing can be added goes straight to Done.
        if (move.act == EndgameAct::Take && TakeLeavesNothingToAdd(child.p, rules_))
            child.p = AfterEndgameMove(child.p, {EndgameAct::Done, -1});
        int value;
        if (const auto outcome = EndgameOutcome(child.p, rules_)) {
            value = ValueForSeat(*outcome, mover);
        } else {
            // New bout starts are made canonical so that transpositions share a table entry.
            if (child.p.attackCount == 0)
                child.p = CanonicalBoutStart(child.p);
            // A move that keeps the same side to move keeps the window. A move that hands the turn
            // over negates both the value and the window.
            if (child.p.Mover() == mover)
                value = Search(child, alpha, beta, childDepends);
            else
                value = -Search(child, -beta, -alpha, childDepends);
        }
        if (stopped_)
            break;
        best = std::max(best, value);
        alpha = std::max(alpha, best);
        // A refuted line rests only on the repetitions that the refuting move met.
        if (alpha >= beta) {
            mine = childDepends;
            break;
        }
        mine |= childDepends;
    }
    if (boutStart) {
        path_.pop_back();
        visits_.pop_back();
        if (depth < kDeepestDepend)
            mine &= ~DependBit(depth);  // a return to this very bout start: its value holds from here
    }
    if (!stopped_ && keyed)
        Store(key, best, alpha0, beta0, mine);
    depends |= mine;
    return best;  // some move always exists: a hand is never empty in a game that goes on
}

// The value of a child for `mover`, by boolean searches ("can he draw?", "can he win?"): exact
// when it is above `floor`, else `floor` or less.
int EndgameSolver::ValueOf(const Node& child, int mover, int floor)
{
    // A take that leaves nothing to add is finished here, as Search does.
    Node next = child;
    if (next.p.gaveUp && TakeLeavesNothingToAdd(next.p, rules_))
        next.p = AfterEndgameMove(next.p, {EndgameAct::Done, -1});
    if (const auto outcome = EndgameOutcome(next.p, rules_))
        return ValueForSeat(*outcome, mover);
    if (next.p.attackCount == 0)
        next.p = CanonicalBoutStart(next.p);
    const bool same = next.p.Mover() == mover;
    // A null window around value answers yes or no for one threshold.
    const auto atLeast = [&](int value) {  // can `mover` make at least `value`?
        Depends depends = 0;
        return same ? Search(next, value - 1, value, depends) >= value
                    : -Search(next, -value, 1 - value, depends) >= value;
    };
    if (floor == -1)  // only a draw or better counts: ask that first
        return !atLeast(0) ? -1 : atLeast(1) ? 1 : 0;
    // Once a draw has been found, only a win can improve on it, so one search suffices. With floor
    // 0 and no win, the result is 0, and Solve keeps its earlier move.
    if (atLeast(1))
        return 1;
    if (floor >= 0)
        return floor;
    return atLeast(0) ? 0 : -1;
}

EndgameAnswer EndgameSolver::Solve(const EndgamePosition& position, const EndgameRules& rules,
                                   std::optional<EndgameMove> preferred, const std::atomic<bool>* stop,
                                   int timeLimitMillis, EndgameWant want)
{
    // A time limit of zero or less runs without a clock.
    timed_ = timeLimitMillis > 0;
    deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeLimitMillis);
    // Stored values depend on the rules, so the table is cleared when the rules change.
    if (!(rules == rules_))
        Clear();
    rules_ = rules;
    stop_ = stop;
    stopped_ = false;
    nodes_ = 0;
    path_.clear();
    visits_.clear();
    if (nextVisit_ > (1u << 31)) {  // before the visit numbers wrap round
        Clear();
        nextVisit_ = 0;
    }
    EndgameAnswer answer;
    answer.mover = position.Mover();
    std::array<int, 52> codes{};
    const EndgamePosition canonical = Canonical(position, &codes);
    // The root bout start goes on the line, so a return to it counts as a repetition.
    if (position.attackCount == 0) {
        Key key;
        MakeKey(canonical, key);
        path_.push_back(key);
        visits_.push_back(++nextVisit_);
    }
    const bool everyMove = want == EndgameWant::EveryMove;
    EndgameMoveList order = EndgameMoves(position, rules);
    if (!everyMove && preferred) {  // tried first, a later move replaces it only when better
        const auto at = std::find(order.begin(), order.end(), *preferred);
        // Rotating moves the preferred move to the front and keeps the others in order. When it is
        // absent, the range is empty and nothing moves.
        std::rotate(order.begin(), at, at == order.end() ? at : at + 1);
    }
    int best = -2;
    for (const EndgameMove move : order) {
        if (!everyMove && best == 1)
            break;
        // Root moves are given in the caller's codes, and codes translates their cards into the
        // canonical position.
        const EndgameMove same{move.act, move.card < 0 ? -1 : codes[move.card]};
        const int value = ValueOf(Node{AfterEndgameMove(canonical, same)}, answer.mover, everyMove ? -2 : best);
        if (stopped_)
            break;
        if (everyMove)
            answer.moves.push_back({move, value});
        if (value > best) {
            best = value;
            answer.best = move;
        }
    }
    path_.clear();
    visits_.clear();
    answer.nodes = nodes_;
    // A stopped search returns a best move from the moves finished so far, with complete left
    // unset.
    if (stopped_)
        return answer;
    answer.complete = true;
    answer.value = best;
    // Among moves of equal value, the preferred one is reported as best.
    if (preferred && everyMove)
        for (const EndgameMoveValue& m : answer.moves)
            if (m.move == *preferred && m.value == best)
                answer.best = m.move;
    return answer;
}

}  // namespace tamlo
