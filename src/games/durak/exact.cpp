/*
 * Lets the computer in seat 1 play a two-player ending from the exact solver, and gives the human
 * the solver's advice through the window. Flow::Exact decides whether seat 1 plays this way.
 * ExactMove turns the table into an EndgamePosition and drops positions the solver cannot take or
 * that are already over. It then runs a BestMove search inside the view's Think, which hands in
 * the stop flag. ExactDefence calls ExactMove once per card until the row is covered, passed on or
 * taken. AskEndgame builds a question that copies the position and shares the module's adviser
 * solver.
 */
#include "flow.h"

namespace tamlo {

bool Flow::Exact(int player) const
{
    return player == 1 && ComputerOnePlaysExactly(seats_, s_.settings) && EndgameServes(t_, rules_, s_.settings);
}

std::optional<EndgameMove> Flow::ExactMove(std::optional<EndgameMove> levelMove, bool gaveUp)
{
    const EndgamePosition position = EndgamePositionOf(t_, st_, gaveUp);
    const EndgameRules rules = EndgameRulesOf(rules_, s_.settings);
    // Solve requires a position that is not over, so malformed or finished positions return
    // nullopt before any search.
    if (!EndgamePositionProblem(position, rules).empty() || EndgameOutcome(position, rules))
        return std::nullopt;
    EndgameSolver& solver = m_.Endgame();
    EndgameAnswer answer;
    view_.Think(
        [&](const std::atomic<bool>& stop) {
            // levelMove goes in as `preferred`, so level 3's choice is kept whenever it is among
            // the moves of the best value.
            answer = solver.Solve(position, rules, levelMove, &stop, 0, EndgameWant::BestMove);
        },
        s_.thinkingMillis);
    // A search stopped early gives no move; the caller keeps its own choice.
    if (!answer.complete)
        return std::nullopt;
    return answer.best;
}

int Flow::ExactDefence(int defender, std::optional<EndgameMove> levelMove)
{
    // Each pass solves the row afresh, because laying one covering card changes the position the
    // solver sees.
    for (;;) {
        const std::optional<EndgameMove> move = ExactMove(levelMove, false);
        levelMove.reset();  // level 3's answer was for the first card only
        // No move, a take, or a card not found in the defender's hand ends the answer. It counts
        // as covered only when every attack card has a cover (A() == D()); otherwise the row is
        // taken.
        const int slot = move ? SlotOfCard(t_, defender, move->card) : kNoCard;
        if (!move || move->act == EndgameAct::Take || slot < 0)
            return A() == D() ? BoutCovered : BoutTaken;
        // A transfer makes the defender attack the next seat with cards. transferLock is set, and
        // either the human (seat 0) or the computer at that seat answers the whole row.
        if (move->act == EndgameAct::Transfer) {
            const int next = Next(defender);
            SetTurn(defender, next);
            Lay(defender, slot, DurakAttack, A(), LayKind::Transfer);
            st_.transferLock = true;
            return next == 0 ? BoutHumanAnswers : AnswerAll(next);
        }
        // A cover that Lay refuses counts as taking the row.
        if (!Lay(defender, slot, DurakDefence, D(), LayKind::Cover))
            return BoutTaken;
        if (A() == D())
            return BoutCovered;
    }
}

}  // namespace tamlo

namespace tamlo {

namespace {

// The window's question: a copy of the position, solved by the module's adviser.
class DurakEndgameQuestion final : public EndgameQuestion {
public:
    DurakEndgameQuestion(std::shared_ptr<EndgameSolver> solver, const EndgamePosition& position,
                         const EndgameRules& rules)
        : solver_(std::move(solver)), position_(position), rules_(rules)
    {
    }

    // The solver's value is for the side to move, so it is negated when seat 1 moves. For example,
    // mover 1 with value 1 gives the human −1, a lost game.
    EndgameAdvice Run(const std::atomic<bool>& stop) override
    {
        EndgameAdvice advice;
        const EndgameAnswer answer = solver_->Solve(position_, rules_, std::nullopt, &stop, 0, EndgameWant::BestMove);
        if (!answer.complete)
            return advice;
        advice.complete = true;
        advice.humanToMove = answer.mover == 0;
        advice.value = answer.mover == 0 ? answer.value : -answer.value;
        advice.card = answer.best.card;
        return advice;
    }

private:
    std::shared_ptr<EndgameSolver> solver_;
    EndgamePosition position_;
    EndgameRules rules_;
};

}  // namespace

std::unique_ptr<EndgameQuestion> DurakModule::AskEndgame(const Session& session)
{
    // No hint is given when the game is over, the hint setting is off, or EndgameServes rejects
    // the table.
    if (flow.over || !session.settings.Flag(DurakEndgameHints) || !EndgameServes(session.table, rules, session.settings))
        return nullptr;
    // After the computer said it takes, the human may still add cards before it does.
    const EndgamePosition position = EndgamePositionOf(session.table, state, flow.statusMode == kModeLetTake);
    const EndgameRules endgameRules = EndgameRulesOf(rules, session.settings);
    if (!EndgamePositionProblem(position, endgameRules).empty() || EndgameOutcome(position, endgameRules))
        return nullptr;
    // One adviser is made on first use and shared by every question, so its transposition table is
    // kept from hint to hint.
    if (!adviser)
        adviser = std::make_shared<EndgameSolver>();
    return std::make_unique<DurakEndgameQuestion>(adviser, position, endgameRules);
}

}  // namespace tamlo
