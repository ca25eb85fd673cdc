/*
 * Card-pile helpers and scoring rules used by the fortunes. Piles are count-indexed slots in
 * `CardTable::grid`, with the top card at `pileCount - 1`; push, pop, mix and move keep that count
 * in step. The scoring functions only read cards or numbers, and `FortuneModule` turns their
 * results into text entries.
 */
#include "fortune_rules.h"

#include <algorithm>

namespace tamlo {

void PushCard(CardTable& table, int pile, Card card)
{
    // Writes at the current count and then raises it; the caller must keep the pile within its
    // slot capacity.
    table.grid[pile][table.pileCount[pile]++] = card;
}

Card PopCard(CardTable& table, int pile)
{
    // The pile must not be empty. The vacated slot and its mark are reset, so slots above the
    // count stay blank.
    Card& top = table.grid[pile][--table.pileCount[pile]];
    const Card card = top;
    top = Card{};
    table.marks[pile][table.pileCount[pile]] = 0;
    return card;
}

void MixPile(CardTable& table, int pile, int count, GameRandom& random)
{
    // Swaps each of the first `count` slots with a random slot among them.
    for (int slot = 0; slot < count; ++slot)
        std::swap(table.grid[pile][slot], table.grid[pile][random.RandomBelow(count)]);
}

void DealDeckTo(CardTable& table, int pile, int lowest)
{
    // Keeps deck order and skips absent cards and any ranked below `lowest`.
    for (const Card& card : table.deck)
        if (card.present && card.rank >= lowest)
            PushCard(table, pile, card);
}

int PyramidVerdict(int slot)
{
    // A card that was not found gives 0; otherwise the 1-based row whose end lies past the slot,
    // or 0 past the last row.
    if (slot < 0)
        return 0;
    for (std::size_t row = 0; row < kPyramidRowEnds.size(); ++row)
        if (slot < kPyramidRowEnds[row])
            return static_cast<int>(row) + 1;
    return 0;
}

int DozenPairs(std::span<const Card> rows)
{
    // The layout is row-major: the card in row r, column c sits at r·`kDozenColumns` + c.
    const auto suit = [&rows](int row, int column) { return rows[row * kDozenColumns + column].suit; };
    // The second row with the rows above and below it, the fourth with the row above it: the card
    // straight across and the one diagonally to the right.
    constexpr std::array<std::array<int, 2>, 3> kPairs{{{1, 0}, {1, 2}, {3, 2}}};
    int pairs = 0;
    for (const auto& [row, other] : kPairs)
        for (int column = 0; column < kDozenColumns; ++column) {
            pairs += suit(row, column) == suit(other, column) ? 1 : 0;
            // The last column has no diagonal neighbour, so each row pair is tested
            // 2·`kDozenColumns` − 1 times.
            if (column + 1 < kDozenColumns)
                pairs += suit(row, column) == suit(other, column + 1) ? 1 : 0;
        }
    return pairs;
}

int DozenVerdict(int pairs)
{
    // The first band whose bound exceeds `pairs` gives its 1-based number; anything beyond the
    // last band gets its own verdict.
    for (std::size_t band = 0; band < kDozenBands.size(); ++band)
        if (pairs < kDozenBands[band])
            return static_cast<int>(band) + 1;
    return kDozenVerdictFromLastBand;
}

int CardStage(Card card)
{
    return card.rank + 9 * card.suit - 1;
}

// True only when some square has cards and no two top cards share a rank, so no pair can be taken;
// all-empty squares give false.
bool SquaresStuck(const CardTable& table)
{
    std::array<int, kRankCount> tops{};
    bool cards = false;
    for (int pile = kFirstSquare; pile <= kLastSquare; ++pile) {
        const int count = table.pileCount[pile];
        if (count == 0)
            continue;
        cards = true;
        if (++tops[table.grid[pile][count - 1].rank] > 1)
            return false;
    }
    return cards;
}

int NameLetters(std::string_view name)
{
    // Spaces and tabs are trimmed from both ends; for example, "  Ива " counts three letters from
    // its six UTF-8 bytes.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!name.empty() && blank(name.front())) name.remove_prefix(1);
    while (!name.empty() && blank(name.back())) name.remove_suffix(1);
    // A letter is a byte that does not continue a UTF-8 sequence.
    return static_cast<int>(std::count_if(name.begin(), name.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void MovePileWhole(CardTable& table, int from, int to)
{
    // Appends the pile onto `to` in the same bottom-to-top order and leaves `from` empty.
    const int count = table.pileCount[from];
    for (int slot = 0; slot < count; ++slot) PushCard(table, to, table.grid[from][slot]);
    while (table.pileCount[from] > 0) PopCard(table, from);
}

void GatherByName(CardTable& table, int piles)
{
    MovePileWhole(table, 0, kFriendDeck);
    // Deals from the top of the deck round-robin into `piles` piles.
    for (int k = 0; table.pileCount[kFriendDeck] > 0; ++k)
        PushCard(table, kFirstNamePile + k % piles, PopCard(table, kFriendDeck));
    // Folds each pile onto the one before it, last first, so the gathered pile holds the first
    // pile's cards at the bottom and the last pile's on top.
    for (int pile = kFirstNamePile + piles - 1; pile > kFirstNamePile; --pile) MovePileWhole(table, pile, pile - 1);
    MovePileWhole(table, kFirstNamePile, kGathered);
}

int MarriageRow(int slot)
{
    // Slot 0 gives row 1, each further `kMarriageStackCards` slots add one, and the result is held
    // between 1 and the number of stacks.
    return std::clamp(slot / kMarriageStackCards + 1, 1, kMarriageRowCards / kMarriageStackCards);
}

DestinyReading ReadDestiny(std::span<const Card> cards)
{
    DestinyReading reading;
    std::array<int, 4> suits{};
    std::array<int, kRankCount> ranks{};
    for (int k = 0; k < kDestinyCards; ++k) {
        const Card card = cards[k];
        const int suit = card.suit;
        reading.suits[k] = suit;
        // Ranks up to the jack are their own meaning; queens, kings and the rest take blocks of
        // four indexed by suit.
        reading.meanings[k] = card.rank <= kJack   ? card.rank
                              : card.rank == kQueen ? 10 + suit
                              : card.rank == kKing  ? 14 + suit
                                                    : 18 + suit;
        ++suits[suit];
        ++ranks[card.rank];
    }
    // Only the first suit reaching `kManyOfASuit`, and the first rank from jack to ace reaching
    // `kManyOfARank`, give a summary.
    for (int suit = 0; suit < 4 && reading.suitSummary < 0; ++suit)
        if (suits[suit] >= kManyOfASuit)
            reading.suitSummary = suit;
    for (int rank = kJack; rank <= kAce && reading.rankSummary < 0; ++rank)
        if (ranks[rank] >= kManyOfARank)
            reading.rankSummary = 4 + rank - kJack;
    return reading;
}

}  // namespace tamlo
