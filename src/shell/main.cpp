#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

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
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tamlo"));

    // --settings[=NAME] opens the settings dialog once the window is up, at that page or control.
    bool settingsWanted = false;
    QString settingsName;
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        if (argument == QStringLiteral("--settings")) {
            settingsWanted = true;
        } else if (argument.startsWith(QStringLiteral("--settings="))) {
            settingsWanted = true;
            settingsName = argument.mid(11);
        }
    }

    // The lock comes first: a second instance must not touch the settings file.
    const std::filesystem::path dataFolder = tamlo::UserDataFolder();
    tamlo::SingleInstance instance(QString::fromStdString(dataFolder.string()));
    if (!instance.Acquire(settingsWanted, settingsName))
        return 0;

    tamlo::SettingsStore store(dataFolder);
    tamlo::TFormMain window(store, ResourceFolder());
    QObject::connect(&instance, &tamlo::SingleInstance::wakeRequested, &window, &tamlo::TFormMain::WakeUp);
    tamlo::ShutdownSignals shutdownSignals;
    QObject::connect(&shutdownSignals, &tamlo::ShutdownSignals::shutdownRequested, &window, &tamlo::TFormMain::CloseForShutdown);

    QObject::connect(&instance, &tamlo::SingleInstance::settingsRequested, &window, &tamlo::TFormMain::OpenSettings);
    window.Start();
    if (settingsWanted)
        QTimer::singleShot(0, &window, [&window, settingsName] { window.OpenSettings(settingsName); });
    return QApplication::exec();
}
