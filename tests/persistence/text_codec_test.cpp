#include "text_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace tamlo {
namespace {

TEST(TextCodec, EveryAssignedByteRoundTrips)
{
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98)
            continue;
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(one)), one) << std::hex << b;
    }
    EXPECT_EQ(Cp1251ToUtf8("\x98"), "\xEF\xBF\xBD");
}

TEST(TextCodec, KnownCharacters)
{
    const std::pair<std::string, std::string> pairs[] = {
        {"\xC0\xFF", "Ая"},
        {"\xA8\xB8", "Ёё"},
        {"\xB9", "№"},
        {"\x88", "€"},
        {"\xA5\xB4", "Ґґ"},
        {"\x96\x97", "–—"},
        {"\xCF\xEB\xE5\xE9\xE5\xF0 1", "Плейер 1"},
    };
    for (const auto& [cp1251, utf8] : pairs) {
        EXPECT_EQ(Cp1251ToUtf8(cp1251), utf8);
        EXPECT_EQ(Utf8ToCp1251(utf8), cp1251);
    }
}

TEST(TextCodec, WhatWindows1251CannotHoldBecomesAQuestionMark)
{
    const std::pair<std::string, std::string> cases[] = {
        {"中", "?"},            // a character outside the code page
        {"\xEF\xBF\xBD", "?"},  // the replacement character itself
        {"a\x80z", "a?z"},      // a lone continuation byte
        {"ab\xD0", "ab?"},      // cut off at the end
        {"\xE2\x82"
         "A",
         "?A"},                        // cut off before another character
        {"\xC0\xAF", "??"},            // overlong
        {"\xED\xA0\x80", "???"},       // a surrogate
        {"\xF4\x90\x80\x80", "????"},  // past U+10FFFF
        {"\xF0\x9F\x83\x8F!", "?!"},   // a valid four-byte character
        {"\xFF\xFE", "??"},
    };
    for (const auto& [utf8, expected] : cases) EXPECT_EQ(Utf8ToCp1251(utf8), expected) << utf8;
}

}  // namespace
}  // namespace tamlo
