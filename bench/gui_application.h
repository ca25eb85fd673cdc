#pragma once

#include <QGuiApplication>

namespace tamlo::bench {

// The pictures need a GUI application (fonts for the faces drawn by our own painter).
inline void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "tamlo_bench";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
}

}  // namespace tamlo::bench
