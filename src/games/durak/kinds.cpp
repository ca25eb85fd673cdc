#include "flow.h"
#include "piles.h"
#include "sounds.h"

namespace tamlo {

namespace {

// Pauses, in milliseconds.
constexpr int kPenaltyPause = 500;         // kind 2, before the human takes for a false card
constexpr int kHumanChallengePause = 600;  // kind 10
constexpr int kComputerChallengePause = 1400;
constexpr int kExchangeOutPause = 100;  // kind 19, per card leaving the game
constexpr int kExchangeInPause = 200;   // kind 19, per card coming from the stock

constexpr int kExchangeMost = 3;   // kind 19
constexpr int kRestockBottom = 1;  // kind 4 inserts just above the open card

}  // namespace

// Kind 2: a card the rules refuse is laid all the same; the human then takes the table and the
// player who was to answer attacks him.
int Flow::Penalty(int slot, bool defence, int answerer)
{
    const int card = t_.CardCodeAt(0, slot);
    Lay(0, slot, defence ? DurakDefence : DurakAttack, defence ? D() : A(), defence ? LayKind::Cover : LayKind::Attack);
    if (Online()) {
        f_.phase = PhaseMustTake;
        Send(card, defence ? kSendFalseDefence : kSendFalseThrowIn);
        SetTurn(answerer, Next(answerer));
        return BoutPeerAwaited;
    }
    view_.Pause(kPenaltyPause);
    TakeTable(0);
    DrawUp();
    if (Judge())
        return BoutNone;
    int attacker = defence ? 1 : answerer;
    if (attacker <= 0 || attacker >= rules_.players || Hand(attacker) == 0)
        attacker = Next(0);
    if (attacker == 0) {
        SetTurn(0, Next(0));
        return BoutHumanAttacks;
    }
    const int next = Next(attacker);
    SetTurn(attacker, next);
    Lay(attacker, AttackCardOf(attacker), DurakAttack, 0, LayKind::Attack);
    return next == 0 ? BoutHumanAnswers : AnswerOne(next);
}

// Kind 4: pair by pair, the attack card and then its cover go in just above the open card; the
// card each displaces moves to the top.
void Flow::BackIntoStock()
{
    int position = kRestockBottom;
    const Point stock = StockPoint();
    for (int slot = 0; slot < A(); ++slot) {
        for (const int pile : {DurakAttack, DurakDefence}) {
            if (!t_.IsPresent(pile, slot))
                continue;
            const Card card = t_.grid[pile][slot];
            const int top = Stock();
            if (top >= kSlotCount) {
                Append(pile == DurakAttack ? DurakBeatenAttack : DurakBeatenDefence, card);
                continue;
            }
            if (Animated()) {
                const Point from = TablePoint(pile, slot);
                t_.grid[pile][slot].present = 0;
                view_.RedrawTable(false);
                t_.grid[pile][slot].present = 1;
                Fly(-1, Face(card), from, stock);
            }
            if (position < top)
                t_.grid[DurakStock][top] = t_.grid[DurakStock][position];
            t_.grid[DurakStock][std::min(position, top)] = card;
            ++t_.pileCount[DurakStock];
            ++position;
        }
    }
    ClearRows(t_, DurakAttack, DurakDefence);
    st_.faceDown = {};
    st_.revealed = {};
    Redraw();
    if (f_.observer)
        f_.observer->Restocked();
}

// Kind 6: a beaten bout opens the defender's last closed card, which joins the open cards' order.
void Flow::OpenClosedCard(int defender)
{
    for (int slot = kSlotCount - 1; slot >= 0; --slot) {
        if (t_.IsPresent(defender, slot) && t_.marks[defender][slot] != 0) {
            t_.marks[defender][slot] = 0;
            break;
        }
    }
    SortPile(defender);
}

// Kind 14: once cards have been discarded, the reserve of the second deck fills the stock up.
void Flow::RestockFromReserve()
{
    while (Stock() < kSlotCount && t_.pileCount[DurakReserve] > 0) {
        int top = kSlotCount - 1;
        while (top >= 0 && !t_.IsPresent(DurakReserve, top)) --top;
        if (top < 0)
            break;
        MoveCard(t_, DurakStock, Stock(), DurakReserve, top);
    }
}

// Kind 5: the bout's attacker and the player after him exchange hands.
void Flow::ExchangeHands()
{
    const int first = st_.firstMover;
    const int second = Next(first);
    if (first == second || Hand(first) == 0 || Hand(second) == 0)
        return;
    std::swap(t_.grid[first], t_.grid[second]);
    std::swap(t_.marks[first], t_.marks[second]);
    std::swap(t_.pileCount[first], t_.pileCount[second]);
    SortPile(first);
    SortPile(second);
    Redraw();
}

// The trump change at the end of the stock (setting 16): with two cards left (four with kind 8's
// two trumps) the open card changes places with the card above it, and the trumps follow.
void Flow::TrumpChangeAtEnd()
{
    if (!Flag(DurakTrumpChangeEnd) || kind_.noTrump)
        return;
    const bool two = kind_.twoTrumps;
    if (Stock() != (two ? 4 : 2))
        return;
    const Point bottom = {s_.layout.SlotX[DurakStock][0], s_.layout.SlotY[DurakStock][0]};
    const auto exchange = [&](int a, int b) {
        t_.SwapSlots(DurakStock, a, DurakStock, b);
        view_.PlayEffect(EffectWin, -1);
        view_.BlinkCard(Face(t_.grid[DurakStock][0]), Back(), bottom.x, bottom.y);
    };
    if (two) {
        exchange(0, 2);
        exchange(1, 3);
        const int own = t_.SuitAt(DurakStock, 0);
        const int others = t_.SuitAt(DurakStock, 1);
        const bool client = s_.netRole == NetClient;
        st_.trumps.fill(client ? own : others);
        st_.trumps[0] = client ? others : own;
    } else {
        exchange(0, 1);
        st_.trumps.fill(t_.SuitAt(DurakStock, 0));
    }
    SortAll();
    Redraw();
}

// The held-back cards: once the stock is gone, a player who has run out of cards takes up his own.
void Flow::OpenStashes()
{
    const int size = s_.settings.Get(DurakHeldBack);
    if (size <= 0 || !IsDurakKind(rules_.kind) || Stock() > 0)
        return;
    bool opened = false;
    for (int player = 0; player < rules_.players; ++player) {
        if (Hand(player) > 0)
            continue;
        for (int k = 0; k < std::min(size, 3); ++k) {
            const int slot = StashSlot(player, k);
            if (!t_.IsPresent(DurakStashes, slot))
                continue;
            const Card card = t_.grid[DurakStashes][slot];
            const Point from{s_.layout.SlotX[DurakStashes][slot], s_.layout.SlotY[DurakStashes][slot]};
            MoveCard(t_, player, FreeSlot(player), DurakStashes, slot);
            opened = true;
            if (Animated()) {
                const int count = Hand(player);
                view_.RedrawTable(false);
                Fly(-1, player == 0 ? Face(card) : Back(), from, HandPoint(player, count - 1, count));
            }
        }
    }
    if (opened) {
        SortAll();
        Redraw();
    }
}

// Kind 10: a click on a face-down cover turns it up, unless the human himself laid it.
void Flow::DoubtCover(int slot)
{
    if (slot >= kSlotCount || !st_.faceDown[slot] || st_.revealed[slot] || st_.firstMover == rules_.players - 1)
        return;
    view_.PlayEffect(EffectHumanCard, -1);
    st_.revealed[slot] = true;
    t_.marks[DurakDefence][slot] = 0;
    SetTurn(0, st_.defender);
    Redraw();
    view_.Pause(kHumanChallengePause);
}

// Kind 10: the human doubted the last face-down cover, and whoever was wrong takes. True when the
// action ends here.
bool Flow::SettleDoubt(int last, int limit, int& result)
{
    st_.revealed[last] = false;
    st_.faceDown[last] = false;
    t_.marks[DurakDefence][last] = 0;
    const int layer = st_.defender;
    int taker = layer;
    int bout = 0;
    if (Beats(rules_, st_, layer, t_.grid[DurakDefence][last], t_.grid[DurakAttack][last])) {
        taker = 0;
        bout = std::min(1, rules_.players - 1);
        SetTurn(bout, 0);
    } else {
        f_.phase = PhaseMustTake;
    }
    return TakeAndNext(bout, taker, limit, false, result);
}

// Kind 10: computer 1 does not believe the human's face-down row.
int Flow::ComputerChallenge()
{
    view_.ShowStatus(kMessageChallenge, -1);
    view_.ProcessPendingEvents();
    view_.Pause(kComputerChallengePause);
    st_.believeMode = kBelieveOff;
    bool allBeat = true;
    for (int k = 0; k < D(); ++k) {
        allBeat = allBeat && Beats(rules_, st_, 0, t_.grid[DurakDefence][k], t_.grid[DurakAttack][k]);
        st_.faceDown[k] = false;
        t_.marks[DurakDefence][k] = 0;
    }
    Redraw();
    view_.Pause(kComputerChallengePause);
    const int challenger = std::min(1, rules_.players - 1);
    if (allBeat) {
        TakeTable(challenger);
        DrawUp();
        SetTurn(0, Next(0));
        return BoutHumanAttacks;
    }
    TakeTable(0);
    DrawUp();
    if (Judge())
        return BoutNone;
    const int next = Next(challenger);
    SetTurn(challenger, next);
    Lay(challenger, AttackCardOf(challenger), DurakAttack, 0, LayKind::Attack);
    return next == 0 ? BoutHumanAnswers : AnswerOne(next);
}

// "Выбрать" of kinds 10 and 19: kind 10's next cover goes face down; kind 19 starts choosing the
// cards to exchange.
void Flow::ChooseClick()
{
    if (!kind_.faceDownCover && !kind_.exchangeWithStock)
        return;
    st_.believeMode = kBelieveChoosing;
    if (kind_.exchangeWithStock)
        st_.revealed = {};
    Redraw();
}

// Kind 19: a click chooses a card for the exchange, or takes the choice back; three at most.
void Flow::ToggleExchange(int slot)
{
    if (!HoldsCard(0, slot))
        return;
    if (!st_.revealed[slot]) {
        int chosen = 0;
        for (int k = 0; k < kSlotCount; ++k) chosen += st_.revealed[k] ? 1 : 0;
        if (chosen >= kExchangeMost)
            return;
    }
    st_.revealed[slot] = !st_.revealed[slot];
    Redraw();
}

// "Менять": kind 10 leaves the face-down cover; kind 19 gives up the chosen cards and takes the
// stock's top cards into their slots, once a bout.
void Flow::ChangeClick()
{
    if (st_.believeMode != kBelieveChoosing)
        return;
    if (kind_.faceDownCover) {
        st_.believeMode = kBelieveOff;
        return;
    }
    if (!kind_.exchangeWithStock)
        return;
    std::array<int, kExchangeMost> chosen{};
    int count = 0;
    for (int slot = 0; slot < kSlotCount && count < kExchangeMost; ++slot)
        if (st_.revealed[slot] && t_.IsPresent(0, slot))
            chosen[count++] = slot;
    std::array<Card, kExchangeMost> gone{};
    const Point stock = StockPoint();
    for (int i = 0; i < count; ++i) {
        const int slot = chosen[i];
        const Card card = t_.grid[0][slot];
        gone[i] = card;
        const Point from = HandPoint(0, slot, Hand(0));
        t_.grid[0][slot].present = 0;  // out of the game
        --t_.pileCount[0];
        view_.RedrawTable(false);
        Fly(-1, Face(card), from, stock);
        view_.Pause(kExchangeOutPause);
    }
    int unfilled = count;  // the slots below this one found the stock empty
    for (int i = count - 1; i >= 0; --i) {
        const int top = Stock() - 1;
        if (top < 0)
            break;
        unfilled = i;
        const Card card = t_.grid[DurakStock][top];
        MoveCard(t_, 0, chosen[i], DurakStock, top);
        const Point to = HandPoint(0, chosen[i], Hand(0));
        view_.RedrawTable(false);
        Fly(-1, Face(card), stock, to);
        view_.Pause(kExchangeInPause);
        if (f_.observer)
            f_.observer->Exchanged(CardCode(gone[i]), CardCode(card));
    }
    for (int i = 0; i < unfilled && f_.observer; ++i) f_.observer->Exchanged(CardCode(gone[i]), -1);
    st_.revealed = {};
    st_.believeMode = kBelieveExchanged;
    SortAll();
    Redraw();
    Send(kNoCardSent, kSendExchange);
}

// ---------------------------------------------------------------------------------------------
// The turn flow's entries

void TrumpChangeAtEnd(Session& session, DurakModule& durak)
{
    Flow(session, durak).TrumpChangeAtEnd();
}

void OpenStashes(Session& session, DurakModule& durak)
{
    Flow(session, durak).OpenStashes();
}

void ExchangeHands(Session& session, DurakModule& durak)
{
    Flow(session, durak).ExchangeHands();
}

}  // namespace tamlo
