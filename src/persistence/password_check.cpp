/*
 * Derives and checks the six-byte password check values kept in the store's header. A typed
 * password is trimmed of blanks and must be 1 to 32 UTF-8 characters. It is then run through
 * PBKDF2-HMAC-SHA256 with the header's five-byte salt followed by the player's name as the file
 * stores it. A field of six blanks or six zero bytes means no password, and PasswordMatches
 * refuses every typed text against such a field.
 */
#include "password_check.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "text_codec.h"

namespace tamlo {

namespace {

// Byte width of a name field in the file; the name is cut to it here so the check value is salted
// with exactly the bytes that are stored.
constexpr std::size_t kNameWidth = 10;

std::size_t Utf8Characters(std::string_view text)
{
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx). For example, "ёж" is
    // four bytes but two characters, so it counts as 2.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

bool DrawPasswordSalt(PasswordSalt& salt)
{
    std::size_t got = 0;
    while (got < salt.size()) {
        // getrandom may return fewer bytes than asked, so the loop resumes after the bytes already
        // filled. An interrupted call is retried, while an error or a zero return gives up with
        // false.
        const ssize_t n = ::getrandom(salt.data() + got, salt.size() - got, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

std::string TrimPassword(std::string_view typed)
{
    // Only the space character is trimmed, not tabs. For example, "  ab c " becomes "ab c", and a
    // text of blanks alone becomes "".
    const std::size_t first = typed.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = typed.find_last_not_of(' ');
    return std::string(typed.substr(first, last - first + 1));
}

bool PasswordLengthAllowed(std::string_view trimmed)
{
    const std::size_t characters = Utf8Characters(trimmed);
    return characters >= 1 && characters <= static_cast<std::size_t>(kPasswordMaxCharacters);
}

bool Pbkdf2HmacSha256(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                      std::span<std::uint8_t> out)
{
    return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                             static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(out.size()),
                             out.data()) == 1;
}

PasswordField PasswordCheckValue(std::string_view password, const PasswordSalt& salt, std::string_view name)
{
    std::string stored = Utf8ToCp1251(name);
    // A Windows-1251 name longer than ten bytes keeps its first ten, and a name holding a NUL ends
    // there, matching how GetText reads the field back.
    stored.resize(std::min(stored.size(), kNameWidth));
    if (const std::size_t nul = stored.find('\0'); nul != std::string::npos)
        stored.resize(nul);
    // The PBKDF2 salt is the five salt bytes followed by the name bytes, so two players with the
    // same password get different values.
    std::vector<std::uint8_t> saltAndName(salt.begin(), salt.end());
    saltAndName.insert(saltAndName.end(), stored.begin(), stored.end());
    PasswordField field{};
    if (!Pbkdf2HmacSha256(password, saltAndName, kPasswordIterations, field)) {
        // Never a value a password could match: the field then means "no password" and no
        // typed text is accepted against it.
        return kNoPasswordField;
    }
    return field;
}

bool FieldHoldsNoPassword(const PasswordField& field)
{
    return field == kNoPasswordField || field == PasswordField{};
}

bool PasswordMatches(const PasswordField& field, std::string_view typed, const PasswordSalt& salt,
                     std::string_view name)
{
    if (FieldHoldsNoPassword(field))
        return false;
    const std::string password = TrimPassword(typed);
    if (!PasswordLengthAllowed(password))
        return false;
    const PasswordField computed = PasswordCheckValue(password, salt, name);
    // CRYPTO_memcmp takes the same time wherever the bytes differ. Only the six stored bytes are
    // compared.
    return CRYPTO_memcmp(computed.data(), field.data(), field.size()) == 0;
}

}  // namespace tamlo
