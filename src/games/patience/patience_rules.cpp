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
    if (rule == FitRule::AnyOnEmpty)
        return Empty(table, pile);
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
        // Down by one; the ace counts low here: it lies on a two, and nothing lies on it.
        const bool down = card.rank == Ace ? under.rank == Two : under.rank != Ace && card.rank + 1 == under.rank;
        if (!card.present || !down)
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

constexpr PileRule kKosynkaStock{
    .role = PileRole::Stock, .drawn = PileDrawn::Backs, .empty = EmptyMark::Stock, .remove = MayRemove::Nothing};
constexpr PileRule kKosynkaWaste{.role = PileRole::Waste, .drawn = PileDrawn::Waste, .remove = MayRemove::TopOnly};
constexpr PileRule kKosynkaFoundation{
    .role = PileRole::Foundation,
    .drawn = PileDrawn::TopFaceUp,
    .empty = EmptyMark::Plain,
    .remove = MayRemove::TopOnly,
    .add = Rules({FitRule::AceOnEmpty, FitRule::TwoOnAceSameSuit, FitRule::UpSameSuit}),
};
constexpr PileRule KosynkaColumn(int cards)
{
    return PileRule{
        .role = PileRole::Tableau,
        .dealt = static_cast<std::int8_t>(cards),
        .dealtUp = 1,
        .drawn = PileDrawn::ByMark,
        .remove = MayRemove::FaceUp,
        .run = RunKind::Alternate,
        .add = Rules({FitRule::DownAlternate, FitRule::KingOnEmpty}),
    };
}

// Kosynka: 0 the stock, 1 the waste, 2 unused, 3 … 6 the foundations, 7 … 13 the columns of one
// to seven cards. Won when the seven columns are cleared; the stock and the waste may still hold
// cards.
constexpr PatienceRules kKosynkaRules{
    .game = kKosynka,
    .piles = {kKosynkaStock, kKosynkaWaste, PileRule{}, kKosynkaFoundation, kKosynkaFoundation, kKosynkaFoundation,
              kKosynkaFoundation, KosynkaColumn(1), KosynkaColumn(2), KosynkaColumn(3), KosynkaColumn(4),
              KosynkaColumn(5), KosynkaColumn(6), KosynkaColumn(7)},
    .foundations = {3, 6},
    .stock = {.pile = 0, .waste = 1, .perPress = 0, .redeals = -1},  // cards per press: setting 155
    .cleared = {{{7, 13}, {}}},
    .dealOrder = {7, 8, 9, 10, 11, 12, 13},
    .dealPiles = 7,
};

constexpr PileRule SpiderColumn(int cards)
{
    return PileRule{
        .role = PileRole::Tableau,
        .dealt = static_cast<std::int8_t>(cards),
        .dealtUp = 1,
        .drawn = PileDrawn::ByMark,
        .remove = MayRemove::Run,
        .run = RunKind::SameSuit,
        .add = Rules({FitRule::DownAnySuit, FitRule::AceOnTwo, FitRule::AnyOnEmpty}),
    };
}
constexpr PileRule kSpiderStockPile{.role = PileRole::Stock, .drawn = PileDrawn::Backs};
constexpr PileRule kSpiderCompletedPile{.role = PileRole::Foundation, .drawn = PileDrawn::Spread};

// Spider: 0 … 9 the columns (six cards on the first four, five on the others), 10 unused, 11 the
// stock of five deals of ten, 12 the kings of the completed runs. Won when the columns are
// cleared. Runs are carried by suit with the ace low and go one rank down onto any suit.
constexpr PatienceRules kSpiderRules{
    .game = kSpider,
    .piles = {SpiderColumn(6), SpiderColumn(6), SpiderColumn(6), SpiderColumn(6), SpiderColumn(5), SpiderColumn(5),
              SpiderColumn(5), SpiderColumn(5), SpiderColumn(5), SpiderColumn(5), PileRule{}, kSpiderStockPile,
              kSpiderCompletedPile},
    .foundations = {0, -1},  // no double click home
    .stock = {.pile = kSpiderStock, .waste = -1, .perPress = kSpiderColumns, .redeals = 0, .undoPoint = false},
    .cleared = {{{0, kSpiderColumns - 1}, {}}},
    .dealOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
    .dealPiles = kSpiderColumns,
    .deal = DealStyle::TwoDecks,
    .fan = {.belowBack = 8, .belowFace = 18, .carried = 18},
    .turnsUncovered = true,
    .completedRuns = kSpiderCompleted,
    .countsMoves = true,
};

}  // namespace

const PatienceRules* PatienceRulesFor(int game)
{
    switch (game) {
        case kKosynka: return &kKosynkaRules;
        case kSpider: return &kSpiderRules;
        default: return nullptr;
    }
}

}  // namespace tamlo
