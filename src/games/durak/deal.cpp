#include "deal.h"

#include <algorithm>

#include "durak_module.h"
#include "live_settings.h"
#include "random.h"
#include "session.h"
#include "sounds.h"
#include "table_view.h"

namespace tamlo {

namespace {

// "Играть без козырей" of Bura (35) and Burkozel (36): no open card under their stock.
constexpr int kBuraWithoutTrumps = 135;
constexpr int kBurkozelWithoutTrumps = 136;
constexpr int kMostHeldBack = 3;
constexpr int kMostTrumpLimit = 4;
constexpr int kMostHandSize = 6;
constexpr int kCzechHandSize = 5;
constexpr int kPharaohVariant = 5;         // kind 24 deals four cards a hand
constexpr int kLastExchangeKind = 20;      // kinds 0 … 20 exchange a low trump at the deal
constexpr int kFirstSpreadSuitSlot = 1;    // suit s goes to hand slot s + 1
constexpr int kFirstLimitedStockSlot = 2;  // the trump limit and the first-mover search leave slots 0 and 1

// Effect sounds: a card turned, and a trump shown.

constexpr int kCardWidth = 71;
constexpr int kStyleCount = 10;
constexpr int kZigzagStyle = 9;  // two players only

int StockCount(const CardTable& table) { return table.pileCount[DurakStock]; }

HandOrder OrderFor(const DurakRules& rules, const DurakState& state, const DealSettings& settings)
{
    return HandOrder{rules.kind, state.trumps, false, settings.display};
}

// Reads the stock only up to its count, so a slot emptied earlier never passes for a card.
template <typename Match>
int FirstStockSlot(const CardTable& table, int from, int stock, Match match)
{
    for (int slot = std::max(from, 0); slot < stock && slot < kSlotCount; ++slot)
        if (table.IsPresent(DurakStock, slot) && match(table.grid[DurakStock][slot]))
            return slot;
    return -1;
}

void BringDiamondToBottom(CardTable& table, int stock)
{
    const int slot = FirstStockSlot(table, 0, stock, [](Card card) { return card.suit == Diamonds; });
    if (slot > 0)
        table.SwapSlots(DurakStock, 0, DurakStock, slot);
}

void CloseAllButLast(CardTable& table, const DealShape& shape)
{
    for (int player = 0; player < shape.hands; ++player)
        for (int slot = 0; slot < shape.handSize - 1; ++slot)
            table.marks[player][slot] = 1;
}

// The two bottom cards name the two trumps, so they should differ. Needs three cards at least: two
// at the bottom and one to swap in.
void SecondTrumpOfAnotherSuit(CardTable& table, int stock)
{
    if (stock < 3 || table.SuitAt(DurakStock, 0) != table.SuitAt(DurakStock, 1))
        return;
    const int bottomSuit = table.SuitAt(DurakStock, 0);
    const int slot = FirstStockSlot(table, 2, stock, [bottomSuit](Card card) { return card.suit != bottomSuit; });
    if (slot > 0)
        table.SwapSlots(DurakStock, 1, DurakStock, slot);
}

void SortStockByRank(CardTable& table, int stock)
{
    int next = 0;
    for (int rank = 0; rank < kRankCount; ++rank)
        for (int slot = next; slot < stock; ++slot)
            if (table.RankAt(DurakStock, slot) == rank)
                table.SwapSlots(DurakStock, next++, DurakStock, slot);
}

// Kind 14: a second copy of the dealt cards tops the stock up to 52 cards from the top down; the
// rest of the copy waits in the reserve. Hands 0 and 1 are copied, whatever the table's size, and
// the copy lies without gaps, so stock and reserve stay compact and their counts are their cards.
int AddSecondDeck(CardTable& table, const DealShape& shape, int stock)
{
    Pile& reserve = table.grid[DurakReserve];
    int copied = 0;
    for (int player = 0; player < 2; ++player)
        for (int slot = 0; slot < shape.handSize; ++slot)
            reserve[copied++] = table.grid[player][slot];
    for (int slot = 0; slot < stock; ++slot)
        reserve[copied++] = table.grid[DurakStock][slot];
    while (stock < kSlotCount && copied > 0)
        table.MoveSlot(DurakStock, stock++, DurakReserve, --copied);
    return stock;
}

// Kinds 22 and 23 put aside the last cards of each hand; the others take the stock's top card in
// turns until it runs out.
int PutHeldBackAside(CardTable& table, const DurakRules& rules, const DealShape& shape, int count, int stock)
{
    if (rules.kind == KindPiled || rules.kind == KindRoad) {
        for (int player = 0; player < shape.hands; ++player)
            for (int k = 0; k < count && k < shape.handSize; ++k)
                table.MoveSlot(DurakStashes, StashSlot(player, k), player, shape.handSize - 1 - k);
        return stock;
    }
    for (int k = 0; k < count; ++k)
        for (int player = 0; player < shape.hands && stock > 0; ++player)
            table.MoveSlot(DurakStashes, StashSlot(player, k), DurakStock, --stock);
    return stock;
}

TrumpSuits TrumpsOf(const CardTable& table, const DurakRules& rules, int stock)
{
    TrumpSuits trumps{};
    if (rules.kind == KindTwoTrumps) {
        trumps.fill(stock > 0 ? table.SuitAt(DurakStock, 0) : table.SuitAt(1, 0));
        // Without a second open card the human beats with the computers' trump.
        if (stock > 1)
            trumps[0] = table.SuitAt(DurakStock, 1);
    } else {
        trumps.fill(stock > 0 ? table.SuitAt(DurakStock, 0) : table.SuitAt(0, 0));
    }
    return trumps;
}

// Hands 0 and 1 get one card of each suit in slots 1 … 4 from the stock above its first P cards.
void SpreadSuits(CardTable& table, int players, int stock)
{
    for (int suit = 0; suit < kSuitCount; ++suit) {
        const int handSlot = suit + kFirstSpreadSuitSlot;
        int hand = 0;
        for (int slot = players; slot < stock && hand < 2; ++slot) {
            if (table.SuitAt(DurakStock, slot) != suit)
                continue;
            if (table.IsPresent(hand, handSlot))
                table.SwapSlots(hand, handSlot, DurakStock, slot);
            ++hand;
        }
    }
}


int FirstMoverFromLowestTrump(const CardTable& table, const DurakRules& rules, const DurakState& state)
{
    int best = -1;
    int bestRank = kRankCount;
    for (int player = 0; player < rules.players; ++player) {
        const int slot = LowestTrumpSlot(table, rules, state, player);
        if (slot >= 0 && table.RankAt(player, slot) < bestRank) {
            best = player;
            bestRank = table.RankAt(player, slot);
        }
    }
    return best;
}

// The player whose hand is lower at the first difference from the hands' last slots; −1 on a tie.
int FirstMoverFromWeakestCards(const CardTable& table)
{
    const int count0 = table.pileCount[0];
    const int count1 = table.pileCount[1];
    for (int i = 0; i < count0 && i < count1; ++i) {
        const int rank0 = table.RankAt(0, count0 - 1 - i);
        const int rank1 = table.RankAt(1, count1 - 1 - i);
        if (rank0 != rank1)
            return rank0 < rank1 ? 0 : 1;
    }
    return -1;
}

CardPicture Back(const Session& session)
{
    return CardPicture{static_cast<std::int16_t>(session.settings.Get(CardBackImage))};
}
CardPicture SidewaysBack(const Session& session)
{
    return CardPicture{static_cast<std::int16_t>(session.settings.CardBackPicture()), true};
}
CardPicture Face(const Session& session, Card card)
{
    return CardPicture{static_cast<std::int16_t>(FaceImage(CardCode(card), session.settings.Get(DeckFaceSet)))};
}

struct Point {
    int x;
    int y;
};

Point SlotPoint(const Session& session, int pile, int slot)
{
    if (pile == DurakDefence) {
        const TableLayout& at = session.layout;
        const int step = TableStepFor(at, session.table.pileCount[DurakAttack]);
        return {at.TableX + 3 + slot * step, at.MiddleY + 48};
    }
    return {session.layout.SlotX[pile][slot], session.layout.SlotY[pile][slot]};
}

// The part of a hand card that its right neighbour leaves visible. The seats of a larger table
// hold their cards in a stack, each in full view of the turn.
int VisibleWidth(const Session& session, int pile, int slot, int players)
{
    const int count = session.table.pileCount[pile];
    if ((pile != 0 && players > 2) || slot >= count - 1)
        return kCardWidth;
    return std::min(kCardWidth, RowX(session.layout, count, 1) - RowX(session.layout, count, 0));
}

// The choreographies of a deal. Every card is flown or grown onto the window as a back; the
// composed picture under them (session.dealView) is what a moving card uncovers.
class DealAnimation {
public:
    DealAnimation(Session& session, int players, int style)
        : session_(session), view_(*session.view), players_(players), style_(style),
          back_(Back(session)), sideways_(SidewaysBack(session)), width_(session.layout.ClientWidth),
          height_(session.layout.ClientHeight)
    {
        // The top row (every other seat at a larger table) is served before the bottom row.
        for (int player = 1; player < players; ++player)
            rows_[rowCount_++] = player;
        rows_[rowCount_++] = 0;
        stock_ = SlotPoint(session, DurakStock, 1);
    }

    void Run()
    {
        switch (style_) {
        case 0:
        case 1:
        case 2: FromTheStock(); break;
        case 3: Sweep(); break;
        case 4: RowsFromTheirEnds(); break;
        case 5: DropAndRise(); break;
        case 6: Grow(); break;
        case 7:
        case 8: FromOnePoint(); break;
        default: Zigzag(); break;
        }
        ShowStock();
    }

private:
    int Count(int pile) const { return session_.table.pileCount[pile]; }
    Point At(int pile, int slot) const { return SlotPoint(session_, pile, slot); }
    bool IsSeat(int pile) const { return players_ > 2 && pile > 0; }

    void Compose(DealView view, bool present)
    {
        session_.dealView = view;
        view_.RedrawTable(present);
    }
    void Fly(CardPicture picture, Point from, Point to)
    {
        view_.FlyCard(-1, picture, from.x, from.y, to.x, to.y, RestoreFrom::Table);
    }

    // Styles 0 … 2: the stock comes in first and deals every card out of itself.
    void FromTheStock()
    {
        Compose(DealView::Background, true);
        Point from{width_ + 10, stock_.y};
        if (style_ == 1)
            from = {stock_.x, -kCardWidth};
        else if (style_ == 2)
            from = {stock_.x, height_ - kCardWidth};
        Fly(sideways_, from, stock_);
        Compose(DealView::StockOnly, false);
        if (style_ == 0) {
            for (int slot = 0; slot < kSlotCount; ++slot)
                for (int row = 0; row < rowCount_; ++row)
                    if (slot < Count(rows_[row]))
                        OutOfTheStock(rows_[row], slot);
        } else {
            for (int row = 0; row < rowCount_; ++row)
                for (int slot = 0; slot < Count(rows_[row]); ++slot)
                    OutOfTheStock(rows_[row], slot);
        }
        if (Count(DurakStock) == 0)
            Compose(DealView::HandsAsBacks, true);  // the stock's place is empty again
    }
    void OutOfTheStock(int pile, int slot)
    {
        const Point to = At(pile, slot);
        if (IsSeat(pile)) {
            Fly(back_, stock_, to);
            return;
        }
        const Point column{to.x, stock_.y};
        Fly(back_, stock_, column);
        Fly(back_, column, to);
    }

    // Style 3: the rows lie hidden under the background; one back uncovers them as it passes.
    void Sweep()
    {
        Compose(DealView::Background, true);
        Compose(DealView::HandsAsBacks, false);
        Point from{-kCardWidth, At(0, 0).y};
        if (players_ == 2) {
            const Point first = At(1, 0);
            Fly(back_, Point{width_, first.y}, first);
            from = first;
        } else {
            for (int row = 0; row + 1 < rowCount_; ++row) {
                const Point seat = At(rows_[row], std::max(Count(rows_[row]) - 1, 0));
                Fly(back_, Point{width_ + 10, seat.y}, seat);
            }
        }
        const Point first = At(0, 0);
        Fly(back_, from, first);
        Fly(back_, first, At(0, std::max(Count(0) - 1, 0)));
    }

    // Style 4: a back flies to the far end of each row, and the row is laid back along it.
    void RowsFromTheirEnds()
    {
        Compose(DealView::Background, true);
        Compose(DealView::HandsAsBacks, false);
        for (int row = 0; row < rowCount_; ++row) {
            const int pile = rows_[row];
            const int last = Count(pile) - 1;
            if (last < 0)
                continue;
            const Point end = At(pile, last);
            Fly(back_, Point{width_ + 10, end.y}, end);
            if (IsSeat(pile))
                continue;
            for (int slot = last - 1; slot >= 0; --slot) {
                view_.Pause(30);
                Fly(back_, At(pile, slot + 1), At(pile, slot));
            }
        }
    }

    // Style 5: the top cards drop in from above the window, the bottom ones rise from below it.
    void DropAndRise()
    {
        Compose(DealView::Background, true);
        for (int row = 0; row < rowCount_; ++row) {
            const int pile = rows_[row];
            for (int slot = 0; slot < Count(pile); ++slot) {
                const Point to = At(pile, slot);
                Fly(back_, Point{to.x, pile == 0 ? height_ + 10 : -100}, to);
            }
        }
    }

    // Style 6: every card grows in place; the seats of a larger table get theirs from above.
    void Grow()
    {
        Compose(DealView::Background, true);
        for (int row = 0; row < rowCount_; ++row) {
            const int pile = rows_[row];
            for (int slot = 0; slot < Count(pile); ++slot) {
                const Point to = At(pile, slot);
                if (IsSeat(pile))
                    Fly(back_, Point{to.x, -100}, to);
                else
                    view_.GrowCard(back_, to.x, to.y);
            }
        }
    }

    // Styles 7 and 8: every card from one point below the window; style 8 at a two-player table
    // from above it, the bottom row first.
    void FromOnePoint()
    {
        Compose(DealView::Background, true);
        const bool fromAbove = style_ == 8 && players_ == 2;
        const Point from{width_ / 2 - kCardWidth / 2, fromAbove ? -200 : height_ + 100};
        for (int i = 0; i < rowCount_; ++i) {
            const int pile = fromAbove ? rows_[rowCount_ - 1 - i] : rows_[i];
            for (int slot = 0; slot < Count(pile); ++slot)
                Fly(back_, from, At(pile, slot));
        }
    }

    // Style 9: one card zigzags between the rows, leaving a back at every slot it touches.
    void Zigzag()
    {
        Compose(DealView::Background, true);
        Compose(DealView::HandsAsBacks, false);
        const int columns = std::max(Count(0), Count(1));
        Point from{At(1, 0).x, height_ + 100};
        for (int slot = 0; slot < columns; ++slot) {
            for (const int pile : {1, 0}) {
                if (slot >= Count(pile))
                    continue;
                const Point to = At(pile, slot);
                Fly(back_, from, to);
                from = to;
            }
        }
    }

    // The stock joins the dealt hands; its open card is uncovered by moving the stock's cover off it.
    void ShowStock()
    {
        Compose(DealView::HandsAsBacks, false);
        const int game = session_.gameNumber;
        if (Count(DurakStock) == 0)
            return;
        if (game == KindCzech) {
            const Point open = At(DurakStock, 0);
            Fly(back_, Point{open.x, height_ + 10}, open);
            return;
        }
        if (!GameHas(game, GameFlag::StockShownAtDeal))
            return;
        if (style_ >= 3 && style_ != 5 && style_ != 6) {
            Point from = At(0, std::max(Count(0) - 1, 0));
            if (style_ == 7)
                from = {width_ / 2, height_ + 100};
            else if (style_ == 8)
                from = {width_ / 2, -200};
            Fly(sideways_, from, stock_);
        }
        const bool openCardShown = game != KindNoTrump && !((game == 35 || game == 36) && WithoutTrumps(game));
        if (!openCardShown)
            return;
        Fly(sideways_, At(DurakStock, 0), stock_);
        if (game == KindTwoTrumps && Count(DurakStock) > 1)
            Fly(sideways_, At(DurakStock, 1), stock_);
    }
    // Bura and Burkozel played without trumps show no open card.
    bool WithoutTrumps(int game) const
    {
        return session_.settings.Flag(game == 35 ? kBuraWithoutTrumps : kBurkozelWithoutTrumps);
    }

    Session& session_;
    TableView& view_;
    int players_;
    int style_;
    CardPicture back_;
    CardPicture sideways_;
    int width_;
    int height_;
    std::array<int, kMaxPlayers> rows_{};
    int rowCount_ = 0;
    Point stock_{};
};

// After the deal: the human's hand turned face up (the computer's in kind 2), all at once and
// card by card in turn from one deal to the next; kind 6 always card by card, its closed cards
// left closed.
void TurnDealtHand(Session& session, const DurakModule& durak, int players)
{
    const int game = session.gameNumber;
    const int pile = game == KindReversed ? 1 : 0;
    if (pile == 1 && players > 2)
        return;
    TableView& view = *session.view;
    const bool cardByCard = game == KindMagadan || durak.dealStyle % 2 == 1;
    if (!cardByCard) {
        view.TurnHand(pile, true);
        return;
    }
    const CardTable& table = session.table;
    for (int slot = 0; slot < table.pileCount[pile]; ++slot) {
        if (game == KindMagadan && table.marks[pile][slot] != 0)
            continue;
        const Point at = SlotPoint(session, pile, slot);
        view.TurnCard(Back(session), Face(session, table.grid[pile][slot]), at.x, at.y,
                      VisibleWidth(session, pile, slot, players));
    }
}

// A first mover decided by the cards shows the lowest trump he decided it with: a computer's in
// every kind but 2, the human's own (held face down) only in kind 2. A mover chosen without a
// trump, or a kind without trumps, shows nothing.
void ShowFirstMoversTrump(Session& session, const DurakModule& durak, const DealSettings& settings)
{
    const DurakRules& rules = durak.rules;
    const int first = durak.state.firstMover;
    const bool shown = first != 0 ? rules.kind != KindReversed && settings.firstMove != FirstMoveComputer
                                  : rules.kind == KindReversed && settings.firstMove != FirstMoveHuman;
    if (!shown || first < 0 || first >= rules.players)
        return;
    const int slot = LowestTrumpSlot(session.table, rules, durak.state, first);
    if (slot < 0)
        return;
    TableView& view = *session.view;
    const Point at = SlotPoint(session, first, slot);
    const int width = VisibleWidth(session, first, slot, rules.players);
    const CardPicture face = Face(session, session.table.grid[first][slot]);
    view.PlayEffect(EffectDeal, -1);
    view.TurnCard(Back(session), face, at.x, at.y, width);
    view.Pause(1000);
    view.PlayEffect(EffectDeal, -1);
    view.TurnCard(face, Back(session), at.x, at.y, width);
    view.Pause(200);
}

}  // namespace

DealSettings DealSettingsFrom(const LiveSettings& settings)
{
    DealSettings deal;
    const int heldBack = settings.Get(DurakHeldBack);
    deal.heldBack = heldBack >= 0 && heldBack <= kMostHeldBack ? heldBack : 0;
    const int limit = settings.Get(DurakTrumpsInHandMax);
    deal.trumpLimit = limit >= 0 && limit <= kMostTrumpLimit ? limit : 3;
    const int first = settings.Get(DurakFirstMove);
    deal.firstMove = first >= FirstMoveTraditional && first <= FirstMoveComputer ? first : FirstMoveTraditional;
    const int change = settings.Get(DurakChangeTrump);
    deal.trumpChange = change >= TrumpChangeNobody && change <= TrumpChangeEverybody ? change : TrumpChangeNobody;
    deal.display = HandOrderSettingsFrom(settings);
    return deal;
}

DealShape DealShapeFor(const DurakRules& rules)
{
    DealShape shape;
    const int deck = rules.deckSize;
    if (rules.kind == KindCzech) {
        shape.hands = 2;
        shape.handSize = rules.variant == kPharaohVariant ? kCzechHandSize - 1 : kCzechHandSize;
        shape.stockSize = deck - 2 * shape.handSize;
        return shape;
    }
    shape.hands = rules.players;
    shape.handSize = deck / rules.players;
    if (rules.kind != KindPiled && rules.kind != KindRoad)
        shape.handSize = std::min(shape.handSize, kMostHandSize);
    shape.stockSize = rules.kind == KindChukchi ? 0 : deck - rules.players * shape.handSize;
    return shape;
}

void DealDurak(CardTable& table, const DurakRules& rules, DurakState& state, const DealSettings& settings,
               bool previousGameHadLoser)
{
    const DealShape shape = DealShapeFor(rules);
    StripRanksBelow(table.deck, LowestRankInPlay(rules));
    for (int player = 0; player < shape.hands; ++player)
        for (int slot = 0; slot < shape.handSize; ++slot)
            table.DealToSlot(player, slot);
    int stock = shape.stockSize;
    for (int slot = 0; slot < stock; ++slot)
        table.DealToSlot(DurakStock, slot);

    switch (rules.kind) {
    case KindJapanese: BringDiamondToBottom(table, stock); break;
    case KindMagadan: CloseAllButLast(table, shape); break;
    case KindTwoTrumps: SecondTrumpOfAnotherSuit(table, stock); break;
    case KindAlbanian: SortStockByRank(table, stock); break;
    case KindBig: stock = AddSecondDeck(table, shape, stock); break;
    default: break;
    }
    if (rules.kind != KindCzech) {
        stock = PutHeldBackAside(table, rules, shape, std::clamp(settings.heldBack, 0, kMostHeldBack), stock);
        state.trumps = TrumpsOf(table, rules, stock);
    }
    SpreadSuits(table, rules.players, stock);
    SortAllHands(table, OrderFor(rules, state, settings));

    if (rules.kind <= KindChukchi) {
        ApplyTrumpLimit(table, rules, state, settings);
        SortAllHands(table, OrderFor(rules, state, settings));
    }
    if (rules.kind != KindCzech)  // kind 24 chooses its own first mover
        ChooseFirstMover(table, rules, state, settings, previousGameHadLoser);
    if (rules.kind == KindNoTrump) {
        state.trumps = kNoTrumps;
        SortAllHands(table, OrderFor(rules, state, settings));
    }
    table.Recount();
}

void ApplyTrumpLimit(CardTable& table, const DurakRules& rules, const DurakState& state, const DealSettings& settings)
{
    // The search starts one slot higher after each exchange, over the whole deal rather than per hand.
    const int limit = std::clamp(settings.trumpLimit, 0, kMostTrumpLimit);
    const int stock = StockCount(table);
    int from = kFirstLimitedStockSlot;
    for (int player = 0; player < rules.players; ++player) {
        const int trump = PlayerTrump(state, player);
        const int count = table.pileCount[player];
        const bool seniorLast = player == 0 && settings.display.seniorRight;
        for (int i = limit; i < count; ++i) {
            const int slot = seniorLast ? count - 1 - i : i;
            if (table.SuitAt(player, slot) != trump)
                continue;
            const int swap = FirstStockSlot(table, from, stock, [trump](Card card) { return card.suit != trump; });
            if (swap < 0)
                continue;
            table.SwapSlots(player, slot, DurakStock, swap);
            ++from;
        }
    }
}

void ChooseFirstMover(CardTable& table, const DurakRules& rules, DurakState& state, const DealSettings& settings,
                      bool previousGameHadLoser)
{
    int& first = state.firstMover;
    if (!previousGameHadLoser || first < 0 || first >= rules.players)
        first = kUndecided;
    if (settings.firstMove == FirstMoveHuman) {
        first = 0;
    } else if (settings.firstMove == FirstMoveComputer) {
        first = rules.players - 1;
    } else if (settings.firstMove == FirstMoveLowestTrump || first == kUndecided) {
        const int lowest = FirstMoverFromLowestTrump(table, rules, state);
        if (lowest >= 0 || rules.kind > KindChukchi || first != kUndecided) {
            if (lowest >= 0)
                first = lowest;
        } else if (settings.trumpLimit > 0) {
            // Nobody was dealt a trump: the human gets the first one from the stock and leads.
            const int trump = PlayerTrump(state, 0);
            const int slot = FirstStockSlot(table, kFirstLimitedStockSlot, StockCount(table),
                                            [trump](Card card) { return card.suit == trump; });
            if (slot >= 0 && table.IsPresent(0, 0)) {
                table.SwapSlots(0, 0, DurakStock, slot);
                SortHand(table, 0, OrderFor(rules, state, settings));
            }
            first = 0;
        } else {
            const int weaker = FirstMoverFromWeakestCards(table);
            if (weaker >= 0)
                first = weaker;
        }
    }
    if (first == kUndecided)
        first = 0;
    state.defender = NextPlayerWithCards(table, rules, first);
}

void SetTrumpsFromStock(const CardTable& table, const DurakRules& rules, DurakState& state)
{
    state.trumps = TrumpsOf(table, rules, StockCount(table));
}

int LowTrumpToExchange(const CardTable& table, const DurakRules& rules, const DurakState& state, int player)
{
    if (player < 0 || player >= rules.players)
        return -1;
    const int open = rules.kind == KindTwoTrumps && player == 0 ? 1 : 0;
    if (open >= StockCount(table) || !table.IsPresent(DurakStock, open))
        return -1;
    const int slot = LowestTrumpSlot(table, rules, state, player);
    if (slot < 0)
        return -1;
    const int lowestRank = rules.kind >= 30 && rules.kind <= 32 ? Seven : LowestRankInPlay(rules);
    return table.RankAt(player, slot) == lowestRank ? slot : -1;
}

void ExchangeLowTrump(Session& session, DurakModule& durak, int player)
{
    CardTable& table = session.table;
    const DurakRules& rules = durak.rules;
    const bool fromDefence = player == DurakDefence;
    int slot = -1;
    if (fromDefence) {
        if (StockCount(table) > 0)
            slot = table.pileCount[DurakDefence] - 1;
    } else {
        slot = LowTrumpToExchange(table, rules, durak.state, player);
    }
    if (slot < 0)
        return;
    const int open = rules.kind == KindTwoTrumps && player == 0 ? 1 : 0;
    TableView& view = *session.view;
    const Point hand = SlotPoint(session, player, slot);
    const Point stock = SlotPoint(session, DurakStock, open);
    const CardPicture low = Face(session, table.grid[player][slot]);
    if (!fromDefence) {
        view.PlayEffect(EffectWin, -1);
        view.BlinkCard(low, Back(session), hand.x, hand.y);
        view.Pause(400);
    }
    table.MoveSlot(DurakStashes, kStashScratchSlot, player, slot);
    view.RedrawTable(false);
    view.FlyCard(-1, low, hand.x, hand.y, stock.x, stock.y, RestoreFrom::Table);
    const CardPicture old = Face(session, table.grid[DurakStock][open]);
    table.MoveSlot(player, slot, DurakStock, open);
    table.MoveSlot(DurakStock, open, DurakStashes, kStashScratchSlot);
    view.RedrawTable(false);
    view.FlyCard(-1, old, stock.x, stock.y, hand.x, hand.y, RestoreFrom::Table);
    if (rules.kind == KindTrump || rules.kind == KindTwoTrumps)
        SetTrumpsFromStock(table, rules, durak.state);
    SortAllHands(table, OrderFor(rules, durak.state, DealSettingsFrom(session.settings)));
    view.RedrawTable(true);
}

void ShowDeal(Session& session, DurakModule& durak, int players)
{
    TableView& view = *session.view;
    session.dealView = DealView::Position;
    if (session.netRole == NetNone)
        view.ProcessPendingEvents();
    session.Relayout();
    if (!session.settings.Flag(CardAnimation)) {
        view.RedrawTable(true);
        return;
    }
    const int game = session.gameNumber;
    const bool dealtLikeDurak = GameHas(game, GameFlag::DealsLikeDurak);
    if (durak.dealStyle >= kStyleCount || (durak.dealStyle == kZigzagStyle && players > 2))
        durak.dealStyle = 0;
    if (dealtLikeDurak) {
        DealAnimation(session, players, durak.dealStyle).Run();
        if (session.settings.Flag(TurnCardsWhileDealing))
            TurnDealtHand(session, durak, players);
    }
    session.dealView = DealView::Position;
    view.RedrawTable(true);
    ++durak.dealStyle;
}

void DurakModule::Deal(Session& session)
{
    rules = DurakRulesFrom(session.gameNumber, session.gameVariant, session.netRole != NetNone, session.settings);
    ResetForNewGame(state);
    DealDurak(session.table, rules, state, DealSettingsFrom(session.settings), state.previousGameHadLoser);
}

void DurakModule::PlayDeal(Session& session)
{
    ShowDeal(session, *this, rules.players);
    TableView& view = *session.view;
    const DealSettings settings = DealSettingsFrom(session.settings);
    if (rules.kind <= kLastExchangeKind && settings.trumpChange != TrumpChangeNobody) {
        switch (settings.trumpChange) {
        case TrumpChangeHuman: ExchangeLowTrump(session, *this, 0); break;
        case TrumpChangeFirstMover: ExchangeLowTrump(session, *this, state.firstMover); break;
        default:
            for (int player = 0; player < rules.players; ++player)
                ExchangeLowTrump(session, *this, player);
            break;
        }
        ChooseFirstMover(session.table, rules, state, settings, state.previousGameHadLoser);
    }
    if (!state.previousGameHadLoser)
        ShowFirstMoversTrump(session, *this, settings);
    if (rules.players > 2)
        view.MarkTurn(state.firstMover, state.defender);
    view.RedrawTable(true);
    StartPlay(session, *this);
}

}  // namespace tamlo
