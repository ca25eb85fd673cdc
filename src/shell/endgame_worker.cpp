/*
 * Runs endgame questions on a thread of its own, where the newest question wins. Ask replaces the
 * pending question, bumps a generation counter and raises the stop flag, and Loop takes the
 * question and runs it. Deliver is queued to the object's thread and emits only an answer whose
 * generation is still the latest.
 */
#include "endgame_worker.h"

#include <QMetaObject>

namespace tamlo {

EndgameWorker::EndgameWorker(QObject* parent) : QObject(parent), thread_([this] { Loop(); }) {}

EndgameWorker::~EndgameWorker()
{
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
        stop_ = true;
        // The pending question is dropped so the loop's wait sees only quit_. stop_ lets a running
        // Run return early, so join does not wait for a full search.
        pending_.reset();
    }
    wake_.notify_one();
    thread_.join();
}

void EndgameWorker::Ask(std::unique_ptr<EndgameQuestion> question)
{
    {
        const std::lock_guard lock(mutex_);
        pending_ = std::move(question);
        // A null question still advances asked_, so Deliver drops the answer to the question
        // already running.
        pendingGeneration_ = ++asked_;
        stop_ = true;  // the question running, if any, is stale now
    }
    wake_.notify_one();
}

void EndgameWorker::Loop()
{
    for (;;) {
        std::unique_ptr<EndgameQuestion> question;
        std::uint64_t generation = 0;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || pending_ != nullptr; });
            if (quit_)
                return;
            question = std::move(pending_);
            generation = pendingGeneration_;
            // Cleared under the lock after taking the question, so a stop raised by a later Ask is
            // never lost.
            stop_ = false;
        }
        const EndgameAdvice advice = question->Run(stop_);
        question.reset();
        if (!advice.complete)
            continue;
        QMetaObject::invokeMethod(this, [this, generation, advice] { Deliver(generation, advice); },
                                  Qt::QueuedConnection);
    }
}

void EndgameWorker::Deliver(std::uint64_t generation, const EndgameAdvice& advice)
{
    {
        const std::lock_guard lock(mutex_);
        if (generation != asked_)
            return;
    }
    emit answered(advice);
}

}  // namespace tamlo
