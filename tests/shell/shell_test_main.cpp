#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

// Widgets need an application object; the offscreen platform works on machines without a display.
int main(int argc, char* argv[])
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
