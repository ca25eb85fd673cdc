#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "game_module.h"

namespace tamlo {

// Answers the game's endgame questions on a thread of its own, one at a time. A new question
// stops the one running; only the answer to the latest question comes back, on the
// user-interface thread. Asking never waits for the search.
class EndgameWorker : public QObject {
    Q_OBJECT
public:
    explicit EndgameWorker(QObject* parent = nullptr);
    ~EndgameWorker() override;

    // Null forgets the last question: no answer comes for it.
    void Ask(std::unique_ptr<EndgameQuestion> question);

signals:
    void answered(const tamlo::EndgameAdvice& advice);

private:
    void Loop();
    void Deliver(std::uint64_t generation, const EndgameAdvice& advice);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::unique_ptr<EndgameQuestion> pending_;
    std::uint64_t pendingGeneration_ = 0;
    std::uint64_t asked_ = 0;  // the generation of the latest question
    std::atomic<bool> stop_{false};
    bool quit_ = false;
    std::thread thread_;
};

}  // namespace tamlo
