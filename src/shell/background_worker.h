#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace tamlo {

// The window's one way of working something out away from the user-interface thread: a thread
// of its own answers one job at a time. A new job stops the one running (its stop flag is set)
// and replaces one still waiting; only the answer to the latest job is delivered, on the
// user-interface thread. Neither asking nor forgetting waits for a search; the destructor waits
// only until the running job has seen its stop flag.
class BackgroundWorker : public QObject {
    Q_OBJECT
public:
    // Runs on the worker's thread and polls `stop`; returns what its answer does on the
    // user-interface thread, or nothing.
    using Job = std::function<std::function<void()>(const std::atomic<bool>& stop)>;

    explicit BackgroundWorker(QObject* parent = nullptr);
    ~BackgroundWorker() override;

    void Ask(Job job);
    // No answer comes for anything asked so far.
    void Forget() { Ask(nullptr); }

private:
    void Loop();
    void Deliver(std::uint64_t generation, const std::function<void()>& deliver);

    std::mutex mutex_;
    std::condition_variable wake_;
    Job pending_;
    std::uint64_t pendingGeneration_ = 0;
    std::uint64_t asked_ = 0;  // the generation of the latest job
    std::atomic<bool> stop_{false};
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace tamlo
