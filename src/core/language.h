#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace tamlo {

// Interface languages as setting 29 stores them.
enum Language : int { LanguageRussian = 0, LanguageEnglish = 1, LanguageGerman = 2 };
constexpr int kLanguageCount = 3;
constexpr int kLanguageEntryCount = 1350;

// Every text the program shows, entries 0 … 1349 of the current language; loaded once per
// language change, never during play.
class LanguageTable {
public:
    // "" for an entry the file left out and for any n outside 0 … 1349.
    const std::string& Text(int n) const;
    void Set(int n, std::string text);
    void Clear();

private:
    std::array<std::string, kLanguageEntryCount> entries_;
};

// Fills the table from the text of a language file: section "MainForm", one "key=value" line per
// entry, the value kept as written. UTF-8 text, or Windows-1251 when the bytes are not UTF-8.
// Entries the text does not give are left empty.
void ReadLanguageText(std::string_view bytes, LanguageTable& table);

// A language number outside 0 … 2 counts as Russian.
std::filesystem::path LanguageFilePath(const std::filesystem::path& resourceFolder, int language);

// Reads Language/<file of the language> under the resource folder into the table; a missing or
// unreadable file leaves every entry empty, silently.
void LoadLanguage(const std::filesystem::path& resourceFolder, int language, LanguageTable& table);

// The language of a first start, from the English name of the system locale's language.
int ChooseFirstLanguage(std::string_view englishLanguageName);

// A sound-file name from the table as a plain file name inside Voices/; "" when it names
// anything else (a path, a parent folder) or nothing.
std::string SafeSoundName(std::string_view entry);

}  // namespace tamlo
