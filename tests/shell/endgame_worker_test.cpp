/*
 * Checks that EndgameWorker emits answered only for the latest question, that Ask never blocks on
 * a running search, and that asking with a null question leaves nothing to answer. SlowQuestion
 * plays a search: it flags itself as running, sleeps in 2 ms steps, and reports complete unless it
 * heeds the stop flag and was stopped.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <thread>
#include <vector>

#include "endgame_worker.h"

namespace tamlo {
namespace {

using namespace std::chrono_literals;

// A question that takes its time: it answers `value`, and stops early only when it heeds the
// stop flag.
class SlowQuestion final : public EndgameQuestion {
public:
    SlowQuestion(int value, std::chrono::milliseconds takes, bool heedsStop, std::atomic<bool>* running = nullptr)
        : value_(value), takes_(takes), heedsStop_(heedsStop), running_(running)
    {
    }
    // The running flag lets the test wait until the search has really begun before asking again.
    EndgameAdvice Run(const std::atomic<bool>& stop) override
    {
        if (running_)
            *running_ = true;
        const auto end = std::chrono::steady_clock::now() + takes_;
        while (std::chrono::steady_clock::now() < end && !(heedsStop_ && stop)) std::this_thread::sleep_for(2ms);
        if (running_)
            *running_ = false;
        EndgameAdvice advice;
        // A question that ignores the stop flag runs its full time and reports complete, which
        // gives the stale answer the worker must drop.
        advice.complete = !(heedsStop_ && stop);
        advice.value = value_;
        return advice;
    }

private:
    int value_;
    std::chrono::milliseconds takes_;
    bool heedsStop_;
    std::atomic<bool>* running_;
};

// Lets the worker's answers arrive for `millis`.
void Spin(int millis)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < millis) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(2ms);
    }
}

TEST(EndgameWorker, AnswersOnlyTheLatestQuestionAndNeverWaitsForASearch)
{
    struct Case {
        const char* name;
        bool firstHeedsStop;
        bool forgetSecond;  // a null question after the second: nothing may come
    } const cases[] = {
        {"a stale answer that still arrives is dropped", false, false},
        {"a stopped search gives no answer", true, false},
        {"forgotten questions give no answer", false, true},
    };
    for (const Case& c : cases) {
        EndgameWorker worker;
        std::vector<int> answers;
        QObject::connect(&worker, &EndgameWorker::answered,
                         [&answers](const EndgameAdvice& advice) { answers.push_back(advice.value); });
        std::atomic<bool> running{false};
        worker.Ask(std::make_unique<SlowQuestion>(1, 400ms, c.firstHeedsStop, &running));
        while (!running) std::this_thread::sleep_for(1ms);
        worker.Ask(std::make_unique<SlowQuestion>(-1, 10ms, true));
        // Right after the second Ask, the first search must still be running unless it stops on
        // request; otherwise Ask waited for it.
        EXPECT_TRUE(running || c.firstHeedsStop) << c.name << ": asking waited for the search";
        if (c.forgetSecond)
            worker.Ask(nullptr);
        // 700 ms outlasts the first search's 400 ms, so a stale answer would have arrived by then.
        Spin(700);
        EXPECT_EQ(answers, c.forgetSecond ? std::vector<int>{} : std::vector<int>{-1}) << c.name;
    }
}

}  // namespace
}  // namespace tamlo
