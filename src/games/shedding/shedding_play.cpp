/*
 * Carries out the moves of Eights, Nine and Domino for the human, the computer and the network
 * partner. Each entry function at the end builds a short-lived SheddingPlay holding references
 * into the session and module, so every effect lands in the table, the Durak state and flow, and
 * the shedding state. A move goes through Lay or Draw, which move the card, sort the hand, record
 * the card and animate it; ShowStatus then sets the status pair, and Judge ends the game once the
 * position is decided. Offline, the computer answers at once; online, the move is sent to the
 * partner and the status waits until ApplyPartnerAction or PartnerGone continues.
 */
#include <algorithm>
#include <array>

#include "card_mover.h"
#include "clock.h"
#include "deal_show.h"
#include "game_end.h"
#include "game_outcome.h"
#include "game_snapshot.h"
#include "live_settings.h"
#include "random.h"
#include "session.h"
#include "shedding.h"
#include "sorting.h"
#include "table_scene.h"
#include "table_view.h"

namespace tamlo {

namespace {

// Hand piles of the two seats; seat 1 is played by the computer or, online, by the partner.
constexpr int kHuman = 0;
constexpr int kComputer = 1;

// The status pair: the comment line's message and the Move button's caption.
constexpr int kMessageNone = -1;
constexpr int kMessageYourTurn = 0;
constexpr int kMessageComputerLaid = 1;
constexpr int kMessageOrderOrPass = 11;
constexpr int kMessagePeerAwaited = 13;
constexpr int kModeNone = 0;
constexpr int kModePass = 4;
constexpr int kModeWaiting = 6;

// What goes to the partner's copy.
constexpr int kSendCard = 0;
constexpr int kSendEight = 1;  // Eights: an eight, with an order to come
constexpr int kSendOrder = 2;  // Eights: the order, or the Move button
constexpr int kSendPass = 1;   // Nine: the Move button
// The argument of a send that carries no card.
constexpr int kNoCardSent = 255;

constexpr int kAnswerPause = 400;  // Eights: before the computer answers the human's card; Domino:
                                   // before each card the computer lays or draws
constexpr int kShowPause = 400;    // Domino: the human's drawn card shown face up
constexpr int kModeDraw = 1;       // Domino: no card fits, the stock holds cards
constexpr int kSendDrawn = 1;      // Domino: a card drawn
constexpr int kSendPassed = 2;     // Domino: the turn passed

// The suit's picture blinks in the middle of the heap's top card.
constexpr int kSuitOverCardX = (71 - 30) / 2;
// For 71 by 96 cards and a 30-pixel picture this gives (71 − 30) / 2 = 20 across (integer
// division) and (96 − 30) / 2 = 33 down from the top card's corner.
constexpr int kSuitOverCardY = (96 - 30) / 2;

// One action of Eights or Nine on the game in play; all state stays in the session and the module.
class SheddingPlay {
public:
    // The game is fixed at construction, and when neither eights_ nor domino_ is set the game is
    // Nine. The object owns nothing and is dropped after each call.
    SheddingPlay(Session& session, SheddingModule& module)
        : s_(session),
          m_(module),
          t_(session.table),
          st_(module.durak.state),
          f_(module.durak.flow),
          sh_(module.shed),
          view_(*session.view),
          eights_(session.gameNumber == GameEights),
          domino_(session.gameNumber == GameDomino)
    {
    }

    void Start();
    void EightsHuman(int slot);
    void NineHuman(int slot);
    void MoveButton();
    void OrderSuit(int suit);
    bool EightsComputer();
    bool NineComputer();
    void PartnerAction(const PartnerFacts& facts);
    void PartnerGone();
    // Domino.
    void DominoStart();
    void DominoHuman(int slot);
    void DominoMoveButton();
    void DominoComputer();
    void DominoPartnerAction(const PartnerFacts& facts);

private:
    // Online follows the rules' network flag, which SheddingModule::PartnerGone clears before the
    // computer takes over.
    bool Online() const { return m_.durak.rules.network; }
    void Send(int argument, int kind)
    {
        // Nothing is sent offline or without an attached partner, so callers send without
        // checking.
        if (Online() && s_.partner)
            s_.partner->Send(argument, kind);
    }
    bool Animated() const { return s_.settings.Flag(CardAnimation); }
    int Hand(int player) const { return t_.pileCount[player]; }
    void Sort(int player)
    {
        SortHand(t_, player, HandOrder{s_.gameNumber, kNoTrumps, false, HandOrderSettingsFrom(s_.settings)});
    }
    void Lay(int player, int slot, int pile, int target);
    void Record(Card card);
    void ShowStatus(int code, int mode)
    {
        f_.statusCode = code;
        f_.statusMode = mode;
        view_.ShowStatus(code, mode);
    }
    void WaitForPartner() { ShowStatus(kMessagePeerAwaited, kModeWaiting); }
    bool Judge();
    void Order(int player, int suit);
    // Eights: the computer's answer and the status it leaves, then the judge.
    void EightsAnswer();
    // Nine: the computer's move and the status it leaves.
    void NineAnswer();
    void HandOver(int turnFlag, int sendKind);
    // Domino: the stock's top card into `player`'s hand; false when the stock is empty.
    bool Draw(int player);
    // Domino: the human's turn again, his Move-button mode from his hand and the stock.
    void DominoHumansTurn();
    // The target slot for a card laid on the heap: the one after its last card.
    int HeapTarget() const { return t_.pileCount[domino_ ? kDominoHeap : kSheddingHeap]; }

    Session& s_;
    SheddingModule& m_;
    CardTable& t_;
    DurakState& st_;
    DurakFlow& f_;
    SheddingState& sh_;
    TableView& view_;
    const bool eights_;
    const bool domino_;
};

// The card flies from its hand to its place; the hand closes up in its order.
void SheddingPlay::Lay(int player, int slot, int pile, int target)
{
    const Card card = t_.grid[player][slot];
    // The hand's count before the move places the flying card's start in the row as it looked
    // before laying.
    const int count = Hand(player);
    // The computer's card starts from a slot that Below picks, not from its real slot.
    const int shownSlot = player == kHuman ? slot : s_.cosmetic.Below(count);
    const int handY = player == kHuman ? s_.layout.BottomRowY : s_.layout.TopRowY;
    if (player == kHuman) {
        // The undo snapshot is taken before the card moves, and only for the human's cards.
        if (s_.snapshotsKept)
            SaveSnapshot(s_, SourceUndo);
        s_.undoStepExists = true;
    }
    MoveCard(t_, pile, target, player, slot);
    Sort(player);
    Record(card);
    // In Eights the laid card's suit becomes the current suit until an order replaces it; in Nine
    // the first card laid marks the game as started.
    if (eights_)
        st_.trumps[0] = card.suit;
    else if (!domino_)
        st_.firstBoutDone = 1;
    const CardPicture face = FacePicture(s_, card);
    ShowArrival(view_, t_, pile, target, Animated(),
                {player == kHuman ? EffectHumanCard : EffectComputerCard, face,
                 {RowX(s_.layout, count, shownSlot), handY},
                 {s_.layout.SlotX[pile][target], s_.layout.SlotY[pile][target]}});
    view_.Redraw();
    if (m_.observer)
        m_.observer->Laid(player, CardCode(card), pile == kNineFirstRow + card.suit ? pile - kNineFirstRow : -1,
                          pile == kNineFirstRow + card.suit ? target : -1);
}

// The record of the cards played, for the assistant window: one entry per card laid, which a
// deck never overflows.
void SheddingPlay::Record(Card card)
{
    const int count = t_.pileCount[kSheddingRecord];
    // A full record drops the card silently.
    if (count >= kSlotCount)
        return;
    t_.grid[kSheddingRecord][count] = card;
    t_.grid[kSheddingRecord][count].present = 1;
    t_.pileCount[kSheddingRecord] = count + 1;
}

bool SheddingPlay::Judge()
{
    // A game already over reports true without a second notice, so callers may judge more than
    // once after one move.
    if (f_.over)
        return true;
    const int result = JudgeDurakPosition(t_, m_.durak.rules, st_, false);
    if (result == ResultNotOver)
        return false;
    f_.over = true;
    // Ending clears both pending orders, which closes the suit buttons and the partner's order
    // check.
    sh_.orderDue = false;
    sh_.partnerOrderDue = false;
    if (m_.observer)
        m_.observer->Ended(result);
    if (f_.observer)
        f_.observer->Ended(result, result == ResultLost ? kHuman : result == ResultWon ? kComputer : -1);
    if (Online() && s_.partner)
        s_.partner->GameEnding();
    // The partner is told before the shared end-of-game handling runs.
    JudgeGameEnd(s_, m_.durak.rules, st_, m_);
    return true;
}

// The suit named: both entries of the current suit, its picture blinking over the heap with the
// trump show's sound.
void SheddingPlay::Order(int player, int suit)
{
    st_.trumps[0] = suit;
    st_.trumps[1] = suit;
    // On an empty heap the blink uses slot 0's place.
    const int top = std::max(t_.pileCount[kSheddingHeap] - 1, 0);
    view_.BlinkTrumpIcon(suit, s_.layout.SlotX[kSheddingHeap][top] + kSuitOverCardX,
                         s_.layout.SlotY[kSheddingHeap][top] + kSuitOverCardY);
    view_.Redraw();
    if (m_.observer)
        m_.observer->Ordered(player, suit);
}

void SheddingPlay::Start()
{
    if (domino_) {
        DominoStart();
        return;
    }
    f_.phase = PhaseNormal;
    f_.over = false;
    f_.gameStartMilliseconds = s_.clock->Milliseconds();
    sh_ = SheddingState{};
    if (f_.observer)
        f_.observer->Dealt();  // the frame's watchers see the deal before anybody moves
    st_.firstBoutDone = 0;
    // The defender sits opposite the opener, and an out-of-range flag is clamped first: a flag of
    // 1 gives defender 0.
    st_.defender = 1 - std::clamp(st_.firstMover, 0, 1);
    if (eights_) {
        // Eights starts with no current suit.
        st_.trumps = kNoTrumps;
        const bool computerOpens = st_.firstMover == 1;
        if (m_.observer)
            m_.observer->Dealt(computerOpens ? kComputer : kHuman);
        // Online, the partner in the computer's seat opens itself; in Eights, flag 0 is its turn.
        if (computerOpens && Online()) {
            st_.firstMover = 0;
            WaitForPartner();
        } else if (computerOpens) {
            // Offline, the computer opens with the card in its hand's last slot, and no order
            // follows it; flag 1, left as it was, is now the human's turn.
            Lay(kComputer, Hand(kComputer) - 1, kSheddingHeap, 0);
            ShowStatus(kMessageComputerLaid, kModePass);
        } else {
            // The human opens, and in Eights flag 1 is his turn.
            st_.firstMover = 1;
            ShowStatus(kMessageYourTurn, kModeNone);
        }
        return;
    }
    // Nine: the places of the missing nines are marked from the start.
    sh_.marksShown = 1;
    if (m_.observer)
        m_.observer->Dealt(st_.firstMover == 1 ? kComputer : kHuman);
    ShowStatus(kMessageNone, kModeNone);
    // In Nine, flag 1 is the computer seat's turn.
    if (st_.firstMover == 1) {
        if (Online())
            WaitForPartner();
        else
            NineAnswer();
    }
    view_.Redraw();
}

void SheddingPlay::EightsAnswer()
{
    const bool laid = EightsComputer();
    // A pass by the computer leaves no mode, while a laid card offers the Move button as a pass.
    ShowStatus(laid ? kMessageComputerLaid : kMessageYourTurn, laid ? kModePass : kModeNone);
}

void SheddingPlay::EightsHuman(int slot)
{
    // In Eights flag 1 is the human's turn; other turns, an ended game, and empty or out-of-range
    // slots are ignored.
    if (f_.over || st_.firstMover != 1 || slot < 0 || slot >= kSlotCount || !t_.IsPresent(kHuman, slot))
        return;
    // A card that may not be laid stays in the hand, and the position is only judged.
    if (!EightsMayLay(t_.grid[kHuman][slot], EightsTop(t_), st_.trumps[0])) {
        Judge();
        return;
    }
    const int card = t_.CardCodeAt(kHuman, slot);
    const bool eight = t_.RankAt(kHuman, slot) == Eight;
    Lay(kHuman, slot, kSheddingHeap, t_.pileCount[kSheddingHeap]);
    st_.firstMover = 0;
    // Hand(kHuman) is read after the lay, so an eight owes an order only while cards remain; a
    // last eight ends the hand without one.
    const bool orders = eight && Hand(kHuman) > 0;
    sh_.orderDue = orders;
    if (Online()) {
        Send(card, orders ? kSendEight : kSendCard);
        // Online, a pending order waits for the suit button or the Move button, which then send it
        // and wait for the partner.
        if (orders)
            ShowStatus(kMessageOrderOrPass, kModePass);
        else
            WaitForPartner();
    } else if (orders) {
        ShowStatus(kMessageOrderOrPass, kModePass);
    } else {
        // The human's card may have ended the game, so the computer answers only if it did not;
        // the pause lets the card be seen first.
        if (Judge())
            return;
        view_.Pause(kAnswerPause);
        EightsAnswer();
    }
    // Judges what the answer or the send left; while an order is due, the judge waits for
    // OrderSuit or the Move button.
    if (!orders)
        Judge();
}

void SheddingPlay::OrderSuit(int suit)
{
    if (f_.over || !eights_ || !sh_.orderDue || suit < 0 || suit >= kSuitCount)
        return;
    sh_.orderDue = false;
    // Naming the current suit does not blink, but the observer still hears the order, and the
    // second entry is set either way.
    if (suit != st_.trumps[0])
        Order(kHuman, suit);
    else if (m_.observer)
        m_.observer->Ordered(kHuman, suit);
    st_.trumps[1] = suit;
    if (Online()) {
        // The argument carries no card; kind 2 marks the order.
        Send(kNoCardSent, kSendOrder);
        WaitForPartner();
        return;
    }
    // Offline, the computer answers the order at once.
    EightsAnswer();
    Judge();
}

void SheddingPlay::MoveButton()
{
    // No button works after the end or while the partner is awaited.
    if (f_.over || f_.statusMode == kModeWaiting)
        return;
    if (domino_) {
        DominoMoveButton();
    } else if (eights_) {
        sh_.orderDue = false;  // an order still due lapses
        // Flag 0 hands Eights to the computer seat.
        HandOver(0, kSendOrder);
    } else if (st_.firstMover == 0 && !NineAnyTarget(t_, st_.firstBoutDone != 0, kHuman)) {
        HandOver(1, kSendPass);
    }
}

// The human hands the turn over without a card: to the partner, or to the computer's answer.
void SheddingPlay::HandOver(int turnFlag, int sendKind)
{
    if (m_.observer)
        m_.observer->Passed(kHuman);
    // The caller picks the flag, because Eights and Nine mark the computer's turn with different
    // values.
    st_.firstMover = turnFlag;
    if (Online()) {
        Send(kNoCardSent, sendKind);
        WaitForPartner();
        return;
    }
    if (eights_)
        EightsAnswer();
    else
        NineAnswer();
    Judge();
}

bool SheddingPlay::EightsComputer()
{
    const int slot = EightsComputerSlot(t_, st_.trumps[0]);
    bool laid = false;
    if (slot >= 0) {
        // An eight laid on the empty heap opens the game and orders nothing; a later eight orders
        // the suit that EightsComputerOrder picks, and a negative suit orders none.
        const bool opening = t_.pileCount[kSheddingHeap] == 0;
        const bool eight = t_.RankAt(kComputer, slot) == Eight;
        Lay(kComputer, slot, kSheddingHeap, t_.pileCount[kSheddingHeap]);
        laid = true;
        const int suit = eight && !opening ? EightsComputerOrder(t_) : -1;
        if (suit >= 0)
            Order(kComputer, suit);
    } else if (m_.observer) {
        m_.observer->Passed(kComputer);
    }
    // Whether it laid or passed, the turn goes back to the human, which is flag 1 in Eights.
    st_.firstMover = 1;
    view_.Redraw();
    return laid;
}

void SheddingPlay::NineHuman(int slot)
{
    NinePlace place;
    // Nine: flag 0 is the human's turn; NineTarget both tests the card and yields its row and
    // slot.
    if (f_.over || st_.firstMover != 0 || f_.statusMode == kModeWaiting ||
        !NineTarget(t_, st_.firstBoutDone != 0, kHuman, slot, place))
        return;
    const int card = t_.CardCodeAt(kHuman, slot);
    Lay(kHuman, slot, place.row, place.slot);
    st_.firstMover = 1;
    if (Online()) {
        Send(card, kSendCard);
        WaitForPartner();
    } else if (!Judge()) {
        NineAnswer();
    }
    Judge();
}

void SheddingPlay::NineAnswer()
{
    NineComputer();
    // No message is shown; the Move button offers a pass for the human's turn.
    ShowStatus(kMessageNone, kModePass);
}

bool SheddingPlay::NineComputer()
{
    NinePlace place;
    const int slot = NineComputerSlot(t_, st_.firstBoutDone != 0, place);
    if (slot >= 0)
        Lay(kComputer, slot, place.row, place.slot);
    else if (m_.observer)
        m_.observer->Passed(kComputer);
    // Flag 0 returns the turn to the human whether or not a card was laid.
    st_.firstMover = 0;
    view_.Redraw();
    return slot >= 0;
}

// The partner's move, checked beforehand by PartnerActionLawful, through the same steps as the
// computer's in that seat.
void SheddingPlay::PartnerAction(const PartnerFacts& facts)
{
    if (domino_) {
        DominoPartnerAction(facts);
        return;
    }
    // The partner's card codes are looked up in the computer seat's hand, giving -1 when absent,
    // and such a move is dropped.
    const auto slotOf = [this](int code) {
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (t_.IsPresent(kComputer, slot) && t_.CardCodeAt(kComputer, slot) == code)
                return slot;
        return -1;
    };
    if (eights_) {
        if (facts.kind == kSendOrder) {
            // An owed order to a new suit blinks, while an owed order to the current suit changes
            // nothing and is not reported; kind 2 with no order owed is the partner's pass.
            if (sh_.partnerOrderDue && facts.trumps[1] >= 0 && facts.trumps[1] != st_.trumps[0])
                Order(kComputer, facts.trumps[1]);
            else if (!sh_.partnerOrderDue && m_.observer)
                m_.observer->Passed(kComputer);
            sh_.partnerOrderDue = false;
            st_.firstMover = 1;
            ShowStatus(kMessageYourTurn, kModeNone);
            Judge();
            return;
        }
        const int slot = slotOf(facts.argument);
        if (slot < 0)
            return;
        Lay(kComputer, slot, kSheddingHeap, t_.pileCount[kSheddingHeap]);
        // After an eight the partner owes its order, so this side keeps waiting; any other card
        // gives the human the turn, with the Move button as a pass.
        if (facts.kind == kSendEight) {
            sh_.partnerOrderDue = true;
            WaitForPartner();
        } else {
            st_.firstMover = 1;
            ShowStatus(kMessageComputerLaid, kModePass);
        }
        Judge();
        return;
    }
    // Nine: a card without a place is dropped; otherwise, after a card or a pass, the human moves
    // next.
    if (facts.kind == kSendCard) {
        NinePlace place;
        const int slot = slotOf(facts.argument);
        if (slot < 0 || !NineTarget(t_, st_.firstBoutDone != 0, kComputer, slot, place))
            return;
        Lay(kComputer, slot, place.row, place.slot);
    } else if (m_.observer) {
        m_.observer->Passed(kComputer);
    }
    st_.firstMover = 0;
    ShowStatus(kMessageNone, kModePass);
    Judge();
}

// The connection broke: the computer takes the partner's seat, and its move if it was due.
void SheddingPlay::PartnerGone()
{
    // Runs only while this side was waiting for the partner; rules.network is already cleared, so
    // every path below plays offline.
    if (f_.over || f_.statusMode != kModeWaiting)
        return;
    if (domino_) {
        // Domino: the computer plays a turn that was due, and then the human moves in every case.
        if (st_.firstMover == 1)
            DominoComputer();
        DominoHumansTurn();
    } else if (eights_) {
        // The computer picks the order the partner owed, and the human moves next.
        if (sh_.partnerOrderDue) {
            sh_.partnerOrderDue = false;
            const int suit = EightsComputerOrder(t_);
            if (suit >= 0)
                Order(kComputer, suit);
            st_.firstMover = 1;
            ShowStatus(kMessageYourTurn, kModeNone);
        } else if (st_.firstMover == 0 && !sh_.orderDue) {
            EightsAnswer();
        } else {
            // Otherwise the human was to act, and his order or his move is restored on the status
            // line.
            ShowStatus(sh_.orderDue ? kMessageOrderOrPass : kMessageYourTurn, sh_.orderDue ? kModePass : kModeNone);
        }
    } else if (st_.firstMover == 1) {
        // Nine: a due turn of the computer seat is played by the computer.
        NineAnswer();
    } else {
        ShowStatus(kMessageNone, kModePass);
    }
    Judge();
}


// ---------------------------------------------------------------------------------------------
// Domino

int HumanMode(const CardTable& table)
{
    // The mode is none when a card fits, else draw while the stock holds cards, else pass.
    if (DominoAnyFit(table, kHuman))
        return kModeNone;
    return table.pileCount[DurakStock] > 0 ? kModeDraw : kModePass;
}

bool SheddingPlay::Draw(int player)
{
    // The stock's top is its highest occupied slot, found by scanning down; an empty stock draws
    // nothing and returns false before any undo snapshot.
    int top = kSlotCount - 1;
    while (top >= 0 && !t_.IsPresent(DurakStock, top)) --top;
    if (top < 0)
        return false;
    // Every draw, the computer's included, saves an undo snapshot first.
    if (s_.snapshotsKept)
        SaveSnapshot(s_, SourceUndo);
    s_.undoStepExists = true;
    const Card card = t_.grid[DurakStock][top];
    const CardPicture face = FacePicture(s_, card);
    const Point from{s_.layout.SlotX[DurakStock][top], s_.layout.SlotY[DurakStock][top]};
    if (player == kHuman) {
        sh_.drawnCardShown = true;  // the card shows face up on the stock for a moment
        view_.Redraw();
        view_.Pause(kShowPause);
        sh_.drawnCardShown = false;
    }
    // The drawn card goes to the slot after the hand's last card, and the sort then places it.
    const int slot = Hand(player);
    MoveCard(t_, player, slot, DurakStock, top);
    // The computer's card flies showing the chosen back, the human's showing its face.
    const CardPicture back{static_cast<std::int16_t>(kBackImageBase + s_.settings.CardBackPicture())};
    ShowArrival(view_, t_, player, slot, Animated(),
                {EffectTake, player == kHuman ? face : back, from,
                 {RowX(s_.layout, Hand(player), slot), player == kHuman ? s_.layout.BottomRowY : s_.layout.TopRowY}});
    Sort(player);
    view_.Redraw();
    if (m_.observer)
        m_.observer->Drew(player, CardCode(card));
    return true;
}

void SheddingPlay::DominoHumansTurn()
{
    // Flag 0 is the human's turn in Domino, and his mode comes from his hand and the stock.
    st_.firstMover = 0;
    if (m_.observer)
        m_.observer->TurnBegins(kHuman);
    ShowStatus(kMessageYourTurn, HumanMode(t_));
}

// The human moves first while the previous game left no loser; a computer that moves first takes
// its turn at once. Over the network the server's player opens and the client waits.
void SheddingPlay::DominoStart()
{
    f_.phase = PhaseNormal;
    f_.over = false;
    f_.gameStartMilliseconds = s_.clock->Milliseconds();
    sh_ = SheddingState{};
    if (f_.observer)
        f_.observer->Dealt();
    // Without a loser in the previous game the human opens; otherwise the stored flag stands.
    if (!st_.previousGameHadLoser)
        st_.firstMover = 0;
    if (Online())
        st_.firstMover = s_.netRole == NetClient ? 1 : 0;
    // The clamp keeps a stray stored flag within the two seats.
    st_.firstMover = std::clamp(st_.firstMover, 0, 1);
    if (m_.observer)
        m_.observer->Dealt(st_.firstMover);
    if (Online() && st_.firstMover == 1) {
        WaitForPartner();
        return;
    }
    // Offline, the computer opens at once, and the turn then comes to the human.
    if (st_.firstMover == 1) {
        DominoComputer();
        DominoHumansTurn();
        Judge();
        return;
    }
    DominoHumansTurn();
    view_.Redraw();
}

void SheddingPlay::DominoHuman(int slot)
{
    if (f_.over || st_.firstMover != 0 || f_.statusMode == kModeWaiting || slot < 0 || slot >= kSlotCount ||
        !t_.IsPresent(kHuman, slot) || !DominoFits(t_.grid[kHuman][slot], DominoTop(t_)))
        return;
    const int card = t_.CardCodeAt(kHuman, slot);
    // The human keeps the turn after laying and may lay more cards; the turn passes only through
    // the Move button.
    Lay(kHuman, slot, kDominoHeap, HeapTarget());
    Send(card, kSendCard);
    // The mode is recomputed from what is left in the hand and the stock.
    ShowStatus(kMessageYourTurn, HumanMode(t_));
    Judge();
}

void SheddingPlay::DominoMoveButton()
{
    if (st_.firstMover == 1) {
        // The computer's turn is due (after an undo of its draw, or a game loaded so).
        if (Online()) {
            WaitForPartner();
            return;
        }
        DominoComputer();
        DominoHumansTurn();
        Judge();
        return;
    }
    if (DominoAnyFit(t_, kHuman))
        return;  // a card fits: he must lay it
    // One draw per turn: with mode draw, a click draws, and if the drawn card fits nothing the
    // mode becomes pass, so the next click passes. With an empty stock, Draw fails and the click
    // passes at once.
    if (f_.statusMode != kModePass && Draw(kHuman)) {
        Send(kNoCardSent, kSendDrawn);
        ShowStatus(kMessageYourTurn, DominoAnyFit(t_, kHuman) ? kModeNone : kModePass);
    } else {
        if (m_.observer)
            m_.observer->Passed(kHuman);
        // Flag 1 is the computer seat's turn; offline, the computer plays and hands the turn back
        // before the judge.
        st_.firstMover = 1;
        if (Online()) {
            Send(kNoCardSent, kSendPassed);
            WaitForPartner();
        } else {
            DominoComputer();
            DominoHumansTurn();
        }
    }
    Judge();
}

// From its first card: a card that fits is laid and the scan starts again; at the last card the
// computer draws once a turn and starts again; the turn ends when the scan runs past the end.
void SheddingPlay::DominoComputer()
{
    st_.firstMover = 1;
    if (m_.observer)
        m_.observer->TurnBegins(kComputer);
    bool drew = false;
    int slot = 0;
    // Suppose three cards and none fits: slots 0 and 1 are skipped, slot 2 draws, and the scan
    // restarts over four. If none fits still, slot 3 is the last but a draw was made, so the slot
    // runs to 4 and the loop ends. Each lay shrinks the hand, and drew is set even when Draw
    // fails, so the loop ends.
    while (slot < Hand(kComputer)) {
        if (DominoFits(t_.grid[kComputer][slot], DominoTop(t_))) {
            view_.Pause(kAnswerPause);
            Lay(kComputer, slot, kDominoHeap, HeapTarget());
            slot = 0;
        } else if (slot == Hand(kComputer) - 1 && !drew) {
            view_.Pause(kAnswerPause);
            Draw(kComputer);
            drew = true;
            slot = 0;
        } else {
            ++slot;
        }
    }
    // The computer's pass is reported after every turn, whether or not it laid.
    if (m_.observer)
        m_.observer->Passed(kComputer);
}

// The partner's card, draw or pass, checked beforehand by PartnerActionLawful.
void SheddingPlay::DominoPartnerAction(const PartnerFacts& facts)
{
    if (facts.kind == kSendCard) {
        // A code missing from the hand lays nothing. The partner keeps the turn after a card or a
        // draw, and only its pass gives the human the turn.
        for (int slot = 0; slot < Hand(kComputer); ++slot)
            if (t_.CardCodeAt(kComputer, slot) == facts.argument) {
                Lay(kComputer, slot, kDominoHeap, HeapTarget());
                break;
            }
        WaitForPartner();
    } else if (facts.kind == kSendDrawn) {
        Draw(kComputer);
        WaitForPartner();
    } else {
        if (m_.observer)
            m_.observer->Passed(kComputer);
        DominoHumansTurn();
    }
    Judge();
}

}  // namespace

void SheddingStartPlay(Session& session, SheddingModule& module)
{
    // Each entry function builds a fresh SheddingPlay for one action, which keeps no state between
    // calls.
    SheddingPlay(session, module).Start();
}

void EightsHumanCard(Session& session, SheddingModule& module, int slot)
{
    SheddingPlay(session, module).EightsHuman(slot);
}

void DominoHumanCard(Session& session, SheddingModule& module, int slot)
{
    SheddingPlay(session, module).DominoHuman(slot);
}

void DominoComputerTurn(Session& session, SheddingModule& module)
{
    // Runs the computer's turn alone, leaving flag 1 and the status line as they were.
    SheddingPlay(session, module).DominoComputer();
}

int DominoHumanMode(const CardTable& table)
{
    return HumanMode(table);
}

void NineHumanCard(Session& session, SheddingModule& module, int slot)
{
    SheddingPlay(session, module).NineHuman(slot);
}

void SheddingMoveButton(Session& session, SheddingModule& module)
{
    SheddingPlay(session, module).MoveButton();
}

void TrumpButtonClick(Session& session, SheddingModule& module, int suit)
{
    SheddingPlay(session, module).OrderSuit(suit);
}

bool EightsComputerMove(Session& session, SheddingModule& module)
{
    return SheddingPlay(session, module).EightsComputer();
}

bool NineComputerMove(Session& session, SheddingModule& module)
{
    return SheddingPlay(session, module).NineComputer();
}

bool SheddingHumansTurn(const Session& session, const SheddingModule& module)
{
    const DurakFlow& flow = module.durak.flow;
    // The human may act only while the game goes on and no partner is awaited: in Eights with flag
    // 1 and no order pending, in Nine and Domino with flag 0.
    if (flow.over || flow.statusMode == kModeWaiting)
        return false;
    const int turn = module.durak.state.firstMover;
    return session.gameNumber == GameEights ? turn == 1 && !module.shed.orderDue : turn == 0;  // Nine, Domino
}

bool NineMoveEnabled(const Session& session, const SheddingModule& module)
{
    return SheddingHumansTurn(session, module) &&
           !NineAnyTarget(session.table, module.durak.state.firstBoutDone != 0, kHuman);
}

void SheddingModule::ApplyPartnerAction(Session& session, const PartnerFacts& facts)
{
    SheddingPlay(session, *this).PartnerAction(facts);
}

void SheddingModule::PartnerGone(Session& session)
{
    // The network is switched off first, so the play code takes the computer's offline paths.
    durak.rules.network = false;
    SheddingPlay(session, *this).PartnerGone();
}

bool PlaySheddingSeatZero(Session& session, SheddingModule& module)
{
    const CardTable& table = session.table;
    // A due order names the suit the human holds most; on a tie, max_element picks the lowest suit
    // index.
    if (session.gameNumber == GameEights && module.shed.orderDue && !module.durak.flow.over) {
        std::array<int, kSuitCount> held{};
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (table.IsPresent(kHuman, slot))
                ++held[table.SuitAt(kHuman, slot)];
        TrumpButtonClick(session, module, static_cast<int>(std::max_element(held.begin(), held.end()) - held.begin()));
        return true;
    }
    if (!SheddingHumansTurn(session, module))
        return false;
    const bool eights = session.gameNumber == GameEights;
    const bool domino = session.gameNumber == GameDomino;
    const bool started = module.durak.state.firstBoutDone != 0;
    std::array<int, kSlotCount> legal{};
    int count = 0;
    NinePlace place;
    // Collects the slots below the hand's count whose card the game's rule lets the human lay.
    for (int slot = 0; slot < table.pileCount[kHuman]; ++slot)
        if (domino  ? DominoFits(table.grid[kHuman][slot], DominoTop(table))
            : eights ? EightsMayLay(table.grid[kHuman][slot], EightsTop(table), module.durak.state.trumps[0])
                     : NineTarget(table, started, kHuman, slot, place))
            legal[count++] = slot;
    // With no legal card, the Move button draws, passes or hands the turn over.
    if (count == 0) {
        SheddingMoveButton(session, module);
        return true;
    }
    // A legal card is chosen at random and played through the same path as the human's click.
    const int slot = legal[session.random.RandomBelow(count)];
    if (domino)
        DominoHumanCard(session, module, slot);
    else if (eights)
        EightsHumanCard(session, module, slot);
    else
        NineHumanCard(session, module, slot);
    return true;
}

}  // namespace tamlo
