/*
 * Checks the command-line parser, the help and version texts and the About box against the version
 * the build writes. The two parser tests are tables: each row's arguments go through
 * ParseProgramOptions, and the action, dialog flags, targets and unrecognised argument are
 * compared, with the row's arguments printed on failure.
 */
#include "program_options.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>

#include "aboutunit.h"
#include "program_picture.h"
#include "tamlo_version.h"

namespace tamlo {
namespace {

TEST(ProgramOptions, HelpVersionAndWhatIsNoneOfOurs)
{
    struct Row {
        std::vector<std::string> args;
        ProgramAction action;
        std::string unknown;
    };
    // An option must match whole, so --helpme is not --help. Qt's options take their value with
    // them, spaced or after =, but -reverse=1 does not match. Only the first argument not taken
    // goes into unknown, and it leaves the action at Run.
    const Row rows[] = {
        {{}, ProgramAction::Run, ""},
        {{"--help"}, ProgramAction::Help, ""},
        {{"-h"}, ProgramAction::Help, ""},
        {{"--version"}, ProgramAction::Version, ""},
        {{"-v"}, ProgramAction::Version, ""},
        {{"--version", "--help"}, ProgramAction::Version, ""},  // the first one asked answers
        // Qt's options, with their values, are left to Qt.
        {{"-platform", "offscreen", "--help"}, ProgramAction::Help, ""},
        {{"--style=fusion", "-reverse", "--platform", "xcb"}, ProgramAction::Run, ""},
        {{"--helpme"}, ProgramAction::Run, "--helpme"},
        {{"-reverse=1", "game.sav"}, ProgramAction::Run, "-reverse=1"},
        {{"game.sav"}, ProgramAction::Run, "game.sav"},
    };
    for (const Row& row : rows) {
        const ProgramOptions options = ParseProgramOptions(row.args);
        EXPECT_EQ(options.action, row.action) << ::testing::PrintToString(row.args);
        EXPECT_EQ(options.unknown, row.unknown) << ::testing::PrintToString(row.args);
    }
}

TEST(ProgramOptions, TheDialogsToOpenAndTheirControls)
{
    // A bare dialog option opens its dialog with an empty target, =NAME names a control, and both
    // dialogs can be asked for in one run.
    const struct {
        std::vector<std::string> args;
        bool settings;
        std::string settingsTarget;
        bool network;
        std::string networkTarget;
        std::string unknown;
    } rows[] = {
        {{"--network"}, false, "", true, "", ""},
        {{"--network=RadioButtonConnect"}, false, "", true, "RadioButtonConnect", ""},
        {{"--settings=CheckBoxTravel", "--network=EditPort"}, true, "CheckBoxTravel", true, "EditPort", ""},
        {{"--networks"}, false, "", false, "", "--networks"},
    };
    for (const auto& row : rows) {
        const ProgramOptions options = ParseProgramOptions(row.args);
        EXPECT_EQ(options.openSettings, row.settings) << ::testing::PrintToString(row.args);
        EXPECT_EQ(options.settingsTarget, row.settingsTarget);
        EXPECT_EQ(options.openNetwork, row.network) << ::testing::PrintToString(row.args);
        EXPECT_EQ(options.networkTarget, row.networkTarget);
        EXPECT_EQ(options.unknown, row.unknown);
        // Dialog options never turn the action away from Run.
        EXPECT_EQ(options.action, ProgramAction::Run);
    }
}

TEST(ProgramOptions, HelpNamesEveryOptionAndBothFolders)
{
    const std::string help = HelpText("/usr/share/tamlo", true, "/home/anna/.local/share/tamlo");
    for (const char* expected : {"--help", "-h", "--version", "-v", "--network[=NAME]", "/usr/share/tamlo", "/home/anna/.local/share/tamlo"})
        EXPECT_NE(help.find(expected), std::string::npos) << expected << "\n" << help;
    // With the found flag false, the help says the program files were not found.
    const std::string missing = HelpText("/opt/x/bin", false, "/tmp/t");
    EXPECT_NE(missing.find("Program files: not found"), std::string::npos) << missing;
}

// --version and the About box show the same version, from the one place the build writes it.
TEST(ProgramOptions, VersionIsTheAboutBoxs)
{
    EXPECT_EQ(VersionText(), std::string("tamlo ") + TAMLO_VERSION_TEXT);
    // rfind at position 0 is a starts-with test: the text begins with the project version, and
    // TAMLO_VERSION_TEXT may go on past it.
    EXPECT_EQ(VersionText().rfind("tamlo " PROJECT_VERSION_FOR_TEST, 0), 0u) << VersionText();
    // Both languages must end the version label with the same text after a space.
    for (int language : {0, 1}) {
        TAboutForm about(language, 0, QString());
        EXPECT_TRUE(about.LabelVersion->text().endsWith(QStringLiteral(" " TAMLO_VERSION_TEXT)))
            << about.LabelVersion->text().toStdString();
        EXPECT_FALSE(about.LabelMaker->text().contains(QStringLiteral("example"))) << "a maker of ours";
    }
    // The centre pixel of the 48-pixel icon must not be fully transparent.
    EXPECT_FALSE(ProgramPicture(48).toImage().pixelColor(24, 24).alpha() == 0) << "the icon draws";
}

}  // namespace
}  // namespace tamlo
