#pragma once

#include <array>
#include <cstdint>

#include "game_table.h"

namespace tamlo {

// The kinds of Durak, Czech among them.
inline bool IsDurak(int game)
{
    const GameFamily family = GameRowFor(game).family;
    return family == GameFamily::Durak || family == GameFamily::Czech;
}
inline bool IsFortune(int game) { return GameRowFor(game).family == GameFamily::Fortune; }
inline bool IsKnownGame(int game) { return GameRowFor(game).family != GameFamily::None; }

struct GamePair {
    std::int8_t variant;
    std::int8_t game;  // −1: a submenu header, selects nothing
};

constexpr int kMenuEntryCount = 225;
constexpr int kFirstGameEntry = 35;
constexpr int kLastGameEntry = 221;
constexpr int kCatalogueSize = kLastGameEntry - kFirstGameEntry + 1;  // 187
constexpr int kFirstServerDisabledEntry = 175;                       // Hearts and every later game
constexpr int kLastTopLevelGameMenu = 5;  // entries 0 … 5 only open a menu

// Fixed command entries.
enum MenuEntry : int {
    MMGame = 0, MMDurak, MMSolitaires, MMSolitaires2, MMOtherGame, MMFortune, MMLibrary, MMNetwork,
    MMHelp, MNewGame, MRestartGame, MUndo, MLoadGame, MSaveGame, MPomoshnik,
    MProperties = 25, MTabName, MLanguage, MenuRussian, MenuEnglish, MenuGerman,
    MExit = 34,
    MHelp = 222, MAbout, MMOnline,
};

struct MenuEntryInfo {
    const char* itemName;  // the widget's object name
    const char* caption;   // Russian default caption
    const char* shortcut;  // portable key sequence text, or nullptr
    bool hidden;
};

struct MenuLayoutRow {
    int entry;   // −1: a separator
    int parent;  // −1: the menu bar
};

extern const std::array<MenuEntryInfo, kMenuEntryCount> kMenuEntries;
extern const std::array<GamePair, kCatalogueSize> kGameCatalogue;
extern const MenuLayoutRow kMenuLayout[];
extern const int kMenuLayoutSize;

constexpr GamePair CataloguePair(int entry) { return kGameCatalogue[entry - kFirstGameEntry]; }
// First entry whose pair equals (variant, game); −1 when there is none.
int FindCatalogueEntry(int variant, int game);
// Menu entry of the item with that object name; −1 when there is none.
int FindMenuEntry(const char* itemName);

// Cards in play for a game: the Durak and Ochko decks are chosen in the settings.
int DeckSizeFor(int game, int variant, int durakDeckSize, int ochkoDeckSize);

}  // namespace tamlo
