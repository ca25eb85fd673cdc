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
    if (!EndgamePositionProblem(position, rules).empty() || EndgameOutcome(position, rules))
        return std::nullopt;
    const EndgameAnswer answer = m_.Endgame().Solve(position, rules, levelMove);
    if (!answer.complete)
        return std::nullopt;
    return answer.best;
}

int Flow::ExactDefence(int defender, std::optional<EndgameMove> levelMove)
{
    for (;;) {
        const std::optional<EndgameMove> move = ExactMove(levelMove, false);
        levelMove.reset();  // level 3's answer was for the first card only
        const int slot = move ? SlotOfCard(t_, defender, move->card) : kNoCard;
        if (!move || move->act == EndgameAct::Take || slot < 0)
            return A() == D() ? BoutCovered : BoutTaken;
        if (move->act == EndgameAct::Transfer) {
            const int next = Next(defender);
            SetTurn(defender, next);
            Lay(defender, slot, DurakAttack, A(), LayKind::Transfer);
            st_.transferLock = true;
            return next == 0 ? BoutHumanAnswers : AnswerAll(next);
        }
        Lay(defender, slot, DurakDefence, D(), LayKind::Cover);
        if (A() == D())
            return BoutCovered;
    }
}

}  // namespace tamlo
