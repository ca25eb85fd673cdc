// The help pages that F1 opens: every kind of Durak explained in every language, under the captions
// the menu shows in that language, with links that lead somewhere.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue.h"
#include "language.h"

namespace tamlo {
namespace {

namespace fs = std::filesystem;

const fs::path kResources = fs::path(__FILE__).parent_path().parent_path().parent_path() / "resources";

struct HelpLanguage {
    const char* folder;  // under Help/, as the window opens it
    int language;
};
constexpr HelpLanguage kHelpLanguages[] = {{"ru", LanguageRussian}, {"en", LanguageEnglish}, {"de", LanguageGerman}};

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs of blanks and line breaks read as one blank, as the browser shows them.
std::string Collapsed(const std::string& text)
{
    std::string collapsed;
    bool blank = false;
    for (const char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\v';
        if (!space)
            collapsed += c;
        else if (!blank)
            collapsed += ' ';
        blank = space;
    }
    return collapsed;
}

// The targets of every href="…" and src="…" of a page, in order.
std::vector<std::string> LinkTargets(const std::string& page)
{
    std::vector<std::string> targets;
    for (const std::string attribute : {"href=\"", "src=\""}) {
        for (std::size_t at = page.find(attribute); at != std::string::npos; at = page.find(attribute, at + 1)) {
            if (at > 0 && std::isalnum(static_cast<unsigned char>(page[at - 1])))
                continue;  // part of a longer attribute name
            const std::size_t start = at + attribute.size();
            const std::size_t end = page.find('"', start);
            if (end != std::string::npos)
                targets.push_back(page.substr(start, end - start));
        }
    }
    return targets;
}

// The text of the section with that id, "" when the page has none.
std::string Section(const std::string& page, const std::string& id)
{
    const std::size_t at = page.find("<section class=\"kind\" id=\"" + id + "\">");
    if (at == std::string::npos)
        return {};
    const std::size_t end = page.find("</section>", at);
    return Collapsed(page.substr(at, end == std::string::npos ? std::string::npos : end - at));
}

// The menu entry that names a kind (its submenu, or its own command when it has no variants) and
// the entries of its variants.
struct KindMenu {
    int caption = -1;
    std::vector<int> variants;
};

KindMenu MenuOfKind(int kind)
{
    KindMenu menu;
    for (int entry = kFirstGameEntry; entry <= kLastGameEntry; ++entry) {
        if (CataloguePair(entry).game != kind)
            continue;
        int parent = -1;
        for (int row = 0; row < kMenuLayoutSize; ++row)
            if (kMenuLayout[row].entry == entry)
                parent = kMenuLayout[row].parent;
        if (parent == MMDurak) {
            menu.caption = entry;
        } else {
            menu.caption = parent;
            menu.variants.push_back(entry);
        }
    }
    return menu;
}

constexpr int kMenuCaptionBase = 538;

TEST(HelpPages, EveryKindHasASectionUnderItsMenuCaptionsInEveryLanguage)
{
    // Texts the window shows while a kind is played, which its section must quote as shown:
    // the drop-down of kinds 10 and 19, the computer's challenge, the Move-button captions of the
    // penalties of kind 2 and of drawing and passing in kind 24, the suit buttons' label and the
    // message between the deals of a match.
    struct Quoted {
        int kind;
        std::vector<int> entries;
    };
    const Quoted quoted[] = {
        {2, {2, 5}},
        {10, {1300, 1301, 173}},
        {19, {1300, 1301}},
        {24, {3, 4, 1302, 532}},
    };

    for (const HelpLanguage& help : kHelpLanguages) {
        LanguageTable language;
        LoadLanguage(kResources, help.language, language);
        const std::string page = ReadFile(kResources / "Help" / help.folder / "durak.html");
        ASSERT_FALSE(page.empty()) << help.folder;
        for (int kind = 0; kind < kDurakKinds; ++kind) {
            const std::string section = Section(page, "kind-" + std::to_string(kind));
            ASSERT_FALSE(section.empty()) << help.folder << " kind " << kind;
            const KindMenu menu = MenuOfKind(kind);
            ASSERT_NE(menu.caption, -1) << kind;
            // A kind whose submenu differs from the common four variants names its own.
            std::vector<int> named = {menu.caption};
            if (menu.variants.size() != 4 || CataloguePair(menu.variants.back()).variant != 3)
                named.insert(named.end(), menu.variants.begin(), menu.variants.end());
            for (const int entry : named) {
                const std::string& caption = language.Text(kMenuCaptionBase + entry);
                ASSERT_FALSE(caption.empty()) << help.folder << " menu entry " << entry;
                EXPECT_NE(section.find(caption), std::string::npos)
                    << help.folder << " kind " << kind << " does not name \"" << caption << "\"";
            }
            // The heading names the kind as the menu does.
            const std::size_t heading = section.find("<h3>");
            EXPECT_EQ(section.compare(heading + 4, language.Text(kMenuCaptionBase + menu.caption).size(),
                                      language.Text(kMenuCaptionBase + menu.caption)),
                      0)
                << help.folder << " kind " << kind;
        }
        for (const Quoted& q : quoted) {
            const std::string section = Section(page, "kind-" + std::to_string(q.kind));
            for (const int entry : q.entries)
                EXPECT_NE(section.find(language.Text(entry)), std::string::npos)
                    << help.folder << " kind " << q.kind << " does not quote entry " << entry << " \""
                    << language.Text(entry) << "\"";
        }
    }
}

TEST(HelpPages, LinksLeadToPagesAndSectionsThatExist)
{
    std::set<fs::path> linkedFromIndex;
    int pages = 0;
    for (const auto& item : fs::recursive_directory_iterator(kResources / "Help")) {
        if (item.path().extension() != ".html")
            continue;
        ++pages;
        const std::string page = ReadFile(item.path());
        // Plain static pages in UTF-8 that read the same in any browser.
        EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos) << item.path();
        EXPECT_EQ(page.find("<script"), std::string::npos) << item.path();
        EXPECT_NE(page.find("href=\"../tamlo.css\""), std::string::npos) << item.path();
        for (const std::string& target : LinkTargets(page)) {
            if (target.starts_with("http:") || target.starts_with("https:") || target.starts_with("mailto:"))
                continue;
            const std::size_t hash = target.find('#');
            const std::string file = target.substr(0, hash);
            const fs::path resolved =
                file.empty() ? item.path() : (item.path().parent_path() / file).lexically_normal();
            ASSERT_TRUE(fs::is_regular_file(resolved)) << item.path() << " links to " << target;
            if (hash != std::string::npos) {
                const std::string id = "id=\"" + target.substr(hash + 1) + "\"";
                EXPECT_NE(ReadFile(resolved).find(id), std::string::npos) << item.path() << " links to " << target;
            }
            if (item.path().filename() == "index.html")
                linkedFromIndex.insert(resolved.filename());
        }
    }
    EXPECT_EQ(pages, 18);  // index, Durak, Ochko, Eights, Nine and Domino, in three languages
    for (const char* page : {"durak.html", "ochko.html", "eights.html", "nine.html", "domino.html"})
        EXPECT_TRUE(linkedFromIndex.contains(page)) << page;
}

TEST(HelpPages, TheBuildCopiesThemWhereTheWindowOpensThem)
{
    const fs::path built = fs::path(TAMLO_TEST_BUILD_RESOURCES) / "Help";
    for (const auto& item : fs::recursive_directory_iterator(kResources / "Help")) {
        if (!item.is_regular_file())
            continue;
        const fs::path copy = built / fs::relative(item.path(), kResources / "Help");
        ASSERT_TRUE(fs::is_regular_file(copy)) << copy;
        EXPECT_EQ(ReadFile(copy), ReadFile(item.path())) << copy << " is out of date";
    }
    for (const HelpLanguage& help : kHelpLanguages)
        EXPECT_TRUE(fs::is_regular_file(built / help.folder / "index.html")) << help.folder;
}

}  // namespace
}  // namespace tamlo
