#pragma once

namespace tamlo {

struct Session;

// What the caller does after a game command.
enum class GamePick {
    None,              // nothing more (a menu was only opened, or the command may not be used)
    StartGame,         // deal the current game
    SendStartRequest,  // as the listening side: ask the peer to start the current game
};

// The handler of every game command and of the six top-level game menus (sender = menu entry).
// Opening a top-level menu runs it too, which refreshes the check marks and enabled states.
GamePick MMGameClick(Session& session, int senderEntry);
// "Новая".
GamePick MNewGameClick(Session& session);
// A new match of the games that keep a score over several deals.
void ResetMatchState(Session& session);
// "Переиграть", "Отменить ход", "Открыть..." and "Сохранить..." enabled as the game in play
// allows; the window refreshes them after every action, so that their keys work at once.
void SetSnapshotMenuStates(Session& session);
// The menu's state at start-up: hidden items, the online item, the language marks.
void InitialiseMenuState(Session& session);

}  // namespace tamlo
