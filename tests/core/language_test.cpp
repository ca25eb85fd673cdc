/*
 * Tests how language texts are read and checked. ReadLanguageText parses an INI-like text into a
 * LanguageTable whose entries run from 0 to kLanguageEntryCount - 1. LoadLanguage picks a file in
 * the Language folder by language number and refills the table from it. ChooseFirstLanguage maps a
 * locale name to a language, and SafeSoundName filters sound file names. The last part reads the
 * shipped resource files line by line. It checks that they agree with each other and cover the
 * menu captions, game names and status-bar texts the window shows.
 */
#include "language.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "catalogue.h"
#include "status_texts.h"
#include "temp_folder.h"

namespace tamlo {
namespace {

namespace fs = std::filesystem;

// Parent folders are created first because the temp folder starts empty. The stream is a
// temporary, so it is flushed and closed at the end of the statement, before the caller loads the
// file. Binary mode keeps "\r\n" exactly as written.
void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The table starts fresh, so any entry the text does not set stays empty.
LanguageTable Read(const std::string& bytes)
{
    LanguageTable table;
    ReadLanguageText(bytes, table);
    return table;
}

int CountNonEmpty(const LanguageTable& table)
{
    int count = 0;
    // Scans the whole valid index range. Tests use the count to prove that no stray key was
    // stored.
    for (int n = 0; n < kLanguageEntryCount; ++n) count += !table.Text(n).empty();
    return count;
}

TEST(Language, AFileWithOnlyTheFirstMenuCaptionSetsThatEntryAlone)
{
    testing::TempFolder folder;
    WriteFile(folder.path() / "Language" / "russian.lng", "[MainForm]\r\n538=Игра\r\n");
    LanguageTable table;
    // Entry 700 is not in the file, so the count below shows that loading clears the table instead
    // of merging into it.
    table.Set(700, "left over from the language before");
    LoadLanguage(folder.path(), LanguageRussian, table);
    EXPECT_EQ(table.Text(538), "Игра");
    EXPECT_EQ(CountNonEmpty(table), 1);
    // Reading outside the table gives an empty text rather than failing; -1 and
    // kLanguageEntryCount are the first indices past each end.
    EXPECT_EQ(table.Text(-1), "");
    EXPECT_EQ(table.Text(kLanguageEntryCount), "");
}

TEST(Language, ValuesAreKeptAsWritten)
{
    // The three leading bytes are the UTF-8 byte order mark; the section header after it must
    // still be recognised.
    const LanguageTable table = Read(
        "\xEF\xBB\xBF"
        "[MainForm]\n"
        "503= — \n"
        "505=a=b==c\n"
        "1194=Исправлено: %i\r\n"
        "  7 =key blanks are not part of the key\n"
        "8=\n"
        "1349=last\n");
    // The value is everything after the first '='. Blanks around it are kept, and only the line's
    // trailing "\r" is dropped, as entry 1194 shows.
    EXPECT_EQ(table.Text(503), " — ");
    EXPECT_EQ(table.Text(505), "a=b==c");
    EXPECT_EQ(table.Text(1194), "Исправлено: %i");
    // Blanks around the key are ignored, while blanks in the value are not.
    EXPECT_EQ(table.Text(7), "key blanks are not part of the key");
    EXPECT_EQ(table.Text(8), "");
    EXPECT_EQ(table.Text(1349), "last");
}

TEST(Language, OnlyWellFormedKeysOfTheMainFormSectionCount)
{
    // Only entries inside a [MainForm] section count. The section name is matched ignoring case
    // and surrounding blanks, and a later header ends the section. A repeated key keeps its first
    // value. Keys with a leading zero, a sign or trailing junk are ignored, and so are lines with
    // no '=' or no key. Since 1349 is accepted, 1350 is the first key past the end.
    const LanguageTable table = Read(
        "1=before any section\n"
        "[Other]\n"
        "2=another section\n"
        "[ mainform ]\n"
        "3=first\n"
        "3=second\n"
        "0538=leading zero\n"
        "1350=past the end\n"
        "-1=negative\n"
        "+4=sign\n"
        "5x=junk\n"
        "no equals sign\n"
        "; 6=comment\n"
        "=no key\n"
        "[Tail]\n"
        "9=after the section\n");
    EXPECT_EQ(table.Text(3), "first");
    EXPECT_EQ(CountNonEmpty(table), 1);
}

TEST(Language, Windows1251FileIsDecoded)
{
    // The file is not valid UTF-8, and the loader still yields UTF-8 text for every entry.
    testing::TempFolder folder;
    // "Игра", "Выход" and "Ёлка" in Windows-1251.
    WriteFile(folder.path() / "Language" / "english.lng",
              "[MainForm]\r\n538=\xC8\xE3\xF0\xE0\r\n572=\xC2\xFB\xF5\xEE\xE4\r\n9=\xA8\xEB\xEA\xE0\r\n");
    LanguageTable table;
    LoadLanguage(folder.path(), LanguageEnglish, table);
    EXPECT_EQ(table.Text(538), "Игра");
    EXPECT_EQ(table.Text(572), "Выход");
    EXPECT_EQ(table.Text(9), "Ёлка");
}

TEST(Language, MissingFileLeavesEverythingEmptyAndUnknownLanguagesReadRussian)
{
    testing::TempFolder folder;
    LanguageTable table;
    table.Set(538, "stale");
    // There is no german.lng, so the table ends up empty instead of keeping its stale entry.
    LoadLanguage(folder.path(), LanguageGerman, table);
    EXPECT_EQ(CountNonEmpty(table), 0);

    WriteFile(folder.path() / "Language" / "russian.lng", "[MainForm]\n538=Игра\n");
    // Language numbers that match no known language all fall back to russian.lng.
    for (int language : {-1, 3, 29}) {
        LoadLanguage(folder.path(), language, table);
        EXPECT_EQ(table.Text(538), "Игра") << language;
    }
}

TEST(Language, FirstStartFollowsARussianOrGermanLocaleAndIsEnglishOtherwise)
{
    EXPECT_EQ(ChooseFirstLanguage("Russian"), LanguageRussian);
    EXPECT_EQ(ChooseFirstLanguage("German"), LanguageGerman);
    // The match is exact and case-sensitive, so "russian" and the empty name both give English.
    for (const char* name : {"English", "Ukrainian", "russian", "german", ""})
        EXPECT_EQ(ChooseFirstLanguage(name), LanguageEnglish) << name;
}

TEST(Language, SoundNamesStayInsideTheVoicesFolder)
{
    EXPECT_EQ(SafeSoundName("beat.wav"), "beat.wav");
    EXPECT_EQ(SafeSoundName("take 2.wav"), "take 2.wav");
    // Refused names include the empty name, "." and "..", any name with a forward or back slash,
    // and even a name that merely contains "..".
    for (const char* bad :
         {"", ".", "..", "../properties.dat", "sub/beat.wav", "/etc/passwd", "..\\x.wav", "a\\b.wav", "x..wav"})
        EXPECT_EQ(SafeSoundName(bad), "") << bad;
    // The length-7 constructor keeps the embedded NUL; a plain literal would stop at it and test
    // only "a".
    EXPECT_EQ(SafeSoundName(std::string("a\0b.wav", 7)), "");
}

// The shipped files, read line by line: the loader forgives duplicates and stray keys, the files
// must not have them.
std::map<int, std::string> ShippedEntries(const char* fileName)
{
    // __FILE__ is this source file, so three parent steps reach the folder that holds "resources".
    const fs::path path =
        fs::path(__FILE__).parent_path().parent_path().parent_path() / "resources" / "Language" / fileName;
    std::ifstream file(path, std::ios::binary);
    // A non-fatal check: a missing file yields an empty map, and the comparisons in
    // ShippedFilesAgree then report the gaps.
    EXPECT_TRUE(file) << path;
    std::map<int, std::string> entries;
    std::string line;
    bool sectionSeen = false;
    while (std::getline(file, line)) {
        // The header must match exactly with nothing trailing. A file saved with "\r\n" would fail
        // here, and its header line would then fail the '=' check below.
        if (line == "[MainForm]") {
            sectionSeen = true;
            continue;
        }
        const std::size_t equals = line.find('=');
        EXPECT_NE(equals, std::string::npos) << fileName << ": " << line;
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        // Applies the same key rule as the loader: one to four digits, with no leading zero unless
        // the key is "0". The length cap also keeps std::stoi from overflowing. For example,
        // "0538" is refused while "0" is accepted.
        const bool decimal = !key.empty() && key.size() <= 4 &&
                             key.find_first_not_of("0123456789") == std::string::npos &&
                             (key.size() == 1 || key[0] != '0');
        // -1 marks a malformed key so that the range check on the next line fails and names it.
        const int n = decimal ? std::stoi(key) : -1;
        EXPECT_TRUE(n >= 0 && n < kLanguageEntryCount) << fileName << ": bad key " << key;
        // emplace returns false when the key is already present, and the first value stays in the
        // map.
        EXPECT_TRUE(entries.emplace(n, line.substr(equals + 1)).second) << fileName << ": key " << key << " twice";
    }
    EXPECT_TRUE(sectionSeen) << fileName;
    return entries;
}

TEST(Language, ShippedFilesAgree)
{
    const auto russian = ShippedEntries("russian.lng");
    const auto english = ShippedEntries("english.lng");
    const auto german = ShippedEntries("german.lng");
    // The Russian file is the reference: each of its entries must be non-empty and also present,
    // non-empty, in the English and German files.
    for (const auto& [n, text] : russian) {
        EXPECT_FALSE(text.empty()) << "russian " << n;
        for (const auto* other : {&english, &german}) {
            const auto found = other->find(n);
            EXPECT_TRUE(found != other->end() && !found->second.empty())
                << (other == &english ? "english " : "german ") << n;
        }
    }
    // Every Russian key has been found in the other two files, so equal sizes mean those files
    // have no extra keys.
    EXPECT_EQ(english.size(), russian.size());
    EXPECT_EQ(german.size(), russian.size());

    for (int i = 0; i < kMenuEntryCount; ++i) {
        ASSERT_TRUE(russian.contains(538 + i)) << i;
        // Menu captions start at entry 538 and must equal the built-in kMenuEntries captions
        // exactly.
        EXPECT_EQ(russian.at(538 + i), kMenuEntries[i].caption) << "menu entry " << i;
    }
    for (int game = 0; game < kGameNumberLimit; ++game) {
        if (IsKnownGame(game)) {
            EXPECT_TRUE(russian.contains(239 + game)) << "name of game " << game;
        }
    }
    EXPECT_FALSE(russian.contains(22)) << "the title's blank part";

    // What the window writes around the table: Move-button captions, every wording of the comment
    // line, the title's parts, the status bar's words.
    std::vector<int> shown = {0, 1, 2, 3, 4, 5, 6, 10, 390, 501, 502, 503, 504, 1185};
    // Collects the status-text entries for codes 0 to 21, in every computer style and in both
    // short and long wording.
    for (int code = 0; code <= 21; ++code)
        for (int style = 0; style < kComputerStyleCount; ++style)
            for (const bool longWording : {false, true})
                shown.push_back(StatusTextEntry(code, SpeakingStyle(0, false, code, style), longWording));
    shown.push_back(StatusTextEntry(42, StyleProfessional, false));
    shown.push_back(StatusTextEntry(42, StyleProfessional, true));
    for (int n = 27; n <= 40; ++n) shown.push_back(n);
    for (int n = 345; n <= 376; ++n) shown.push_back(n);
    for (int n = 1020; n <= 1036; ++n) shown.push_back(n);
    for (const int n : shown) EXPECT_TRUE(russian.contains(n)) << "entry " << n;
}

}  // namespace
}  // namespace tamlo
