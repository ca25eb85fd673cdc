/*
 * Checks where the saved settings put the main window, and that only one program runs per data
 * folder. Placement is tested on a table of settings cases. The instance test starts a second
 * instance on the same folder, which must fail and wake the first, then shows that a different
 * folder is not blocked.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>

#include "live_settings.h"
#include "single_instance.h"
#include "temp_folder.h"
#include "window_placement.h"

namespace tamlo {
namespace {

TEST(WindowPlacement, FollowsTheKeepSizeAndKeepPositionSettings)
{
    struct Case {
        const char* what;
        int keepSize, keepPosition, maximised;
        WindowPlacement expected;
    };
    // The stored place is 40, 30 and the stored size 900×700; when the size is not kept, the
    // 635×475 default is used, and maximising also gives the default size, centred.
    const Case cases[] = {
        {"size not kept: always the default", 0, 0, 0, {false, true, 0, 0, 635, 475}},
        {"size not kept, but a kept place", 0, 1, 0, {false, false, 40, 30, 635, 475}},
        {"stored size", 1, 0, 0, {false, true, 0, 0, 900, 700}},
        {"stored size and place", 1, 1, 0, {false, false, 40, 30, 900, 700}},
        {"maximised wins over the stored place", 1, 1, 1, {true, true, 0, 0, 635, 475}},
    };
    for (const Case& c : cases) {
        LiveSettings settings;
        settings.Set(WindowLeft, 40);
        settings.Set(WindowTop, 30);
        settings.Set(WindowWidth, 900);
        settings.Set(WindowHeight, 700);
        settings.Set(KeepWindowSize, c.keepSize);
        settings.Set(KeepWindowPosition, c.keepPosition);
        settings.Set(WindowMaximised, c.maximised);
        const WindowPlacement got = PlaceWindow(settings);
        EXPECT_EQ(got.maximised, c.expected.maximised) << c.what;
        EXPECT_EQ(got.centred, c.expected.centred) << c.what;
        EXPECT_EQ(got.width, c.expected.width) << c.what;
        EXPECT_EQ(got.height, c.expected.height) << c.what;
        // The stored place is compared only when the window is not centred.
        if (!c.expected.centred) {
            EXPECT_EQ(got.left, c.expected.left) << c.what;
            EXPECT_EQ(got.top, c.expected.top) << c.what;
        }
    }
}

TEST(SingleInstance, ASecondStartFindsTheLockAndWakesTheFirst)
{
    testing::TempFolder folder;
    const QString path = QString::fromStdString(folder.path().string());
    SingleInstance first(path);
    ASSERT_TRUE(first.Acquire());
    QSignalSpy woken(&first, &SingleInstance::wakeRequested);

    SingleInstance second(path);
    // The second instance on the same folder fails and asks the first to wake.
    EXPECT_FALSE(second.Acquire());
    QElapsedTimer timer;
    timer.start();
    // The wake request arrives through the event loop, so events are run in 50 ms slices for up to
    // 5 s until the signal is seen.
    while (woken.isEmpty() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // It is counted just once.
    EXPECT_EQ(woken.count(), 1);

    // Another data folder is another Tamlo.
    testing::TempFolder otherFolder;
    SingleInstance other(QString::fromStdString(otherFolder.path().string()));
    // The first lock is still held, yet another folder can be locked.
    EXPECT_TRUE(other.Acquire());
}

}  // namespace
}  // namespace tamlo
