#include <QApplication>

#include "data_folder.h"
#include "mainunit.h"
#include "settings_store.h"
#include "shutdown_signals.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tamlo"));

    tamlo::SettingsStore store(tamlo::UserDataFolder());
    tamlo::TFormMain window(store);
    tamlo::ShutdownSignals shutdownSignals;
    QObject::connect(&shutdownSignals, &tamlo::ShutdownSignals::shutdownRequested, &window, &QWidget::close);

    window.Start();
    window.show();
    return QApplication::exec();
}
