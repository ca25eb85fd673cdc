/*
 * Turns the human's pointer clicks, Up key and Move button into moves of the Durak turn flow. Each
 * entry point builds a Flow over the session and module and calls one of its methods. Click and
 * KeyCard sort the input into a batch lay, a transfer request or a plain card for HumanCard.
 * HumanCard hands that card to HumanAttack or HumanDefence, depending on whether the human acts as
 * attacker. Those lay the card, send it to an online partner or let the computers answer, and
 * report a bout code that HumanCard shows through SetStatus. MoveButton closes a bout by answering
 * a batch, settling a doubted cover, taking, or finishing a beaten row.
 */
#include "flow.h"
#include "sounds.h"

namespace tamlo {

namespace {

constexpr int kExchangeFromHand = 6;     // kind 19 counts the first six slots
constexpr int kExchangeMinStock = 4;     // kind 19: the stock must hold more
constexpr int kExchangeMaxHand = 7;      // kind 19: the human must hold fewer
constexpr int kEndgameThrowInStock = 4;  // below this the late throw-in is asked

}  // namespace

// ---------------------------------------------------------------------------------------------
// The human's card

void Flow::HumanCard(int slot)
{
    if (Online() && f_.statusMode == kModeWaiting) {
        view_.ShowMessage(EndPartnerNotConnected);
        return;
    }
    const int attacker = st_.firstMover;
    // When the human opens a bout as attacker, the defender is reset to the player after him, so a
    // defender left over from the last bout is not used.
    if (A() == 0 && HumanActsAsAttacker(rules_, st_))
        st_.defender = Next(attacker);
    const int defender = st_.defender;
    const int limit = TableLimit(rules_, st_);
    int result = BoutNone;
    // result starts as BoutNone and is filled by whichever handler runs; Outcome only tells
    // whether the move went through.
    const Outcome outcome =
        HumanActsAsAttacker(rules_, st_) ? HumanAttack(slot, defender, result) : HumanDefence(slot, limit, result);
    // Refused and Stopped leave the status as the handler set it; once ended_ is set nothing more
    // is shown.
    if (outcome != Outcome::Done || ended_)
        return;
    // In PhaseMustTake the game is not judged here; otherwise a true Judge means the game ended
    // and the status is left alone.
    if (f_.phase != PhaseMustTake && Judge())
        return;
    if (rules_.players > 2)
        Redraw();
    SetStatus(result, st_.defender, limit);
}

// Checks the card and lays it as the next attack card; the result then depends on where the row
// stands: empty, fully covered, or still waiting for covers.
Flow::Outcome Flow::HumanAttack(int slot, int defender, int& result)
{
    AttackMove move = AttackMove::Ignored;
    if (slot == kStockHit)
        move = HumanMayOpenFromStock(t_, rules_, st_) ? AttackMove::Lay : AttackMove::Ignored;
    else
        move = CheckHumanAttack(t_, rules_, st_, slot, Online() && f_.statusMode == kModeWaiting);
    // The rules let kind 15's second and third card through whatever the defender holds.
    const bool opening = kind_.threeCardOpening && st_.firstMover == 0 && Stock() > 0 && D() == 0 && A() > 0;
    if (move == AttackMove::Lay && opening && !ThreeOpeningOpen())
        move = AttackMove::Ignored;
    if (move == AttackMove::Ignored)
        return Outcome::Refused;
    f_.phase = PhaseNormal;
    // A card from the stock has no hand slot, so a stock marker is sent instead of a card code.
    const int sentCard = slot == kStockHit ? kStockCardSent : t_.CardCodeAt(0, slot);

    if (move == AttackMove::AnswerRow) {
        // Online, the partner answers the row, so the handler stops without a status of its own.
        if (Online()) {
            Send(sentCard, kSendAnswerRow);
            return Outcome::Stopped;
        }
        result = AnswerAll(defender);
    } else if (move == AttackMove::LayPenalised) {
        result = Penalty(slot, false, defender);
    } else if (A() == 0) {
        if (!Lay(0, slot, DurakAttack, 0, LayKind::Attack))
            return Outcome::Refused;
        Send(sentCard, kSendAttack);
        if (ThreeOpeningOpen())
            result = BoutHumanAttacks;
        else if (!Online())
            result = AnswerOpening(defender);
    } else if (A() == D()) {
        if (!Lay(0, slot, DurakAttack, A(), LayKind::Attack))
            return Outcome::Refused;
        Send(sentCard, kSendAttack);
        if (!Online())
            result = AnswerOne(defender);
    } else {
        if (!Lay(0, slot, DurakAttack, A(), LayKind::Attack))
            return Outcome::Refused;
        Send(sentCard, kSendAttack);
        if (opening) {
            result = BoutHumanAttacks;
            if (!ThreeOpeningOpen())
                result = Online() ? BoutPeerAwaited : AnswerAll(defender);
        } else {
            result = BoutTaken;
        }
    }
    if (Online() && result == BoutNone)
        result = BoutPeerAwaited;
    // Marks the first bout as played; KeyCard's noFirstTransfer check reads this flag.
    st_.firstBoutDone = 1;
    return Outcome::Done;
}

// Checks the human's cover and then transfers, penalises or covers. Offline, once the row is fully
// covered, a computer may throw in; otherwise the bout is either offered for taking back or
// beaten.
Flow::Outcome Flow::HumanDefence(int slot, int limit, int& result)
{
    const DefenceMove move = CheckHumanDefence(t_, rules_, st_, slot);
    if (move == DefenceMove::Ignored)
        return Outcome::Refused;
    f_.phase = PhaseNormal;
    const int card = t_.CardCodeAt(0, slot);

    // The human passes the row on: he becomes its attacker, his card joins the attack row, and
    // transferLock is set.
    if (move == DefenceMove::Transfer) {
        const int next = Next(0);
        SetTurn(0, next);
        Lay(0, slot, DurakAttack, A(), LayKind::Transfer);
        st_.transferLock = true;
        Send(card, kSendTransfer);
        if (Online()) {
            result = BoutPeerAwaited;  // the partner answers the row passed on
            return Outcome::Done;
        }
        const int passOn = TransferChoice(Context(), next);
        // When Exact holds for the next player, ExactDefence plays its transfer instead of the
        // card being laid directly here.
        if (Exact(next)) {
            if (ComputerMayTransfer(next, passOn, A() + 3))
                result = ExactDefence(next, EndgameMove{EndgameAct::Transfer, t_.CardCodeAt(next, passOn)});
            else
                result = AnswerAll(next);
            return Outcome::Done;
        }
        // The next computer may pass the row on again. If that reaches the human he answers;
        // otherwise the player after answers the whole row.
        if (ComputerMayTransfer(next, passOn, A() + 3)) {
            const int after = Next(next);
            SetTurn(next, after);
            Lay(next, passOn, DurakAttack, A(), LayKind::Transfer);
            result = after == 0 ? BoutHumanAnswers : AnswerAll(after);
        } else {
            result = AnswerAll(next);
        }
        return Outcome::Done;
    }
    if (move == DefenceMove::BeatPenalised) {
        result = Penalty(slot, true, st_.firstMover);
        return Outcome::Done;
    }

    // Kind 10: the cover is marked face down at index D() before Lay, because D() grows once it is
    // laid.
    const bool believing = kind_.faceDownCover && st_.believeMode == kBelieveChoosing;
    if (believing)
        st_.faceDown[D()] = true;
    Lay(0, slot, DurakDefence, D(), LayKind::Cover);
    if (A() > D())
        result = BoutHumanAnswers;
    if (Online()) {
        if (believing)
            st_.believeMode = kBelieveOff;
        if (A() == D())
            result = BoutPeerAwaited;
        Send(card, kSendDefence);
        return Outcome::Done;
    }
    // Offline, computer 1 challenges a fully covered face-down row half the time (Random(2) == 0).
    if (believing && A() == D() && Random(2) == 0) {
        result = ComputerChallenge();
        return Outcome::Done;
    }
    if (Judge())
        return Outcome::Stopped;
    // Attack cards are still uncovered, so the human keeps answering.
    if (A() != D())
        return Outcome::Done;

    // The row is covered: the highest computer with a card to throw in throws it, one per row.
    int thrower = -1;
    int thrown = kNoCard;
    // The loop keeps the last player who qualifies. If players 1 and 3 both may throw in, player 3
    // throws.
    for (int player = 1; player < rules_.players; ++player) {
        if (Hand(player) == 0)
            continue;
        const int candidate = ThrowInChoice(Context(), player);
        if (HoldsCard(player, candidate) && MayThrowIn(t_, rules_, st_, player, t_.grid[player][candidate])) {
            thrower = player;
            thrown = candidate;
        }
    }
    // Kind 2 with nobody throwing in: the human is asked to close (PhaseTrueAnswer), and Stopped
    // keeps this status.
    if (kind_.falseCards && thrower < 0) {
        f_.phase = PhaseTrueAnswer;
        f_.statusCode = kMessageClose;
        f_.statusMode = kModeClose;
        view_.ShowStatus(f_.statusCode, f_.statusMode);
        return Outcome::Stopped;
    }
    // A throw-in needs a thrower, cards left in the human's hand to answer it, a row under the
    // limit, and no face-down choosing under way.
    bool throwIn = thrower >= 0 && Hand(0) > 0 && A() < limit && st_.believeMode == kBelieveOff;
    if (throwIn && Stock() < kEndgameThrowInStock) {
        const int late = EndgameThrowIn(Context(), thrower);
        if (HoldsCard(thrower, late) && MayThrowIn(t_, rules_, st_, thrower, t_.grid[thrower][late]))
            thrown = late;
    }
    // ExactMove may overrule the bout's attacker only when it returns a move. A throw-in survives
    // only if its card is still in the attacker's hand, and then he becomes the thrower; any other
    // returned move cancels it.
    if (Exact(st_.firstMover)) {
        const EndgameMove level = throwIn && thrower == st_.firstMover
                                      ? EndgameMove{EndgameAct::ThrowIn, t_.CardCodeAt(thrower, thrown)}
                                      : EndgameMove{EndgameAct::Beaten, -1};
        if (const auto move = ExactMove(level, false)) {
            const int slot = move->act == EndgameAct::ThrowIn ? SlotOfCard(t_, st_.firstMover, move->card) : -1;
            throwIn = slot >= 0;
            if (throwIn) {
                thrower = st_.firstMover;
                thrown = slot;
            }
        }
    }
    // Without a throw-in, the return-beaten option lets the bout be taken back. Otherwise the row
    // is beaten, hands are drawn up, kind 5 exchanges hands, and the human attacks next.
    if (throwIn) {
        Lay(thrower, thrown, DurakAttack, A(), LayKind::Attack);
        result = BoutHumanAnswers;
    } else if (rules_.returnBeaten && kind_.returnsBeaten) {
        result = BoutMayTakeBack;
    } else {
        FinishBeaten();
        DrawUp();
        if (kind_.exchangesHands)
            ExchangeHands();
        SetTurn(0, Next(0));
        result = BoutHumanAttacks;
    }
    return Outcome::Done;
}

// ---------------------------------------------------------------------------------------------
// The Move button

void Flow::MoveButton(bool tableClicked)
{
    // The button does nothing while waiting online, while kind 15's opening is open, or while kind
    // 19 has cards chosen in the first six slots.
    if (f_.statusMode == kModeWaiting && Online())
        return;
    if (ThreeOpeningOpen())
        return;
    if (kind_.exchangeWithStock)
        for (int k = 0; k < kExchangeFromHand; ++k)
            if (st_.revealed[k])
                return;

    // The bout's defender takes, even when he has covered with his last card.
    const int attacker = st_.firstMover;
    // st_.defender is used only when it is a real seat other than the attacker; otherwise the
    // player after the attacker defends.
    const bool seated = st_.defender >= 0 && st_.defender < rules_.players && st_.defender != attacker;
    const int defender = seated ? st_.defender : Next(attacker);
    const int limit = TableLimit(rules_, st_);
    int result = BoutNone;
    st_.believeMode = kBelieveOff;
    bool sentBatch = false;

    // Index of the last cover, -1 when nothing is covered.
    const int last = D() - 1;
    // A batch is closed. Offline the defender answers it all. Online only an attacking human sends
    // the close and waits, and sentBatch skips Judge. A non-attacking human online does nothing
    // here.
    if (st_.batchPending) {
        if (!Online()) {
            result = AnswerAll(defender);
        } else if (attacker == 0) {
            Send(kNoCardSent, kSendAnswerRow);
            sentBatch = true;
            SetTurn(1, 0);
            result = BoutPeerAwaited;
        }
    } else if (kind_.faceDownCover && last >= 0 && A() == D() && st_.faceDown[last] && st_.revealed[last]) {
        if (SettleDoubt(last, limit, result))
            return;
    } else if (A() > D() || (kind_.falseCards && f_.phase == PhaseMustTake && A() > 0) ||
               (tableClicked && attacker != 0 && A() > 0)) {
        if (TakeAndNext(attacker, defender, limit, true, result))
            return;
    } else if (A() == D() && A() > 0) {
        if (BeatenAndNext(attacker, result))
            return;
    }

    if (rules_.players > 2)
        Redraw();
    if (result != BoutNone)
        SetStatus(result, st_.defender, rules_.throwInPastSix ? rules_.deckSize / 2 : kBoutLimit);
    st_.firstBoutDone = 1;
    if (!sentBatch)
        Judge();
}

// ---------------------------------------------------------------------------------------------
// The pointer and the keys

// A card laid without letting the defender answer yet: he answers the whole row when the human
// closes.
void Flow::LayInBatch(int slot)
{
    // Kind 15 never lays in batch. batchPending later makes MoveButton have the defender answer
    // the whole row.
    if (kind_.threeCardOpening || !HumanMayLayInBatch(t_, rules_, st_, slot))
        return;
    const int card = t_.CardCodeAt(0, slot);
    if (!Lay(0, slot, DurakAttack, A(), LayKind::Attack))
        return;
    st_.batchPending = true;
    SetStatus(BoutClose, st_.defender, TableLimit(rules_, st_));
    Send(card, kSendBatchCard);
}

void Flow::Click(int button)
{
    if (!IsDurakKind(rules_.kind))
        return;
    PointerTarget& target = s_.pointer;
    const int slot = target.hoverSlot;
    // During a sharper check, clicks only pick a slot for the check.
    if (st_.sharperCheckRunning) {
        if (slot >= 0 && slot < kSlotCount)
            SharperCheckPick(s_, rules_, st_, slot);
        return;
    }
    // While kind 19 is choosing, every click toggles a card, even with no slot; ToggleExchange
    // checks the slot itself.
    if (kind_.exchangeWithStock && st_.believeMode == kBelieveChoosing) {
        ToggleExchange(slot);
        return;
    }
    if (slot < 0)
        return;
    // A click on the attack or defence row clears the target and acts as Move with tableClicked.
    // In kind 10, a click on the defence row first doubts that cover.
    if (kind_.tableClickMoves && (target.targetPile == DurakAttack || target.targetPile == DurakDefence)) {
        const int pile = target.targetPile;
        target.targetPile = -1;
        target.targetSlot = -1;
        if (kind_.faceDownCover && pile == DurakDefence)
            DoubtCover(slot);
        MoveButton(true);
        return;
    }
    if (Online() && f_.statusMode == kModeWaiting)
        return;

    const bool attacking = HumanActsAsAttacker(rules_, st_);
    // The stock answers only the primary button.
    if (slot == kStockHit) {
        if (button == 0)
            HumanCard(slot);
        return;
    }
    if (slot >= kSlotCount || !t_.IsPresent(0, slot))
        return;
    const int attacks = A();
    const bool sameRankAsLast = attacks > 0 && t_.RankAt(0, slot) == t_.RankAt(DurakAttack, attacks - 1);
    // A secondary button: an attacker lays in batch (offline, or when transferLock is set). A
    // defender goes on only in a transfer variant with a card of the last attack's rank;
    // VariantTransfer also requires that nothing is covered yet.
    if (button != 0) {
        if (kind_.threeCardOpening)
            return;
        if (attacking) {
            if (!Online() || st_.transferLock)
                LayInBatch(slot);
            return;
        }
        const bool transferVariant =
            rules_.variant == VariantTransferTwo || (rules_.variant == VariantTransfer && D() == 0);
        if (!(transferVariant && sameRankAsLast))
            return;
    } else if (ClickAsksForTransfer(t_, rules_, st_, slot)) {
        // A transfer is asked for, so transferLock is cleared before HumanCard checks the card.
        st_.transferLock = false;
        if (rules_.travel && MayTransfer(t_, rules_, st_, t_.grid[0][slot])) {
            // "Проездной": the card is only shown; the next player answers the row as it lies.
            SetTurn(0, Next(0));
            st_.batchPending = true;
            st_.transferLock = true;
            MoveButton(false);
            return;
        }
    }
    HumanCard(slot);
}

// The Up key. With Shift an attacker lays the card as one of several; a defender asks for a
// transfer when computer 1 attacks with more than one card left and nothing is covered yet.
void Flow::KeyCard(int slot, bool severalCards)
{
    if (!IsDurakKind(rules_.kind) || st_.sharperCheckRunning || !HoldsCard(0, slot))
        return;
    if (Online() && f_.statusMode == kModeWaiting)
        return;
    if (severalCards && HumanActsAsAttacker(rules_, st_)) {
        LayInBatch(slot);
        return;
    }
    // Shift as defender clears transferLock only in a transfer variant with nothing covered.
    // Computer 1 must be attacking with more than one card, the card must match the last attack's
    // rank, and the first bout must not be barred by noFirstTransfer.
    if (severalCards && rules_.variant >= VariantTransfer && D() == 0 && A() > 0 && st_.firstMover == 1 &&
        Hand(1) > 1 && t_.RankAt(0, slot) == t_.RankAt(DurakAttack, A() - 1) &&
        !(rules_.noFirstTransfer && st_.firstBoutDone == 0))
        st_.transferLock = false;
    HumanCard(slot);
}

// ---------------------------------------------------------------------------------------------
// The turn flow's entries

void HumanCard(Session& session, DurakModule& durak, int slot)
{
    // Each entry builds a Flow around the session and module just for this call.
    Flow(session, durak).HumanCard(slot);
}

void MoveButton(Session& session, DurakModule& durak, bool tableClicked)
{
    Flow(session, durak).MoveButton(tableClicked);
}

void DurakClick(Session& session, DurakModule& durak, int button)
{
    Flow(session, durak).Click(button);
}

bool ChooseEnabled(const Session& session, const DurakModule& durak)
{
    const DurakRules& rules = durak.rules;
    const DurakState& state = durak.state;
    const bool waiting = rules.network && durak.flow.statusMode == kModeWaiting;
    if (waiting || state.believeMode != kBelieveOff)
        return false;
    const KindTraits& kind = TraitsOf(rules.kind);
    // Kind 10 offers the face-down choice only when the last-seated player leads the bout. Kind 19
    // needs more than four stock cards, a bout the human does not lead, and fewer than seven cards
    // in his hand.
    if (kind.faceDownCover)
        return state.firstMover == rules.players - 1;
    if (kind.exchangeWithStock)
        return session.table.pileCount[DurakStock] > kExchangeMinStock && state.firstMover != 0 &&
               session.table.pileCount[0] < kExchangeMaxHand;
    return false;
}

bool ChangeEnabled(const Session&, const DurakModule& durak)
{
    const KindTraits& kind = TraitsOf(durak.rules.kind);
    // Change is offered only while a choice is under way.
    return (kind.faceDownCover || kind.exchangeWithStock) && durak.state.believeMode == kBelieveChoosing;
}

void ChooseClick(Session& session, DurakModule& durak)
{
    // The enabled check is repeated, so a click on a disabled button changes nothing.
    if (ChooseEnabled(session, durak))
        Flow(session, durak).ChooseClick();
}

void ChangeClick(Session& session, DurakModule& durak)
{
    if (ChangeEnabled(session, durak))
        Flow(session, durak).ChangeClick();
}

// The module's questions.

void DurakModule::PointerUp(Session& session, int button)
{
    DurakClick(session, *this, button);
}

void DurakModule::KeyPlayCard(Session& session, int slot, bool severalCards)
{
    Flow(session, *this).KeyCard(slot, severalCards);
}

void DurakModule::MoveButtonClick(Session& session)
{
    // Move is ignored outside Durak kinds and while a sharper check runs.
    if (!IsDurakKind(rules.kind) || state.sharperCheckRunning)
        return;
    MoveButton(session, *this, false);
}

}  // namespace tamlo
