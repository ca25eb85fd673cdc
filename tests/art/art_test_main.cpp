#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdlib>

// Pictures and fonts need an application object; the offscreen platform works without a display.
int main(int argc, char* argv[])
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
