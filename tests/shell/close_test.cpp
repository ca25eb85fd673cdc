#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <array>
#include <csignal>
#include <filesystem>
#include <memory>
#include <vector>

#include "mainunit.h"
#include "temp_folder.h"

namespace tamlo {
namespace {

// The real program, offscreen, gets SIGTERM at moments spread over its start-up deal, the
// computer's first move and the wait for the player. Each run must end by itself as a close
// does: status 0, the lock given back, the window's place and game stored and, once a game is
// on the table, the exit save written. The runs go side by side, so the whole takes about as
// long as the latest moment.
TEST(ShutdownSignal, EndsTheProgramCleanlyAtAnyMomentOfItsLife)
{
    struct Run {
        int signalAtMillis;
        bool gameDealt;  // late enough that the deal has begun: the exit save must be there
        std::unique_ptr<testing::TempFolder> home;
        std::unique_ptr<QProcess> process;
        qint64 signalledAt = -1;
        qint64 endedAt = -1;
    };
    std::vector<Run> runs;
    for (const auto& [millis, dealt] : std::array<std::pair<int, bool>, 7>{
             {{300, false}, {1000, false}, {1500, true}, {2000, true}, {3000, true}, {4500, true}, {6000, true}}})
        runs.push_back(Run{millis, dealt, std::make_unique<testing::TempFolder>(), std::make_unique<QProcess>()});

    QElapsedTimer clock;
    clock.start();
    for (Run& run : runs) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("TAMLO_HOME", QString::fromStdString(run.home->path().string()));
        run.process->setProcessEnvironment(environment);
        run.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run.process->setStandardOutputFile(QProcess::nullDevice());
        run.process->start(QStringLiteral(TAMLO_PROGRAM), {});
        ASSERT_TRUE(run.process->waitForStarted(5000));
    }
    const qint64 started = clock.elapsed();
    constexpr qint64 kBoundMillis = 10000;  // the program's own aim is one second; a hang is what this catches
    for (bool waiting = true; waiting;) {
        waiting = false;
        const qint64 now = clock.elapsed();
        for (Run& run : runs) {
            if (run.signalledAt < 0 && now - started >= run.signalAtMillis) {
                ::kill(static_cast<pid_t>(run.process->processId()), SIGTERM);
                run.signalledAt = now;
            }
            if (run.endedAt < 0 && run.process->state() == QProcess::NotRunning)
                run.endedAt = now;
            if (run.endedAt < 0 && (run.signalledAt < 0 || now - run.signalledAt < kBoundMillis))
                waiting = true;
        }
        if (waiting) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
    }
    for (Run& run : runs) {
        const std::filesystem::path home = run.home->path();
        SCOPED_TRACE(::testing::Message() << "SIGTERM at " << run.signalAtMillis << " ms");
        if (run.process->state() != QProcess::NotRunning) {
            ADD_FAILURE() << "still running " << kBoundMillis << " ms after the signal";
            run.process->kill();
            run.process->waitForFinished(2000);
            continue;
        }
        EXPECT_EQ(run.process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(run.process->exitCode(), 0);
        EXPECT_LE(run.endedAt - run.signalledAt, kBoundMillis);
        EXPECT_FALSE(std::filesystem::exists(home / "tamlo.lock"));
        if (run.gameDealt) {
            EXPECT_TRUE(std::filesystem::exists(home / "properties.dat"));
            EXPECT_TRUE(std::filesystem::exists(home / "exit_Player.sav"));
        }
    }
}

// The close button pressed while the start-up deal is still flying: the window goes at once,
// the deal ends without its animations and the close is finished with the deal complete, so
// the exit save holds a whole game.
TEST(ClosingTheWindow, DuringTheStartUpDealFinishesOnceTheDealIsDone)
{
    testing::TempFolder folder;
    SettingsStore store(folder.path());
    store.WriteSetting(CardAnimation, 1);
    store.WriteSetting(AnimationSpeed, 1);  // the slowest: the whole deal would be shown for over a minute
    TFormMain window(store, QString());
    int handWhenFinished = -1;
    QObject::connect(&window, &TFormMain::closeFinished, [&] { handWhenFinished = window.session().table.pileCount[0]; });
    // Closed as soon as the cards are in the hands, while the deal is still shown card by card.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &window, [&] {
        if (window.session().table.pileCount[0] > 0)
            window.close();
    });
    watch.start(20);
    QElapsedTimer clock;
    clock.start();
    window.Start();

    EXPECT_LT(clock.elapsed(), 20000) << "the deal went on animating behind a closed window";
    EXPECT_TRUE(window.CloseFinished());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(handWhenFinished, 6);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "exit_Player.sav"));
}

}  // namespace
}  // namespace tamlo
