/*
 * Runs the players subcommand of tamlo-sim against the settings file in the user data folder. It
 * checks the verb and the argument count, then takes the folder's lock so the window cannot start
 * meanwhile. It loads the remembered state into a Session built on a fixed clock and a null view,
 * then hands each verb to the same player-table and password-form calls the window uses. A
 * password, when a step asks for one, comes from the first line of the input stream. A refusal
 * prints its message number and text and exits 2, a store failure exits 1, and success exits 0.
 */
#include "sim_players.h"

#include <QDir>
#include <QLockFile>
#include <QString>

#include <cstdio>
#include <istream>
#include <ostream>

#include "clock.h"
#include "data_folder.h"
#include "player_table.h"
#include "session.h"
#include "sim_deal.h"
#include "startup.h"
#include "table_view.h"

namespace tamlo::sim {

namespace {

// Printed on standard output for --help or -h, and on standard error with exit 2 for an unknown
// verb or a wrong argument count.
constexpr const char* kUsage =
    "usage: tamlo-sim players list [--json]\n"
    "       tamlo-sim players add NAME | use NAME | rename NAME NEW | delete NAME | check NAME\n"
    "  works on the players of the settings file in the data folder (TAMLO_HOME) as the players\n"
    "  table does: add makes the new player current, use signs in, rename is \"Изменить\", delete\n"
    "  is \"Удалить\", check tells whether a password is right and changes nothing. A password, where\n"
    "  one is asked, is read from the first line of standard input. A refusal exits 2 with\n"
    "  `message N: text` on standard error.\n";

std::string JsonString(std::string_view text)
{
    std::string json = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            char escaped[8];
            // The byte is below 0x20, so the escape is six characters and fits the eight-byte
            // buffer with its terminator.
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

// Takes one line from `in` and strips a trailing carriage return, so a line ending in CRLF gives
// the same password as one ending in LF. An exhausted stream gives an empty line.
std::string ReadPassword(std::istream& in)
{
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return LimitPasswordInput(line);
}

// Returns the first in-use slot, counting up from 0, whose trimmed name equals the trimmed wanted
// name. It returns −1 when none matches, and the caller turns that into MessageNoPlayerSelected.
int SlotNamed(const PlayerDirectory& players, std::string_view name)
{
    const std::string wanted = TrimName(name);
    for (int slot = 0; slot < kPlayerSlots; ++slot)
        if (players.inUse[slot] && TrimName(players.names[slot]) == wanted)
            return slot;
    return -1;
}

// Writes the rows in the order FillPlayerRows gave them. The text form prints the slot, a star on
// the current player, the name, the password state, the IQ and the counts as
// victories/losses/draws. The JSON form is one object holding the current slot and the players,
// and each player also names its exit_ and net_ save files built from PlayerFileNamePart.
void PrintList(const Session& session, const PlayerRows& rows, bool json, std::ostream& out)
{
    const PlayerDirectory& players = session.players;
    if (!json) {
        for (int i = 0; i < rows.count; ++i) {
            const PlayerRow& row = rows.rows[i];
            out << row.slot << (row.slot == session.store->CurrentPlayer() ? " * " : "   ") << row.name << "  "
                << (SlotHasPassword(players, row.slot) ? "password" : "no password") << "  IQ " << players.iq[row.slot]
                << "  " << row.counts[0] << "/" << row.counts[1] << "/" << row.counts[2] << "\n";
        }
        return;
    }
    out << "{\"current\":" << session.store->CurrentPlayer() << ",\"players\":[";
    for (int i = 0; i < rows.count; ++i) {
        const PlayerRow& row = rows.rows[i];
        char iq[32];
        // In JSON the IQ is fixed to one decimal; the text form prints it with the stream's
        // defaults.
        std::snprintf(iq, sizeof iq, "%.1f", players.iq[row.slot]);
        const std::string file = PlayerFileNamePart(row.name);
        out << (i > 0 ? "," : "") << "{\"slot\":" << row.slot << ",\"name\":" << JsonString(row.name)
            << ",\"password\":" << (SlotHasPassword(players, row.slot) ? "true" : "false") << ",\"iq\":" << iq
            << ",\"victories\":" << row.counts[0] << ",\"losses\":" << row.counts[1] << ",\"draws\":" << row.counts[2]
            << ",\"exit_file\":" << JsonString("exit_" + file + ".sav")
            << ",\"net_file\":" << JsonString("net_" + file + ".sav") << "}";
    }
    out << "]}\n";
}

int Refuse(const Session& session, int message, std::ostream& err)
{
    // Shows the message text in the interface language set in the loaded settings.
    err << "message " << message << ": " << MessageText(message, session.settings.Get(InterfaceLanguage)) << "\n";
    return 2;
}

}  // namespace

int PlayersCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err)
{
    // `names` is the number of name arguments after the verb: two for rename (the old name and the
    // new one), none for list, and one for each other verb.
    const std::string verb = args.size() >= 2 ? args[1] : "";
    const std::size_t names = verb == "rename" ? 2 : verb == "list" ? 0 : 1;
    // --json is accepted only as list's third argument; it lets list have three arguments where
    // `names` alone allows two.
    const bool json = verb == "list" && args.size() == 3 && args[2] == "--json";
    const bool known = verb == "list" || verb == "add" || verb == "use" || verb == "rename" || verb == "delete" ||
                       verb == "check";
    if (verb == "--help" || verb == "-h") {
        out << kUsage;
        return 0;
    }
    if (!known || (args.size() != 2 + names && !json)) {
        err << kUsage;
        return 2;
    }

    const std::filesystem::path folder = UserDataFolder();
    std::error_code ignored;
    // An error creating the folder is ignored here; loading the settings file then decides the
    // outcome.
    std::filesystem::create_directories(folder, ignored);
    // The window keeps this lock while it runs; holding it here keeps the window from starting
    // meanwhile.
    QLockFile lock(QDir(QString::fromStdString(folder.string())).absoluteFilePath(QStringLiteral("tamlo.lock")));
    // tryLock(0) does not wait, so a held lock exits 2 at once.
    if (!lock.tryLock(0)) {
        err << "tamlo-sim: Tamlo is running on " << folder.string() << "; close it first\n";
        return 2;
    }

    // The Session needs a clock and a view; a clock at second 0 and a view that draws nothing
    // serve a command that plays no game.
    FixedClock clock(0);
    NullTableView view;
    SettingsStore store(folder);
    Session session(clock, view, store);
    RepairReport report;
    if (LoadRememberedState(session, report) != StoreStatus::Ok) {
        err << "tamlo-sim: cannot read the settings file in " << folder.string() << "\n";
        return 1;
    }
    // Repairs made while loading are reported but do not stop the command.
    for (const std::string& note : report.notes) err << "tamlo-sim: " << note << "\n";

    if (verb == "list") {
        PlayerRows rows;
        if (FillPlayerRows(store, session.players, rows) != StoreStatus::Ok) {
            err << "tamlo-sim: cannot read the settings file\n";
            return 1;
        }
        PrintList(session, rows, json, out);
        return 0;
    }

    PlayerOutcome outcome;
    if (verb == "add") {
        // NewPlayerAllowed is checked before standard input is read, so a refusal there needs no
        // input. The new name and its password then go through the new-player mode of the form.
        outcome = NewPlayerAllowed(session.players);
        if (outcome.Done())
            outcome = ConfirmPasswordForm(session, ModeNewPlayer, -1, args[2], ReadPassword(in));
    } else {
        const int slot = SlotNamed(session.players, args[2]);
        if (slot < 0)
            return Refuse(session, MessageNoPlayerSelected, err);
        // Whether the slot has a password is taken before any verb runs; delete and check read a
        // password only when one is set.
        const bool asked = SlotHasPassword(session.players, slot);
        if (verb == "use") {
            // A line is read only if SwitchPlayer asks for a password, and it then goes to the
            // sign-in form.
            outcome = SwitchPlayer(session, ColumnName, slot, false);
            if (outcome.askPassword)
                outcome = ConfirmPasswordForm(session, ModeSignIn, slot, "", ReadPassword(in));
        } else if (verb == "rename") {
            outcome = RenameAllowed(ColumnName, slot);
            if (outcome.Done())
                outcome = ConfirmPasswordForm(session, ModeRenamePlayer, slot, args[3], slot != 0 ? ReadPassword(in) : "");
        } else if (verb == "delete") {
            outcome = DeleteAllowed(ColumnName, slot);
            if (outcome.Done())
                outcome = ConfirmPasswordForm(session, ModeDeletePlayer, slot, "", asked ? ReadPassword(in) : "");
        } else {
            // Check calls no form and writes nothing. A missing password, or one that does not
            // match the stored digest under the salt and the slot's name, sets the message; a slot
            // without a password always passes.
            const std::string password = asked ? TrimPassword(ReadPassword(in)) : "";
            if (asked && password.empty())
                outcome.message = MessagePasswordMissing;
            else if (asked && !PasswordMatches(session.players.passwordDigests[slot], password,
                                               session.players.passwordSalt, session.players.names[slot]))
                outcome.message = MessageWrongPassword;
        }
    }
    // A message is checked first, so a refusal exits 2 whatever the store status is.
    if (outcome.message != 0)
        return Refuse(session, outcome.message, err);
    if (outcome.status != StoreStatus::Ok) {
        err << "tamlo-sim: cannot write the settings file in " << folder.string() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace tamlo::sim
