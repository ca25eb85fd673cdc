#include "patience_rules.h"

#include "patience_games.h"

namespace tamlo {

namespace {

// The top card of a pile, when it lies face up.
bool FaceUpTop(const CardTable& table, int pile, Card& top)
{
    const int count = table.pileCount[pile];
    if (count <= 0 || count > kSlotCount || table.marks[pile][count - 1] == 0)
        return false;
    top = table.grid[pile][count - 1];
    return top.present != 0;
}

bool Empty(const CardTable& table, int pile)
{
    return !table.IsPresent(pile, 0);
}

}  // namespace

bool Fits(FitRule rule, Card carried, const CardTable& table, int pile)
{
    if (rule == FitRule::KingOnEmpty)
        return Empty(table, pile) && carried.rank == King;
    if (rule == FitRule::AceOnEmpty)
        return Empty(table, pile) && carried.rank == Ace;
    Card top;
    if (Empty(table, pile) || !FaceUpTop(table, pile, top))
        return false;
    switch (rule) {
        case FitRule::TwoOnAceSameSuit: return carried.rank == Two && top.rank == Ace && top.suit == carried.suit;
        case FitRule::TwoOnAce: return carried.rank == Two && top.rank == Ace;
        case FitRule::AceOnTwo: return carried.rank == Ace && top.rank == Two;
        case FitRule::UpSameSuit: return carried.rank == top.rank + 1 && carried.suit == top.suit;
        case FitRule::UpAnySuit: return carried.rank == top.rank + 1 && top.rank != Ace;
        case FitRule::DownAlternate:
            return carried.rank + 1 == top.rank && top.rank != Ace && IsRed(carried) != IsRed(top);
        case FitRule::DownAnySuit: return carried.rank + 1 == top.rank && top.rank != Ace;
        default: return false;
    }
}

bool FitsAny(FitRules rules, Card carried, const CardTable& table, int pile)
{
    for (int rule = 0; rule < static_cast<int>(FitRule::kCount); ++rule)
        if (HasRule(rules, static_cast<FitRule>(rule)) && Fits(static_cast<FitRule>(rule), carried, table, pile))
            return true;
    return false;
}

bool IsRun(RunKind kind, const CardTable& table, int pile, int slot)
{
    const int count = table.pileCount[pile];
    if (slot < 0 || slot >= count || !table.IsPresent(pile, slot))
        return false;
    for (int k = slot + 1; k < count; ++k) {
        const Card under = table.grid[pile][k - 1];
        const Card card = table.grid[pile][k];
        // Down by one; the ace counts low here, so nothing lies on it.
        if (!card.present || under.rank == Ace || card.rank + 1 != under.rank)
            return false;
        if (kind == RunKind::SameSuit && card.suit != under.suit)
            return false;
        if (kind == RunKind::Alternate && IsRed(card) == IsRed(under))
            return false;
    }
    return true;
}

int CardsPerPress(const PatienceRules& rules, int dealBySetting)
{
    if (rules.stock.perPress > 0)
        return rules.stock.perPress;
    return dealBySetting == 0 ? 1 : 3;
}

namespace {

constexpr PileRule kKosynkaStock{PileRole::Stock, 0, 0, PileDrawn::Backs, EmptyMark::Stock, MayRemove::Nothing};
constexpr PileRule kKosynkaWaste{PileRole::Waste, 0, 0, PileDrawn::Waste, EmptyMark::None, MayRemove::TopOnly};
constexpr PileRule kKosynkaFoundation{PileRole::Foundation, 0, 0, PileDrawn::TopFaceUp, EmptyMark::Plain,
                                      MayRemove::TopOnly, RunKind::AnySuit,
                                      Rules({FitRule::AceOnEmpty, FitRule::TwoOnAceSameSuit, FitRule::UpSameSuit})};
constexpr PileRule KosynkaColumn(int cards)
{
    return PileRule{PileRole::Tableau,        static_cast<std::int8_t>(cards), 1, PileDrawn::ByMark, EmptyMark::None,
                    MayRemove::FaceUp,        RunKind::Alternate,
                    Rules({FitRule::DownAlternate, FitRule::KingOnEmpty})};
}

// Kosynka: 0 the stock, 1 the waste, 2 unused, 3 … 6 the foundations, 7 … 13 the columns of one
// to seven cards. Won when the seven columns are cleared; the stock and the waste may still hold
// cards.
constexpr PatienceRules kKosynkaRules{
    kKosynka,
    {kKosynkaStock, kKosynkaWaste, PileRule{}, kKosynkaFoundation, kKosynkaFoundation, kKosynkaFoundation,
     kKosynkaFoundation, KosynkaColumn(1), KosynkaColumn(2), KosynkaColumn(3), KosynkaColumn(4), KosynkaColumn(5),
     KosynkaColumn(6), KosynkaColumn(7)},
    {3, 6},
    {0, 1, 0, -1},
    {{{7, 13}, {}}},
    {7, 8, 9, 10, 11, 12, 13},
    7,
};

}  // namespace

const PatienceRules* PatienceRulesFor(int game)
{
    return game == kKosynka ? &kKosynkaRules : nullptr;
}

}  // namespace tamlo
