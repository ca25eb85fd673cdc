/*
 * Tests player management. NameAllowed and TrimName check names, while SortPlayerRows and
 * GridRowOfSlot order the statistics grid. The Players fixture builds a Session over a
 * SettingsStore in a temp folder. It drives ConfirmPasswordForm through its new-player, sign-in,
 * delete and rename modes, along with SwitchPlayer, DeleteAllowed and NewPlayerAllowed. Each
 * PlayerOutcome carries a message or flags such as becameCurrent, askPassword and refill. Results
 * are checked in the in-memory PlayerDirectory and in the store's header and per-slot records.
 */
#include "player_table.h"

#include <gtest/gtest.h>

#include "clock.h"
#include "password_check.h"
#include "session.h"
#include "startup.h"
#include "table_view.h"
#include "temp_folder.h"

namespace tamlo {
namespace {

TEST(PlayerNames, TheRuleForNewAndChangedNames)
{
    struct Case {
        const char* name;
        bool allowed;
    };
    const Case cases[] = {
        {"Alice", true},         {"Иван Ёжик", true}, {"abcdefghij", true},  {"абвгдеёжзи", true},
        {"a-b_c.d 1", true},     {"", false},         {"abcdefghijk", false}, {" Alice", false},
        {"a/b", false},          {"a\\b", false},     {"a:b", false},         {"a*b", false},
        {"a?b", false},          {"a\"b", false},     {"a<b", false},         {"a>b", false},
        {"a|b", false},          {"a\tb", false},     {"a\x7f", false},       {"\xc2\x85", false},  // U+0085
        {"日本", false},          {"Ωmega", false},    {"\xff", false},        {"€uro", true},
    };
    for (const Case& c : cases) EXPECT_EQ(NameAllowed(c.name), c.allowed) << c.name;
    // TrimName strips blanks at both ends of a name.
    EXPECT_EQ(TrimName("  Иван  "), "Иван");
}

TEST(PlayerTable, SortingIsStableLargestFirstAndColumnZeroRestoresSlots)
{
    PlayerRows rows;
    const std::array<int, 5> iq = {100, 140, 90, 140, 100};
    for (int slot = 0; slot < 5; ++slot) {
        rows.rows[slot].slot = slot;
        // Each row's fourth count is 4 for every slot, and the fifth is the IQ.
        rows.rows[slot].counts = {slot, 4 - slot, 0, 4, iq[slot]};
    }
    rows.count = 5;
    SortPlayerRows(rows, ColumnIq);
    std::array<int, 5> order{};
    for (int i = 0; i < 5; ++i) order[i] = rows.rows[i].slot;
    // The rows are sorted largest first and stably. IQ 140 puts slots 1 and 3 first in slot order,
    // then IQ 100 gives slots 0 and 4, then IQ 90 gives slot 2.
    EXPECT_EQ(order, (std::array<int, 5>{1, 3, 0, 4, 2}));
    // Slot 1 is first in the sorted rows but reported as grid row 1, so grid rows are the row
    // index plus one.
    EXPECT_EQ(GridRowOfSlot(rows, 1), 1);
    SortPlayerRows(rows, ColumnGames);  // all equal: the order stays
    EXPECT_EQ(rows.rows[0].slot, 1);
    SortPlayerRows(rows, ColumnName);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(rows.rows[i].slot, i);
    // A slot that is not listed gives 0.
    EXPECT_EQ(GridRowOfSlot(rows, 7), 0);
}

class Players : public ::testing::Test {
protected:
    // The members are built in declaration order: folder, clock, view, store, session. This lets
    // the store use the folder's path, and lets the session hold the clock, view and store after
    // they exist.
    Players() : store(folder.path()), session(clock, view, store)
    {
        RepairReport report;
        // Loading the remembered state creates the settings file, so slot 0 already holds the
        // first player before any test runs.
        EXPECT_EQ(LoadRememberedState(session, report), StoreStatus::Ok);
    }

    // Players without passwords straight into the header (check values cost time).
    void Plant(std::initializer_list<const char*> names)
    {
        // Slot 0 is the player that already exists, so planted players start at slot 1.
        int slot = 1;
        for (const char* name : names) {
            session.players.inUse[slot] = true;
            session.players.names[slot] = name;
            session.players.passwordDigests[slot] = kNoPasswordField;
            // Each planted slot's record is started before the header is written once for all of
            // them.
            ASSERT_EQ(store.StartPlayerRecord(slot), StoreStatus::Ok);
            ++slot;
        }
        ASSERT_EQ(store.WriteHeader(session.players), StoreStatus::Ok);
    }

    // A count only this slot's record holds.
    void MarkStatistics(int slot, std::int16_t victories)
    {
        // The statistics calls act on the current slot, so the current player is saved here and
        // restored at the end.
        const int current = store.CurrentPlayer();
        store.SetCurrentPlayer(slot);
        GameStatistics statistics{};
        ASSERT_EQ(store.LoadStatistics(statistics), StoreStatus::Ok);
        // Victories in game 3 serve as a marker that only this slot's record holds.
        statistics[3][Victories] = victories;
        ASSERT_EQ(store.SaveStatistics(statistics), StoreStatus::Ok);
        store.SetCurrentPlayer(current);
    }

    testing::TempFolder folder;
    FixedClock clock{1700000000};
    NullTableView view;
    SettingsStore store;
    Session session;
};

TEST_F(Players, ANewPlayerStartsFromTheTemplateAndSignsInWithItsPassword)
{
    // Slot 1's record holds a former player's counts and settings: the new player gets none.
    MarkStatistics(1, 42);
    // Leaves a last-game setting in slot 1's record, to show that the new player does not inherit
    // it.
    store.SetCurrentPlayer(1);
    ASSERT_EQ(store.WriteSetting(LastGameNumber, 61), StoreStatus::Ok);
    store.SetCurrentPlayer(0);

    const struct {
        const char* name;
        const char* password;
        int message;
    } refusals[] = {{"", "pw", MessageNameMissing}, {"a/b", "pw", MessageNameRefused},
                    {"Player", "pw", MessageNameTaken}, {"Alice", "   ", MessagePasswordMissing}};
    for (const auto& r : refusals)
        EXPECT_EQ(ConfirmPasswordForm(session, ModeNewPlayer, -1, r.name, r.password).message, r.message) << r.name;
    // Refused attempts claim no slot.
    EXPECT_FALSE(session.players.inUse[1]);

    // The name and password are trimmed, so the password is checked below as "Secret1".
    PlayerOutcome outcome = ConfirmPasswordForm(session, ModeNewPlayer, -1, " Alice ", " Secret1 ");
    ASSERT_TRUE(outcome.Done());
    EXPECT_TRUE(outcome.becameCurrent);
    EXPECT_EQ(store.CurrentPlayer(), 1);
    EXPECT_EQ(session.players.names[1], "Alice");
    EXPECT_EQ(session.players.iq[1], 100.0);
    EXPECT_EQ(session.statistics[3][Victories], 0);
    // The new player's statistics come from the template, not from the values left in the slot's
    // record.
    EXPECT_EQ(session.statistics[89][Victories], 500);  // Spider's starting record
    EXPECT_NE(session.settings.Get(LastGameNumber), 61);
    EXPECT_TRUE(PasswordMatches(session.players.passwordDigests[1], "Secret1", session.players.passwordSalt, "Alice"));

    // Back to the first player without a password, then signing in again.
    outcome = SwitchPlayer(session, ColumnName, 0, true);
    ASSERT_TRUE(outcome.becameCurrent);
    EXPECT_EQ(store.CurrentPlayer(), 0);
    // A click outside the name column selects no player.
    EXPECT_EQ(SwitchPlayer(session, ColumnVictories, 1, true).message, MessageNoPlayerSelected);
    outcome = SwitchPlayer(session, ColumnName, 1, true);
    // Slot 1 has a password, so switching only asks for it and leaves the current player
    // unchanged.
    EXPECT_TRUE(outcome.askPassword);
    EXPECT_EQ(store.CurrentPlayer(), 0);
    EXPECT_EQ(ConfirmPasswordForm(session, ModeSignIn, 1, "", "").message, MessagePasswordMissing);
    // Password checks are case-sensitive. A wrong password also asks the form to clear the
    // password field.
    outcome = ConfirmPasswordForm(session, ModeSignIn, 1, "", "secret1");
    EXPECT_EQ(outcome.message, MessageWrongPassword);
    EXPECT_TRUE(outcome.clearPassword);
    EXPECT_EQ(store.CurrentPlayer(), 0);
    ASSERT_TRUE(ConfirmPasswordForm(session, ModeSignIn, 1, "", "Secret1").becameCurrent);
    EXPECT_EQ(store.CurrentPlayer(), 1);
    // The current player's slot is also saved as a setting.
    EXPECT_EQ(session.settings.Get(CurrentPlayerSetting), 1);
}

TEST_F(Players, DeletingTheThirdOfFiveMovesTheRestUpAndReloadsTheFirstPlayer)
{
    Plant({"B", "C", "D", "E"});
    // Each slot's record gets 10 + slot victories, so moved records can be traced.
    for (int slot = 0; slot < 5; ++slot) MarkStatistics(slot, static_cast<std::int16_t>(10 + slot));
    ASSERT_EQ(MakeCurrentPlayer(session, 2), StoreStatus::Ok);
    EXPECT_EQ(session.statistics[3][Victories], 12);

    // Slot 0 can never be deleted, and a click outside the name column selects nothing to delete.
    EXPECT_EQ(DeleteAllowed(ColumnName, 0).message, MessageFirstPlayerKept);
    EXPECT_EQ(DeleteAllowed(ColumnIq, 2).message, MessageNoPlayerSelected);
    EXPECT_EQ(ConfirmPasswordForm(session, ModeDeletePlayer, 0, "", "").message, MessageFirstPlayerKept);
    // Slot 2 has no password, so an empty one is accepted.
    const PlayerOutcome outcome = ConfirmPasswordForm(session, ModeDeletePlayer, 2, "", "");  // C has none
    ASSERT_TRUE(outcome.Done());
    EXPECT_TRUE(outcome.refill);
    EXPECT_FALSE(outcome.closeTable);

    EXPECT_EQ(store.CurrentPlayer(), 0);
    // The deleted slot was current, so the first player is reloaded with its own records.
    EXPECT_EQ(session.statistics[3][Victories], 10);  // slot 0's own, not C's
    const std::array<const char*, 4> names = {"Player", "B", "D", "E"};
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(session.players.names[slot], names[slot]);
        store.SetCurrentPlayer(slot);
        GameStatistics statistics{};
        ASSERT_EQ(store.LoadStatistics(statistics), StoreStatus::Ok);
        // Records after the deleted slot move up by one. Slot 2 now holds the former slot 3's 13
        // victories, which is 11 + 2.
        EXPECT_EQ(statistics[3][Victories], slot < 2 ? 10 + slot : 11 + slot) << slot;
    }
    EXPECT_FALSE(session.players.inUse[4]);

    PlayerRows rows;
    store.SetCurrentPlayer(0);
    ASSERT_EQ(FillPlayerRows(store, session.players, rows), StoreStatus::Ok);
    ASSERT_EQ(rows.count, 4);
    EXPECT_EQ(rows.rows[3].name, "E");
    EXPECT_EQ(rows.rows[3].counts, (std::array<int, 5>{14, 0, 0, 14, 100}));
    // FillPlayerRows reads every slot's record, yet it restores the current player afterwards.
    EXPECT_EQ(store.CurrentPlayer(), 0);
}

TEST_F(Players, RenamingChecksTheNameAndKeepsThePasswordUnderTheNewName)
{
    Plant({"Bob", "Carol"});
    // The password check value also depends on the name, so a rename has to recompute it under the
    // new name.
    session.players.passwordDigests[2] = PasswordCheckValue("pw", session.players.passwordSalt, "Carol");
    ASSERT_EQ(store.WriteHeader(session.players), StoreStatus::Ok);

    // The first player: no password asked, but an empty or taken name is refused.
    EXPECT_EQ(ConfirmPasswordForm(session, ModeRenamePlayer, 0, "  ", "").message, MessageNameMissing);
    EXPECT_EQ(ConfirmPasswordForm(session, ModeRenamePlayer, 0, "Bob", "").message, MessageNameTaken);
    // The first player is renamed without any password check.
    ASSERT_TRUE(ConfirmPasswordForm(session, ModeRenamePlayer, 0, "Хозяин", "").Done());
    EXPECT_EQ(session.players.names[0], "Хозяин");

    EXPECT_EQ(ConfirmPasswordForm(session, ModeRenamePlayer, 2, "Bob", "pw").message, MessageNameTaken);
    EXPECT_EQ(ConfirmPasswordForm(session, ModeRenamePlayer, 2, "Caroline", "px").message, MessageWrongPassword);
    ASSERT_TRUE(ConfirmPasswordForm(session, ModeRenamePlayer, 2, "Caroline", "pw").Done());
    PlayerDirectory back;
    ASSERT_EQ(store.ReadHeader(back), StoreStatus::Ok);
    EXPECT_EQ(back.names[2], "Caroline");
    // The header read back from the store proves the rename and the recomputed check value were
    // written.
    EXPECT_TRUE(PasswordMatches(back.passwordDigests[2], "pw", back.passwordSalt, "Caroline"));

    // Bob has no password (a converted file): he is asked none to sign in, and "Изменить"
    // gives him the one typed there.
    EXPECT_FALSE(SlotHasPassword(session.players, 1));
    // Renaming a slot that has no password requires typing one, and that password becomes the
    // slot's password.
    EXPECT_EQ(ConfirmPasswordForm(session, ModeRenamePlayer, 1, "Bob", "").message, MessagePasswordMissing);
    ASSERT_TRUE(ConfirmPasswordForm(session, ModeRenamePlayer, 1, "Bob", "new").Done());
    EXPECT_TRUE(PasswordMatches(session.players.passwordDigests[1], "new", session.players.passwordSalt, "Bob"));
}

TEST_F(Players, TenPlayersFillTheTableAndANewOneLandsInSlotNine)
{
    // Together with slot 0, eight planted players fill slots 0 to 8, leaving only slot 9 free.
    Plant({"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8"});
    EXPECT_TRUE(NewPlayerAllowed(session.players).Done());
    // The victories left in slot 9's record must not reach the player who takes that slot.
    MarkStatistics(9, 77);  // left behind in the free record
    ASSERT_TRUE(ConfirmPasswordForm(session, ModeNewPlayer, -1, "Last", "x").Done());
    EXPECT_EQ(store.CurrentPlayer(), 9);
    EXPECT_EQ(session.statistics[3][Victories], 0);
    // With all ten slots in use, both the pre-check and the form refuse another new player.
    EXPECT_EQ(NewPlayerAllowed(session.players).message, MessageTenPlayers);
    EXPECT_EQ(ConfirmPasswordForm(session, ModeNewPlayer, -1, "More", "x").message, MessageTenPlayers);
}

}  // namespace
}  // namespace tamlo
