#pragma once

#include <array>
#include <cstdint>

#include "game_table.h"

namespace tamlo {

struct Session;
enum class NextDeal : int;

// The result of a game for the human player.
enum GameResult : int { ResultNotOver = -1, ResultWon = 0, ResultLost = 1, ResultDrawn = 2, ResultNone = 3 };

constexpr int kFirstMessageCode = 7;  // codes below this are results and may show the game-end buttons

constexpr int EndCodeOf(int result)
{
    return result == ResultNone ? EndNoWinner : EndWon + result;
}

// Adds the game's weight (gameCounts) to counter[game][outcome], or, in a network game, one to
// the connection's tally. Outcomes other than win, loss and draw count nothing.
void CountOutcome(Session& session, int outcome);
// Counts the outcome, plays effect 6 + outcome, stores the statistics and moves the IQ when the
// game counts.
void RecordOutcome(Session& session, int outcome);
// Moves the current player's IQ by the outcome of the current game (−1 or a draw: no change)
// and writes the header, where the IQ lives.
void UpdateIq(Session& session, int outcome);
// Giving up the game in play ("Новая", or picking the same game again): a loss with exact counting.
void AbandonGame(Session& session);
// Saves the statistics; a failure shows message 7.
void StoreStatistics(Session& session);

// A deal begins: it counts unless the assistant window is open.
void BeginCounting(Session& session);
// A match of a score game begins: the same rule for the match's result.
void BeginMatchCounting(Session& session);
// The assistant window opened during play, or a game was loaded: neither the game nor its match counts.
void StopCounting(Session& session);
// "Обнулить статистику (IQ)": the current game's counters, or every counter and the IQ.
void ResetPlayerStatistics(Session& session, bool allGames);

// The common tail of every game end: refreshes the title and the status bar, lets pending events
// run and leaves the next deal to the event loop (session.nextDeal). Never deals itself, so a run
// of games does not nest one end inside the next. Returns true (the game ended).
bool FinishGameEnd(Session& session);
// The tail for a game that ends with a code and leaves the dialog to it: the end dialog, a new
// match when the user plays on, then FinishGameEnd. When a restored game stands instead, nothing
// more happens. Returns true (the game ended).
bool EndWithCode(Session& session, int code);
// Takes the next deal that a game end asked for, leaving none.
NextDeal TakeNextDeal(Session& session);

// The dialog codes of a game's own end (its row in kGames), or nullptr for Durak, the fortunes and
// unknown numbers.
const GameEndCodes* EndCodesOf(int game);

}  // namespace tamlo
