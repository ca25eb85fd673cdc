#pragma once

#include <QObject>
#include <cstdint>

namespace tamlo {

struct Session;

class BackgroundWorker;

// Whether the position in play can be won, worked out away from the window's thread: after the
// deal and after every action the current game's solver runs on a copy of the position, on a
// BackgroundWorker. A newer position cancels the older search, and an answer is reported only
// for the position it was asked for, so the window never waits for a search and never shows a
// stale answer.
class SolverWatch : public QObject {
    Q_OBJECT
public:
    explicit SolverWatch(QObject* parent = nullptr);

    // Starts a search when the position differs from the one asked last. False when the game in
    // play has no solver (nothing is shown then).
    bool Ask(const Session& session);
    // No game on the table: the search in hand is dropped.
    void Forget();

signals:
    // The language entry of what to show: "Решается..." first, then the answer; −1 nothing.
    void answered(int entry);

private:
    BackgroundWorker* worker_;
    std::uint64_t position_ = 0;  // the fingerprint of the position asked last
};

}  // namespace tamlo
