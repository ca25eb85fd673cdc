#include "background_worker.h"

#include <QMetaObject>

namespace tamlo {

BackgroundWorker::BackgroundWorker(QObject* parent) : QObject(parent), thread_([this] { Loop(); }) {}

BackgroundWorker::~BackgroundWorker()
{
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
        stop_ = true;
        pending_ = nullptr;
    }
    wake_.notify_one();
    thread_.join();
    // Answers posted before this point go with this object: Qt drops a queued call whose
    // context object is gone.
}

void BackgroundWorker::Ask(Job job)
{
    {
        const std::lock_guard lock(mutex_);
        pending_ = std::move(job);
        pendingGeneration_ = ++asked_;
        stop_ = true;  // the job running, if any, is stale now
    }
    wake_.notify_one();
}

void BackgroundWorker::Loop()
{
    for (;;) {
        Job job;
        std::uint64_t generation = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || pending_ != nullptr; });
            if (quit_)
                return;
            job = std::move(pending_);
            pending_ = nullptr;
            generation = pendingGeneration_;
            stop_ = false;
        }
        std::function<void()> deliver = job(stop_);
        job = nullptr;  // what the job holds is let go of on this thread
        if (!deliver)
            continue;
        QMetaObject::invokeMethod(
            this, [this, generation, deliver = std::move(deliver)] { Deliver(generation, deliver); },
            Qt::QueuedConnection);
    }
}

void BackgroundWorker::Deliver(std::uint64_t generation, const std::function<void()>& deliver)
{
    {
        const std::lock_guard lock(mutex_);
        if (generation != asked_)
            return;
    }
    deliver();
}

}  // namespace tamlo
