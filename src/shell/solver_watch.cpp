#include "solver_watch.h"

#include <QMetaObject>

#include "session.h"
#include "solve_job.h"

namespace tamlo {

SolverWatch::SolverWatch(QObject* parent) : QObject(parent) {}

SolverWatch::~SolverWatch()
{
    Stop();
}

void SolverWatch::Stop()
{
    if (cancelled_)
        cancelled_->store(true);
    if (worker_.joinable())
        worker_.join();  // a cancelled search ends within a few thousand positions
    cancelled_.reset();
}

void SolverWatch::Forget()
{
    Stop();
    position_ = 0;
    ++asked_;
    emit answered(-1);
}

bool SolverWatch::Ask(const Session& session)
{
    std::unique_ptr<SolveJob> job = session.Game().SolvePosition(session);
    if (!job) {
        if (position_ != 0)
            Forget();
        return false;
    }
    const std::uint64_t position = job->PositionKey();
    if (position == position_)
        return true;
    Stop();
    position_ = position;
    const std::uint64_t id = ++asked_;
    cancelled_ = std::make_shared<std::atomic<bool>>(false);
    emit answered(kSolvingEntry);
    worker_ = std::thread([this, id, job = std::move(job), cancelled = cancelled_]() mutable {
        const SolveAnswer answer = job->Run(*cancelled);
        if (cancelled->load())
            return;
        QMetaObject::invokeMethod(
            this,
            [this, id, answer] {
                if (id == asked_)
                    emit answered(SolverStatusEntry(answer));
            },
            Qt::QueuedConnection);
    });
    return true;
}

}  // namespace tamlo
