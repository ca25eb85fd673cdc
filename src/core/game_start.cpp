/*
 * Builds a new table in a fixed order: layout, reset of the session's per-game flags, an empty
 * table, the shuffle, the module's deal, the deck size and then the restart snapshot. The
 * rebuilt-deal pair splits that order around the caller's placing of cards, so that the restart
 * point is taken only once the cards lie on the table.
 */
#include "game_start.h"

#include "game_snapshot.h"
#include "session.h"
#include "table_view.h"

namespace tamlo {

namespace {

void ResetForStart(Session& session)
{
    session.restartPointExists = true;
    session.savePossible = true;
    session.undoStepExists = false;
    session.menuMarksValid = true;
    session.endDisplayOn = false;
    // With the assistant window open, the deal is not counted (0); otherwise it counts once.
    session.gameCounts = session.assistantOpen ? 0 : 1;
    session.dealView = DealView::Position;
    session.pointer.Reset();
    session.keySelection = -1;
}

// What "Переиграть" restores, taken after every deal.
void StoreRestartPoint(Session& session)
{
    // Without kept snapshots, the restart slot is not written here and keeps whatever it held.
    if (session.snapshotsKept)
        SaveSnapshot(session, SourceRestart);
}

}  // namespace

void StartGame(Session& session)
{
    session.Relayout();
    ResetForStart(session);
    session.table.ClearForNewGame();
    ShuffleDeck(session.table.deck, session.Shuffle(), session.random);

    GameModule* game = session.CurrentGame();
    if (game)
        game->Deal(session);
    session.cardsInPlay = DeckSizeFor(session.gameNumber, session.gameVariant, session.settings.Get(DurakDeckSize),
                                      session.settings.Get(OchkoDeckSize));
    if (GameHas(session.gameNumber, GameFlag::RecountsAfterDeal))
        session.table.Recount();
    session.view->RefreshTitleAndStatus();
    // Stored before PlayDeal, so a restart brings back the deal as dealt, before any move is made.
    StoreRestartPoint(session);

    if (game && session.netRole == NetNone)
        game->PlayDeal(session);
}

void StartRebuiltDeal(Session& session)
{
    session.Relayout();
    ResetForStart(session);
    session.table.ClearForNewGame();
    session.cardsInPlay = DeckSizeFor(session.gameNumber, session.gameVariant, session.settings.Get(DurakDeckSize),
                                      session.settings.Get(OchkoDeckSize));
}

void FinishRebuiltDeal(Session& session)
{
    session.view->RefreshTitleAndStatus();
    StoreRestartPoint(session);
}

}  // namespace tamlo
