// Durak against a partner's copy of the program: what its frames say, whether its move is one a
// person in its seat could make, and its move played on this table.

#include "deal.h"
#include "flow.h"
#include "game_outcome.h"
#include "settings_catalogue.h"

namespace tamlo {

namespace {

constexpr int kLastPartnerKind = kSendExchange;
constexpr int kMostExchanged = 3;         // kind 19 changes at most three cards
constexpr int kBelieveFaceDownPhase = 1;  // kind 10: the cover of a kind 3 frame lies face down

// The partner's seat as a person would see it from there: hands 0 and 1, their marks and trumps,
// the attacker and the defender exchanged.
struct PartnerView {
    CardTable table;
    DurakState state;
};

void BuildPartnerView(const Session& session, const DurakModule& durak, PartnerView& view)
{
    const CardTable& real = session.table;
    view.table = real;
    view.table.grid[0] = real.grid[1];
    view.table.grid[1] = real.grid[0];
    view.table.marks[0] = real.marks[1];
    view.table.marks[1] = real.marks[0];
    std::swap(view.table.pileCount[0], view.table.pileCount[1]);
    view.state = durak.state;
    const auto swapped = [](int seat) { return seat == 0 ? 1 : seat == 1 ? 0 : seat; };
    view.state.firstMover = swapped(durak.state.firstMover);
    view.state.defender = swapped(durak.state.defender);
    view.state.trumps.fill(durak.state.trumps[0]);
    view.state.trumps[0] = durak.state.trumps[1];
}

// The slot of the partner's hand (pile 1) that holds card `code`, kTopOfStock for the stock's top
// card, or −1.
int PartnerSlot(const CardTable& table, int code)
{
    if (code == kStockCardSent)
        return kTopOfStock;
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (table.IsPresent(1, slot) && table.CardCodeAt(1, slot) == code)
            return slot;
    return -1;
}

// Who took the bout: its defender, but in kinds 2 and 10 (a false card, a doubted cover) either
// seat, which the frame tells by where the card at attack slot 0 went. −1: neither seat.
int TakerOf(const CardTable& table, const DurakRules& rules, const DurakState& state, const PartnerFacts& facts)
{
    const KindTraits& kind = TraitsOf(rules.kind);
    if (!kind.faceDownCover && !kind.falseCards)
        return state.defender == 0 || state.defender == 1 ? state.defender : -1;
    if (!table.IsPresent(DurakAttack, 0))
        return -1;
    const int pile = facts.piles[table.CardCodeAt(DurakAttack, 0)];
    return pile == 0 || pile == 1 ? pile : -1;
}

// Kind 19: the partner's exchange as the frame shows it. Up to three cards of its hand left the
// game and as many of the stock's top cards took their place, the top first ("Менять" with no
// card chosen exchanges none). Answers the number exchanged, or −1 when the frame shows anything
// else.
int ExchangeOf(const CardTable& table, const PartnerFacts& facts)
{
    int gone = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (!table.IsPresent(1, slot))
            continue;
        const int pile = facts.piles[table.CardCodeAt(1, slot)];
        if (pile == kOffFramePiles)
            ++gone;
        else if (pile != 1)
            return -1;
    }
    const int stock = table.pileCount[DurakStock];
    const int drawn = std::min(gone, stock);
    if (gone > kMostExchanged)
        return -1;
    for (int k = 0; k < stock; ++k) {
        const int pile = facts.piles[table.CardCodeAt(DurakStock, stock - 1 - k)];
        if (pile != (k < drawn ? 1 : DurakStock))
            return -1;
    }
    return gone;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The module's questions

bool DurakModule::PartnerKindKnown(int game, int kind) const
{
    return IsDurakKind(game) && kind >= 0 && kind <= kLastPartnerKind;
}

int DurakModule::CopiesInDeck(int game, int, int deckSize, int code) const
{
    if (!IsDurakKind(game) || code < 0 || code >= kDeckSize)
        return 0;
    const int lowest = (kDeckSize - DealtDeckSize(game, deckSize, true)) / kSuitCount;
    if (code % kRankCount < lowest)
        return 0;
    return TraitsOf(game).twoDecks ? 2 : 1;
}

int DurakModule::CardsOnPiles(int game, int, int deckSize) const
{
    DurakRules dealt;
    dealt.kind = game;
    dealt.deckSize = DealtDeckSize(game, deckSize, true);
    if (game == KindChukchi) {
        const DealShape shape = DealShapeFor(dealt);
        return shape.hands * shape.handSize;  // the cards beyond the hands stay out of play
    }
    return TraitsOf(game).twoDecks ? 2 * dealt.deckSize : dealt.deckSize;
}

void DurakModule::FillFrameFacts(const Session& session, PartnerFacts& facts) const
{
    const CardTable& table = session.table;
    const int covers = table.pileCount[DurakDefence];
    facts.phase = flow.phase;
    if (facts.kind == kSendDefence && TraitsOf(rules.kind).faceDownCover && covers > 0 && state.faceDown[covers - 1])
        facts.phase = kBelieveFaceDownPhase;
    facts.ownInitiative = state.firstMover == 0;
    facts.severalCards = state.batchPending;
    facts.transferLock = state.transferLock;
    facts.trumps = {state.trumps[0], state.trumps[1]};
    facts.points = {static_cast<std::int16_t>(flow.points[0]), static_cast<std::int16_t>(flow.points[1])};
    facts.values[2] = static_cast<std::int16_t>(flow.restockCounter % 2);
}

// The server settles the deal before it travels: the exchange of a low trump and the first mover
// it decides are then the client's too.
void DurakModule::SettleNetworkDeal(Session& session)
{
    const DealSettings settings = DealSettingsFrom(session.settings);
    if (rules.kind > kLastExchangeKind || settings.trumpChange == TrumpChangeNobody)
        return;
    switch (settings.trumpChange) {
        case TrumpChangeHuman: ExchangeLowTrump(session, *this, 0); break;
        case TrumpChangeFirstMover: ExchangeLowTrump(session, *this, state.firstMover); break;
        default:
            for (int player = 0; player < rules.players; ++player) ExchangeLowTrump(session, *this, player);
            break;
    }
    ChooseFirstMover(session.table, rules, state, settings, state.previousGameHadLoser);
}

void DurakModule::AdoptDeal(Session& session, const PartnerFacts& facts)
{
    rules = DurakRulesFrom(session.gameNumber, session.gameVariant, true, session.settings);
    ResetForNewGame(state);
    state.trumps.fill(facts.trumps[1]);
    state.trumps[0] = facts.trumps[0];
    state.firstMover = facts.ownInitiative ? 0 : 1;
    state.defender = 1 - state.firstMover;
    flow.restockCounter = facts.values[2];
    CardTable& table = session.table;
    if (TraitsOf(rules.kind).closedCards) {
        const DealShape shape = DealShapeFor(rules);
        for (int player = 0; player < 2; ++player)
            for (int slot = 0; slot < shape.handSize - 1; ++slot)
                table.marks[player][slot] = table.IsPresent(player, slot) ? 1 : 0;
    }
    table.Recount();
    Resort(session);
}

void DurakModule::RebuildDeal(Session& session, const PartnerFacts& facts)
{
    AdoptDeal(session, facts);
    if (facts.loadedPosition) {
        flow.phase = BoutPhaseFrom(facts.phase);
        state.batchPending = facts.severalCards;
        state.transferLock = facts.transferLock;
        flow.points[0] = facts.points[0];
        flow.points[1] = facts.points[1];
        flow.statusCode = kMessagePeerAwaited;
        flow.statusMode = kModeWaiting;
        session.view->RedrawTable(true);
        session.view->ShowStatus(flow.statusCode, flow.statusMode);
        return;
    }
    PlayDeal(session);
}

bool DurakModule::PartnerActionLawful(const Session& session, const PartnerFacts& facts) const
{
    const CardTable& table = session.table;
    const KindTraits& kind = TraitsOf(rules.kind);
    if (!rules.network || flow.over || state.sharperCheckRunning || !IsDurakKind(rules.kind))
        return false;
    // The partner may move only while this side waits for it.
    if (flow.statusMode != kModeWaiting)
        return false;
    const bool partnerAttacks = state.firstMover == 1;
    const int attacks = table.pileCount[DurakAttack];
    const int covers = table.pileCount[DurakDefence];
    const bool carriesCard = facts.kind != kSendAnswerRow && facts.kind <= kSendFalseDefence &&
                             facts.kind != kSendBeaten && facts.kind != kSendTake;
    const int slot = carriesCard ? PartnerSlot(table, facts.argument) : -1;
    if (carriesCard && slot < 0)
        return false;

    PartnerView view;
    BuildPartnerView(session, *this, view);
    const int viewSlot = slot == kTopOfStock ? kStockHit : slot;
    switch (facts.kind) {
        case kSendAttack: {
            if (!partnerAttacks || state.batchPending)
                return false;
            if (slot == kTopOfStock)
                return HumanMayOpenFromStock(view.table, rules, view.state);
            return CheckHumanAttack(view.table, rules, view.state, viewSlot, false) == AttackMove::Lay;
        }
        case kSendBatchCard:
            return partnerAttacks && !kind.threeCardOpening && HumanMayLayInBatch(view.table, rules, view.state, slot);
        case kSendAnswerRow: return partnerAttacks && state.batchPending;
        case kSendDefence:
            view.state.transferLock = true;
            if (kind.faceDownCover && facts.phase == kBelieveFaceDownPhase)
                view.state.believeMode = kBelieveChoosing;
            return !partnerAttacks && CheckHumanDefence(view.table, rules, view.state, slot) == DefenceMove::Beat;
        case kSendBeaten: return partnerAttacks && attacks > 0 && attacks == covers && !state.batchPending;
        case kSendTake: {
            const int taker = TakerOf(table, rules, state, facts);
            if (attacks == 0 || taker < 0)
                return false;
            if (!partnerAttacks)
                return taker == 1;
            // The attacker makes the other take only for a false card of this side (kind 2), or
            // for a doubted face-down cover (kind 10): whoever was wrong takes.
            if (kind.falseCards)
                return taker == 0 && flow.phase == PhaseMustTake;
            if (!kind.faceDownCover || covers == 0 || !state.faceDown[covers - 1])
                return false;
            const bool beats =
                Beats(rules, state, 0, table.grid[DurakDefence][covers - 1], table.grid[DurakAttack][covers - 1]);
            return taker == (beats ? 1 : 0);
        }
        case kSendTransfer:
            view.state.transferLock = false;
            return !partnerAttacks && CheckHumanDefence(view.table, rules, view.state, slot) == DefenceMove::Transfer;
        case kSendFalseThrowIn: {
            if (!kind.falseCards || !partnerAttacks)
                return false;
            const AttackMove move = CheckHumanAttack(view.table, rules, view.state, slot, false);
            return move == AttackMove::LayPenalised || move == AttackMove::Lay;
        }
        case kSendFalseDefence: {
            if (!kind.falseCards || partnerAttacks)
                return false;
            view.state.transferLock = true;
            const DefenceMove move = CheckHumanDefence(view.table, rules, view.state, slot);
            return move == DefenceMove::BeatPenalised || move == DefenceMove::Beat;
        }
        case kSendExchange:
            return kind.exchangeWithStock && partnerAttacks == false && state.firstMover == 0 &&
                   table.pileCount[DurakStock] > 4 && state.believeMode != kBelieveExchanged &&
                   ExchangeOf(table, facts) >= 0;
        default: return false;
    }
}

void DurakModule::ApplyPartnerAction(Session& session, const PartnerFacts& facts)
{
    Flow(session, *this).PartnerAction(facts);
}

void DurakModule::PartnerGone(Session& session)
{
    rules.network = false;
    Flow(session, *this).PartnerGone();
}

// ---------------------------------------------------------------------------------------------
// The partner's move on this table

void Flow::PartnerAction(const PartnerFacts& facts)
{
    const int slot = PartnerSlot(t_, facts.argument);
    // Only kind 2's false cards leave a phase for the other side to read.
    f_.phase = kind_.falseCards ? BoutPhaseFrom(facts.phase) : PhaseNormal;
    st_.batchPending = facts.severalCards;
    st_.transferLock = facts.transferLock;
    // The Move button's actions leave the choice of kinds 10 and 19 behind, as on the partner's table.
    if (facts.kind == kSendAnswerRow || facts.kind == kSendBeaten || facts.kind == kSendTake)
        st_.believeMode = kBelieveOff;
    int result = BoutNone;
    switch (facts.kind) {
        case kSendAttack:
            SetTurn(1, 0);
            Lay(1, slot, DurakAttack, A(), LayKind::Attack);
            result = ThreeOpeningOpen() ? BoutPeerAwaited : BoutHumanAnswers;
            break;
        case kSendBatchCard:
            SetTurn(1, 0);
            Lay(1, slot, DurakAttack, A(), LayKind::Attack);
            st_.batchPending = true;
            result = BoutPeerAwaited;
            break;
        case kSendAnswerRow:
            SetTurn(1, 0);
            st_.batchPending = false;
            result = BoutHumanAnswers;
            break;
        case kSendDefence:
            if (kind_.faceDownCover && facts.phase == kBelieveFaceDownPhase)
                st_.faceDown[D()] = true;
            f_.phase = PhaseNormal;
            Lay(1, slot, DurakDefence, D(), LayKind::Cover);
            SetTurn(0, 1);
            result = A() == D() ? BoutCovered : BoutPeerAwaited;
            if (A() == D())
                st_.batchPending = false;
            break;
        case kSendBeaten:
            // The bout's attacker draws first, as on the partner's table.
            SetTurn(1, 0);
            FinishBeaten();
            DrawUp();
            if (!GameOver() && kind_.exchangesHands)
                ExchangeHands();
            SetTurn(0, 1);
            result = BoutHumanAttacks;
            break;
        case kSendTake: {
            const int taker = TakerOf(t_, rules_, st_, facts);
            SetTurn(facts.ownInitiative ? 0 : 1, facts.ownInitiative ? 1 : 0);
            st_.batchPending = false;
            TakeTable(taker);
            DrawUp();
            if (!GameOver() && kind_.exchangesHands && Flag(DurakCircularExchange))
                ExchangeHands();
            // Who did not take leads the next bout.
            SetTurn(1 - taker, taker);
            result = taker == 0 ? BoutPeerAwaited : BoutHumanAttacks;
            break;
        }
        case kSendTransfer:
            SetTurn(1, 0);
            st_.batchPending = false;
            Lay(1, slot, DurakAttack, A(), LayKind::Transfer);
            st_.transferLock = true;
            result = BoutHumanAnswers;
            break;
        case kSendFalseThrowIn:
        case kSendFalseDefence: {
            const bool defence = facts.kind == kSendFalseDefence;
            Lay(1, slot, defence ? DurakDefence : DurakAttack, defence ? D() : A(),
                defence ? LayKind::Cover : LayKind::Attack);
            // The false card is the partner's to take; this side lets him.
            f_.phase = PhaseMustTake;
            SetTurn(0, 1);
            result = BoutTaken;
            break;
        }
        case kSendExchange:
            PartnerExchange(facts);
            result = BoutPeerAwaited;
            break;
        default: return;
    }
    // The partner's attacks and closes end the first bout as the person's own do.
    if (facts.kind != kSendDefence && facts.kind != kSendTransfer && facts.kind != kSendFalseDefence &&
        facts.kind != kSendExchange)
        st_.firstBoutDone = 1;
    if (Judge())
        return;
    SetStatus(result, st_.defender, TableLimit(rules_, st_));
}

// Kind 19: the partner's chosen cards leave the game and the stock's top cards take their place.
void Flow::PartnerExchange(const PartnerFacts& facts)
{
    int gone = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (t_.IsPresent(1, slot) && facts.piles[t_.CardCodeAt(1, slot)] == kOffFramePiles) {
            t_.grid[1][slot].present = 0;
            ++gone;
        }
    }
    t_.pileCount[1] -= gone;
    t_.CompactPile(1);
    for (int k = 0; k < gone && Stock() > 0; ++k) MoveCard(t_, 1, FreeSlot(1), DurakStock, Stock() - 1);
    st_.believeMode = kBelieveExchanged;
    t_.Recount();
    SortAll();
    Redraw();
}

bool Flow::GameOver() const
{
    return DurakVerdict(s_, m_) != ResultNotOver;
}

// The connection broke: the computer takes the partner's seat and, where it was to move, moves.
void Flow::PartnerGone()
{
    if (f_.over)
        return;
    const int limit = TableLimit(rules_, st_);
    if (st_.firstMover == 1) {
        if (A() > 0) {
            st_.batchPending = false;
        } else {
            ComputerOneAttacks();
        }
        SetStatus(BoutHumanAnswers, st_.defender, limit);
        return;
    }
    if (A() > 0) {
        MoveButton(false);
        return;
    }
    SetStatus(BoutHumanAttacks, st_.defender, limit);
}

}  // namespace tamlo
