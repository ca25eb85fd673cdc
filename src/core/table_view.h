#pragma once

namespace tamlo {

// Everything the game logic asks of the screen, the speakers and time. The main window
// implements it; NullTableView serves tests and the simulator (like "card movement off": no
// pauses, nothing drawn, every dialog answered by the caller's choice).
class TableView {
public:
    virtual ~TableView() = default;

    // Draws the current position again.
    virtual void Redraw() = 0;
    // Lets pending window events run (paint, timers, sockets).
    virtual void ProcessPendingEvents() = 0;
    // Blocks for a fixed pause of the game; input waits, painting goes on.
    virtual void Pause(int milliseconds) = 0;
    // The window title and the status bar follow the current game and player.
    virtual void RefreshTitleAndStatus() = 0;
    // The program's single message dialog for a message code. Returns the user's choice:
    // 0 play on with a new game (also "OK" and closing), 1 restart, 2 open a saved game.
    virtual int ShowMessage(int code) = 0;
};

class NullTableView : public TableView {
public:
    void Redraw() override { ++redraws; }
    void ProcessPendingEvents() override {}
    void Pause(int) override {}
    void RefreshTitleAndStatus() override {}
    int ShowMessage(int code) override
    {
        lastMessage = code;
        ++messages;
        return messageAnswer;
    }

    int messageAnswer = 0;
    int lastMessage = -1;
    int messages = 0;
    int redraws = 0;
};

}  // namespace tamlo
