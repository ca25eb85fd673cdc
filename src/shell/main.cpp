#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <iostream>
#include <memory>

#include "data_folder.h"
#include "language.h"
#include "mainunit.h"
#include "program_files.h"
#include "program_options.h"
#include "program_picture.h"
#include "settings_store.h"
#include "shutdown_signals.h"
#include "single_instance.h"

namespace {

// Said in the status bar when nothing can be kept, in the language of a first start, which is the
// window's too: a scratch folder always starts afresh.
void ShowNothingKept(tamlo::TFormMain& window, const std::string& problem)
{
    constexpr const char* kNothingKept[] = {
        "Настройки не сохраняются: папка данных недоступна",
        "Settings are not kept: the data folder cannot be used",
        "Einstellungen werden nicht gespeichert: der Datenordner ist nicht nutzbar",
    };
    const int language = tamlo::ChooseFirstLanguage(
        QLocale::languageToString(QLocale::system().language()).toStdString());
    auto* notice = new QLabel(QString::fromUtf8(kNothingKept[language]));
    notice->setObjectName(QStringLiteral("LabelNothingKept"));
    notice->setToolTip(QString::fromStdString(problem));
    window.statusBar()->addPermanentWidget(notice);
}

}  // namespace

int main(int argc, char* argv[])
{
    const tamlo::ProgramOptions options = tamlo::ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc));
    const std::filesystem::path programFolder = tamlo::RunningProgramFolder();
    const tamlo::ResourceLookup resources = tamlo::FindResourceFolder(programFolder);
    const std::filesystem::path dataFolder = tamlo::UserDataFolder();
    if (options.action == tamlo::ProgramAction::Help) {
        std::cout << tamlo::HelpText(resources.folder, resources.found, dataFolder);
        return 0;
    }
    if (options.action == tamlo::ProgramAction::Version) {
        std::cout << tamlo::VersionText() << '\n';
        return 0;
    }

    const auto refuse = [](const char* arg) {
        std::cerr << "tamlo: unknown option " << arg << "\nTry 'tamlo --help'.\n";
        return 2;
    };
    if (!options.unknown.empty())
        return refuse(options.unknown.c_str());

    tamlo::ShutdownSignals::Catch();
    QApplication app(argc, argv);
    // Qt left something it did not take after all: only our own options may remain.
    for (int i = 1; i < argc; ++i)
        if (const tamlo::ProgramOptions own = tamlo::ParseProgramOptions({argv[i]}); !own.openSettings && !own.openNetwork)
            return refuse(argv[i]);
    QApplication::setApplicationName(QStringLiteral("Tamlo"));
    QApplication::setDesktopFileName(QStringLiteral("tamlo"));
    QApplication::setWindowIcon(tamlo::ProgramIcon());
    if (!resources.found)
        std::cerr << tamlo::MissingResourcesMessage(resources) << '\n';

    // Nothing is written beside the program or among its read-only files. A data folder that
    // cannot be used leaves a private scratch folder, removed at the end: the program starts
    // with its defaults and keeps nothing, and says so.
    const tamlo::DataFolderCheck check = tamlo::PrepareDataFolder(dataFolder, {programFolder, resources.folder});
    std::unique_ptr<QTemporaryDir> scratch;
    std::filesystem::path storeFolder = dataFolder;
    if (!check.usable) {
        std::cerr << check.problem << "; Tamlo starts with its default settings and keeps nothing\n";
        scratch = std::make_unique<QTemporaryDir>();
        if (!scratch->isValid()) {
            std::cerr << "tamlo: no temporary folder can be made either\n";
            return 1;
        }
        storeFolder = scratch->path().toStdString();
    }

    // --settings[=NAME] opens the settings dialog once the window is up, at that page or control.
    const bool settingsWanted = options.openSettings;
    const QString settingsName = QString::fromStdString(options.settingsTarget);
    // --network[=NAME] opens the network dialog the same way, the focus on that control.
    const bool networkWanted = options.openNetwork;
    const QString networkName = QString::fromStdString(options.networkTarget);

    // The lock comes first: a second instance must not touch the settings file.
    tamlo::SingleInstance instance(QString::fromStdString(storeFolder.string()));
    if (!instance.Acquire(settingsWanted, settingsName, networkWanted, networkName))
        return 0;

    tamlo::SettingsStore store(storeFolder);
    tamlo::TFormMain window(store, QString::fromStdString(resources.folder.string()));
    QObject::connect(&instance, &tamlo::SingleInstance::wakeRequested, &window, &tamlo::TFormMain::WakeUp);
    tamlo::ShutdownSignals shutdownSignals;
    QObject::connect(&shutdownSignals, &tamlo::ShutdownSignals::shutdownRequested, &window, &tamlo::TFormMain::CloseForShutdown);

    QObject::connect(&instance, &tamlo::SingleInstance::settingsRequested, &window, &tamlo::TFormMain::OpenSettings);
    QObject::connect(&instance, &tamlo::SingleInstance::networkRequested, &window, [&window](const QString& name) {
        QTimer::singleShot(0, &window, [&window, name] { window.OpenNetwork(name); });
    });
    QObject::connect(&window, &tamlo::TFormMain::closeFinished, &app, [] { QCoreApplication::exit(0); });

    // A signal during the window's creation ends the program before anything is read.
    shutdownSignals.DeliverPending();
    window.Start();
    // A close during the start-up deal finished before the main loop could run.
    if (window.CloseFinished())
        return 0;
    if (!check.usable)
        ShowNothingKept(window, check.problem);
    if (settingsWanted)
        QTimer::singleShot(0, &window, [&window, settingsName] { window.OpenSettings(settingsName); });
    if (networkWanted)
        QTimer::singleShot(0, &window, [&window, networkName] { window.OpenNetwork(networkName); });
    return QApplication::exec();
}
