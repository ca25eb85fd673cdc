/*
 * Runs the simulator's players command in-process against a properties file in a temporary home
 * folder. Passwords go in through standard input, and the checks cover exit codes, the message
 * number that starts the error text, the JSON listing and the raw file bytes. The fixture points
 * TAMLO_HOME at the temporary folder for each test and puts the old value back afterwards, so
 * every command reads and writes only that folder. The second test also edits the file by hand and
 * holds the lock file that a running window would hold.
 */
#include <gtest/gtest.h>

#include <QLockFile>
#include <QString>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "password_check.h"
#include "settings_store.h"
#include "sim_players.h"
#include "temp_folder.h"
#include "text_codec.h"

namespace tamlo::sim {
namespace {

class SimPlayers : public ::testing::Test {
protected:
    SimPlayers()
    {
        // The home member is already built when this body runs, so its path is usable here; an
        // unset variable is remembered as unset, so the destructor removes it rather than setting
        // it empty.
        if (const char* old = std::getenv("TAMLO_HOME"))
            kept = old, hadHome = true;
        ::setenv("TAMLO_HOME", home.path().c_str(), 1);
    }
    ~SimPlayers() override
    {
        if (hadHome)
            ::setenv("TAMLO_HOME", kept.c_str(), 1);
        else
            ::unsetenv("TAMLO_HOME");
    }

    struct Run {
        int code;
        std::string out, err;
    };
    // Prepends the command name as on a command line; the input string stands for what the user
    // types, one password per line.
    static Run Players(std::vector<std::string> args, const std::string& input = "")
    {
        args.insert(args.begin(), "players");
        std::istringstream in(input);
        std::ostringstream out, err;
        const int code = PlayersCommand(args, in, out, err);
        return {code, out.str(), err.str()};
    }
    std::vector<std::uint8_t> FileBytes() const
    {
        // Reads the whole properties file in binary; a file that cannot be opened gives an empty
        // vector.
        std::ifstream in(home.path() / "properties.dat", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    testing::TempFolder home;
    std::string kept;
    bool hadHome = false;
};

TEST_F(SimPlayers, TheTablesCommandsWithPasswordsFromStandardInput)
{
    // A slash in the name is refused with code 2.
    ASSERT_EQ(Players({"add", "a/b"}, "x\n").code, 2);
    // The leading blanks are dropped, since the later check with Secret1 alone succeeds.
    Run run = Players({"add", "Alice"}, "  Secret1\n");
    ASSERT_EQ(run.code, 0) << run.err;
    run = Players({"add", "Alice"}, "other\n");
    EXPECT_EQ(run.code, 2);
    // A second add of an existing name fails, and its error text begins with message 32.
    EXPECT_EQ(run.err.rfind("message 32: ", 0), 0u) << run.err;
    // Player has no password, so use succeeds with no input at all.
    EXPECT_EQ(Players({"use", "Player"}).code, 0);

    // Passwords compare with case: secret1 against Secret1 gives message 19.
    run = Players({"use", "Alice"}, "secret1\n");
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err.rfind("message 19: ", 0), 0u) << run.err;
    EXPECT_EQ(Players({"check", "Alice"}, "Secret1\n").code, 0);
    const std::vector<std::uint8_t> before = FileBytes();
    EXPECT_EQ(Players({"check", "Alice"}, "Secret\n").code, 2);
    EXPECT_EQ(FileBytes(), before);  // a check changes nothing, right or wrong

    // Renaming needs the password; the name keeps its '%', and the listing writes it as %25 only
    // inside the two file names.
    EXPECT_EQ(Players({"rename", "Alice", "Al%ce"}, "Secret1\n").code, 0);
    run = Players({"list", "--json"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out,
              "{\"current\":0,\"players\":["
              "{\"slot\":0,\"name\":\"Player\",\"password\":false,\"iq\":100.0,\"victories\":0,\"losses\":0,"
              "\"draws\":0,\"exit_file\":\"exit_Player.sav\",\"net_file\":\"net_Player.sav\"},"
              "{\"slot\":1,\"name\":\"Al%ce\",\"password\":true,\"iq\":100.0,\"victories\":0,\"losses\":0,"
              "\"draws\":0,\"exit_file\":\"exit_Al%25ce.sav\",\"net_file\":\"net_Al%25ce.sav\"}]}\n");
    EXPECT_EQ(Players({"use", "Al%ce"}, "Secret1\n").code, 0);
    EXPECT_NE(Players({"list", "--json"}).out.find("\"current\":1"), std::string::npos);

    // Deleting Player is refused with message 31 and an unknown name gives message 18, while the
    // current player can be deleted with its password.
    EXPECT_EQ(Players({"delete", "Player"}).err.rfind("message 31: ", 0), 0u);
    EXPECT_EQ(Players({"delete", "Nobody"}).err.rfind("message 18: ", 0), 0u);
    EXPECT_EQ(Players({"delete", "Al%ce"}, "Secret1\n").code, 0);
    EXPECT_EQ(Players({"list", "--json"}).out.find("Al%ce"), std::string::npos);
}

TEST_F(SimPlayers, TheFirstCommandConvertsAnOlderFileAndNoneRunsBesideTheWindow)
{
    // The first list creates a fresh properties file that is then edited by hand.
    ASSERT_EQ(Players({"list"}).code, 0);
    std::vector<std::uint8_t> bytes = FileBytes();
    // Byte 1 is set to 1, a Cyrillic name is written in CP1251 at byte 20 with a closing zero, six
    // bytes of plain password text go at 116, and bytes 170 to 175 are zeroed, giving a file the
    // next command must convert.
    bytes[1] = 1;
    const std::string name = Utf8ToCp1251("Иван");
    std::copy(name.begin(), name.end(), bytes.begin() + 20);
    bytes[20 + name.size()] = 0;
    const std::string clear = "abc   ";
    std::copy(clear.begin(), clear.end(), bytes.begin() + 116);
    std::fill(bytes.begin() + 170, bytes.begin() + 176, 0);
    std::ofstream(home.path() / "properties.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    // The check succeeds against the plain text and rewrites the file: 173484 bytes, byte 170 set
    // to 1, bytes 116 to 121 no longer the plain text, and a wrong password still fails
    // afterwards.
    EXPECT_EQ(Players({"check", "Иван"}, "abc\n").code, 0);
    bytes = FileBytes();
    EXPECT_EQ(bytes.size(), 173484u);
    EXPECT_EQ(bytes[170], 1);
    EXPECT_NE(std::string(bytes.begin() + 116, bytes.begin() + 122), clear);
    EXPECT_EQ(Players({"check", "Иван"}, "abd\n").code, 2);

    // Holding tamlo.lock as a window would makes even an add fail with code 2 and an error that
    // mentions running.
    QLockFile window(QString::fromStdString((home.path() / "tamlo.lock").string()));
    ASSERT_TRUE(window.tryLock(0));
    const Run run = Players({"add", "Bob"}, "pw\n");
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("running"), std::string::npos);
}

}  // namespace
}  // namespace tamlo::sim
