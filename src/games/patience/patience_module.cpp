/*
 * Runs the patience games for a session: deals and animates the deal, composes the table scene,
 * maps the pointer to piles, carries runs by drag, sends cards home on a double click, plays and
 * animates actions, judges the win and gives solver hints. The module's PatienceState is shared by
 * all of these. During a drag the carried cards stay in the grid marked not present, and the paths
 * that play, solve or hint first restore them. Play is the single gate for actions: it checks
 * lawfulness, takes the undo point, applies, sounds, animates automatic steps, redraws and judges
 * the end.
 */
#include "patience_module.h"

#include <algorithm>

#include "game_outcome.h"
#include "game_snapshot.h"
#include "live_settings.h"
#include "patience_player.h"
#include "pile_press.h"
#include "session.h"
#include "solver.h"
#include "sounds.h"
#include "table_view.h"

namespace tamlo {

namespace {

// Time given to the solver for a hint, paired in Hint with the shared memory limit.
constexpr int kHintBudgetMilliseconds = 500;

CardPicture Face(const Session& session, Card card)
{
    // The picture comes from the card's code and the face set chosen in the settings, so a change
    // of that setting shows at the next compose.
    return CardPicture{static_cast<std::int16_t>(FaceImage(CardCode(card), session.settings.Get(DeckFaceSet)))};
}

CardPicture Back(const Session& session)
{
    return PackBack(session);
}

// The waste shows its top three cards fanned right after a press on the stock, two after one was
// played off, then one; dealt by one it shows one.
int WasteFanned(const PatienceState& state, int count)
{
    // With three per press: a counter of 0 gives 3, 1 gives 2, 2 or more gives 1; a waste of two
    // cards then shows at most two.
    const int fanned = state.perPress < 3 ? 1 : std::max(1, 3 - state.wasteCounter);
    return std::min(fanned, count);
}

CardRect RectAt(Point place, int height = kCardHeight)
{
    return CardRect{place.x, place.y, kCardWidth, height};
}

// Picks the sound after the action is applied. A move of cards sounds as a placed card on a double
// click and as a take otherwise. A stock press sounds a deal only if the stock or the waste still
// holds cards afterwards, so a press that leaves both empty is silent.
int EffectOf(const CardTable& table, const PatienceRules& rules, const PatienceMove& move, MoveBy by)
{
    switch (move.kind) {
        case MoveKind::Cards: return by == MoveBy::Double ? EffectHumanCard : EffectTake;
        case MoveKind::Flip: return EffectHumanCard;
        case MoveKind::Stock:
            if (rules.stock.waste < 0)
                return EffectNone;  // each card sounds as it flies
            return table.pileCount[rules.stock.pile] > 0 || table.pileCount[rules.stock.waste] > 0 ? EffectDeal
                                                                                                   : EffectNone;
    }
    return EffectNone;
}

}  // namespace

// Where a slot is drawn, by the pile's drawing style. On the waste, cards below the fan lie on the
// base: with 10 cards and 3 fanned, slots 0–7 sit on the base and slots 8 and 9 one and two fan
// steps along. A ByMark pile adds, for each slot beneath, the face-up or face-down step, so a
// column's spacing follows its marks.
Point PatienceCardPlace(const Session& session, const PatienceRules& rules, const PatienceState& state, int pile,
                            int slot)
{
    const TableLayout& layout = session.layout;
    const Point base{layout.SlotX[pile][0], layout.SlotY[pile][0]};
    switch (rules.piles[pile].drawn) {
        case PileDrawn::Backs:
        case PileDrawn::Spread: return {layout.SlotX[pile][slot], layout.SlotY[pile][slot]};
        case PileDrawn::Waste: {
            const int count = session.table.pileCount[pile];
            const int firstFanned = count - WasteFanned(state, count);
            const int step = std::max(0, slot - firstFanned);
            return {base.x + kWasteFanX * step, base.y + kWasteFanY * step};
        }
        case PileDrawn::ByMark: {
            Point place = base;
            for (int k = 0; k < slot; ++k)
                place.y += session.table.marks[pile][k] ? rules.fan.belowFace : rules.fan.belowBack;
            return place;
        }
        case PileDrawn::TopFaceUp:
        case PileDrawn::Nothing: break;
    }
    return base;
}

const PatienceRules* PatienceModule::RulesOf(const Session& session) const
{
    return PatienceRulesFor(session.gameNumber);
}

void PatienceModule::Deal(Session& session)
{
    // Without rules for the game number nothing is dealt or reset.
    const PatienceRules* rules = RulesOf(session);
    if (!rules)
        return;
    // Resetting the whole state also ends any drag; the per-press count is fixed here from the
    // rules and the deal-by-three setting.
    state = PatienceState{};
    state.perPress = CardsPerPress(*rules, session.settings.Get(KosynkaDealByThree));
    session.scoreInPlay = 0;
    DealPatience(session.table, *rules, &session.random, session.gameVariant);
}

void PatienceModule::PlayDeal(Session& session)
{
    const PatienceRules* rules = RulesOf(session);
    if (!rules)
        return;
    TableView& view = *session.view;
    // The stock and the empty places first, then the dealt piles fly from the stock, the last
    // pile of the deal first, each card a little below the one before.
    session.dealView = DealView::StockOnly;
    view.RedrawTable(true);
    const Point from{session.layout.SlotX[rules->stock.pile][0], session.layout.SlotY[rules->stock.pile][0]};
    for (int k = rules->dealPiles - 1; k >= 0; --k) {
        const int pile = rules->dealOrder[k];
        for (int slot = 0; slot < session.table.pileCount[pile]; ++slot) {
            const Point to = PatienceCardPlace(session, *rules, state, pile, slot);
            const Card card = session.table.grid[pile][slot];
            // Marked cards fly face up and the rest as backs, each from slot 0 of the stock.
            view.FlyCard(EffectDeal, session.table.marks[pile][slot] ? Face(session, card) : Back(session), from.x,
                         from.y, to.x, to.y, RestoreFrom::Table);
        }
    }
    session.dealView = DealView::Position;
    view.Redraw();
}

// Draws the piles in index order, each from its lowest drawn slot up, so later piles and higher
// slots lie on top. Without rules the base module composes the scene.
void PatienceModule::Compose(const Session& session, TableScene& scene) const
{
    const PatienceRules* rules = RulesOf(session);
    if (!rules) {
        GameModule::Compose(session, scene);
        return;
    }
    const CardTable& table = session.table;
    const bool dealing = session.dealView != DealView::Position;
    for (int pile = 0; pile < kPileCount; ++pile) {
        const PileRule& row = rules->piles[pile];
        const int count = table.pileCount[pile];
        const Point base{session.layout.SlotX[pile][0], session.layout.SlotY[pile][0]};
        if (dealing && row.role != PileRole::Stock) {
            if (row.empty == EmptyMark::Plain)
                scene.AddMark(base.x, base.y, 0);
            continue;
        }
        if (count == 0) {
            if (row.empty == EmptyMark::Plain)
                scene.AddMark(base.x, base.y, 0);
            else if (row.empty == EmptyMark::Stock)
                scene.AddMark(base.x, base.y, table.pileCount[rules->stock.waste] > 0 ? 2 : 1);
            continue;
        }
        int first = 0;
        if (row.drawn == PileDrawn::Waste)
            first = std::max(0, count - WasteFanned(state, count) - 1);
        else if (row.drawn == PileDrawn::TopFaceUp)
            first = count - 1;
        // While the deal is shown the stock holds the whole pack.
        const int last = dealing ? kDeckSize : count;
        for (int slot = first; slot < last; ++slot) {
            const Point at = PatienceCardPlace(session, *rules, state, pile, slot);
            // A pile drawn as backs never shows faces, whatever its marks say.
            const bool faceUp = row.drawn != PileDrawn::Backs && table.marks[pile][slot] != 0;
            scene.AddCard(faceUp ? Face(session, table.grid[pile][slot]) : Back(session), at.x, at.y);
        }
    }
}

// Fills target with the card under (x, y) and returns its slot, or −1. Piles are tried in index
// order and each from its top slot down, so the first pile with a hit wins and, within it, the
// uppermost card. An empty stock is a target too, with a hand cursor and a return of −1. The hand
// cursor marks what a press would act on: the stock, a face-down tableau top to turn, or a run
// that may be carried.
int PatienceModule::HitTest(const Session& session, int x, int y, PointerTarget& target) const
{
    target.Reset();
    target.x = x;
    target.y = y;
    const PatienceRules* rules = RulesOf(session);
    if (!rules)
        return -1;
    const CardTable& table = session.table;
    for (int pile = 0; pile < kPileCount; ++pile) {
        const PileRule& row = rules->piles[pile];
        if (row.role == PileRole::Unused)
            continue;
        const int count = table.pileCount[pile];
        if (count == 0) {
            const CardRect base = RectAt({session.layout.SlotX[pile][0], session.layout.SlotY[pile][0]});
            if (row.role == PileRole::Stock && base.Contains(x, y)) {
                target.targetPile = pile;
                target.handCursor = true;
                return -1;
            }
            continue;
        }
        for (int slot = count - 1; slot >= 0; --slot) {
            if (!RectAt(PatienceCardPlace(session, *rules, state, pile, slot)).Contains(x, y))
                continue;
            target.targetPile = pile;
            target.targetSlot = slot;
            const bool faceDownTop = row.role == PileRole::Tableau && slot == count - 1 && table.marks[pile][slot] == 0;
            target.handCursor = row.role == PileRole::Stock || faceDownTop || MayCarry(table, *rules, pile, slot);
            return slot;
        }
    }
    return -1;
}

void PatienceModule::PointerDown(Session& session, int button)
{
    const PatienceRules* rules = RulesOf(session);
    if (!rules || button != 0)
        return;
    if (state.drag.active)
        PutBackCarried(session);  // the release never came (the grab was lost)
    const int pile = session.pointer.targetPile;
    const int slot = session.pointer.targetSlot;
    if (pile < 0)
        return;
    CardTable& table = session.table;
    // A press on the stock becomes the stock action, aimed at the rules' waste pile.
    if (pile == rules->stock.pile) {
        Play(session, {MoveKind::Stock, static_cast<std::int8_t>(pile), -1, rules->stock.waste}, MoveBy::Click);
        return;
    }
    const int count = table.pileCount[pile];
    if (slot < 0 || slot >= count)
        return;
    // A face-down top card of a tableau pile is turned instead of picked up.
    if (rules->piles[pile].role == PileRole::Tableau && slot == count - 1 && table.marks[pile][slot] == 0) {
        Play(session, {MoveKind::Flip, static_cast<std::int8_t>(pile), static_cast<std::int8_t>(slot), -1},
             MoveBy::Click);
        return;
    }
    if (!MayCarry(table, *rules, pile, slot))
        return;
    // Pick up: the carried cards stay in the grid, marked not present, so that the table is
    // composed without them; the window keeps showing them until the pointer moves.
    DragState& drag = state.drag;
    const Point at = PatienceCardPlace(session, *rules, state, pile, slot);
    drag.sourcePile = pile;
    drag.sourceSlot = slot;
    drag.count = count - slot;
    drag.carriedRed = IsRed(table.grid[pile][slot]);
    drag.lastX = session.pointer.x;
    drag.lastY = session.pointer.y;
    // The carried rectangle covers the whole run: three cards with a carried step of 20 make it
    // kCardHeight + 40 tall; Drop tests it against the piles.
    drag.carry = RectAt(at, kCardHeight + (drag.count - 1) * rules->fan.carried);
    for (int k = slot; k < count; ++k) {
        table.grid[pile][k].present = 0;
        table.marks[pile][k] = 0;
    }
    // The counts now exclude the carried cards, so hit tests and composing skip them until
    // PutBackCarried restores them face up.
    table.Recount();
    drag.active = true;
    session.view->RedrawTable(false);
}

// Moves the carried run by the pointer's travel since the last event, so the grab point stays
// under the pointer, and passes the old and new places to the view. The pictures are rebuilt from
// the grid, where the carried cards still lie.
void PatienceModule::PointerMove(Session& session)
{
    DragState& drag = state.drag;
    if (!drag.active)
        return;
    std::array<CardPicture, kSlotCount> run{};
    for (int k = 0; k < drag.count; ++k)
        run[k] = Face(session, session.table.grid[drag.sourcePile][drag.sourceSlot + k]);
    const int fromX = drag.carry.x, fromY = drag.carry.y;
    drag.carry.x += session.pointer.x - drag.lastX;
    drag.carry.y += session.pointer.y - drag.lastY;
    drag.lastX = session.pointer.x;
    drag.lastY = session.pointer.y;
    session.view->DrawCarried(std::span<const CardPicture>(run.data(), drag.count), RulesOf(session)->fan.carried, fromX, fromY,
                              drag.carry.x, drag.carry.y);
}

// Undoes a pick-up: the carried slots become present and face up again and the counts are
// recomputed. It does not redraw, so callers that need the table shown redraw themselves; with no
// drag it does nothing.
void PatienceModule::PutBackCarried(Session& session)
{
    DragState& drag = state.drag;
    if (!drag.active)
        return;
    for (int k = 0; k < drag.count; ++k) {
        session.table.grid[drag.sourcePile][drag.sourceSlot + k].present = 1;
        session.table.marks[drag.sourcePile][drag.sourceSlot + k] = 1;
    }
    session.table.Recount();
    drag.active = false;
}

void PatienceModule::PointerLost(Session& session)
{
    if (!state.drag.active)
        return;
    PutBackCarried(session);
    session.view->Redraw();
}

void PatienceModule::PointerUp(Session& session, int button)
{
    if (button == 0 && state.drag.active)
        Drop(session);
}

void PatienceModule::Drop(Session& session)
{
    const PatienceRules& rules = *RulesOf(session);
    // A copy, because PutBackCarried below ends the drag.
    const DragState drag = state.drag;
    // The cards go back first, so that the undo point of a move that fits holds them where
    // they lay before the pick-up.
    PutBackCarried(session);
    const CardTable& table = session.table;
    int target = -1;
    // The target is the first pile in index order that takes cards, is not the source, overlaps
    // the carried rectangle and accepts the run.
    for (int pile = 0; pile < kPileCount && target < 0; ++pile) {
        const PileRule& row = rules.piles[pile];
        if (row.add == 0 || pile == drag.sourcePile)
            continue;
        const int count = table.pileCount[pile];
        bool overlaps = false;
        // Most piles are tested at their top card, or their base when empty; a ByMark pile with
        // cards is tested at each slot, so a drop anywhere on the column counts.
        if (row.drawn != PileDrawn::ByMark || count == 0)
            overlaps =
                RectAt(PatienceCardPlace(session, rules, state, pile, std::max(0, count - 1))).Overlaps(drag.carry);
        for (int slot = 0; slot < count && !overlaps && row.drawn == PileDrawn::ByMark; ++slot)
            overlaps = RectAt(PatienceCardPlace(session, rules, state, pile, slot)).Overlaps(drag.carry);
        if (overlaps && MayPut(table, rules, drag.sourcePile, drag.sourceSlot, pile))
            target = pile;
    }
    if (target >= 0)
        Play(session,
             {MoveKind::Cards, static_cast<std::int8_t>(drag.sourcePile), static_cast<std::int8_t>(drag.sourceSlot),
              static_cast<std::int8_t>(target)},
             MoveBy::Drag);
    else
        session.view->Redraw();
}

void PatienceModule::DoubleClick(Session& session)
{
    const PatienceRules* rules = RulesOf(session);
    if (!rules)
        return;
    PutBackCarried(session);
    // The press before the double click may have picked the card up, and the hit test of its
    // release saw the table without it: look again.
    HitTest(session, session.pointer.x, session.pointer.y, session.pointer);
    const int pile = session.pointer.targetPile;
    const int slot = session.pointer.targetSlot;
    const int foundation = FoundationFor(session.table, *rules, pile, slot);
    if (foundation >= 0)
        Play(session,
             {MoveKind::Cards, static_cast<std::int8_t>(pile), static_cast<std::int8_t>(slot),
              static_cast<std::int8_t>(foundation)},
             MoveBy::Double);
    // The target is cleared so the next press does not act on this double click's target.
    session.pointer.Reset();
}

// Plays one action and returns whether it was lawful; an unlawful one returns false before
// anything changes.
bool PatienceModule::Play(Session& session, const PatienceMove& move, MoveBy by)
{
    const PatienceRules* rules = RulesOf(session);
    if (!rules || !IsLawful(session.table, *rules, move))
        return false;
    PutBackCarried(session);
    // Every action takes an undo point except a stock press whose rules say it takes none.
    if (move.kind != MoveKind::Stock || rules->stock.undoPoint)
        TakeUndoPoint(session);
    // The observer hears the action before it is applied, so it still sees the position it came
    // from.
    if (observer)
        observer->Played(session.table, move, by);
    const CardTable before = session.table;
    AutoSteps steps;
    ApplyMove(session.table, state, *rules, move, &steps);
    session.view->PlayEffect(EffectOf(session.table, *rules, move, by), PhraseNone);
    // Steps are animated for a stock press in a game without a waste, whose cards fly to the
    // piles, and for any action that completed runs.
    if (move.kind == MoveKind::Stock ? rules->stock.waste < 0 : steps.completedCount > 0)
        ShowSteps(session, *rules, before, move, steps);
    if (observer)
        observer->Settled(steps);
    session.view->Redraw();
    if (rules->countsMoves) {
        // In a game that counts moves, the move count is the score shown.
        session.scoreInPlay = state.moves;
        session.view->RefreshTitleAndStatus();
    }
    JudgeEnd(session);
    return true;
}

// Animates an action already applied, then restores the table it ended with. For a stock press it
// takes the top dealPiles cards of the stock at once (a stock of 50 and ten piles: slots 40 to 49)
// and flies slot 40 + k face up to pile dealOrder[k]. Then it reapplies the bare action on a
// scratch copy of the state, so the module's state is not advanced twice, and flies each completed
// run off its pile card by card.
void PatienceModule::ShowSteps(Session& session, const PatienceRules& rules, const CardTable& before,
                               const PatienceMove& move, const AutoSteps& steps)
{
    const CardTable after = session.table;
    const PatienceState afterState = state;
    TableView& view = *session.view;
    // The action alone, without what the game does by itself after it.
    PatienceRules bare = rules;
    bare.turnsUncovered = false;
    bare.completedRuns = -1;
    session.table = before;
    if (move.kind == MoveKind::Stock) {
        // The ten cards leave the stock together and fly one by one, the first column first.
        CardTable& table = session.table;
        const int stock = rules.stock.pile;
        const int first = table.pileCount[stock] - rules.dealPiles;
        std::array<Card, kPileCount> dealt{};
        for (int k = 0; k < rules.dealPiles; ++k) {
            dealt[k] = table.grid[stock][first + k];
            table.grid[stock][first + k].present = 0;
        }
        table.pileCount[stock] = first;
        for (int k = 0; k < rules.dealPiles; ++k) {
            const int pile = rules.dealOrder[k];
            const int slot = table.pileCount[pile];
            const Point to = PatienceCardPlace(session, rules, state, pile, slot);
            view.RedrawTable(false);
            view.FlyCard(EffectDeal, Face(session, dealt[k]), session.layout.SlotX[stock][first + k],
                         session.layout.SlotY[stock][first + k], to.x, to.y, RestoreFrom::Table);
            table.grid[pile][slot] = dealt[k];
            table.marks[pile][slot] = 1;
            ++table.pileCount[pile];
        }
    }
    // The manual deal above changed the table, so the bare replay starts again from the position
    // before.
    session.table = before;
    PatienceState scratch = state;
    // Without the automatic steps the completed runs are still in their piles, ready to be flown
    // off.
    ApplyMove(session.table, scratch, bare, move);
    // This action's runs take the last places of the completed pile: 3 runs after the action with
    // 1 new puts it at slot 2.
    const int firstRun = afterState.completedRuns - steps.completedCount;
    for (int r = 0; r < steps.completedCount; ++r) {
        const int pile = steps.completed[r].pile;
        const Point to{session.layout.SlotX[rules.completedRuns][firstRun + r],
                       session.layout.SlotY[rules.completedRuns][firstRun + r]};
        for (int k = 0; k < kRunLength; ++k) {
            const int slot = session.table.pileCount[pile] - 1;
            const Point from = PatienceCardPlace(session, rules, state, pile, slot);
            const Card card = session.table.grid[pile][slot];
            session.table.grid[pile][slot].present = 0;
            session.table.marks[pile][slot] = 0;
            session.table.Recount();
            view.RedrawTable(false);
            view.FlyCard(EffectTake, Face(session, card), from.x, from.y, to.x, to.y, RestoreFrom::Table);
        }
    }
    // The final position replaces whatever the animation left on the table.
    session.table = after;
}

// Ends a won game and records it. In a game that counts moves, the celebration comes only when the
// count beats the stored record, which it replaces; other games always celebrate.
void PatienceModule::JudgeEnd(Session& session)
{
    const PatienceRules& rules = *RulesOf(session);
    if (!PatienceWon(session.table, rules))
        return;
    if (observer)
        observer->Won(session.table);
    session.endDisplayOn = true;
    if (rules.countsMoves) {
        // The record of the variant is the lowest count of moves of a won game.
        const int variant = std::clamp(session.gameVariant, 0, 2);
        std::int16_t& record = session.statistics[session.gameNumber][variant];
        if (state.moves < record) {
            record = static_cast<std::int16_t>(state.moves);
            session.view->Celebrate();
        }
    } else {
        session.view->Celebrate();
    }
    RecordOutcome(session, ResultWon);
    // The game ends with the first end code listed for its game number.
    EndWithCode(session, EndCodesOf(session.gameNumber)->codes[0]);
}

GameStatusFacts PatienceModule::StatusFacts(const Session&) const
{
    // Patience reports default-constructed status facts.
    return GameStatusFacts{};
}

// No job for rules without a solver. The session's table is const here, so during a drag a copy
// with the carried cards restored face up goes to the solver instead.
std::unique_ptr<SolveJob> PatienceModule::SolvePosition(const Session& session) const
{
    const PatienceRules* rules = RulesOf(session);
    if (!rules || !HasSolver(*rules))
        return nullptr;
    if (!state.drag.active)
        return MakeSolveJob(session.table, state, *rules);
    // Carried cards still belong where they were picked up.
    CardTable table = session.table;
    for (int k = 0; k < state.drag.count; ++k) {
        table.grid[state.drag.sourcePile][state.drag.sourceSlot + k].present = 1;
        table.marks[state.drag.sourcePile][state.drag.sourceSlot + k] = 1;
    }
    table.Recount();
    return MakeSolveJob(table, state, *rules);
}

void PatienceModule::Hint(Session& session)
{
    const PatienceRules* rules = RulesOf(session);
    if (!rules || !HasSolver(*rules))
        return;
    // The carried run goes back so the solver and the places below see the whole table.
    PutBackCarried(session);
    const SolverBudget budget{kHintBudgetMilliseconds, kSolverMemoryBytes};
    const SolveResult result = Solve(session.table, state, *rules, budget);
    session.view->ShowSolverStatus(SolverStatusEntry(result.answer));
    PatienceMove move{};
    // The first move of a winning line is shown; failing that, a greedy move; if neither exists
    // only the solver status is shown.
    if (result.answer == SolveAnswer::Winnable && !result.line.empty())
        move = result.line.front();
    else if (!GreedyMove(session.table, state, *rules, move))
        return;
    // The card to play blinks and its target is marked.
    const int pile = move.kind == MoveKind::Stock ? rules->stock.pile : move.from;
    // A stock action blinks the top of the stock, or its base slot when empty; turns and stock
    // presses blink as backs.
    const int slot = move.kind == MoveKind::Stock ? std::max(0, session.table.pileCount[pile] - 1) : move.slot;
    const Point at = PatienceCardPlace(session, *rules, state, pile, slot);
    const bool faceUp = move.kind == MoveKind::Cards && session.table.marks[pile][slot] != 0;
    const CardPicture face = faceUp ? Face(session, session.table.grid[pile][slot]) : Back(session);
    session.view->BlinkCard(face, Back(session), at.x, at.y);
    if (move.kind == MoveKind::Stock)
        session.view->MarkCard(at.x, at.y, 2);  // press here
    if (move.kind == MoveKind::Cards) {
        // The target is marked at its top card, or its base when empty; on a ByMark pile with
        // cards the mark goes one face-up step lower, where the moved card would lie.
        const int count = session.table.pileCount[move.to];
        const Point to = PatienceCardPlace(session, *rules, state, move.to, std::max(0, count - 1));
        session.view->MarkCard(
            to.x, to.y + (count > 0 && rules->piles[move.to].drawn == PileDrawn::ByMark ? rules->fan.belowFace : 0), 0);
    }
}

}  // namespace tamlo
