/*
 * Loads one language's texts into a LanguageTable from an INI-style file. LoadLanguage clears the
 * table and reads the whole file as bytes. ReadLanguageText strips a UTF-8 byte-order mark, checks
 * the rest for strict UTF-8 and otherwise decodes it from Windows-1251, then ReadLines keeps the
 * numbered keys of the MainForm section. The helpers at the end choose the first language from a
 * locale name and screen sound-file names taken from the table.
 */
#include "language.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "text_codec.h"

namespace tamlo {

namespace {

// LanguageFilePath indexes this straight by the Language value, so the order must stay Russian,
// English, German.
constexpr std::array<const char*, kLanguageCount> kLanguageFiles = {"russian.lng", "english.lng", "german.lng"};
constexpr std::string_view kSection = "MainForm";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        // The lead byte narrows the second byte's range. E0 needs A0 … BF, so a three-byte form of
        // a value that fits in two bytes is refused. ED stops at 9F, which refuses the surrogates.
        // F0 and F4 bound four-byte forms to U+10000 … U+10FFFF. Lead bytes C0, C1 and F5 … FF
        // fall to the else branch and fail.
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0)
                low = 0xA0;
            if (b == 0xED)
                high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0)
                low = 0x90;
            if (b == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high)
            return false;
        for (int k = 2; k < length; ++k)
            if (!IsContinuation(static_cast<unsigned char>(text[i + k])))
                return false;
        i += length;
    }
    return true;
}

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// "0" … "1349" written without leading zeros; −1 for anything else.
int EntryNumber(std::string_view key)
{
    // Refusing more than four digits before the loop keeps n from overflowing. Refusing a leading
    // zero keeps "07" from being a second spelling of entry 7. "1349" gives 1349, while "1350" and
    // "12a" give −1.
    if (key.empty() || key.size() > 4 || (key.size() > 1 && key[0] == '0'))
        return -1;
    int n = 0;
    for (char c : key) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n < kLanguageEntryCount ? n : -1;
}

void ReadLines(std::string_view text, LanguageTable& table)
{
    // Like the usual INI readers, the first value given for a key wins.
    std::array<bool, kLanguageEntryCount> given{};
    // Lines before the first section header, and lines inside any other section, are skipped until
    // a header naming MainForm turns this on.
    bool inSection = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        const std::string_view trimmed = TrimBlanks(line);
        if (!trimmed.empty() && trimmed.front() == '[') {
            // The name between the brackets is trimmed and compared without regard to ASCII case,
            // so "[ mainform ]" opens the section. A line that starts with '[' but does not end
            // with ']' closes whatever section was open.
            inSection = trimmed.back() == ']' &&
                        EqualsIgnoringCase(TrimBlanks(trimmed.substr(1, trimmed.size() - 2)), kSection);
            continue;
        }
        // Only the key part is trimmed. The value after the first '=' keeps its blanks on both
        // sides, so "12 = Yes" stores " Yes".
        const std::size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos)
            continue;
        const int n = EntryNumber(TrimBlanks(line.substr(0, equals)));
        if (n < 0 || given[n])
            continue;
        given[n] = true;
        table.Set(n, std::string(line.substr(equals + 1)));
    }
}

}  // namespace

const std::string& LanguageTable::Text(int n) const
{
    static const std::string kNone;
    return n >= 0 && n < kLanguageEntryCount ? entries_[n] : kNone;
}

void LanguageTable::Set(int n, std::string text)
{
    if (n >= 0 && n < kLanguageEntryCount)
        entries_[n] = std::move(text);
}

void LanguageTable::Clear()
{
    for (std::string& entry : entries_) entry.clear();
}

void ReadLanguageText(std::string_view bytes, LanguageTable& table)
{
    if (bytes.starts_with(kUtf8Bom))
        bytes.remove_prefix(kUtf8Bom.size());
    // The choice is made once for the whole text. A single sequence that is not valid UTF-8 sends
    // the entire file through the Windows-1251 decoder.
    if (IsUtf8(bytes)) {
        ReadLines(bytes, table);
    } else {
        const std::string decoded = Cp1251ToUtf8(bytes);
        ReadLines(decoded, table);
    }
}

std::filesystem::path LanguageFilePath(const std::filesystem::path& resourceFolder, int language)
{
    if (language < 0 || language >= kLanguageCount)
        language = LanguageRussian;
    return resourceFolder / "Language" / kLanguageFiles[language];
}

void LoadLanguage(const std::filesystem::path& resourceFolder, int language, LanguageTable& table)
{
    // ReadLines writes only the entries the file gives. Without this clear, a language switch
    // would leave the previous language's text in every entry the new file omits.
    table.Clear();
    std::ifstream file(LanguageFilePath(resourceFolder, language), std::ios::binary);
    if (!file)
        return;
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ReadLanguageText(bytes, table);
}

int ChooseFirstLanguage(std::string_view englishLanguageName)
{
    // The match is exact and case-sensitive. Any other name, including an empty one, gives
    // English.
    if (englishLanguageName == "Russian")
        return LanguageRussian;
    // The German texts are complete, so a German desktop gets them.
    return englishLanguageName == "German" ? LanguageGerman : LanguageEnglish;
}

std::string SafeSoundName(std::string_view entry)
{
    // An entry is refused if it is empty, is ".", contains ".." anywhere (even inside a name), or
    // contains a slash, backslash or NUL. The explicit length 3 makes the NUL part of the set
    // instead of ending it.
    if (entry.empty() || entry == "." || entry.find("..") != std::string_view::npos ||
        entry.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos)
        return {};
    return std::string(entry);
}

}  // namespace tamlo
