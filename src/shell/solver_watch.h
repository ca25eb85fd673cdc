#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

namespace tamlo {

struct Session;

// Whether the position in play can be won, worked out away from the window's thread: after the
// deal and after every action the current game's solver runs on a copy of the position. A newer
// position cancels the older search, and an answer is reported only for the position it was
// asked for, so the window never waits for a search and never shows a stale answer.
class SolverWatch : public QObject {
    Q_OBJECT
public:
    explicit SolverWatch(QObject* parent = nullptr);
    ~SolverWatch() override;

    // Starts a search when the position differs from the one asked last. False when the game in
    // play has no solver (nothing is shown then).
    bool Ask(const Session& session);
    // No game on the table: the search in hand is dropped.
    void Forget();

signals:
    // The language entry of what to show: "Решается..." first, then the answer; −1 nothing.
    void answered(int entry);

private:
    void Stop();

    std::thread worker_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
    std::uint64_t asked_ = 0;     // the number of the last search started
    std::uint64_t position_ = 0;  // the fingerprint of its position
};

}  // namespace tamlo
