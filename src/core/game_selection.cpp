/*
 * Keeps the game menu's check marks and enabled flags in step with the session and turns game
 * commands into a GamePick for the caller. MMGameClick runs when a top-level game menu opens,
 * which only refreshes the menu. It also runs when a game entry is picked: then it switches the
 * current game pair, abandons the game if the same pair was picked again, starts a new match and
 * saves the pair in the settings. The network role decides which entries are usable: a client can
 * pick nothing, while a server loses every entry from kFirstServerDisabledEntry on plus two named
 * ones. Dealing is left to the caller.
 */
#include "game_selection.h"

#include <algorithm>

#include "game_outcome.h"
#include "session.h"
#include "table_view.h"

namespace tamlo {

namespace {

constexpr int kMessageCannotWrite = 7;
constexpr int kMessagePartnerNotConnected = 16;

void SetEnabled(Session& session, int first, int last, bool enabled)
{
    // Both first and last are included.
    for (int entry = first; entry <= last; ++entry)
        session.menu[entry].enabled = enabled;
}

void CheckCurrentPair(Session& session)
{
    const int game = session.gameNumber;
    const int variant = session.gameVariant;
    // A pair missing from the catalogue leaves every mark clear.
    const int entry = FindCatalogueEntry(variant, game);
    if (entry < 0)
        return;
    session.menu[entry].checked = true;
    const MenuMarks& marks = GameRowFor(game).menu;
    if (marks.header) {
        // The submenu header is taken to sit variant + 1 entries above the pair's entry: variant 2
        // at entry 40 gives header 37. It is checked only if it lies in the game range and is a
        // header (game −1).
        const int header = entry - (variant + 1);
        if (header >= kFirstGameEntry && CataloguePair(header).game == -1)
            session.menu[header].checked = true;
    }
    // The parent entry is looked up by the name the game's row gives.
    if (marks.parent != nullptr)
        session.menu[FindMenuEntry(marks.parent)].checked = true;
}

void PersistCurrentPair(Session& session)
{
    // The in-memory settings change first, so the session keeps the new pair even when the write
    // fails.
    session.settings.Set(LastGameNumber, session.gameNumber);
    session.settings.Set(LastGameVariant, session.gameVariant);
    SettingsStore& store = *session.store;
    // The && stops at the first failure, so the variant is not written after a failed number
    // write; either way one message is shown.
    const bool written = store.WriteSetting(LastGameNumber, session.gameNumber) == StoreStatus::Ok &&
                         store.WriteSetting(LastGameVariant, session.gameVariant) == StoreStatus::Ok;
    if (!written)
        session.view->ShowMessage(kMessageCannotWrite);
}

}  // namespace

void InitialiseMenuState(Session& session)
{
    for (int entry = 0; entry < kMenuEntryCount; ++entry) {
        // Every entry starts from the default state, so no earlier check or enabled flag survives.
        session.menu[entry] = MenuEntryState{};
        session.menu[entry].visible = !kMenuEntries[entry].hidden;
    }
    session.menu[MMOnline].visible = session.settings.Flag(OnlineMenuShown);
    const int language = session.settings.Get(InterfaceLanguage);
    // Values 0, 1 and 2 map to Russian, English and German; any other value leaves all three
    // unchecked.
    session.menu[MenuRussian].checked = language == 0;
    session.menu[MenuEnglish].checked = language == 1;
    session.menu[MenuGerman].checked = language == 2;
}

void SetSnapshotMenuStates(Session& session)
{
    session.menu[MRestartGame].enabled = session.restartPointExists;
    // Undo and Load are off while CheckRunning reports the game running.
    session.menu[MUndo].enabled = session.undoStepExists && !session.Game().CheckRunning(session);
    session.menu[MLoadGame].enabled = !session.Game().CheckRunning(session);
    session.menu[MSaveGame].enabled = session.savePossible;
    // Network roles override the states above: a client loses MRestartGame..MSaveGame, a server
    // MRestartGame..MLoadGame, so the server keeps Save as set.
    if (session.netRole == NetClient)
        SetEnabled(session, MRestartGame, MSaveGame, false);
    else if (session.netRole == NetServer)
        SetEnabled(session, MRestartGame, MLoadGame, false);
}

GamePick MMGameClick(Session& session, int senderEntry)
{
    const bool gameCommand = senderEntry >= kFirstGameEntry && senderEntry <= kLastGameEntry;
    const bool menuOpened = senderEntry >= 0 && senderEntry <= kLastTopLevelGameMenu;
    // Any other sender changes nothing.
    if (!gameCommand && !menuOpened)
        return GamePick::None;

    session.view->ProcessPendingEvents();
    // In a network game the menu is left alone until the deal has been exchanged.
    if (session.netRole != NetNone && !session.dealExchanged) {
        session.view->ShowMessage(kMessagePartnerNotConnected);
        return GamePick::None;
    }
    // A game played by pressing cards keeps its end display up: opening a menu only closes it.
    if (GameHas(session.gameNumber, GameFlag::PressActs) && session.endDisplayOn) {
        session.endDisplayOn = false;
        session.view->Redraw();
        return GamePick::None;
    }

    // Marks are cleared and then set again by CheckCurrentPair only when menuMarksValid is true.
    for (int entry = kFirstGameEntry; entry <= kLastGameEntry; ++entry)
        session.menu[entry].checked = false;
    switch (session.netRole) {
    case NetNone: SetEnabled(session, kFirstGameEntry, kLastGameEntry, true); break;
    case NetClient: SetEnabled(session, kFirstGameEntry, kLastGameEntry, false); break;
    case NetServer:
        SetEnabled(session, kFirstGameEntry, kFirstServerDisabledEntry - 1, true);
        SetEnabled(session, kFirstServerDisabledEntry, kLastGameEntry, false);
        session.menu[FindMenuEntry("MM1000")].enabled = false;
        session.menu[FindMenuEntry("MMBurkozel")].enabled = false;
        break;
    }
    if (session.menuMarksValid)
        CheckCurrentPair(session);

    // The range up to MPomoshnik is enabled when no check runs; SetSnapshotMenuStates then
    // overrides restart, undo, load and save.
    SetEnabled(session, MRestartGame, MPomoshnik, !session.Game().CheckRunning(session));
    SetSnapshotMenuStates(session);
    session.menu[MNewGame].enabled = session.netRole != NetClient;
    // A client stops after the refresh, whether it opened a menu or picked a game.
    if (session.netRole == NetClient)
        return GamePick::None;

    if (menuOpened)
        return GamePick::None;
    const GamePair pair = CataloguePair(senderEntry);
    if (pair.game < 0)
        return GamePick::None;  // a submenu header selects nothing
    // Compared before the session is overwritten, since the next two lines replace the old pair.
    const bool samePair = pair.game == session.gameNumber && pair.variant == session.gameVariant;
    session.gameNumber = pair.game;
    session.gameVariant = pair.variant;

    // Picking the game already in play counts as giving it up, under the same game number.
    if (samePair)
        AbandonGame(session);
    // In a network game a game without the Network flag falls back to number 0, keeping the picked
    // variant.
    if (session.netRole != NetNone && !GameHas(session.gameNumber, GameFlag::Network))
        session.gameNumber = 0;

    session.menuMarksValid = true;
    ResetMatchState(session);
    PersistCurrentPair(session);
    session.view->RefreshTitleAndStatus();
    // The server asks its peer to start instead of dealing.
    return session.netRole == NetNone ? GamePick::StartGame : GamePick::SendStartRequest;
}

GamePick MNewGameClick(Session& session)
{
    session.menuMarksValid = true;
    // The game in play is always abandoned, whether or not the command then starts anything.
    AbandonGame(session);
    session.view->RefreshTitleAndStatus();
    session.view->ProcessPendingEvents();
    switch (session.netRole) {
    // Only the offline case starts a new match here; the server just asks its peer, and a client
    // gets nothing.
    case NetNone: ResetMatchState(session); return GamePick::StartGame;
    case NetServer: return GamePick::SendStartRequest;
    default: return GamePick::None;
    }
}

void ResetMatchState(Session& session)
{
    // The match's weight is set again from whether the assistant is open.
    BeginMatchCounting(session);
    if (GameHas(session.gameNumber, GameFlag::MarksClearedAtMatch))
        session.table.marks = {};
    // With no module for the current game, only the counting and the marks are reset.
    if (GameModule* module = session.CurrentGame())
        module->ResetMatch(session);
}

}  // namespace tamlo
