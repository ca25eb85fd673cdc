/*
 * Tests the password helpers and the store's password conversion. PBKDF2 is checked against fixed
 * vectors, and the per-player check value, which ignores surrounding blanks and mixes the player's
 * name with the salt, is pinned to golden digits. The length rule and salt drawing are tested too.
 * An older store file holding plain passwords is converted into check values. The store tests use
 * the StoreTest fixture's Plant and Bytes to write and read the raw file, then read the header
 * back through the store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "password_check.h"
#include "store_fixture.h"
#include "text_codec.h"

namespace tamlo {
namespace {

// Writes two lowercase hex digits per byte, high nibble first, so byte 58 becomes "3a".
std::string Hex(std::span<const std::uint8_t> bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t b : bytes) {
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

// A fixed salt keeps the golden check values below reproducible.
constexpr PasswordSalt kSalt = {1, 2, 3, 4, 5};

TEST(PasswordCheck, Pbkdf2MatchesThePublishedVectors)
{
    struct Vector {
        const char* password;
        const char* salt;
        int iterations;
        const char* hex;
    };
    // The PBKDF2-HMAC-SHA256 vectors of RFC 7914, section 11.
    const Vector vectors[] = {
        {"passwd", "salt", 1,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1e30b"
         "d509112041d3a19783"},
        {"Password", "NaCl", 80000,
         "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56a1d425a1225833549adb841b51c9b3176a272bdebba1d0"
         "78478f62b397f33c8d"},
    };
    for (const Vector& v : vectors) {
        // The salt text is passed as its raw bytes, and 64 output bytes are requested, which gives
        // 128 hex digits to compare.
        const std::string salt = v.salt;
        std::vector<std::uint8_t> out(64);
        ASSERT_TRUE(Pbkdf2HmacSha256(v.password, {reinterpret_cast<const std::uint8_t*>(salt.data()), salt.size()},
                                     v.iterations, out));
        EXPECT_EQ(Hex(out), v.hex) << v.password;
    }
}

TEST(PasswordCheck, CheckValuesAreTheGoldenOnesAndAcceptOnlyTheirPassword)
{
    // Each field is 6 bytes, 12 hex digits. Any change to trimming, salting or text encoding
    // changes these digits.
    const PasswordField alice = PasswordCheckValue("Secret1", kSalt, "Alice");
    EXPECT_EQ(Hex(alice), "132862ca05ad");
    const PasswordField ivan = PasswordCheckValue("пароль", kSalt, "Иван");
    EXPECT_EQ(Hex(ivan), "d37c421a9378");

    EXPECT_TRUE(PasswordMatches(alice, "  Secret1 ", kSalt, "Alice"));  // typed with blanks around
    EXPECT_FALSE(PasswordMatches(alice, "secret1", kSalt, "Alice"));
    EXPECT_FALSE(PasswordMatches(alice, "Secret1", kSalt, "Alicf"));  // the name is part of the salt
    // The salt differs from kSalt only in its last byte.
    EXPECT_FALSE(PasswordMatches(alice, "Secret1", {1, 2, 3, 4, 6}, "Alice"));
    // The field's own bytes are no password, and a field without a value accepts nothing.
    EXPECT_FALSE(PasswordMatches(alice, std::string(alice.begin(), alice.end()), kSalt, "Alice"));
    // A field with no password rejects even the empty and the all-blank password, so typing
    // nothing cannot match it.
    EXPECT_FALSE(PasswordMatches(kNoPasswordField, "", kSalt, "Alice"));
    EXPECT_FALSE(PasswordMatches(PasswordField{}, "      ", kSalt, "Alice"));
    EXPECT_TRUE(FieldHoldsNoPassword(kNoPasswordField));
    EXPECT_TRUE(FieldHoldsNoPassword(PasswordField{}));
    EXPECT_FALSE(FieldHoldsNoPassword(alice));

    // The limit counts characters, not bytes: 32 x's and 32 two-byte letters pass, while 33 x's
    // and the empty string fail.
    EXPECT_TRUE(PasswordLengthAllowed(std::string(32, 'x')));
    EXPECT_TRUE(PasswordLengthAllowed("ёёёёёёёёёёёёёёёёёёёёёёёёёёёёёёёё"));  // 32 characters, 64 bytes
    EXPECT_FALSE(PasswordLengthAllowed(std::string(33, 'x')));
    EXPECT_FALSE(PasswordLengthAllowed(""));
}

TEST(PasswordCheck, SaltsComeFromTheSystemAndDiffer)
{
    PasswordSalt a{};
    PasswordSalt b{};
    ASSERT_TRUE(DrawPasswordSalt(a));
    ASSERT_TRUE(DrawPasswordSalt(b));
    EXPECT_NE(a, b);  // 2^-40 to fail
}

using Passwords = StoreTest;

// A file written before the password block: slots 1 … 4 in use, slot 5 free but with bytes left.
TEST_F(Passwords, AnOlderFileIsConvertedOnceWithNoPlaintextLeft)
{
    // A slot's old password field is 6 bytes starting at 110 + 6 × slot, so slot 1 starts at 116
    // and slot 5 at 140.
    const auto field = [](int slot) { return static_cast<std::size_t>(110 + 6 * slot); };
    Plant([&](std::vector<std::uint8_t>& bytes) {
        // Bytes 170 to 175 are zeroed before conversion; byte 170 is expected to read 1
        // afterwards.
        std::fill(bytes.begin() + 170, bytes.begin() + 176, 0);
        const char* names[] = {"Player", "Alice", "Иван", "Old", "Blank", "Gone"};
        const std::string passwords[] = {"zero", "abc \0xy", "пароль", std::string("\x01\x02\xff\x10\x00\x00", 6),
                                         "      ", "ghost"};
        for (int slot = 0; slot < 6; ++slot) {
            // Slots 0 to 4 are marked in use and slot 5 is free, yet slot 5 still gets a name and
            // password bytes.
            bytes[slot] = slot < 5 ? 1 : 0;
            const std::string name = Utf8ToCp1251(names[slot]);
            // Each name takes 10 bytes from 10 + 10 × slot: first blank-filled, then the CP1251
            // name, then a 0.
            std::fill_n(bytes.begin() + 10 + 10 * slot, 10, ' ');
            std::copy(name.begin(), name.end(), bytes.begin() + 10 + 10 * slot);
            bytes[10 + 10 * slot + name.size()] = 0;
            // Each password is cut to 6 CP1251 bytes and blank-padded. "abc \0xy" reaches here as
            // "abc " because the literal ends at its embedded zero, which is why "abc" later
            // matches.
            const std::string pw = Utf8ToCp1251(passwords[slot]).substr(0, 6);
            std::fill_n(bytes.begin() + field(slot), 6, ' ');
            std::copy(pw.begin(), pw.end(), bytes.begin() + field(slot));
        }
    });
    RepairReport report;
    ASSERT_EQ(store.MigratePasswords(report), StoreStatus::Ok);
    const std::vector<std::uint8_t> bytes = Bytes();
    ASSERT_EQ(bytes.size(), 173484u);
    EXPECT_EQ(bytes[170], 1);
    PlayerDirectory players;
    ASSERT_EQ(store.ReadHeader(players), StoreStatus::Ok);
    EXPECT_EQ(players.passwordScheme, 1);

    EXPECT_TRUE(FieldHoldsNoPassword(players.passwordDigests[0]));  // the first player never has one
    EXPECT_TRUE(PasswordMatches(players.passwordDigests[1], "abc", players.passwordSalt, "Alice"));
    EXPECT_TRUE(PasswordMatches(players.passwordDigests[2], "пароль", players.passwordSalt, "Иван"));
    EXPECT_TRUE(FieldHoldsNoPassword(players.passwordDigests[3]));  // an old value nobody can type
    EXPECT_TRUE(FieldHoldsNoPassword(players.passwordDigests[4]));
    EXPECT_TRUE(FieldHoldsNoPassword(players.passwordDigests[5]));  // a free slot
    // No plaintext may survive in the first 256 bytes; the Cyrillic password is searched for in
    // its CP1251 form.
    const std::string header(bytes.begin(), bytes.begin() + 256);
    for (const char* clear : {"abc", "zero", "ghost"}) EXPECT_EQ(header.find(clear), std::string::npos) << clear;
    EXPECT_EQ(header.find(Utf8ToCp1251("пароль")), std::string::npos);
    // The report must name "Old", the slot whose bytes nobody can type and whose password was
    // therefore not kept.
    bool namesOld = false;
    for (const std::string& note : report.notes) namesOld = namesOld || note.find("\"Old\"") != std::string::npos;
    EXPECT_TRUE(namesOld);

    // Converted once: a second run changes nothing, the salt included.
    RepairReport again;
    ASSERT_EQ(store.MigratePasswords(again), StoreStatus::Ok);
    EXPECT_TRUE(again.notes.empty());
    EXPECT_EQ(Bytes(), bytes);
}

TEST_F(Passwords, CompactionAndHeaderWritesKeepTheBlockAndMoveFieldsWithNames)
{
    // EnsureFile creates a header that already has a salt, and that salt must survive header
    // writes and compaction.
    ASSERT_EQ(store.EnsureFile(), StoreStatus::Ok);
    PlayerDirectory players;
    ASSERT_EQ(store.ReadHeader(players), StoreStatus::Ok);
    const PasswordSalt salt = players.passwordSalt;
    for (int slot = 1; slot < 4; ++slot) {
        players.inUse[slot] = true;
        players.names[slot] = "P" + std::to_string(slot);
    }
    players.passwordDigests[3] = PasswordCheckValue("three", salt, "P3");
    players.passwordSalt = {9, 9, 9, 9, 9};  // never written by a header write
    ASSERT_EQ(store.WriteHeader(players), StoreStatus::Ok);
    // Freeing slot 2 and compacting moves P3 into slot 2; its check value must move with it and
    // still match, because the name P3 is part of what it was made from.
    players.inUse[2] = false;
    ASSERT_EQ(store.CompactPlayers(players), StoreStatus::Ok);
    ASSERT_EQ(store.WriteHeader(players), StoreStatus::Ok);

    PlayerDirectory back;
    ASSERT_EQ(store.ReadHeader(back), StoreStatus::Ok);
    EXPECT_EQ(back.passwordSalt, salt);
    EXPECT_EQ(back.names[2], "P3");
    EXPECT_TRUE(PasswordMatches(back.passwordDigests[2], "three", salt, "P3"));
    // After compaction slot 3 is no longer in use.
    EXPECT_FALSE(back.inUse[3]);
}

}  // namespace
}  // namespace tamlo
