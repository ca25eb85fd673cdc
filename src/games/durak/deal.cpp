/*
 * Deals a Durak game and settles who moves first. DealDurak fills the hands and then the stock
 * from the deck, applies a kind's own rearrangement of the stock, puts held-back cards aside,
 * reads the trumps from the stock's bottom, limits the trumps per hand and calls ChooseFirstMover.
 * DurakModule::Deal builds the rules from the session before dealing. PlayDeal then shows the
 * deal, may swap low trumps with the stock's open card through ExchangeLowTrump, chooses the first
 * mover again after any exchange, and starts play. The table and DurakState's trumps, firstMover
 * and defender carry the results between these steps.
 */
#include "deal.h"

#include <algorithm>

#include "deal_show.h"
#include "durak_module.h"
#include "kind_traits.h"
#include "live_settings.h"
#include "random.h"
#include "session.h"
#include "sounds.h"
#include "table_view.h"

namespace tamlo {

namespace {

// The largest number of held-back cards a player may set; anything outside 0 to 3 falls back to 0.
constexpr int kMostHeldBack = 3;
// The largest trump limit accepted from settings.
constexpr int kMostTrumpLimit = 4;
// Hands are capped at six cards, except in KindPiled and KindRoad.
constexpr int kMostHandSize = 6;
constexpr int kCzechHandSize = 5;
constexpr int kPharaohVariant = 5;         // kind 24 deals four cards a hand
constexpr int kFirstSpreadSuitSlot = 1;    // suit s goes to hand slot s + 1
constexpr int kFirstLimitedStockSlot = 2;  // the trump limit and the first-mover search leave slots 0 and 1


int StockCount(const CardTable& table) { return table.pileCount[DurakStock]; }

HandOrder OrderFor(const DurakRules& rules, const DurakState& state, const DealSettings& settings)
{
    return HandOrder{rules.kind, state.trumps, false, settings.display};
}

// Reads the stock only up to its count, so a slot emptied earlier never passes for a card.
template <typename Match>
int FirstStockSlot(const CardTable& table, int from, int stock, Match match)
{
    // A negative start counts from slot 0, and -1 means no matching card.
    for (int slot = std::max(from, 0); slot < stock && slot < kSlotCount; ++slot)
        if (table.IsPresent(DurakStock, slot) && match(table.grid[DurakStock][slot]))
            return slot;
    return -1;
}

// The first diamond goes to stock slot 0, where TrumpsOf reads the trump. Nothing moves if no
// diamond exists or one already lies there.
void BringDiamondToBottom(CardTable& table, int stock)
{
    const int slot = FirstStockSlot(table, 0, stock, [](Card card) { return card.suit == Diamonds; });
    if (slot > 0)
        table.SwapSlots(DurakStock, 0, DurakStock, slot);
}

// Marks every card of each hand except the last one.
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
    // The swap is skipped with fewer than three cards or when the two bottom suits already differ.
    if (stock < 3 || table.SuitAt(DurakStock, 0) != table.SuitAt(DurakStock, 1))
        return;
    const int bottomSuit = table.SuitAt(DurakStock, 0);
    // The first card of another suit from slot 2 upward replaces slot 1.
    const int slot = FirstStockSlot(table, 2, stock, [bottomSuit](Card card) { return card.suit != bottomSuit; });
    if (slot > 0)
        table.SwapSlots(DurakStock, 1, DurakStock, slot);
}

void SortStockByRank(CardTable& table, int stock)
{
    // Each rank in turn is swapped down to next. Ranks 2, 0, 1 become 0, 2, 1 after rank 0 and 0,
    // 1, 2 after rank 1.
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
    // The copy is taken from its end into the stock. With a hand size of 6 and a stock of 24,
    // there are 36 copied cards, and the stock grows from 24 until it reaches kSlotCount or the
    // copy runs out.
    while (stock < kSlotCount && copied > 0)
        table.MoveSlot(DurakStock, stock++, DurakReserve, --copied);
    return stock;
}

// Kinds 22 and 23 put aside the last cards of each hand; the others take the stock's top card in
// turns until it runs out.
int PutHeldBackAside(CardTable& table, const DurakRules& rules, const DealShape& shape, int count, int stock)
{
    // These kinds keep the stock and move the last count cards of each hand, up to the hand size,
    // into the stashes.
    if (rules.kind == KindPiled || rules.kind == KindRoad) {
        for (int player = 0; player < shape.hands; ++player)
            for (int k = 0; k < count && k < shape.handSize; ++k)
                table.MoveSlot(DurakStashes, StashSlot(player, k), player, shape.handSize - 1 - k);
        return stock;
    }
    // Rounds take the stock's top card for each player in turn: count 2 with three hands and a
    // stock of 10 leaves 4.
    for (int k = 0; k < count; ++k)
        for (int player = 0; player < shape.hands && stock > 0; ++player)
            table.MoveSlot(DurakStashes, StashSlot(player, k), DurakStock, --stock);
    return stock;
}

TrumpSuits TrumpsOf(const CardTable& table, const DurakRules& rules, int stock)
{
    TrumpSuits trumps{};
    if (rules.kind == KindTwoTrumps) {
        // Every player gets the bottom card's suit, or the first card of hand 1 once the stock is
        // empty.
        trumps.fill(stock > 0 ? table.SuitAt(DurakStock, 0) : table.SuitAt(1, 0));
        // Without a second open card the human beats with the computers' trump.
        if (stock > 1)
            trumps[0] = table.SuitAt(DurakStock, 1);
    } else {
        // The bottom card names the trump, or hand 0's first card when the stock is empty.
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
        // Suits are searched only above the stock's first players cards. The first match goes to
        // hand 0 and the second to hand 1, and a hand without a card in that slot gets no swap but
        // still uses its turn.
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
        // The strict comparison keeps the lower player index when two lowest trumps share a rank;
        // -1 means nobody holds a trump.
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


// A first mover decided by the cards shows the lowest trump he decided it with: a computer's in
// every kind but 2, the human's own (held face down) only in kind 2. A mover chosen without a
// trump, or a kind without trumps, shows nothing.
void ShowFirstMoversTrump(Session& session, const DurakModule& durak, const DealSettings& settings)
{
    const DurakRules& rules = durak.rules;
    const int first = durak.state.firstMover;
    // A computer's trump is shown unless the kind is KindReversed or the setting forces the
    // computer to move first. The human's own trump is shown only in KindReversed, and not when
    // the setting forces the human to move first.
    const bool shown = first != 0 ? rules.kind != KindReversed && settings.firstMove != FirstMoveComputer
                                  : rules.kind == KindReversed && settings.firstMove != FirstMoveHuman;
    if (!shown || first < 0 || first >= rules.players)
        return;
    const int slot = LowestTrumpSlot(session.table, rules, durak.state, first);
    if (slot < 0)
        return;
    TableView& view = *session.view;
    const FramePoint at = SlotPoint(session, first, slot);
    const int width = VisibleWidth(session, first, slot, rules.players);
    const CardPicture face = FacePicture(session, session.table.grid[first][slot]);
    view.PlayEffect(EffectDeal, -1);
    // The card turns face up, stays up for a Pause of 1000, then turns back.
    view.TurnCard(BackPicture(session), face, at.x, at.y, width);
    view.Pause(1000);
    view.PlayEffect(EffectDeal, -1);
    view.TurnCard(face, BackPicture(session), at.x, at.y, width);
    view.Pause(200);
}

// How the deal of a kind is shown: which of the stock's cards are uncovered, and which hand is
// turned face up afterwards.
DealShowInput DealShowFor(int kind, int players, int style)
{
    const KindTraits& traits = TraitsOf(kind);
    DealShowInput input{players, style};
    input.openCardShown = !traits.noTrump;
    input.secondOpenCard = traits.twoTrumps;
    input.opponentHandTurned = kind == KindReversed;
    input.closedCardsStayClosed = traits.closedCards;
    return input;
}

}  // namespace

DealSettings DealSettingsFrom(const LiveSettings& settings)
{
    DealSettings deal;
    const int heldBack = settings.Get(DurakHeldBack);
    // Out-of-range settings fall back: held back 0, trump limit 3 (so a setting of 7 gives 3),
    // traditional first move, and no trump change.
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
        // With a 36-card deck, the stock holds 26 cards, or 28 in the four-card variant.
        shape.stockSize = deck - 2 * shape.handSize;
        return shape;
    }
    shape.hands = rules.players;
    // A 36-card deck for four players gives 9 cards a hand, capped at 6 with a stock of 12;
    // KindPiled keeps 9 with no stock.
    shape.handSize = deck / rules.players;
    if (rules.kind != KindPiled && rules.kind != KindRoad)
        shape.handSize = std::min(shape.handSize, kMostHandSize);
    // KindChukchi gets no stock, however many cards are left over.
    shape.stockSize = rules.kind == KindChukchi ? 0 : deck - rules.players * shape.handSize;
    return shape;
}

void DealDurak(CardTable& table, const DurakRules& rules, DurakState& state, const DealSettings& settings,
               bool previousGameHadLoser)
{
    const DealShape shape = DealShapeFor(rules);
    // Ranks below the kind's lowest rank leave the deck before anything is dealt.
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
        // Held-back cards leave from the stock's top, so they don't change the bottom cards the
        // trumps are read from.
        stock = PutHeldBackAside(table, rules, shape, std::clamp(settings.heldBack, 0, kMostHeldBack), stock);
        state.trumps = TrumpsOf(table, rules, stock);
    }
    SpreadSuits(table, rules.players, stock);
    // ApplyTrumpLimit counts slot positions, so the hands are sorted first and sorted again after
    // the swaps.
    SortAllHands(table, OrderFor(rules, state, settings));

    if (rules.kind <= KindChukchi) {
        ApplyTrumpLimit(table, rules, state, settings);
        SortAllHands(table, OrderFor(rules, state, settings));
    }
    if (rules.kind != KindCzech)  // kind 24 chooses its own first mover
        ChooseFirstMover(table, rules, state, settings, previousGameHadLoser);
    // No-trump kinds clear the trumps only after the first mover has been chosen by the stock's
    // trump.
    if (rules.kind == KindNoTrump) {
        state.trumps = kNoTrumps;
        SortAllHands(table, OrderFor(rules, state, settings));
    }
    // Recount updates the counts after the direct moves made while dealing.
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
    // The previous first mover is kept only after a game with a loser and only when that index is
    // still valid.
    if (!previousGameHadLoser || first < 0 || first >= rules.players)
        first = kUndecided;
    if (settings.firstMove == FirstMoveHuman) {
        first = 0;
    } else if (settings.firstMove == FirstMoveComputer) {
        first = rules.players - 1;
    } else if (settings.firstMove == FirstMoveLowestTrump || first == kUndecided) {
        const int lowest = FirstMoverFromLowestTrump(table, rules, state);
        // A kind past KindChukchi, or a first mover kept from the last game, takes the lowest
        // trump only when someone holds one, and otherwise keeps what it had.
        if (lowest >= 0 || rules.kind > KindChukchi || first != kUndecided) {
            if (lowest >= 0)
                first = lowest;
        } else if (settings.trumpLimit > 0) {
            // Nobody was dealt a trump: the human gets the first one from the stock and leads.
            const int trump = PlayerTrump(state, 0);
            // The trump is searched for from stock slot 2 upward. The human leads even if no trump
            // is found or hand slot 0 is empty.
            const int slot = FirstStockSlot(table, kFirstLimitedStockSlot, StockCount(table),
                                            [trump](Card card) { return card.suit == trump; });
            if (slot >= 0 && table.IsPresent(0, 0)) {
                table.SwapSlots(0, 0, DurakStock, slot);
                SortHand(table, 0, OrderFor(rules, state, settings));
            }
            first = 0;
        } else {
            // A tie leaves the first mover undecided, and the line below turns that into the
            // human.
            const int weaker = FirstMoverFromWeakestCards(table);
            if (weaker >= 0)
                first = weaker;
        }
    }
    if (first == kUndecided)
        first = 0;
    // The defender is the next player who holds cards.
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
    // In KindTwoTrumps the human's trump card lies at stock slot 1; for everybody else it lies at
    // slot 0.
    const int open = rules.kind == KindTwoTrumps && player == 0 ? 1 : 0;
    if (open >= StockCount(table) || !table.IsPresent(DurakStock, open))
        return -1;
    const int slot = LowestTrumpSlot(table, rules, state, player);
    if (slot < 0)
        return -1;
    // The lowest trump counts only at the lowest rank in play, which for kinds 30 to 32 is Seven.
    const int lowestRank = rules.kind >= 30 && rules.kind <= 32 ? Seven : LowestRankInPlay(rules);
    return table.RankAt(player, slot) == lowestRank ? slot : -1;
}

void ExchangeLowTrump(Session& session, DurakModule& durak, int player)
{
    CardTable& table = session.table;
    const DurakRules& rules = durak.rules;
    const bool fromDefence = player == DurakDefence;
    int slot = -1;
    // DurakDefence stands for the defence pile. It gives up its last counted card when the stock
    // has cards, and it is not blinked.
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
    const FramePoint hand = SlotPoint(session, player, slot);
    const FramePoint stock = SlotPoint(session, DurakStock, open);
    const CardPicture low = FacePicture(session, table.grid[player][slot]);
    if (!fromDefence) {
        view.PlayEffect(EffectWin, -1);
        view.BlinkCard(low, BackPicture(session), hand.x, hand.y);
        view.Pause(400);
    }
    // The swap goes through the stash scratch slot: the hand card goes to the scratch slot, the
    // open card goes to the hand slot, and the scratch card goes to the open slot.
    table.MoveSlot(DurakStashes, kStashScratchSlot, player, slot);
    view.RedrawTable(false);
    view.FlyCard(-1, low, hand.x, hand.y, stock.x, stock.y, RestoreFrom::Table);
    const CardPicture old = FacePicture(session, table.grid[DurakStock][open]);
    table.MoveSlot(player, slot, DurakStock, open);
    table.MoveSlot(DurakStock, open, DurakStashes, kStashScratchSlot);
    view.RedrawTable(false);
    view.FlyCard(-1, old, stock.x, stock.y, hand.x, hand.y, RestoreFrom::Table);
    // Only KindTrump and KindTwoTrumps read the trumps again from the stock.
    if (rules.kind == KindTrump || rules.kind == KindTwoTrumps)
        SetTrumpsFromStock(table, rules, durak.state);
    SortAllHands(table, OrderFor(rules, durak.state, DealSettingsFrom(session.settings)));
    view.RedrawTable(true);
}

void DurakModule::Deal(Session& session)
{
    // The rules are rebuilt from the session before each deal, with network play noted whenever
    // netRole is not NetNone.
    rules = DurakRulesFrom(session.gameNumber, session.gameVariant, session.netRole != NetNone, session.settings);
    ResetForNewGame(state);
    DealDurak(session.table, rules, state, DealSettingsFrom(session.settings), state.previousGameHadLoser);
}

void DurakModule::PlayDeal(Session& session)
{
    // ShowDeal returns the style that the next deal will use.
    dealStyle = ShowDeal(session, DealShowFor(session.gameNumber, rules.players, dealStyle));
    TableView& view = *session.view;
    const DealSettings settings = DealSettingsFrom(session.settings);
    // Over the network the server has settled the exchange before the deal travelled.
    if (rules.kind <= kLastExchangeKind && settings.trumpChange != TrumpChangeNobody && !rules.network) {
        switch (settings.trumpChange) {
        case TrumpChangeHuman: ExchangeLowTrump(session, *this, 0); break;
        case TrumpChangeFirstMover: ExchangeLowTrump(session, *this, state.firstMover); break;
        default:
            for (int player = 0; player < rules.players; ++player)
                ExchangeLowTrump(session, *this, player);
            break;
        }
        // The first mover is chosen again because the exchange can change who holds the lowest
        // trump.
        ChooseFirstMover(session.table, rules, state, settings, state.previousGameHadLoser);
    }
    // The first mover's deciding trump is shown only at the start of a new series, not after a
    // game with a loser.
    if (!state.previousGameHadLoser)
        ShowFirstMoversTrump(session, *this, settings);
    if (rules.players > 2)
        view.MarkTurn(state.firstMover, state.defender);
    view.RedrawTable(true);
    StartPlay(session, *this);
}

}  // namespace tamlo
