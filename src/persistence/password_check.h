#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tamlo {

// The header's password block (bytes 170 … 175): the scheme, then the salt shared by every
// slot's check value. Scheme 1 is PBKDF2-HMAC-SHA256 with 600 000 iterations.
constexpr std::uint8_t kPasswordScheme = 1;
constexpr int kPasswordIterations = 600000;
constexpr int kPasswordSaltWidth = 5;
constexpr int kPasswordFieldWidth = 6;
constexpr int kPasswordMaxCharacters = 32;

using PasswordSalt = std::array<std::uint8_t, kPasswordSaltWidth>;
using PasswordField = std::array<std::uint8_t, kPasswordFieldWidth>;

// A field of six blanks: no password.
constexpr PasswordField kNoPasswordField = {' ', ' ', ' ', ' ', ' ', ' '};

// Five bytes from the system's random source; false when it cannot give them.
bool DrawPasswordSalt(PasswordSalt& salt);

// The typed text without leading and trailing blanks.
std::string TrimPassword(std::string_view typed);
// 1 … 32 characters once trimmed.
bool PasswordLengthAllowed(std::string_view trimmed);

// PBKDF2-HMAC-SHA256 of the password (UTF-8) with the salt followed by the name as the file
// stores it (its Windows-1251 bytes up to the field's width), cut to the field's six bytes.
PasswordField PasswordCheckValue(std::string_view password, const PasswordSalt& salt, std::string_view name);

// The general function, for the test vectors.
bool Pbkdf2HmacSha256(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                      std::span<std::uint8_t> out);

// Six blanks or six zero bytes.
bool FieldHoldsNoPassword(const PasswordField& field);

// True only when the field holds a check value and the typed password gives exactly it.
bool PasswordMatches(const PasswordField& field, std::string_view typed, const PasswordSalt& salt,
                     std::string_view name);

}  // namespace tamlo
