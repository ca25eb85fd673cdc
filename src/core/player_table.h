#pragma once

#include <array>
#include <string>
#include <string_view>

#include "settings_store.h"

namespace tamlo {

struct Session;

// The players table: a header row and one row per player slot in use, six columns.
enum PlayerColumn : int {
    ColumnName = 0,
    ColumnVictories = 1,
    ColumnLosses = 2,
    ColumnDraws = 3,
    ColumnGames = 4,
    ColumnIq = 5,
};
constexpr int kPlayerColumns = 6;
constexpr int kPlayerGridRows = kPlayerSlots + 1;
// Statistics summed for the table: the card games, patience and fortunes, Spider's record left out.
constexpr int kPlayerTableLastGame = 88;
constexpr int kMaxNameCharacters = 10;

// Message codes of the players table and its password dialog.
enum PlayerMessage : int {
    MessageNameRefused = 8,
    MessageNameMissing = 14,
    MessagePasswordMissing = 17,
    MessageNoPlayerSelected = 18,
    MessageWrongPassword = 19,
    MessageTenPlayers = 20,
    MessageFirstPlayerKept = 31,
    MessageNameTaken = 32,
};

// The password dialog's four modes.
enum PasswordMode : int { ModeNewPlayer = 0, ModeDeletePlayer = 1, ModeRenamePlayer = 2, ModeSignIn = 3 };

struct PlayerRow {
    int slot = -1;
    std::string name;
    std::array<int, 5> counts{};  // victories, losses, draws, games, IQ truncated

    // The integer a column sorts by (0 for the name column).
    int Value(int column) const { return column >= 1 && column < kPlayerColumns ? counts[column - 1] : 0; }
};

// Rows 1 … 10 of the grid: `count` rows in display order, one per slot in use.
struct PlayerRows {
    std::array<PlayerRow, kPlayerSlots> rows{};
    int count = 0;
};

// One row per slot in use, in slot order, with that slot's sums over games 0 … 88 and its IQ.
// The store's current player is the same afterwards as before.
StoreStatus FillPlayerRows(SettingsStore& store, const PlayerDirectory& players, PlayerRows& rows);
// Largest first, equal rows kept in their order; column 0 puts the slot order back.
void SortPlayerRows(PlayerRows& rows, int column);
// The grid row (1 … 10) of a slot, or 0 when no row shows it.
int GridRowOfSlot(const PlayerRows& rows, int slot);

// Names: the typed text without leading and trailing blanks; a new or changed name is 1 … 10
// characters of Windows-1251 with no control character and none of / \ : * ? " < > |.
std::string TrimName(std::string_view typed);
bool NameCharacterAllowed(char32_t c);
bool NameAllowed(std::string_view trimmed);

// "exit_" / "net_" + name + ".sav" as one file directly in the data folder: letters, digits,
// blank, '-', '_' and '.' stay, every other character becomes %XX of each of its UTF-8 bytes.
std::string PlayerFileNamePart(std::string_view name);

// The password field's input limit, as the dialog's field cuts a typed or pasted text.
std::string LimitPasswordInput(std::string_view typed);

// What an action of the table or its dialog did. `message` is the code of a refusal (0: done);
// a refusal changes nothing.
struct PlayerOutcome {
    int message = 0;
    StoreStatus status = StoreStatus::Ok;
    bool becameCurrent = false;  // another player's settings and statistics are now in force
    bool closeTable = false;
    bool clearPassword = false;  // a wrong password: the field is emptied
    bool askPassword = false;    // OK on the table: the sign-in dialog comes next
    bool refill = false;         // the table's rows changed

    bool Done() const { return message == 0 && status == StoreStatus::Ok; }
};

// "Новый" on the table: message 20 when all ten slots are used.
PlayerOutcome NewPlayerAllowed(const PlayerDirectory& players);
// "Удалить" / "Изменить" on the table for a grid selection (column, slot; slot −1 when the
// row is empty).
PlayerOutcome DeleteAllowed(int column, int slot);
PlayerOutcome RenameAllowed(int column, int slot);

// OK or a double click on the table: steps 2 … 5 of switching. A player other than the first
// is signed in by the dialog, unless the player has no password.
PlayerOutcome SwitchPlayer(Session& session, int column, int slot, bool windowShown);

// Whether the slot has a password (a slot without one is asked none).
bool SlotHasPassword(const PlayerDirectory& players, int slot);

// OK of the password dialog in its mode for the selected slot (ignored in mode 0).
PlayerOutcome ConfirmPasswordForm(Session& session, PasswordMode mode, int slot, std::string_view typedName,
                                  std::string_view typedPassword);

// Slot 0, or another slot, becomes the current player: setting 22 in every record, then header,
// settings and statistics read again, and the player's last game brought back.
StoreStatus MakeCurrentPlayer(Session& session, int slot);

}  // namespace tamlo
