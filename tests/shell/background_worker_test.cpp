#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "background_worker.h"

namespace tamlo {
namespace {

using namespace std::chrono_literals;

// A job that takes its time: it answers `value`, and stops early only when it heeds the stop
// flag (a stopped job delivers nothing).
BackgroundWorker::Job SlowJob(std::vector<int>& answers, int value, std::chrono::milliseconds takes, bool heedsStop,
                              std::atomic<bool>* running = nullptr)
{
    return [&answers, value, takes, heedsStop, running](const std::atomic<bool>& stop) -> std::function<void()> {
        if (running)
            *running = true;
        const auto end = std::chrono::steady_clock::now() + takes;
        while (std::chrono::steady_clock::now() < end && !(heedsStop && stop)) std::this_thread::sleep_for(2ms);
        if (running)
            *running = false;
        if (heedsStop && stop)
            return {};
        return [&answers, value] { answers.push_back(value); };
    };
}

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

TEST(BackgroundWorker, AnswersOnlyTheLatestJobAndNeverWaitsForASearch)
{
    struct Case {
        const char* name;
        bool firstHeedsStop;
        bool forgetSecond;  // Forget() after the second: nothing may come
    } const cases[] = {
        {"a stale answer that still arrives is dropped", false, false},
        {"a stopped search gives no answer", true, false},
        {"forgotten jobs give no answer", false, true},
    };
    for (const Case& c : cases) {
        std::vector<int> answers;
        {
            BackgroundWorker worker;
            std::atomic<bool> running{false};
            worker.Ask(SlowJob(answers, 1, 400ms, c.firstHeedsStop, &running));
            while (!running) std::this_thread::sleep_for(1ms);
            worker.Ask(SlowJob(answers, -1, 10ms, true));
            EXPECT_TRUE(running || c.firstHeedsStop) << c.name << ": asking waited for the search";
            if (c.forgetSecond)
                worker.Forget();
            Spin(700);
            EXPECT_EQ(answers, c.forgetSecond ? std::vector<int>{} : std::vector<int>{-1}) << c.name;
        }
    }
}

// Shutting down while a job runs: the destructor stops it and waits for it, and nothing it
// would have answered arrives afterwards.
TEST(BackgroundWorker, ShutsDownWhileAJobRuns)
{
    std::vector<int> answers;
    std::atomic<bool> running{false};
    QElapsedTimer timer;
    {
        auto worker = std::make_unique<BackgroundWorker>();
        worker->Ask(SlowJob(answers, 1, 5000ms, true, &running));
        while (!running) std::this_thread::sleep_for(1ms);
        timer.start();
    }
    EXPECT_LT(timer.elapsed(), 1000) << "the destructor did not stop the job";
    EXPECT_FALSE(running);
    Spin(50);
    EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace tamlo
