/*
 * Tests how the program finds its read-only resources from the executable's folder, which folder
 * it may use for user data, and how it writes the desktop launcher entry. Each test builds its own
 * tree under a TempFolder and passes paths inside it, so no real install or home folder is
 * touched. Most tests run a table of rows, and SCOPED_TRACE names the row that failed.
 */
#include "program_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "desktop_entry.h"
#include "temp_folder.h"

namespace tamlo {
namespace {

namespace fs = std::filesystem;

// The lookup tests treat a folder as holding resources only by its Language subfolder.
// create_directories also makes the parents, so one call builds e.g. usr/share/tamlo/Language.
void MakeResources(const fs::path& folder)
{
    fs::create_directories(folder / "Language");
}

// Where the program's own files are found, for the layouts a program runs from. Each row makes
// the folders under a fresh root, then asks from the executable's folder.
TEST(ResourceLookup, BuildTreeInstallPrefixesAndNothing)
{
    struct Row {
        const char* name;
        const char* program;       // the executable's folder, under the root
        std::vector<const char*> resources;  // folders that hold Language/
        const char* expected;      // nullptr: none found
    };
    // The executable's folder is searched before the install path, so the second row returns build
    // although share/tamlo also exists. In the fifth row, opt/a/bin leads only to
    // opt/a/share/tamlo, so the usr/share/tamlo elsewhere in the tree is not found.
    const Row rows[] = {
        {"build tree", "build", {"build"}, "build"},
        {"build tree wins over a stale install beside it", "build", {"build", "share/tamlo"}, "build"},
        {"/usr install", "usr/bin", {"usr/share/tamlo"}, "usr/share/tamlo"},
        {"another prefix", "opt/games/tamlo/bin", {"opt/games/tamlo/share/tamlo"}, "opt/games/tamlo/share/tamlo"},
        {"another install's files are not ours", "opt/a/bin", {"usr/share/tamlo"}, nullptr},
        {"nothing", "usr/bin", {}, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testing::TempFolder root;
        fs::create_directories(root.path() / row.program);
        for (const char* folder : row.resources) MakeResources(root.path() / folder);

        // The second argument is the install path relative to the executable's folder, the same
        // relative form InstalledResourcePath gives.
        const ResourceLookup lookup = FindResourceFolder(root.path() / row.program, "../share/tamlo");
        if (row.expected == nullptr) {
            EXPECT_FALSE(lookup.found);
            // When nothing is found, the lookup falls back to the executable's folder rather than
            // leaving the path empty.
            EXPECT_EQ(lookup.folder, root.path() / row.program);
            const std::string message = MissingResourcesMessage(lookup);
            EXPECT_NE(message.find((root.path() / row.program).string()), std::string::npos) << message;
            // lexically_normal folds ".../usr/bin/../share/tamlo" into ".../usr/share/tamlo", so
            // the message must name the resolved install path, not the joined spelling.
            const fs::path installed = (root.path() / row.program / "../share/tamlo").lexically_normal();
            EXPECT_NE(message.find(installed.string()), std::string::npos)
                << "the message names the install folder it tried: " << message;
        } else {
            EXPECT_TRUE(lookup.found);
            // Both sides go through canonical, so a found folder still spelt with ".." compares
            // equal to the plain path.
            EXPECT_EQ(fs::canonical(lookup.folder), fs::canonical(root.path() / row.expected));
        }
    }
}

TEST(ResourceLookup, InstalledPathLeadsFromBinToShare)
{
    // Only two things are pinned: the path is relative, and its last part is the tamlo folder. Its
    // leading part may change.
    const fs::path relative = InstalledResourcePath();
    EXPECT_TRUE(relative.is_relative()) << relative;
    EXPECT_EQ(relative.filename(), "tamlo");
}

// The data folder is made when missing and refused where the program must not write.
TEST(DataFolder, MadeWhenMissingRefusedAmongProgramFilesOrWhenImpossible)
{
    testing::TempFolder root;
    const fs::path program = root.path() / "usr" / "bin";
    const fs::path resources = root.path() / "usr" / "share" / "tamlo";
    fs::create_directories(program);
    MakeResources(resources);
    // A regular file at the root, for the row that asks for a folder below it.
    std::ofstream(root.path() / "a-file") << "x";

    struct Row {
        const char* name;
        fs::path folder;
        bool usable;
    };
    // Refused rows cover the program's folder, the resources, anything below them, and the same
    // place reached through "..", so the check works on resolved paths. The last row shares a text
    // prefix with usr/bin but not a path component, and it must be accepted.
    const Row rows[] = {
        {"a new folder", root.path() / "home" / ".local" / "share" / "tamlo", true},
        {"an existing folder", root.path() / "home", true},
        {"beside the executable", program, false},
        {"the read-only files", resources, false},
        {"below the read-only files", resources / "Voices" / "cache", false},
        {"the same, spelt with ..", program / ".." / "share" / "tamlo", false},
        {"below a file", root.path() / "a-file" / "tamlo", false},
        {"a name that only starts like the program's folder", root.path() / "usr" / "bin-data", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The list names the folders that must stay unwritten: here the executable's folder and
        // the resources.
        const DataFolderCheck check = PrepareDataFolder(row.folder, {program, resources});
        EXPECT_EQ(check.usable, row.usable) << check.problem;
        if (row.usable) {
            EXPECT_TRUE(fs::is_directory(row.folder));
        } else {
            // Every refusal must name the refused folder in its problem text.
            EXPECT_NE(check.problem.find(row.folder.string()), std::string::npos) << check.problem;
        }
    }
    // A refused folder is checked before anything is created, so no parent of the refused path
    // appears as a side effect.
    EXPECT_FALSE(fs::exists(resources / "Voices")) << "a refused folder is not made";
}

TEST(DataFolder, ReadOnlyFolderIsRefused)
{
    // Permission bits do not stop an effective uid of 0, so the read-only case cannot be shown
    // then.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes everywhere";
    testing::TempFolder root;
    const fs::path folder = root.path() / "tamlo";
    fs::create_directories(folder);
    ::chmod(folder.c_str(), 0555);
    // The folder was made read-only (0555) just above. Its mode is restored straight after this
    // call and before any check, so the read-only state lasts only for the call under test.
    const DataFolderCheck check = PrepareDataFolder(folder, {});
    ::chmod(folder.c_str(), 0755);
    EXPECT_FALSE(check.usable);
    EXPECT_NE(check.problem.find("not writable"), std::string::npos) << check.problem;
}

std::string ExecLineOf(const std::string& entry)
{
    // Searching for "\nExec=" matches only at the start of a line. For "a\nExec=x\nb", start is 1
    // and the next newline is at 8, so substr(2, 6) gives "Exec=x". A missing Exec line gives an
    // empty string.
    const std::size_t start = entry.find("\nExec=");
    return start == std::string::npos ? std::string() : entry.substr(start + 1, entry.find('\n', start + 1) - start - 1);
}

// The Exec line of a link: the path quoted, with what the desktop entry rules reserve escaped.
TEST(DesktopEntry, ExecLineQuotesTheProgramPath)
{
    // Two levels of escaping apply. Inside the quotes, $, ", ` and backslash each get a backslash,
    // and then every backslash is doubled again for the string value, so one backslash becomes
    // four. A % becomes %%. A space needs nothing, because the path is quoted.
    const std::pair<const char*, const char*> rows[] = {
        {"/usr/bin/tamlo", R"(Exec="/usr/bin/tamlo")"},
        {"/home/anna/My Games/tamlo", R"(Exec="/home/anna/My Games/tamlo")"},
        {"/opt/100%/tamlo", R"(Exec="/opt/100%%/tamlo")"},
        {"/opt/$HOME/\"q\"/`x`/tamlo", R"(Exec="/opt/\\$HOME/\\"q\\"/\\`x\\`/tamlo")"},
        {"/opt/back\\slash/tamlo", R"(Exec="/opt/back\\\\slash/tamlo")"},
    };
    for (const auto& [program, line] : rows) EXPECT_EQ(ExecLineOf(DesktopEntryText(program)), line);
}

TEST(DesktopEntry, LinkIsTheInstalledEntryWithThePathAndIcon)
{
    testing::TempFolder root;
    // The space in "Tamlo Build" puts a space into the program path, which the quoting must
    // survive.
    const fs::path program = root.path() / "Tamlo Build" / "tamlo";
    const fs::path link = root.path() / "applications" / "tamlo.desktop";
    // The applications folder does not exist yet, so WriteDesktopEntry has to create the link's
    // parent folder.
    ASSERT_TRUE(WriteDesktopEntry(link, program));

    std::ifstream in(link);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With no icon file beside the program, the written text must equal the text built with the
    // icon name "tamlo".
    EXPECT_EQ(text, DesktopEntryText(program, "tamlo")) << "without a build tree's icon, the theme's";
    EXPECT_NE(text.find("Categories=Game;CardGame;\n"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(link.c_str(), &info), 0);
    // S_IXUSR is the owner's execute bit.
    EXPECT_TRUE(info.st_mode & S_IXUSR) << "a launcher on the desktop must be executable";

    // This is an icon in the hicolor layout beside the executable. After it appears, a second
    // write replaces the link and must put the icon's absolute path on the Icon line.
    const fs::path icon = program.parent_path() / "icons/hicolor/scalable/apps/tamlo.svg";
    fs::create_directories(icon.parent_path());
    std::ofstream(icon) << "<svg/>";
    ASSERT_TRUE(WriteDesktopEntry(link, program));
    std::ifstream again(link);
    const std::string withIcon((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    EXPECT_NE(withIcon.find("\nIcon=" + icon.string() + "\n"), std::string::npos) << withIcon;

    // The validator runs only when the shell finds it on PATH; otherwise the check is skipped, not
    // failed.
    if (::system("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
        // The single quotes keep a link path containing spaces as one shell word.
        const std::string command = "desktop-file-validate '" + link.string() + "'";
        EXPECT_EQ(::system(command.c_str()), 0) << "the written link passes the validator";
    }
    std::ofstream(root.path() / "a-file") << "x";
    // No folder can be created below a regular file, so the write must report false rather than
    // throw.
    EXPECT_FALSE(WriteDesktopEntry(root.path() / "a-file" / "tamlo.desktop", program));
}

}  // namespace
}  // namespace tamlo
