#pragma once

#include <array>
#include <cstdint>

#include "game_end.h"
#include "sorting.h"

namespace tamlo {

struct Session;
class DurakModule;

// What an action leaves for the status line (the `result` of SetStatus).
enum BoutStatus : int {
    BoutNone = -1,
    BoutHumanAttacks = 0,
    BoutHumanAnswers = 1,  // the human must beat or take
    BoutCovered = 2,       // the defender covered: throw in or close
    BoutClose = 3,         // the human laid cards the defender answers when he closes
    BoutTaken = 4,         // the defender takes: the human may add cards
    BoutMayTakeBack = 5,   // "Возврат отбойных карт": close, or take the beaten cards back
    BoutPeerAwaited = 7,
};

// The phase of the bout: kind 2's true and false answers, or a defender who must take.
enum BoutPhase : int { PhaseNormal = 0, PhaseTrueAnswer = 2, PhaseMustTake = 4 };

// The phase a stored byte stands for. Files written before the phase held only these values may
// carry 1 or 3 (the cards of a kind 19 exchange, kind 10's face-down cover online): both meant
// PhaseNormal to every rule.
constexpr BoutPhase BoutPhaseFrom(int value)
{
    return value == PhaseTrueAnswer || value == PhaseMustTake ? static_cast<BoutPhase>(value) : PhaseNormal;
}

// The move log of a game as it happens. Each call comes after the table has been changed, so an
// observer may inspect the whole table at every step. Nothing here may allocate on the table's
// behalf; an observer that writes does so on its own account.
class DurakObserver {
public:
    virtual ~DurakObserver() = default;
    virtual void Dealt() {}  // play begins on a fresh deal, before anybody has moved
    virtual void Attacked(int /*player*/, int /*card*/) {}
    virtual void Transferred(int /*player*/, int /*card*/) {}
    virtual void Covered(int /*player*/, int /*card*/, int /*over*/) {}
    virtual void Took(int /*player*/) {}
    virtual void Discarded() {}  // a beaten bout went to the discard
    virtual void Restocked() {}  // kind 4: a beaten bout went back into the stock
    virtual void Drew(int /*player*/, int /*card*/) {}
    // Kind 19: the human's card left the game and the stock's top card took its slot (−1: the
    // stock had none left).
    virtual void Exchanged(int /*card*/, int /*drawn*/) {}
    // Before the closing sequence: the human's result and the first other player still holding
    // cards when the human won (0 when he lost, −1 on a draw).
    virtual void Ended(int /*result*/, int /*fool*/) {}
    // A bout start of a two-player ending and its exact value for the attacker (1, 0, −1); hands
    // as masks of card codes. Only watchers that ask for verdicts see it.
    virtual void Verdict(int /*attacker*/, std::uint64_t /*hand0*/, std::uint64_t /*hand1*/, int /*trump*/,
                         int /*value*/)
    {
    }
};

// The turn flow's own part of a Durak game.
struct DurakFlow {
    std::int32_t statusCode = -1;  // the comment line's message, −1 none
    std::int32_t statusMode = -1;  // the Move button's caption, −1 none
    BoutPhase phase = PhaseNormal;
    std::array<std::int32_t, kMaxPlayers> points{};  // kind 16: cards covered in this game
    std::int32_t restockCounter = 0;                 // kind 4, kept for the whole run of the program
    std::int64_t gameStartMilliseconds = 0;
    bool over = false;  // the judge ended the game in play
    DurakObserver* observer = nullptr;
};

// Play begins after PlayDeal has shown the deal: a computer that moves first opens at once.
void StartPlay(Session& session, DurakModule& durak);

// The one way a card reaches the table: from hand `player` (slot 1000: the stock's top card) to
// `pile` slot `targetSlot`, with its sound and flight, every hand sorted and the stashes opened.
// A slot of −1, or one that holds no card, does nothing.
void PlayCard(Session& session, DurakModule& durak, int player, int slot, int pile, int targetSlot);
// The human plays the card in hand slot `slot` (1000: kind 3's stock card).
void HumanCard(Session& session, DurakModule& durak, int slot);
// The Move button. `tableClicked`: reached by a click on a card of the table rows.
void MoveButton(Session& session, DurakModule& durak, bool tableClicked = false);

void FinishBeaten(Session& session, DurakModule& durak);
void TakeTable(Session& session, DurakModule& durak, int player);
// Every hand up to six from the stock, the last bout's attacker first, then from the highest
// player down.
void DrawUp(Session& session, DurakModule& durak);
void TrumpChangeAtEnd(Session& session, DurakModule& durak);
void OpenStashes(Session& session, DurakModule& durak);
void ExchangeHands(Session& session, DurakModule& durak);
// Fills the status pair for `result` (a BoutStatus) with `player` the defender, and shows it.
void SetStatus(Session& session, DurakModule& durak, int result, int player, int limit);
// A computer attacker at a table of more than two opens the bout and the next player answers it.
// Answers the BoutStatus for the human.
int ComputerOpens(Session& session, DurakModule& durak);

// The Durak click of the pointer (0 the primary button, 1 the secondary) after the hit test.
void DurakClick(Session& session, DurakModule& durak, int button);

// The Move button's drop-down menu of kinds 10 and 19: "Выбрать" and "Менять".
bool ChooseEnabled(const Session& session, const DurakModule& durak);
bool ChangeEnabled(const Session& session, const DurakModule& durak);
void ChooseClick(Session& session, DurakModule& durak);
void ChangeClick(Session& session, DurakModule& durak);

// The result that the judge announces for the position on the table (a GameResult).
int DurakVerdict(const Session& session, const DurakModule& durak);

}  // namespace tamlo
