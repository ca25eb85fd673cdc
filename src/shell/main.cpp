#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "data_folder.h"
#include "mainunit.h"
#include "settings_store.h"
#include "shutdown_signals.h"
#include "single_instance.h"

namespace {

// Read-only files live beside the program in the build tree, or in share/tamlo of an install.
QString ResourceFolder()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (QFileInfo::exists(programFolder + QStringLiteral("/Language")))
        return programFolder;
    const QString installed = QDir(programFolder + QStringLiteral("/../share/tamlo")).absolutePath();
    return QFileInfo::exists(installed) ? installed : programFolder;
}

}  // namespace

int main(int argc, char* argv[])
{
    tamlo::ShutdownSignals::Catch();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tamlo"));

    // The lock comes first: a second instance must not touch the settings file.
    const std::filesystem::path dataFolder = tamlo::UserDataFolder();
    tamlo::SingleInstance instance(QString::fromStdString(dataFolder.string()));
    if (!instance.Acquire())
        return 0;

    tamlo::SettingsStore store(dataFolder);
    tamlo::TFormMain window(store, ResourceFolder());
    QObject::connect(&instance, &tamlo::SingleInstance::wakeRequested, &window, &tamlo::TFormMain::WakeUp);
    tamlo::ShutdownSignals shutdownSignals;
    QObject::connect(&shutdownSignals, &tamlo::ShutdownSignals::shutdownRequested, &window, &tamlo::TFormMain::CloseForShutdown);

    QObject::connect(&window, &tamlo::TFormMain::closeFinished, &app, [] { QCoreApplication::exit(0); });

    // A signal during the window's creation ends the program before anything is read.
    shutdownSignals.DeliverPending();
    window.Start();
    // A close during the start-up deal finished before the main loop could run.
    if (window.CloseFinished())
        return 0;
    return QApplication::exec();
}
