#pragma once

#include <atomic>
#include <functional>
#include <span>
#include <string>

#include "table_scene.h"

namespace tamlo {

// One line of a fortune's reading: a title (centred, bold), or a text with, when `second` is
// not −1, a second text after " - "; a blank line when `entry` is −1. Texts are language entries.
struct ReadingLine {
    int entry = -1;
    int second = -1;
    bool title = false;
};

// Where an animation takes the pixels that a moving card uncovers.
enum class RestoreFrom { Table, Background };

// Everything the game logic asks of the screen, the speakers and time. The main window
// implements it; NullTableView serves tests and the simulator (like "card movement off": no
// pauses, nothing drawn, every dialog answered by the caller's choice).
class TableView {
public:
    virtual ~TableView() = default;

    // Composes the current position (the current game's Compose) and, when `present`, shows it.
    virtual void RedrawTable(bool present) = 0;
    void Redraw() { RedrawTable(true); }
    // Lets pending window events run (paint, timers, sockets).
    virtual void ProcessPendingEvents() = 0;
    // Blocks for a fixed pause of the game; input waits, painting goes on.
    virtual void Pause(int milliseconds) = 0;
    // The window title and the status bar follow the current game and player.
    virtual void RefreshTitleAndStatus() = 0;
    // The program's single message dialog for a message code. Returns the user's choice:
    // 0 play on with a new game (also "OK" and closing), 1 restart, 2 open a saved game.
    virtual int ShowMessage(int code) = 0;
    // The message and end-of-game dialog: the partner's name (prefix 0 the client's, 1 the
    // server's, anything else none) and entry 505 + code; game-end mode for the codes below 7
    // when `gameEnd`. True when play goes on with a new game ("Новая", "OK", closing); false when
    // "Заново" or "Открыть" has put a restored game on the table.
    virtual bool ShowEndDialog(int code, int /*prefix*/, bool /*gameEnd*/) { return ShowMessage(code) == 0; }
    // After a snapshot was loaded: places, shows and enables the current game's controls.
    virtual void RestoreGameControls() {}
    // At the end of a game: hides the game's trump panel and Move button and clears the status texts.
    virtual void CloseGameControls() {}
    // The status pair of the game: the comment line's message code (−1 none) and the Move
    // button's caption, a language entry (−1 leaves the caption as it is).
    virtual void ShowStatus(int /*code*/, int /*mode*/) {}
    // An effect sound (−1 none) and a voice phrase (−1 none).
    virtual void PlayEffect(int effect, int phrase) = 0;

    // Animations. Each blocks until it ends; with card movement off each ends at once with the
    // final table shown.
    virtual void FlyCard(int effect, CardPicture picture, int fromX, int fromY, int toX, int toY,
                         RestoreFrom restore) = 0;
    // Squeezes `shown` to its vertical middle and opens `other` in its place; `visibleWidth`
    // is the part of the card not covered by its right neighbour (71 for a whole card).
    virtual void TurnCard(CardPicture shown, CardPicture other, int x, int y, int visibleWidth) = 0;
    // Turns every card of a hand row at once (pile 0 at the bottom, pile 1 at the top).
    virtual void TurnHand(int pile, bool toFaces) = 0;
    virtual void GrowCard(CardPicture picture, int x, int y) = 0;
    virtual void BlinkCard(CardPicture face, CardPicture back, int x, int y) = 0;
    virtual void BlinkTrumpIcon(int suit, int x, int y) = 0;
    virtual void MarkCard(int x, int y, int kind) = 0;
    // At a table of more than two players, arrows at the attacker and the defender; −1 erases.
    virtual void MarkTurn(int attacker, int defender) = 0;
    // The winning display; returns when it ends or is switched off.
    virtual void Celebrate() = 0;
    // Cards carried by the pointer: the run (bottom card first, `step` pixels apart) moves from
    // (fromX, fromY) to (toX, toY) over the table as last composed, which does not show it. Only
    // the pixels it uncovers are put back; the table is not composed again.
    virtual void DrawCarried(std::span<const CardPicture> /*run*/, int /*step*/, int /*fromX*/, int /*fromY*/,
                             int /*toX*/, int /*toY*/)
    {
    }
    // The words of a game's solver in the status bar: a language entry, −1 none.
    virtual void ShowSolverStatus(int /*entry*/) {}
    // A fortune's verdict, a language entry: on the fortune's flat display where it has one, else
    // on the comment line. −1, at a deal, clears it and the name typed before.
    virtual void ShowFortuneText(int /*entry*/) {}
    // The reading of "Ближайшая судьба" in its text box (an empty span empties it).
    virtual void ShowReading(std::span<const ReadingLine> /*lines*/) {}
    // The name typed into the fortune's edit, UTF-8.
    virtual std::string FortuneName() const { return {}; }
    // A computer's long thought, `job` polling `stop`. The window works it out away from the
    // user-interface thread for at most `milliseconds` (0: no bound), keeps painting and says
    // "Считаю…"; past the bound it stops the job and waits only until the job has seen that.
    // Without a window the job is worked out here to its end, so that a run stays reproducible.
    using ThinkJob = std::function<void(const std::atomic<bool>& stop)>;
    virtual void Think(const ThinkJob& job, int /*milliseconds*/)
    {
        const std::atomic<bool> never{false};
        job(never);
    }
};

class NullTableView : public TableView {
public:
    void RedrawTable(bool present) override { redraws += present ? 1 : 0; }
    void ProcessPendingEvents() override {}
    void Pause(int) override {}
    void RefreshTitleAndStatus() override {}
    int ShowMessage(int code) override
    {
        lastMessage = code;
        ++messages;
        return messageAnswer;
    }
    bool ShowEndDialog(int code, int prefix, bool gameEnd) override
    {
        lastMessage = code;
        lastPrefix = prefix;
        lastGameEnd = gameEnd;
        ++endDialogs;
        return endDialogAnswer;
    }
    void CloseGameControls() override { ++controlsClosed; }
    void ShowStatus(int code, int mode) override
    {
        lastStatus = code;
        if (mode != -1)
            lastMode = mode;
    }
    void PlayEffect(int effect, int phrase) override
    {
        lastEffect = effect;
        lastPhrase = phrase;
    }
    void FlyCard(int, CardPicture, int, int, int, int, RestoreFrom) override { ++animations; }
    void TurnCard(CardPicture, CardPicture, int, int, int) override { ++animations; }
    void TurnHand(int, bool) override { ++animations; }
    void GrowCard(CardPicture, int, int) override { ++animations; }
    void BlinkCard(CardPicture, CardPicture, int, int) override { ++animations; }
    void BlinkTrumpIcon(int, int, int) override { ++animations; }
    void MarkCard(int, int, int) override {}
    void MarkTurn(int, int) override {}
    void Celebrate() override {}
    void ShowFortuneText(int entry) override { lastFortuneText = entry; }
    void ShowReading(std::span<const ReadingLine> lines) override { readingLines = static_cast<int>(lines.size()); }
    std::string FortuneName() const override { return fortuneName; }

    int lastFortuneText = -1;
    int readingLines = 0;
    std::string fortuneName;
    int lastStatus = -1;
    int lastMode = -1;
    int messageAnswer = 0;
    bool endDialogAnswer = true;
    int lastMessage = -1;  // of either dialog
    int lastPrefix = -1;
    bool lastGameEnd = false;
    int messages = 0;
    int endDialogs = 0;
    int controlsClosed = 0;
    int lastEffect = -1;
    int lastPhrase = -1;
    int redraws = 0;
    int animations = 0;
};

}  // namespace tamlo
