#include "clock.h"
#include "durak_snapshot.h"
#include "flow.h"
#include "game_end.h"
#include "sounds.h"

namespace tamlo {

namespace {

constexpr int kThreeOpening = 3;  // kind 15 opens with three cards
constexpr int kDefenceOffsetX = 3;
constexpr int kDefenceOffsetY = 48;

int VerdictOf(const CardTable& table, const DurakRules& rules, const DurakState& state, const DurakFlow& flow,
              bool repeated, const LiveSettings& settings)
{
    return DurakResult(table, rules, state, settings, flow.points, repeated);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Cards

int Flow::FreeSlot(int pile) const
{
    const int count = t_.pileCount[pile];
    if (count >= 0 && count < kSlotCount && !t_.IsPresent(pile, count))
        return count;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (!t_.IsPresent(pile, slot))
            return slot;
    return -1;
}

// A hand in order that loses a card is in order again once the cards after it move up a slot,
// which is what sorting it would give.
void Flow::CloseGap(int pile, int slot)
{
    if (!IsDurakKind(rules_.kind)) {
        SortPile(pile);
        return;
    }
    int at = slot;
    for (; at + 1 < kSlotCount && t_.IsPresent(pile, at + 1); ++at) {
        t_.grid[pile][at] = t_.grid[pile][at + 1];
        t_.marks[pile][at] = t_.marks[pile][at + 1];
    }
    t_.grid[pile][at].present = 0;
    t_.marks[pile][at] = 0;
}

// Adds a card at the end of a pile; a full pile (only two decks can fill one) refuses it.
bool Flow::Append(int pile, Card card)
{
    const int slot = FreeSlot(pile);
    if (slot < 0)
        return false;
    card.present = 1;
    t_.grid[pile][slot] = card;
    t_.marks[pile][slot] = 0;
    ++t_.pileCount[pile];
    return true;
}

// What the human saw computer 1 pick up: a card taken twice is recorded once.
void Flow::RecordTakenByOne(Card card)
{
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Card& seen = t_.grid[DurakTakenByOne][slot];
        if (seen.present && seen.suit == card.suit && seen.rank == card.rank)
            return;
    }
    Append(DurakTakenByOne, card);
}

Point Flow::HandPoint(int player, int slot, int count) const
{
    const TableLayout& at = s_.layout;
    if (player == 0)
        return {RowX(at, count, slot), at.BottomRowY};
    if (rules_.players == 2)
        return {RowX(at, count, slot), at.TopRowY};
    return {at.SlotX[player][std::clamp(slot, 0, kSlotCount - 1)],
            at.SlotY[player][std::clamp(slot, 0, kSlotCount - 1)]};
}

Point Flow::TablePoint(int pile, int slot) const
{
    const TableLayout& at = s_.layout;
    const int step = TableStepFor(at, A());
    if (pile == DurakDefence)
        return {at.TableX + kDefenceOffsetX + slot * step, at.MiddleY + kDefenceOffsetY};
    return {at.TableX + slot * step, at.MiddleY};
}

bool Flow::Lay(int player, int slot, int pile, int targetSlot, LayKind kind)
{
    const bool fromStock = slot == kTopOfStock;
    int fromPile = player;
    int fromSlot = slot;
    if (fromStock) {
        fromPile = DurakStock;
        fromSlot = Stock() - 1;
        if (player < 0 || player >= rules_.players || fromSlot < 0 || !t_.IsPresent(DurakStock, fromSlot))
            return false;
    } else if (!HoldsCard(player, slot)) {
        return false;
    }
    if (targetSlot < 0 || targetSlot >= kSlotCount || t_.IsPresent(pile, targetSlot))
        return false;

    if (player == 0)
        TakeUndoSnapshot(s_, m_, before_, flowBefore_);
    const Card card = t_.grid[fromPile][fromSlot];
    if (rules_.followsSuit) {
        st_.trumps[0] = card.suit;  // the suit to follow
        st_.trumps[1] = card.suit;
    }
    const int effect = st_.firstMover != 0 ? EffectComputerCard : EffectHumanCard;
    // A computer's card leaves from anywhere in its hand, except where its cards are seen.
    int shownSlot = fromSlot;
    if (!fromStock && player != 0 && !kind_.handsSeen)
        shownSlot = s_.cosmetic.Below(Hand(player));
    const Point from = fromStock ? StockPoint() : HandPoint(player, shownSlot, Hand(player));
    const bool faceDown = pile == DurakDefence && st_.faceDown[targetSlot];

    MoveCard(t_, pile, targetSlot, fromPile, fromSlot);
    if (faceDown)
        t_.marks[pile][targetSlot] = 1;
    if (fromPile != DurakStock)
        CloseGap(fromPile, fromSlot);
    ShowArrival(view_, t_, pile, targetSlot, Animated(),
                {effect, faceDown ? Back() : Face(card), from, TablePoint(pile, targetSlot)});
    if (rules_.followsSuit)
        SortAll();
    Redraw();
    OpenStashes();

    if (DurakObserver* observer = f_.observer) {
        if (pile == DurakDefence)
            observer->Covered(player, CardCode(card), t_.CardCodeAt(DurakAttack, targetSlot));
        else if (kind == LayKind::Transfer)
            observer->Transferred(player, CardCode(card));
        else
            observer->Attacked(player, CardCode(card));
    }
    return true;
}

// A computer's attack card: its choice, or, should the choice name no card of its hand, its last
// open card, so that a bout never waits for a card that will not come.
int Flow::AttackCardOf(int player)
{
    const int slot = AttackChoice(Context(), player);
    if (slot == kTopOfStock && Stock() > 0)
        return slot;
    if (HoldsCard(player, slot))
        return slot;
    if (kind_.highestFirst)
        return HighestRankSlot(t_, player);
    for (int last = Hand(player) - 1; last >= 0; --last)
        if (t_.IsPresent(player, last) && (!kind_.closedCards || t_.marks[player][last] == 0))
            return last;
    return Hand(player) - 1;
}

// ---------------------------------------------------------------------------------------------
// The judge

// Asked after every step that may end the game; once it has ended, the rest of the action does
// nothing more.
bool Flow::Judge()
{
    if (ended_)
        return true;
    const int result = VerdictOf(t_, rules_, st_, f_, m_.positions.repeated, s_.settings);
    if (result == ResultNotOver)
        return false;
    if (DurakObserver* observer = f_.observer) {
        int fool = -1;
        if (result == ResultLost) {
            fool = 0;
        } else if (result == ResultWon) {
            for (int player = 1; player < rules_.players && fool < 0; ++player)
                if (Hand(player) > 0)
                    fool = player;
        }
        observer->Ended(result, fool);
    }
    ended_ = true;
    f_.over = true;
    if (Online() && s_.partner)
        s_.partner->GameEnding();
    JudgeGameEnd(s_, rules_, st_, m_);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Computer answers

// Kind 15's opening still wants cards: fewer than three lie untouched, and the defender and the
// attacker can both take another.
bool Flow::ThreeOpeningOpen() const
{
    return kind_.threeCardOpening && Stock() > 0 && D() == 0 && A() < kThreeOpening && A() < Hand(st_.defender) &&
           Hand(st_.firstMover) > 0;
}

bool Flow::ComputerMayTransfer(int player, int slot, int nextHandAtLeast) const
{
    if (!HoldsCard(player, slot) || rules_.variant < VariantTransfer)
        return false;
    if (rules_.variant == VariantTransfer && D() > 0)
        return false;
    if (rules_.noFirstTransfer && st_.firstBoutDone == 0)
        return false;
    const int attacks = A();
    if (attacks < 1 || attacks + 1 > kMostAfterTransfer)
        return false;
    if (t_.RankAt(player, slot) != t_.RankAt(DurakAttack, attacks - 1))
        return false;
    const int next = Next(player);
    if (next == player)
        return false;
    const int handAfter = Hand(next);
    return handAfter >= nextHandAtLeast && attacks + 1 - D() <= handAfter;
}

// The defender answers the first uncovered attack card: covers it (2) or takes (4). Kind 2 lays
// whatever it chose and marks the phase by whether it really beats; a bluff of kind 10 goes face
// down unseen.
int Flow::AnswerOne(int defender)
{
    const int target = D();
    if (target >= A() || defender == 0)
        return BoutHumanAnswers;
    const int slot = BeatChoice(Context(), DurakAttack, target, defender);
    if (Exact(defender))
        return ExactDefence(defender, LevelAnswer(defender, slot));
    const Card attack = t_.grid[DurakAttack][target];
    if (!HoldsCard(defender, slot)) {
        st_.faceDown[target] = false;
        if (kind_.falseCards)
            f_.phase = PhaseMustTake;
        return BoutTaken;
    }
    const bool beats = Beats(rules_, st_, defender, t_.grid[defender][slot], attack);
    if (kind_.falseCards) {
        Lay(defender, slot, DurakDefence, target, LayKind::Cover);
        f_.phase = beats ? PhaseTrueAnswer : PhaseMustTake;
        return beats ? BoutCovered : BoutTaken;
    }
    if (!beats && !st_.faceDown[target])
        return BoutTaken;
    Lay(defender, slot, DurakDefence, target, LayKind::Cover);
    return BoutCovered;
}

int Flow::AnswerAll(int defender)
{
    if (defender == 0)
        return BoutHumanAnswers;
    if (Exact(defender)) {
        st_.batchPending = false;
        return ExactDefence(defender, LevelAnswer(defender, BeatChoice(Context(), DurakAttack, D(), defender)));
    }
    const int answer = AnswerRow(Context(), defender);
    st_.batchPending = false;
    const bool covered = answer == kRowCovered && A() == D();
    if (kind_.falseCards)
        f_.phase = covered ? PhaseTrueAnswer : PhaseMustTake;
    return covered ? BoutCovered : BoutTaken;
}

// The defender of a freshly opened bout: in the transfer variants it may pass the bout on to the
// player after it, who then answers the whole row (or the human must).
int Flow::AnswerOpening(int defender)
{
    if (rules_.variant >= VariantTransfer && defender != 0) {
        const int slot = TransferChoice(Context(), defender);
        if (Exact(defender)) {
            if (ComputerMayTransfer(defender, slot, kThreeOpening))
                return ExactDefence(defender, EndgameMove{EndgameAct::Transfer, t_.CardCodeAt(defender, slot)});
            return AnswerOne(defender);
        }
        if (ComputerMayTransfer(defender, slot, kThreeOpening)) {
            const int next = Next(defender);
            SetTurn(defender, next);
            Lay(defender, slot, DurakAttack, A(), LayKind::Transfer);
            st_.transferLock = true;
            return next == 0 ? BoutHumanAnswers : AnswerAll(next);
        }
    }
    return AnswerOne(defender);
}

// The attacker lays its opening card, three in kind 15 while the stock lasts.
void Flow::ComputerAttacks(int player)
{
    const bool three = kind_.threeCardOpening && Stock() > 0;
    Lay(player, AttackCardOf(player), DurakAttack, A(), LayKind::Attack);
    while (three && ThreeOpeningOpen() && A() > 0)
        if (!Lay(player, AttackCardOf(player), DurakAttack, A(), LayKind::Attack))
            break;
}

// Computer 1 at a two-player table: its attack choice while the stock lasts (and always in kinds
// 13 and 23, and in kind 22 while it holds more than six), its endgame plan after.
void Flow::ComputerOneAttacks()
{
    SetTurn(1, 0);
    if (Hand(1) == 0)
        return;
    const bool plain = Stock() > 0 || Hand(1) > kind_.plainAttackAbove;
    if (plain) {
        ComputerAttacks(1);
        return;
    }
    int slot = EndgameAttack(Context());
    if (!HoldsCard(1, slot))
        slot = AttackCardOf(1);
    if (Exact(1))
        if (const auto move = ExactMove(EndgameMove{EndgameAct::Attack, t_.CardCodeAt(1, slot)}, false))
            if (const int exact = SlotOfCard(t_, 1, move->card); exact >= 0)
                slot = exact;
    Lay(1, slot, DurakAttack, 0, LayKind::Attack);
}

int Flow::ComputerOpens()
{
    int attacker = st_.firstMover;
    if (attacker != 0 && Hand(attacker) == 0)
        attacker = Next(attacker);
    if (attacker == 0) {
        SetTurn(0, Next(0));
        return BoutHumanAttacks;
    }
    const int defender = Next(attacker);
    SetTurn(attacker, defender);
    ComputerAttacks(attacker);
    if (defender == 0)
        return BoutHumanAnswers;
    return A() > 1 ? AnswerAll(defender) : AnswerOne(defender);
}

// ---------------------------------------------------------------------------------------------
// Status

void Flow::SetStatus(int result, int player, int limit)
{
    const int h = Hand(player);
    const int attacks = A();
    const int covers = D();
    int code = kMessageHumanAttacks;
    int mode = kModeNone;
    switch (result) {
        case BoutHumanAnswers:
            code = kMessageBeatOrTake;
            mode = kModeTake;
            break;
        case BoutCovered:
            mode = kModeClose;
            if (rules_.variant == VariantSimple)
                code = kMessageClose;
            else if (h == 0)
                code = kMessageLastCardCovered;
            else if (st_.firstBoutDone == 0 && attacks == kFirstBoutLimit && covers == kFirstBoutLimit)
                code = kMessageFirstBoutFull;
            else if (attacks - covers < h)
                code = covers > 0 && attacks != limit ? kMessageThrowInOrClose : kMessageClose;
            else
                mode = kModeNone;
            break;
        case BoutClose:
            code = kMessageClose;
            mode = kModeClose;
            break;
        case BoutTaken: {
            const bool invite = rules_.variant > VariantSimple && Hand(0) > 0 &&
                                !(attacks == kind_.addOnWithheldAt && covers == 0) && attacks - covers < h &&
                                !kind_.throwInBeatsCover;
            code = invite ? kMessageAddForTaker : kMessageDefenderTakes;
            mode = kModeLetTake;
            break;
        }
        case BoutMayTakeBack: mode = kModeClose; break;
        case BoutPeerAwaited:
            code = kMessagePeerAwaited;
            mode = kModeWaiting;
            break;
        default: break;
    }
    f_.statusCode = code;
    f_.statusMode = mode;
    view_.ShowStatus(code, mode);
}

// ---------------------------------------------------------------------------------------------
// Start of play

void Flow::StartPlay()
{
    f_.phase = PhaseNormal;
    f_.statusCode = -1;
    f_.statusMode = -1;
    f_.over = false;
    m_.positions.Clear();
    if (IsDurakKind(rules_.kind))
        f_.points = {};
    f_.gameStartMilliseconds = s_.clock->Milliseconds();
    if (f_.observer)
        f_.observer->Dealt();
    if (Online() && st_.firstMover != 0) {
        SetStatus(BoutPeerAwaited, st_.defender, TableLimit(rules_, st_));
        return;
    }
    int result = BoutHumanAttacks;
    if (st_.firstMover == 0) {
        SetTurn(0, Next(0));
    } else if (!Online()) {
        if (rules_.players > 2) {
            result = ComputerOpens();
        } else {
            ComputerOneAttacks();
            result = BoutHumanAnswers;
        }
    }
    if (Judge())
        return;
    SetStatus(result, st_.defender, TableLimit(rules_, st_));
}

// ---------------------------------------------------------------------------------------------
// The turn flow's entries

void StartPlay(Session& session, DurakModule& durak)
{
    Flow(session, durak).StartPlay();
}

void PlayCard(Session& session, DurakModule& durak, int player, int slot, int pile, int targetSlot)
{
    Flow(session, durak).PlayCard(player, slot, pile, targetSlot);
}

void SetStatus(Session& session, DurakModule& durak, int result, int player, int limit)
{
    Flow(session, durak).SetStatus(result, player, limit);
}

int ComputerOpens(Session& session, DurakModule& durak)
{
    return Flow(session, durak).ComputerOpens();
}

int DurakVerdict(const Session& session, const DurakModule& durak)
{
    return VerdictOf(session.table, durak.rules, durak.state, durak.flow, durak.positions.repeated, session.settings);
}

// The module's questions.

std::array<std::int32_t, kMaxPlayers> DurakModule::Points(const Session&) const
{
    return flow.points;
}

bool DurakModule::PositionRepeated(const Session&) const
{
    return positions.repeated;
}

void DurakModule::SharperCheckStart(Session& session)
{
    ::tamlo::SharperCheckStart(session, rules, state);
}

}  // namespace tamlo
