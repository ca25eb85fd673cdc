#include "czech.h"

#include <algorithm>

#include "card_mover.h"
#include "clock.h"
#include "computer_style.h"
#include "deal_show.h"
#include "durak_module.h"
#include "game_end.h"
#include "game_outcome.h"
#include "layout.h"
#include "live_settings.h"
#include "players.h"
#include "random.h"
#include "session.h"
#include "sounds.h"
#include "table_view.h"

namespace tamlo {

namespace {

constexpr int kHuman = 0;
constexpr int kComputer = 1;

// The status pair: the comment line's message and the Move button's caption.
constexpr int kMessageYourTurn = 0;
constexpr int kMessageOrderOrPass = 11;
constexpr int kMessageOrderAndPlayOn = 12;  // variant 6
constexpr int kModeDraw = 3;
constexpr int kModePass = 4;
constexpr int kMessagePeerAwaited = 13;
constexpr int kModeWaiting = 6;

// The events the partner's copy sends.
constexpr int kSendCard = 0;
constexpr int kSendDraw = 2;
constexpr int kSendPass = 3;
constexpr int kSendOrder = 8;
constexpr int kNoCardSent = 255;

// Pauses, in milliseconds.
constexpr int kCardPause = 400;         // before each computer card, between forced draws
constexpr int kFirstEffectPause = 300;  // the computer's opening card acts this long after it lies
constexpr int kDrawnCardShown = 400;    // the human's drawn card lies face up on the stock

constexpr int kSharperSwapsLow = 3;  // the card sharp's swaps per deal, 5 with sharper level 2
constexpr int kSharperSwapsHigh = 5;

constexpr int kLoneQueenPenalty = 20;
constexpr int kPharaohQueenPenalty = 30;  // variant 5: a lone queen costs this, going out on one earns it
constexpr int kSmallestHeapToTurn = 3;    // the heap is turned into a stock only above two cards
// The named suit's 30 × 30 picture blinks in the middle of the heap's top card.
constexpr int kSuitOverCardX = (71 - 30) / 2;
constexpr int kSuitOverCardY = (96 - 30) / 2;

// One computer turn lays at most this many cards before it gives the turn up: its aces and sixes
// come back with every turned heap, so only a bound makes a turn certain to end.
constexpr int kMostCardsInOneTurn = 200;

// Penalty points by rank (two … ace), and variant 6's own table.
constexpr std::array<int, kRankCount> kPenalty = {0, 0, 0, 0, 6, 7, 8, 9, 10, 2, 3, 4, 11};
constexpr std::array<int, kRankCount> kPentagonPenalty = {0, 0, 0, 0, 0, 0, 0, 0, 10, 2, 20, 4, 11};

int OrderRank(int variant)
{
    return variant == CzechThird ? Jack : Queen;
}

// One action of kind 24 on the game in play. Built on the stack for each event; all state stays
// in the session and the module.
class CzechPlay {
public:
    CzechPlay(Session& session, CzechModule& module)
        : s_(session),
          m_(module),
          d_(module.durak),
          t_(session.table),
          variant_(module.durak.rules.variant),
          st_(module.durak.state),
          c_(module.czech),
          f_(module.durak.flow),
          view_(*session.view),
          seats_(ComputerSeatsFrom(session.settings))
    {
    }

    void Start();
    void HumanCard(int slot);
    void MoveButton();
    void OrderSuit(int suit);
    void PartnerAction(const PartnerFacts& facts);
    void PartnerGone();

private:
    int Hand(int player) const { return t_.pileCount[player]; }
    int Stock() const { return t_.pileCount[DurakStock]; }
    int Heap() const { return t_.pileCount[DurakAttack]; }
    Card Top() const { return Heap() > 0 ? t_.grid[DurakAttack][Heap() - 1] : Card{}; }
    bool Animated() const { return s_.settings.Flag(CardAnimation); }
    bool Online() const { return d_.rules.network; }
    void Send(int argument, int kind)
    {
        if (Online() && s_.partner)
            s_.partner->Send(argument, kind);
    }
    bool Over() const { return DurakVerdict(s_, d_) != ResultNotOver; }
    bool MayPlay(int player, int slot) const
    {
        return t_.IsPresent(player, slot) && CzechMayPlay(variant_, t_.grid[player][slot], Top(), st_.trumps[0]);
    }
    int LastPlayable(int player) const;
    bool CanDraw() const { return Stock() > 0 || Heap() >= kSmallestHeapToTurn; }
    void Sort(int pile)
    {
        SortHand(t_, pile, HandOrder{KindCzech, st_.trumps, false, HandOrderSettingsFrom(s_.settings)});
    }
    // The hands are held in an order that follows the suit.
    void SetSuit(int suit)
    {
        st_.trumps[0] = suit;
        st_.trumps[1] = suit;
        Sort(kHuman);
        Sort(kComputer);
    }

    CardPicture Face(Card card) const { return FacePicture(s_, card); }
    CardPicture Back() const
    {
        return CardPicture{static_cast<std::int16_t>(kBackImageBase + s_.settings.CardBackPicture())};
    }
    int HandX(int count, int slot) const { return RowX(s_.layout, count, slot); }
    int HandY(int player) const { return player == kHuman ? s_.layout.BottomRowY : s_.layout.TopRowY; }

    CzechEffect Lay(int player, int slot);
    void Record(Card card);
    bool Draw(int player);
    void TurnHeapOver();
    bool Judge();
    // Applies the effect of the card `player` just laid; true when he keeps the turn.
    bool Resolve(int player, CzechEffect effect);
    void ComputerTurn(bool opening);
    int ComputerChoice();
    int SharperSwap();
    void ComputerOrders();
    void Order(int player, int suit);
    void HumanTurn();
    void PassToComputer();
    void WaitForPartner();
    void ShowStatus(int code, int mode);

    Session& s_;
    CzechModule& m_;
    DurakModule& d_;
    CardTable& t_;
    const int variant_;
    DurakState& st_;
    CzechState& c_;
    DurakFlow& f_;
    TableView& view_;
    ComputerSeats seats_;
};

int CzechPlay::LastPlayable(int player) const
{
    for (int slot = kSlotCount - 1; slot >= 0; --slot)
        if (MayPlay(player, slot))
            return slot;
    return -1;
}

CzechEffect CzechPlay::Lay(int player, int slot)
{
    const Card card = t_.grid[player][slot];
    const Card under = Top();
    const int target = Heap();
    const int shownSlot = player == kHuman ? slot : s_.cosmetic.Below(Hand(player));
    const int fromX = HandX(Hand(player), shownSlot);
    if (player == kHuman)
        s_.undoStepExists = true;

    MoveCard(t_, DurakAttack, target, player, slot);
    Record(card);
    SetSuit(card.suit);
    c_.suitOrdered = false;

    const int effect = player == kHuman ? EffectHumanCard : EffectComputerCard;
    ShowArrival(view_, t_, DurakAttack, target, Animated(),
                {effect, Face(card), {fromX, HandY(player)},
                 {s_.layout.SlotX[DurakAttack][target], s_.layout.SlotY[DurakAttack][target]}});
    view_.Redraw();
    if (f_.observer)
        f_.observer->Attacked(player, CardCode(card));
    return CzechEffectOf(variant_, card, under);
}

// The record of the played cards (for the assistant window). A long deal plays more cards than
// the pile holds: the oldest then makes room.
void CzechPlay::Record(Card card)
{
    Pile& record = t_.grid[DurakBeatenAttack];
    int count = t_.pileCount[DurakBeatenAttack];
    if (count >= kSlotCount) {
        std::copy(record.begin() + 1, record.end(), record.begin());
        count = kSlotCount - 1;
    }
    record[count] = card;
    record[count].present = 1;
    t_.pileCount[DurakBeatenAttack] = count + 1;
}

bool CzechPlay::Draw(int player)
{
    if (Stock() == 0 && Heap() >= kSmallestHeapToTurn)
        TurnHeapOver();
    const int top = Stock() - 1;
    if (top < 0)
        return false;
    const Card card = t_.grid[DurakStock][top];
    const int stockX = s_.layout.SlotX[DurakStock][top];
    const int stockY = s_.layout.SlotY[DurakStock][top];
    if (Animated() && player == kHuman) {
        view_.TurnCard(Back(), Face(card), stockX, stockY, 71);
        view_.Pause(kDrawnCardShown);
    }
    int slot = 0;
    while (t_.IsPresent(player, slot)) ++slot;  // 36 cards never fill a hand
    MoveCard(t_, player, slot, DurakStock, top);
    Sort(player);
    if (Animated()) {
        view_.RedrawTable(false);
        const int count = Hand(player);
        Fly(view_, {EffectTake, player == kHuman ? Face(card) : Back(), {stockX, stockY},
                    {HandX(count, count - 1), HandY(player)}});
    } else {
        view_.PlayEffect(EffectTake, -1);
    }
    view_.Redraw();
    if (f_.observer)
        f_.observer->Drew(player, CardCode(card));
    return true;
}

// The heap under its top card becomes the stock, face down: its second card from the bottom is
// drawn first, on up to the card under the top, and the bottom card last.
void CzechPlay::TurnHeapOver()
{
    const int topSlot = Heap() - 1;
    Pile& heap = t_.grid[DurakAttack];
    Pile& stock = t_.grid[DurakStock];
    const Card top = heap[topSlot];
    stock[0] = heap[0];
    for (int k = 1; k < topSlot; ++k) stock[k] = heap[topSlot - k];
    for (int k = 1; k <= topSlot; ++k) heap[k].present = 0;
    heap[0] = top;
    t_.pileCount[DurakStock] = topSlot;
    t_.pileCount[DurakAttack] = 1;
    if (Animated()) {
        view_.RedrawTable(false);
        Fly(view_, {EffectTake, Back(), {s_.layout.SlotX[DurakAttack][0], s_.layout.SlotY[DurakAttack][0]},
                    {s_.layout.SlotX[DurakStock][0], s_.layout.SlotY[DurakStock][0]}});
    }
    view_.Redraw();
    if (m_.observer)
        m_.observer->HeapTurnedOver(topSlot);
}

bool CzechPlay::Judge()
{
    if (f_.over)
        return true;
    const int result = DurakVerdict(s_, d_);
    if (result == ResultNotOver)
        return false;
    if (f_.observer)
        f_.observer->Ended(result, result == ResultLost ? kHuman : result == ResultWon ? kComputer : -1);
    f_.over = true;
    c_.orderDue = false;
    if (Online() && s_.partner)
        s_.partner->GameEnding();
    JudgeGameEnd(s_, d_.rules, st_, m_);
    return true;
}

bool CzechPlay::Resolve(int player, CzechEffect effect)
{
    const int opponent = 1 - player;
    int draws = 0;
    switch (effect) {
        case CzechEffect::DrawTwo: draws = 2; break;
        case CzechEffect::DrawOne: draws = 1; break;
        case CzechEffect::DrawFive: draws = 5; break;
        case CzechEffect::PlayAgain: return true;
        case CzechEffect::OrderSuit:
            if (player == kHuman) {
                c_.orderDue = true;
                return true;
            }
            if (Online()) {
                c_.partnerOrderDue = true;  // the partner names it in a frame of its own
                return true;
            }
            ComputerOrders();
            return variant_ == CzechPentagon;
        case CzechEffect::None: return false;
    }
    for (int k = 0; k < draws && Draw(opponent); ++k)
        if (k + 1 < draws)
            view_.Pause(kCardPause);
    return true;
}

void CzechPlay::ComputerOrders()
{
    const int style = seats_.style[kComputer];
    if ((style != StyleCardSharp && style != StyleProfessional) || seats_.level[kComputer] <= 0)
        return;  // the queen's own suit stays
    std::array<int, kSuitCount> count{};
    std::array<bool, kSuitCount> humanHolds{};
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (t_.IsPresent(kComputer, slot))
            ++count[t_.SuitAt(kComputer, slot)];
        if (t_.IsPresent(kHuman, slot))
            humanHolds[t_.SuitAt(kHuman, slot)] = true;
    }
    int suit = 0;
    for (int s = 1; s < kSuitCount; ++s)
        if (count[s] > count[suit])
            suit = s;
    if (count[suit] == 0)
        return;
    if (GameLongEnough(s_.undoStepExists, f_.gameStartMilliseconds, s_.clock->Milliseconds()) &&
        s_.random.RandomBelow(2) == 0) {
        for (int s = 0; s < kSuitCount; ++s)
            if (count[s] > 0 && !humanHolds[s]) {
                suit = s;
                break;
            }
    }
    Order(kComputer, suit);
}

// The suit named: it blinks over the heap's top card, with its sound.
void CzechPlay::Order(int player, int suit)
{
    SetSuit(suit);
    c_.suitOrdered = true;
    const int top = std::max(Heap() - 1, 0);
    view_.BlinkTrumpIcon(suit, s_.layout.SlotX[DurakAttack][top] + kSuitOverCardX,
                         s_.layout.SlotY[DurakAttack][top] + kSuitOverCardY);
    view_.Redraw();
    if (m_.observer)
        m_.observer->Ordered(player, suit);
}

// The card sharp swaps his last card for the first card of the stock he may lay, and notes it.
int CzechPlay::SharperSwap()
{
    const int allowed = seats_.sharperLevel[kComputer] == kSharperLevelHigh ? kSharperSwapsHigh : kSharperSwapsLow;
    const int last = Hand(kComputer) - 1;
    if (t_.pileCount[DurakSharperRecord] >= allowed || last < 0)
        return -1;
    for (int k = 0; k < Stock(); ++k) {
        const Card card = t_.grid[DurakStock][k];
        if (!card.present || !CzechMayPlay(variant_, card, Top(), st_.trumps[0]))
            continue;
        t_.grid[DurakStock][k] = t_.grid[kComputer][last];
        t_.grid[kComputer][last] = card;
        t_.grid[DurakSharperRecord][t_.pileCount[DurakSharperRecord]++] = card;
        Sort(kComputer);
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (t_.IsPresent(kComputer, slot) && t_.grid[kComputer][slot] == card)
                return slot;
    }
    return -1;
}

int CzechPlay::ComputerChoice()
{
    if (seats_.style[kComputer] == StyleCardSharp) {
        const int slot = SharperSwap();
        if (slot >= 0)
            return slot;
    }
    // "Дитя" often draws although it could play.
    if (seats_.style[kComputer] == StyleChild && s_.random.RandomBelow(3) < 2)
        Draw(kComputer);
    int slot = LastPlayable(kComputer);
    if (slot >= 0 || !Draw(kComputer))
        return slot;
    slot = LastPlayable(kComputer);
    // Variant 0 draws until it can lay a card; with nothing left to draw it passes.
    while (variant_ == CzechSimple && slot < 0 && Draw(kComputer)) slot = LastPlayable(kComputer);
    return slot;
}

void CzechPlay::ComputerTurn(bool opening)
{
    st_.firstMover = kComputer;
    st_.defender = kHuman;
    for (int cards = 0; cards < kMostCardsInOneTurn; ++cards) {
        int slot = Hand(kComputer) - 1;
        if (!opening) {
            view_.Pause(kCardPause);
            slot = ComputerChoice();
        }
        if (slot < 0) {
            if (m_.observer)
                m_.observer->Passed(kComputer);
            break;
        }
        const CzechEffect effect = Lay(kComputer, slot);
        if (Judge())
            return;
        if (opening)
            view_.Pause(kFirstEffectPause);
        opening = false;
        if (!Resolve(kComputer, effect))
            break;
    }
    HumanTurn();
}

void CzechPlay::HumanTurn()
{
    st_.firstMover = kHuman;
    st_.defender = kComputer;
    c_.humanDrew = false;
    ShowStatus(kMessageYourTurn, kModeDraw);
}

void CzechPlay::PassToComputer()
{
    c_.orderDue = false;
    c_.humanDrew = false;
    ComputerTurn(false);
}

void CzechPlay::ShowStatus(int code, int mode)
{
    if (c_.orderDue) {
        code = variant_ == CzechPentagon ? kMessageOrderAndPlayOn : kMessageOrderOrPass;
        mode = variant_ == CzechPentagon ? kModeDraw : kModePass;
    }
    if (mode == kModeDraw && ((variant_ != CzechSimple && c_.humanDrew) || !CanDraw()))
        mode = kModePass;
    f_.statusCode = code;
    f_.statusMode = mode;
    view_.ShowStatus(code, mode);
}

void CzechPlay::Start()
{
    f_.phase = PhaseNormal;
    f_.over = false;
    f_.gameStartMilliseconds = s_.clock->Milliseconds();
    c_.orderDue = false;
    c_.humanDrew = false;
    c_.suitOrdered = false;
    SetSuit(-1);
    if (f_.observer)
        f_.observer->Dealt();
    c_.partnerOrderDue = false;
    c_.partnerDrew = false;
    if (Online() && st_.firstMover == kComputer)
        WaitForPartner();
    else if (st_.firstMover == kComputer && Hand(kComputer) > 0)
        ComputerTurn(true);
    else
        HumanTurn();
}

void CzechPlay::HumanCard(int slot)
{
    if (f_.over || st_.firstMover != kHuman || slot < 0 || slot >= kSlotCount)
        return;
    if (c_.orderDue && variant_ != CzechPentagon)
        return;
    if (!MayPlay(kHuman, slot))
        return;
    c_.orderDue = false;
    c_.humanDrew = false;
    const int card = t_.CardCodeAt(kHuman, slot);
    const CzechEffect effect = Lay(kHuman, slot);
    if (Online()) {
        // The frame carries the card with what it did (the partner's draws) before the end is judged.
        const bool again = !Over() && Resolve(kHuman, effect);
        Send(card, kSendCard);
        if (Judge())
            return;
        if (again)
            ShowStatus(kMessageYourTurn, kModeDraw);
        else
            WaitForPartner();
        return;
    }
    if (Judge())
        return;
    if (Resolve(kHuman, effect))
        ShowStatus(kMessageYourTurn, kModeDraw);
    else
        PassToComputer();
}

void CzechPlay::MoveButton()
{
    if (f_.over || st_.firstMover != kHuman)
        return;
    const bool passes = (c_.orderDue && variant_ != CzechPentagon) || (variant_ != CzechSimple && c_.humanDrew);
    if (passes || !Draw(kHuman)) {
        // Nothing left to draw passes too, so that no variant can leave the human without a move.
        if (m_.observer)
            m_.observer->Passed(kHuman);
        if (Online()) {
            Send(kNoCardSent, kSendPass);
            WaitForPartner();
            return;
        }
        PassToComputer();
        return;
    }
    c_.humanDrew = true;
    Send(kNoCardSent, kSendDraw);
    ShowStatus(kMessageYourTurn, kModeDraw);
}

void CzechPlay::OrderSuit(int suit)
{
    if (f_.over || !c_.orderDue || suit < 0 || suit >= kSuitCount)
        return;
    c_.orderDue = false;
    Order(kHuman, suit);
    Send(suit, kSendOrder);
    if (variant_ == CzechPentagon)
        HumanTurn();
    else if (Online())
        WaitForPartner();
    else
        PassToComputer();
}

void CzechPlay::WaitForPartner()
{
    st_.firstMover = kComputer;
    st_.defender = kHuman;
    c_.orderDue = false;
    c_.humanDrew = false;
    c_.partnerDrew = false;
    f_.statusCode = kMessagePeerAwaited;
    f_.statusMode = kModeWaiting;
    view_.ShowStatus(f_.statusCode, f_.statusMode);
}

// The partner's move, as the computer in its seat would make it, through the same steps.
void CzechPlay::PartnerAction(const PartnerFacts& facts)
{
    switch (facts.kind) {
        case kSendCard: {
            int slot = 0;
            while (slot < kSlotCount &&
                   !(t_.IsPresent(kComputer, slot) && t_.CardCodeAt(kComputer, slot) == facts.argument))
                ++slot;
            if (slot == kSlotCount)
                return;
            c_.partnerOrderDue = false;
            c_.partnerDrew = false;
            const CzechEffect effect = Lay(kComputer, slot);
            const bool again = !Over() && Resolve(kComputer, effect);
            if (Judge())
                return;
            if (again)
                WaitForPartner();
            else
                HumanTurn();
            return;
        }
        case kSendDraw:
            Draw(kComputer);
            c_.partnerDrew = true;
            return;
        case kSendPass:
            if (m_.observer)
                m_.observer->Passed(kComputer);
            c_.partnerOrderDue = false;
            HumanTurn();
            return;
        case kSendOrder:
            c_.partnerOrderDue = false;
            Order(kComputer, facts.argument);
            if (variant_ == CzechPentagon)
                WaitForPartner();
            else
                HumanTurn();
            return;
        default: return;
    }
}

// The connection broke: the computer takes the partner's seat, and its turn if it was the partner's.
void CzechPlay::PartnerGone()
{
    if (f_.over || st_.firstMover != kComputer)
        return;
    if (c_.partnerOrderDue) {
        c_.partnerOrderDue = false;
        ComputerOrders();
        if (variant_ != CzechPentagon) {
            HumanTurn();
            return;
        }
    }
    ComputerTurn(false);
}

}  // namespace

CzechEffect CzechEffectOf(int variant, Card card, Card under)
{
    if (variant == CzechEnglish && under.present && under.rank == Ace && under.suit == card.suit)
        return CzechEffect::OrderSuit;
    if (variant == CzechCrocodile && card.rank == King && card.suit == Hearts)
        return CzechEffect::DrawFive;
    int rank = card.rank;
    if (variant == CzechSecond && (rank == Seven || rank == Eight))
        --rank;
    if (rank == OrderRank(variant))
        return variant == CzechEnglish ? CzechEffect::None : CzechEffect::OrderSuit;
    switch (rank) {
        case Six: return CzechEffect::DrawTwo;
        case Seven: return CzechEffect::DrawOne;
        case Ace: return CzechEffect::PlayAgain;
        default: return CzechEffect::None;
    }
}

bool CzechMayPlay(int variant, Card card, Card top, int suit)
{
    if (!card.present)
        return false;
    if (!top.present)
        return true;
    if (card.suit == suit)
        return true;
    if (variant == CzechPentagon)
        return false;
    return card.rank == OrderRank(variant) || card.rank == top.rank;
}

int CzechPenalty(const CardTable& table, int hand, int variant)
{
    const auto& points = variant == CzechPentagon ? kPentagonPenalty : kPenalty;
    int total = 0;
    int cards = 0;
    bool queen = false;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!table.IsPresent(hand, slot))
            continue;
        ++cards;
        queen = table.RankAt(hand, slot) == Queen;
        total += points[table.RankAt(hand, slot)];
    }
    if (cards == 1 && queen)
        return variant == CzechPharaoh ? kPharaohQueenPenalty : kLoneQueenPenalty;
    return total;
}

int CzechFirstMover(int carriedOver, bool previousGameHadLoser, GameRandom& random)
{
    if (!previousGameHadLoser)
        return kHuman;
    if (carriedOver == kHuman || carriedOver == kComputer)
        return carriedOver;
    return random.RandomBelow(2);
}

bool CzechMatchGoesOn(Session& session, CzechModule& module, int result)
{
    if (result != ResultWon && result != ResultLost)
        return false;
    const CardTable& table = session.table;
    const int variant = module.durak.rules.variant;
    CzechState& czech = module.czech;
    const int loser = result == ResultWon ? kComputer : kHuman;
    const int winner = 1 - loser;
    const int penalty = CzechPenalty(table, loser, variant);
    czech.points[loser] += penalty;
    const int heap = table.pileCount[DurakAttack];
    if (variant == CzechPharaoh && heap > 0 && table.RankAt(DurakAttack, heap - 1) == Queen)
        czech.points[winner] -= kPharaohQueenPenalty;
    if (module.observer)
        module.observer->Penalised(loser, penalty, czech.points[loser]);
    bool keptJack = false;
    for (int slot = 0; slot < kSlotCount; ++slot)
        keptJack = keptJack || (table.IsPresent(loser, slot) && table.RankAt(loser, slot) == Jack);
    if (czech.points[loser] >= kCzechMatchPoints || (variant == CzechThird && keptJack)) {
        czech.points = {};
        return false;
    }
    return true;
}

// The module's network questions.

bool CzechModule::PartnerKindKnown(int game, int kind) const
{
    return game == KindCzech && (kind == kSendCard || kind == kSendDraw || kind == kSendPass || kind == kSendOrder);
}

int CzechModule::CopiesInDeck(int game, int variant, int, int code) const
{
    if (game != KindCzech || code < 0 || code >= kDeckSize)
        return 0;
    // A played card lies on the heap and once more in the record of played cards (pile 11).
    const int deck = variant == CzechSecond ? 32 : 36;
    return code % kRankCount >= (kDeckSize - deck) / kSuitCount ? 2 : 0;
}

int CzechModule::CardsOnPiles(int game, int variant, int) const
{
    return game != KindCzech ? 0 : variant == CzechSecond ? 32 : 36;
}

void CzechModule::FillFrameFacts(const Session&, PartnerFacts& facts) const
{
    const DurakState& state = durak.state;
    facts.ownInitiative = state.firstMover == kHuman;
    facts.trumps = {state.trumps[0], state.trumps[1]};
    facts.points = {static_cast<std::int16_t>(czech.points[0]), static_cast<std::int16_t>(czech.points[1])};
}

void CzechModule::RebuildDeal(Session& session, const PartnerFacts& facts)
{
    durak.AdoptDeal(session, facts);
    if (facts.loadedPosition) {
        czech.points = {facts.points[0], facts.points[1]};
        durak.state.firstMover = kComputer;  // the loaded game goes on with the server's move
        durak.state.defender = kHuman;
        durak.flow.statusCode = kMessagePeerAwaited;
        durak.flow.statusMode = kModeWaiting;
        session.view->ShowStatus(durak.flow.statusCode, durak.flow.statusMode);
        return;
    }
    PlayDeal(session);
}

// Whether the partner may make its move now: its turn, and the move one the human's own turn
// would allow in its seat.
bool CzechModule::PartnerActionLawful(const Session& session, const PartnerFacts& facts) const
{
    const CardTable& t = session.table;
    const DurakState& state = durak.state;
    const DurakFlow& flow = durak.flow;
    const int variant = durak.rules.variant;
    if (!durak.rules.network || flow.over || state.firstMover != kComputer || flow.statusMode != kModeWaiting)
        return false;
    const int heap = t.pileCount[DurakAttack];
    const Card top = heap > 0 ? t.grid[DurakAttack][heap - 1] : Card{};
    const bool canDraw = t.pileCount[DurakStock] > 0 || heap >= kSmallestHeapToTurn;
    const bool orderBlocks = czech.partnerOrderDue && variant != CzechPentagon;
    const bool drewAlready = variant != CzechSimple && czech.partnerDrew;
    switch (facts.kind) {
        case kSendCard:
            for (int slot = 0; slot < kSlotCount && !orderBlocks; ++slot)
                if (t.IsPresent(kComputer, slot) && t.CardCodeAt(kComputer, slot) == facts.argument)
                    return CzechMayPlay(variant, t.grid[kComputer][slot], top, state.trumps[0]);
            return false;
        case kSendDraw: return !orderBlocks && !drewAlready && canDraw;
        case kSendPass: return orderBlocks || drewAlready || !canDraw;
        case kSendOrder: return czech.partnerOrderDue && facts.argument >= 0 && facts.argument < kSuitCount;
        default: return false;
    }
}

void CzechModule::ApplyPartnerAction(Session& session, const PartnerFacts& facts)
{
    CzechPlay(session, *this).PartnerAction(facts);
}

void CzechModule::PartnerGone(Session& session)
{
    durak.rules.network = false;
    CzechPlay(session, *this).PartnerGone();
}

void CzechStartPlay(Session& session, CzechModule& czech)
{
    CzechPlay(session, czech).Start();
}

void CzechHumanCard(Session& session, CzechModule& czech, int slot)
{
    CzechPlay(session, czech).HumanCard(slot);
}

void CzechMoveButton(Session& session, CzechModule& czech)
{
    CzechPlay(session, czech).MoveButton();
}

void TrumpButtonClick(Session& session, CzechModule& czech, int suit)
{
    if (czech.durak.rules.kind == KindCzech)
        CzechPlay(session, czech).OrderSuit(suit);
}

bool CzechOrderDue(const Session&, const CzechModule& czech)
{
    return czech.durak.rules.kind == KindCzech && czech.czech.orderDue && !czech.durak.flow.over;
}

int CzechSuggestedCard(Session& session, const CzechModule& czech)
{
    const DurakModule& durak = czech.durak;
    // Any card that may be laid, drawn from the game stream: a fixed choice can lay the same few
    // cards round the table for ever against a computer whose answers are fixed too.
    const CardTable& table = session.table;
    const int pile = DurakAttack;
    const Card top = table.pileCount[pile] > 0 ? table.grid[pile][table.pileCount[pile] - 1] : Card{};
    std::array<int, kSlotCount> playable{};
    int count = 0;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (table.IsPresent(kHuman, slot) &&
            CzechMayPlay(durak.rules.variant, table.grid[kHuman][slot], top, durak.state.trumps[0]))
            playable[count++] = slot;
    return count > 0 ? playable[session.random.RandomBelow(count)] : -1;
}

int CzechSuggestedSuit(Session& session, const CzechModule&)
{
    // The suit of a card picked at random from the hand: mostly the suit held most, yet never
    // the same answer every time, so that two fixed strategies cannot order each other round a
    // circle for ever.
    const CardTable& table = session.table;
    const int cards = table.pileCount[kHuman];
    int pick = session.random.RandomBelow(std::max(cards, 1));
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (table.IsPresent(kHuman, slot) && pick-- == 0)
            return table.SuitAt(kHuman, slot);
    return Clubs;
}

}  // namespace tamlo
