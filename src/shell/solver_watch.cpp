/*
 * Asks the current game's solver about the position in play, off the window's thread, and reports
 * the outcome through answered. Ask skips a position whose key matches the last one asked.
 * Otherwise it shows kSolvingEntry and hands the job to the BackgroundWorker.
 */
#include "solver_watch.h"

#include <memory>

#include "background_worker.h"
#include "session.h"
#include "solve_job.h"

namespace tamlo {

SolverWatch::SolverWatch(QObject* parent) : QObject(parent), worker_(new BackgroundWorker(this)) {}

void SolverWatch::Forget()
{
    worker_->Forget();
    position_ = 0;
    emit answered(-1);
}

bool SolverWatch::Ask(const Session& session)
{
    std::unique_ptr<SolveJob> job = session.Game().SolvePosition(session);
    if (!job) {
        // Without a solver, a search in hand is dropped and -1 is reported, but only if a position
        // was asked before.
        if (position_ != 0)
            Forget();
        return false;
    }
    const std::uint64_t position = job->PositionKey();
    if (position == position_)
        return true;
    position_ = position;
    emit answered(kSolvingEntry);
    // The job is moved into a shared_ptr so that the capturing lambda can be copied into a
    // std::function. A stopped search returns an empty closure, so its answer is never emitted.
    worker_->Ask([this, job = std::shared_ptr<SolveJob>(std::move(job))](
                     const std::atomic<bool>& stop) -> std::function<void()> {
        const SolveAnswer answer = job->Run(stop);
        if (stop.load())
            return {};
        const int entry = SolverStatusEntry(answer);
        return [this, entry] { emit answered(entry); };
    });
    return true;
}

}  // namespace tamlo
