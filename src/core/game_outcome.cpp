/*
 * Records how a finished or abandoned game turns out. It counts the result into the per-game
 * statistics or the network tallies, plays the result sound, saves the statistics and moves the
 * player's IQ through the settings store, showing a message when a write fails. The weights set by
 * BeginCounting and BeginMatchCounting decide whether a game adds anything, and StopCounting
 * zeroes both. A game end does not deal: it leaves the next deal in the session, and TakeNextDeal
 * hands that out once.
 */
#include "game_outcome.h"

#include "game_selection.h"
#include "session.h"
#include "statistics.h"
#include "table_view.h"

namespace tamlo {

namespace {

constexpr int kOutcomeEffectBase = 6;  // effect sounds 6, 7, 8: won, lost, drawn
constexpr double kNewPlayerIq = 100.0;

bool IsCountedOutcome(int outcome)
{
    // Win, loss and draw are taken as the contiguous range OutcomeWin..OutcomeDraw; any value
    // outside it counts nothing and plays no sound.
    return outcome >= OutcomeWin && outcome <= OutcomeDraw;
}

}  // namespace

const GameEndCodes* EndCodesOf(int game)
{
    const GameEndCodes& ends = GameRowFor(game).ends;
    // A first code below zero marks a row without end codes of its own, so callers get nullptr
    // rather than the row.
    return ends.codes[0] >= 0 ? &ends : nullptr;
}

void CountOutcome(Session& session, int outcome)
{
    if (!IsCountedOutcome(outcome))
        return;
    // In a network game each outcome adds exactly one to the tally, whatever gameCounts is, and
    // the per-game statistics stay untouched.
    if (session.netRole != NetNone) {
        AddToCounter(session.networkTallies[outcome], 1);
        return;
    }
    // Adds gameCounts, so a deal begun with the assistant open (weight 0) leaves the counter as it
    // was.
    if (KeepsResultCounters(session.gameNumber))
        AddToCounter(session.statistics[session.gameNumber][outcome], session.gameCounts);
}

void StoreStatistics(Session& session)
{
    if (session.store->SaveStatistics(session.statistics) != StoreStatus::Ok)
        session.view->ShowMessage(EndCannotWrite);
}

void UpdateIq(Session& session, int outcome)
{
    SettingsStore& store = *session.store;
    // A false return means nothing changed, so the header is not rewritten.
    if (!UpdateIq(session.players, store.CurrentPlayer(), session.gameNumber, session.gameVariant, outcome,
                  session.settings))
        return;
    if (store.WriteHeader(session.players) != StoreStatus::Ok)
        session.view->ShowMessage(EndCannotWrite);
}

void RecordOutcome(Session& session, int outcome)
{
    CountOutcome(session, outcome);
    if (IsCountedOutcome(outcome))
        session.view->PlayEffect(kOutcomeEffectBase + outcome, -1);
    StoreStatistics(session);
    // The statistics are stored even when nothing was counted; the IQ gets the outcome only when
    // the game's weight is exactly 1, otherwise OutcomeNone.
    UpdateIq(session, session.gameCounts == 1 ? outcome : OutcomeNone);
}

void AbandonGame(Session& session)
{
    if (!AbandonCostsLoss(session.gameNumber, session.settings))
        return;
    // Adds one loss directly rather than through CountOutcome, so neither gameCounts nor the
    // network role affects it.
    AddToCounter(session.statistics[session.gameNumber][Losses], 1);
    StoreStatistics(session);
    UpdateIq(session, OutcomeLoss);
}

void BeginCounting(Session& session)
{
    // Weight 0 while the assistant is open means the deal neither adds to the counters nor moves
    // the IQ in RecordOutcome.
    session.gameCounts = session.assistantOpen ? 0 : 1;
}

void BeginMatchCounting(Session& session)
{
    session.matchCounts = session.assistantOpen ? 0 : 1;
}

void StopCounting(Session& session)
{
    session.gameCounts = 0;
    session.matchCounts = 0;
}

void ResetPlayerStatistics(Session& session, bool allGames)
{
    SettingsStore& store = *session.store;
    bool written = true;
    if (allGames) {
        const int player = store.CurrentPlayer();
        // An out-of-range current player skips the IQ reset and leaves written true.
        if (player >= 0 && player < kPlayerSlots) {
            session.players.iq[player] = kNewPlayerIq;
            written = store.WriteHeader(session.players) == StoreStatus::Ok;
        }
        // The statistics reset runs even after a failed header write; both must succeed for
        // written to stay true.
        written = store.ResetStatistics() == StoreStatus::Ok && written;
    } else {
        written = store.ResetGameStatistics(session.gameNumber, session.statistics) == StoreStatus::Ok;
    }
    // Reloading makes the session's copy match the store after either reset; one message covers a
    // failed reload or any failed write.
    if (store.LoadStatistics(session.statistics) != StoreStatus::Ok || !written)
        session.view->ShowMessage(EndCannotWrite);
}

bool FinishGameEnd(Session& session)
{
    session.view->RefreshTitleAndStatus();
    session.view->ProcessPendingEvents();
    // Only recorded here; TakeNextDeal hands it to the event loop later.
    session.nextDeal = session.netRole == NetNone ? NextDeal::StartGame : NextDeal::NetworkDeal;
    return true;
}

bool EndWithCode(Session& session, int code)
{
    // A false reply returns at once: no new match, no refresh and no next deal is set.
    if (!session.view->ShowEndDialog(code, -1, true))
        return true;
    ResetMatchState(session);
    return FinishGameEnd(session);
}

NextDeal TakeNextDeal(Session& session)
{
    const NextDeal next = session.nextDeal;
    // Clearing it makes each request usable once; a second call returns None.
    session.nextDeal = NextDeal::None;
    return next;
}

}  // namespace tamlo
