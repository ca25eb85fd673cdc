/*
 * Implements the players table and its password dialog over a shared Session. FillPlayerRows sums
 * each used slot's statistics by making each slot the store's current player in turn and then
 * restoring the original. SortPlayerRows and GridRowOfSlot order the rows and find them. The name
 * and password helpers check typed text by code points and a Windows-1251 round trip. SwitchPlayer
 * and ConfirmPasswordForm return a PlayerOutcome telling the window what to do next; each changing
 * path edits a copy of the directory and writes it through the store before the session's
 * directory is replaced or reread.
 */
#include "player_table.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "password_check.h"
#include "session.h"
#include "startup.h"
#include "text_codec.h"

namespace tamlo {

namespace {

// Refused characters; NameCharacterAllowed checks them only for ASCII code points.
constexpr std::string_view kRefusedInNames = "/\\:*?\"<>|";

// The next code point of UTF-8 text and its length in bytes; an invalid byte is returned alone
// as U+FFFD with length 1.
std::pair<char32_t, std::size_t> NextCodePoint(std::string_view text, std::size_t at)
{
    // The lead byte alone fixes the length: 0xxxxxxx 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4; a
    // continuation byte or any other lead gives 0.
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    // A sequence cut off by the end of the text counts as one invalid byte, so callers advance by
    // 1 and never read past the end.
    if (length == 0 || at + length > text.size())
        return {U'\uFFFD', 1};
    // 0x7F >> length drops the length marker: for a 2-byte lead it keeps the low 5 bits, for 3 the
    // low 4, for 4 the low 3.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return {U'\uFFFD', 1};
        // Example: "Д" is D0 94; D0 keeps 0x10, then (0x10 << 6) | 0x14 gives 0x414.
        c = (c << 6) | (next & 0x3F);
    }
    return {c, length};
}

// PlayerFileNamePart copies characters kept here and writes every other one as %XX escapes.
bool KeptInFileNames(char32_t c)
{
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9'))
        return true;
    if (c == U' ' || c == U'-' || c == U'_' || c == U'.')
        return true;
    // The Cyrillic letters Windows-1251 holds.
    return (c >= 0x0400 && c <= 0x045F) || c == 0x0490 || c == 0x0491;
}

bool InUse(const PlayerDirectory& players, int slot)
{
    // Also guards the index, so callers may pass −1 or a slot out of range.
    return slot >= 0 && slot < kPlayerSlots && players.inUse[slot];
}

PlayerOutcome Refusal(int message)
{
    PlayerOutcome outcome;
    outcome.message = message;
    return outcome;
}

PlayerOutcome Failed(StoreStatus status)
{
    PlayerOutcome outcome;
    outcome.status = status;
    return outcome;
}

// Check values need the header's salt: an older file is brought to the current scheme first.
StoreStatus EnsurePasswordBlock(Session& session)
{
    // A file already at kPasswordScheme needs nothing; otherwise the header is reread after the
    // migration, so session.players carries the new salt and digests.
    if (session.players.passwordScheme == kPasswordScheme)
        return StoreStatus::Ok;
    RepairReport report;
    if (const StoreStatus status = session.store->MigratePasswords(report); status != StoreStatus::Ok)
        return status;
    return session.store->ReadHeader(session.players);
}

// Refusal code for a typed name, or 0: empty, outside the rule, or another player's.
int NameRefusal(const PlayerDirectory& players, const std::string& name, int ownSlot)
{
    if (name.empty())
        return MessageNameMissing;
    if (!NameAllowed(name))
        return MessageNameRefused;
    // ownSlot is skipped so that keeping one's own name is no clash, while −1 checks every used
    // slot; trimmed names are compared exactly, case included.
    for (int slot = 0; slot < kPlayerSlots; ++slot)
        if (slot != ownSlot && players.inUse[slot] && TrimName(players.names[slot]) == name)
            return MessageNameTaken;
    return 0;
}

PlayerOutcome BecomeCurrent(Session& session, int slot)
{
    PlayerOutcome outcome;
    // The table closes only when the switch succeeded.
    outcome.status = MakeCurrentPlayer(session, slot);
    outcome.becameCurrent = outcome.status == StoreStatus::Ok;
    outcome.closeTable = outcome.becameCurrent;
    return outcome;
}

}  // namespace

StoreStatus FillPlayerRows(SettingsStore& store, const PlayerDirectory& players, PlayerRows& rows)
{
    rows = PlayerRows{};
    const int current = store.CurrentPlayer();
    StoreStatus result = StoreStatus::Ok;
    for (int slot = 0; slot < kPlayerSlots; ++slot) {
        if (!players.inUse[slot])
            continue;
        PlayerRow& row = rows.rows[rows.count++];
        row.slot = slot;
        row.name = players.names[slot];
        GameStatistics statistics{};
        // LoadStatistics reads the store's current player, so each slot is made current in turn;
        // the original is restored after the loop even when a load failed.
        store.SetCurrentPlayer(slot);
        // A failing slot still gets its row, and the last failing status is the one returned.
        if (const StoreStatus status = store.LoadStatistics(statistics); status != StoreStatus::Ok)
            result = status;
        for (int game = 0; game <= kPlayerTableLastGame; ++game)
            for (int column = 0; column < 3; ++column) row.counts[column] += statistics[game][column];
        // Example: 5 victories, 3 losses and 2 draws give 10 games; the cast truncates IQ toward
        // zero.
        row.counts[3] = row.counts[0] + row.counts[1] + row.counts[2];
        row.counts[4] = static_cast<int>(players.iq[slot]);
    }
    store.SetCurrentPlayer(current);
    return result;
}

void SortPlayerRows(PlayerRows& rows, int column)
{
    auto* first = rows.rows.begin();
    auto* last = first + rows.count;
    // The name column, or any column out of range, restores slot order. A stable sort keeps ties
    // in their current order, so the column sorted before becomes the tie-breaker.
    if (column <= ColumnName || column >= kPlayerColumns) {
        std::stable_sort(first, last, [](const PlayerRow& a, const PlayerRow& b) { return a.slot < b.slot; });
        return;
    }
    std::stable_sort(first, last,
                     [column](const PlayerRow& a, const PlayerRow& b) { return a.Value(column) > b.Value(column); });
}

int GridRowOfSlot(const PlayerRows& rows, int slot)
{
    // Grid row 0 is the header, so the third row shown is grid row 3.
    for (int i = 0; i < rows.count; ++i)
        if (rows.rows[i].slot == slot)
            return i + 1;
    return 0;
}

std::string TrimName(std::string_view typed)
{
    return TrimPassword(typed);
}

bool NameCharacterAllowed(char32_t c)
{
    // C0 and C1 control codes and the replacement character are refused before any conversion.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == U'\uFFFD')
        return false;
    if (c < 0x80 && kRefusedInNames.find(static_cast<char>(c)) != std::string_view::npos)
        return false;
    // The code point is encoded as UTF-8 again for the Windows-1251 codec; a character the code
    // page lacks does not survive the round trip and is refused.
    std::string utf8;
    if (c < 0x80) {
        utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
        utf8 += static_cast<char>(0xC0 | (c >> 6));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (c >> 12));
        utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        return false;  // nothing beyond the first plane is in Windows-1251
    }
    return Cp1251ToUtf8(Utf8ToCp1251(utf8)) == utf8;
}

bool NameAllowed(std::string_view trimmed)
{
    int characters = 0;
    for (std::size_t at = 0; at < trimmed.size();) {
        const auto [c, length] = NextCodePoint(trimmed, at);
        // An undecodable byte refuses the whole name.
        if (length == 1 && c == U'\uFFFD')
            return false;
        if (!NameCharacterAllowed(c))
            return false;
        at += length;
        ++characters;
    }
    // Counts code points, not bytes, so ten Cyrillic letters (20 bytes) pass; the last test
    // refuses text that TrimName would still change.
    return characters >= 1 && characters <= kMaxNameCharacters && TrimName(trimmed) == trimmed;
}

std::string PlayerFileNamePart(std::string_view name)
{
    std::string part;
    for (std::size_t at = 0; at < name.size();) {
        const auto [c, length] = NextCodePoint(name, at);
        if (KeptInFileNames(c)) {
            part.append(name.substr(at, length));
        } else {
            for (std::size_t i = 0; i < length; ++i) {
                char hex[4];
                // Each byte gets its own escape: '/' gives %2F and a 3-byte character gives three;
                // hex holds '%', two digits and the terminator.
                std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(name[at + i]));
                part += hex;
            }
        }
        at += length;
    }
    return part;
}

std::string LimitPasswordInput(std::string_view typed)
{
    std::size_t at = 0;
    // Stops after kPasswordMaxCharacters code points, never inside a multi-byte character; an
    // invalid byte counts as one.
    for (int characters = 0; at < typed.size() && characters < kPasswordMaxCharacters; ++characters)
        at += NextCodePoint(typed, at).second;
    return std::string(typed.substr(0, at));
}

PlayerOutcome NewPlayerAllowed(const PlayerDirectory& players)
{
    const bool full = std::all_of(players.inUse.begin(), players.inUse.end(), [](bool used) { return used; });
    return full ? Refusal(MessageTenPlayers) : PlayerOutcome{};
}

PlayerOutcome DeleteAllowed(int column, int slot)
{
    // Only a selection in the name column counts; slot −1 marks an empty grid row.
    if (column != ColumnName || slot < 0)
        return Refusal(MessageNoPlayerSelected);
    if (slot == 0)
        return Refusal(MessageFirstPlayerKept);
    return {};
}

PlayerOutcome RenameAllowed(int column, int slot)
{
    return column != ColumnName || slot < 0 ? Refusal(MessageNoPlayerSelected) : PlayerOutcome{};
}

bool SlotHasPassword(const PlayerDirectory& players, int slot)
{
    // Slot 0 counts as having no password, whatever its digest field holds.
    return InUse(players, slot) && slot != 0 && !FieldHoldsNoPassword(players.passwordDigests[slot]);
}

PlayerOutcome SwitchPlayer(Session& session, int column, int slot, bool windowShown)
{
    if (column != ColumnName || !InUse(session.players, slot))
        return Refusal(MessageNoPlayerSelected);
    // Choosing the player already current while the window is shown only closes the table.
    if (slot == session.store->CurrentPlayer() && windowShown) {
        PlayerOutcome outcome;
        outcome.closeTable = true;
        return outcome;
    }
    // Any other slot with a password needs the sign-in dialog, which askPassword tells the caller
    // to open.
    if (slot == 0 || !SlotHasPassword(session.players, slot))
        return BecomeCurrent(session, slot);
    PlayerOutcome outcome;
    outcome.askPassword = true;
    return outcome;
}

PlayerOutcome ConfirmPasswordForm(Session& session, PasswordMode mode, int slot, std::string_view typedName,
                                  std::string_view typedPassword)
{
    PlayerDirectory& players = session.players;
    // Every mode needs the current salt scheme, so the migration comes before any check, and a
    // store failure ends the call.
    if (const StoreStatus status = EnsurePasswordBlock(session); status != StoreStatus::Ok)
        return Failed(status);
    const std::string name = TrimName(typedName);
    // The password is cut to the field's limit before trimming, as the dialog field would hold it.
    const std::string password = TrimPassword(LimitPasswordInput(typedPassword));

    if (mode == ModeDeletePlayer || mode == ModeSignIn) {
        if (!InUse(players, slot) || (mode == ModeDeletePlayer && slot == 0))
            return Refusal(slot == 0 ? MessageFirstPlayerKept : MessageNoPlayerSelected);
        if (SlotHasPassword(players, slot)) {
            if (password.empty())
                return Refusal(MessagePasswordMissing);
            // The digest is checked against the stored name, the one the value was made with.
            if (!PasswordMatches(players.passwordDigests[slot], password, players.passwordSalt, players.names[slot])) {
                PlayerOutcome outcome = Refusal(MessageWrongPassword);
                outcome.clearPassword = true;
                return outcome;
            }
        }
        if (mode == ModeSignIn)
            return BecomeCurrent(session, slot);
        // The slot is freed in a copy; CompactPlayers and WriteHeader receive that copy, and the
        // session's directory changes only through the reread in BecomeCurrent.
        PlayerDirectory changed = players;
        changed.inUse[slot] = false;
        if (const StoreStatus status = session.store->CompactPlayers(changed); status != StoreStatus::Ok)
            return Failed(status);
        if (const StoreStatus status = session.store->WriteHeader(changed); status != StoreStatus::Ok)
            return Failed(status);
        // Slot 0 then becomes current, while the table stays open and is refilled.
        PlayerOutcome outcome = BecomeCurrent(session, 0);
        outcome.closeTable = false;
        outcome.refill = true;
        return outcome;
    }

    if (mode == ModeRenamePlayer) {
        if (!InUse(players, slot))
            return Refusal(MessageNoPlayerSelected);
        if (const int refusal = NameRefusal(players, name, slot); refusal != 0)
            return Refusal(refusal);
        PlayerDirectory changed = players;
        changed.names[slot] = name;
        // Slot 0 is renamed without a password. Other slots need one typed, and their check value
        // is made again because PasswordCheckValue takes the name as input.
        if (slot != 0) {
            if (password.empty())
                return Refusal(MessagePasswordMissing);
            // A player without a password takes the one typed here.
            if (SlotHasPassword(players, slot) &&
                !PasswordMatches(players.passwordDigests[slot], password, players.passwordSalt, players.names[slot])) {
                PlayerOutcome outcome = Refusal(MessageWrongPassword);
                outcome.clearPassword = true;
                return outcome;
            }
            // This runs after the match, so a wrong old password is reported first; a length
            // outside the rule is reported as a missing password.
            if (!PasswordLengthAllowed(password))
                return Refusal(MessagePasswordMissing);
            changed.passwordDigests[slot] = PasswordCheckValue(password, players.passwordSalt, name);
        }
        if (const StoreStatus status = session.store->WriteHeader(changed); status != StoreStatus::Ok)
            return Failed(status);
        // The session's copy changes only after the header write succeeded.
        players = changed;
        PlayerOutcome outcome;
        outcome.refill = true;
        return outcome;
    }

    // A new player.
    if (const PlayerOutcome full = NewPlayerAllowed(players); !full.Done())
        return full;
    if (const int refusal = NameRefusal(players, name, -1); refusal != 0)
        return Refusal(refusal);
    if (password.empty())
        return Refusal(MessagePasswordMissing);
    // NewPlayerAllowed has just found a free slot, so find returns the lowest free index.
    const int free = static_cast<int>(std::find(players.inUse.begin(), players.inUse.end(), false) - players.inUse.begin());
    PlayerDirectory changed = players;
    changed.inUse[free] = true;
    changed.names[free] = name;
    changed.passwordDigests[free] = PasswordCheckValue(password, players.passwordSalt, name);
    changed.iq[free] = 100.0;
    // The player's record is started before the header marks the slot as used.
    if (const StoreStatus status = session.store->StartPlayerRecord(free); status != StoreStatus::Ok)
        return Failed(status);
    if (const StoreStatus status = session.store->WriteHeader(changed); status != StoreStatus::Ok)
        return Failed(status);
    return BecomeCurrent(session, free);
}

StoreStatus MakeCurrentPlayer(Session& session, int slot)
{
    SettingsStore& store = *session.store;
    // A failed write changes nothing else; the three reads stop at the first failure.
    if (const StoreStatus status = store.WriteSetting(CurrentPlayerSetting, slot); status != StoreStatus::Ok)
        return status;
    store.SetCurrentPlayer(slot);
    StoreStatus status = store.ReadHeader(session.players);
    if (status == StoreStatus::Ok)
        status = store.LoadSettings(session.settings);
    if (status == StoreStatus::Ok)
        status = store.LoadStatistics(session.statistics);
    if (status != StoreStatus::Ok)
        return status;
    RepairReport report;
    // The last game is brought back only after all three reads succeeded; its report is discarded
    // and does not change the result.
    RestoreLastGame(session, report);
    return StoreStatus::Ok;
}

}  // namespace tamlo
