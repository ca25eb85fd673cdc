/*
 * Tests the game catalogue: the game-menu entries, their (variant, game) pairs, the menu layout
 * tree and the deck size each game uses. Each check walks the static tables from the catalogue
 * header and looks entries up both ways, by entry number and by pair or item name, so a change to
 * any table must keep the lookups consistent.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "catalogue.h"

namespace tamlo {
namespace {

// Entries from kFirstGameEntry to kLastGameEntry are either headers with a negative game or a
// known (variant, game) pair that appears once and maps back to the same entry.
TEST(Catalogue, EveryGameCommandHasItsPairAndEveryPairOneCommand)
{
    std::set<std::pair<int, int>> seen;
    int headers = 0;
    for (int entry = kFirstGameEntry; entry <= kLastGameEntry; ++entry) {
        const GamePair pair = CataloguePair(entry);
        if (pair.game < 0) {
            ++headers;
            continue;
        }
        EXPECT_TRUE(IsKnownGame(pair.game)) << entry;
        EXPECT_TRUE(seen.insert({pair.variant, pair.game}).second) << "pair twice at entry " << entry;
        EXPECT_EQ(FindCatalogueEntry(pair.variant, pair.game), entry);
    }
    EXPECT_EQ(headers, 22 + 1 + 1 + 1 + 1);  // 24 Durak kinds with a submenu, Spider, Memory
    // A pair with no catalogue entry gives -1.
    EXPECT_EQ(FindCatalogueEntry(0, 50), -1);
}

TEST(Catalogue, DurakVariantsAndTheirSubmenus)
{
    struct Case {
        const char* item;
        int variant;
        int game;
    };
    // One game number can carry several variants, each a separate menu item, as game 23 and game
    // 24 show.
    const Case cases[] = {
        {"MMTransferTwo_s", 3, 0},   {"MMTransferTwo_p", 3, 22},  {"MMThrowUp_a", 1, 3},
        {"MMThree", 1, 15},          {"MMThrowUp_road", 1, 23},   {"MMTransfer_road", 2, 23},
        {"MMKrokodil", 7, 24},       {"MM_Simple", 0, 24},        {"MMEights", 0, 25},
        {"MMHearts", 0, 42},         {"MMSpider4Suit", 2, 89},    {"MMMemory52", 1, 90},
        {"MMDestiny", 0, 97},        {"MMPreferans", 0, 46},
    };
    for (const Case& c : cases) {
        const int entry = FindMenuEntry(c.item);
        ASSERT_GE(entry, kFirstGameEntry) << c.item;
        EXPECT_EQ(CataloguePair(entry).variant, c.variant) << c.item;
        EXPECT_EQ(CataloguePair(entry).game, c.game) << c.item;
    }
    EXPECT_EQ(std::string(kMenuEntries[FindMenuEntry("MMThrowUp_a")].caption), "Подкиной");
    EXPECT_EQ(FindMenuEntry("MMHearts"), kFirstServerDisabledEntry);
    EXPECT_EQ(FindMenuEntry("MMCzech") + 8, 157);
}

// Each layout row's parent must already have appeared as an entry in an earlier row, and no entry
// may appear twice.
TEST(Catalogue, MenuLayoutShowsEveryUsedEntryOnceUnderAnExistingParent)
{
    std::set<int> shown;
    for (int i = 0; i < kMenuLayoutSize; ++i) {
        const MenuLayoutRow& row = kMenuLayout[i];
        if (row.parent >= 0) {
            bool parentBefore = false;
            for (int j = 0; j < i; ++j)
                parentBefore = parentBefore || kMenuLayout[j].entry == row.parent;
            EXPECT_TRUE(parentBefore) << "row " << i;
        }
        if (row.entry >= 0) {
            EXPECT_TRUE(shown.insert(row.entry).second) << "entry " << row.entry << " twice";
        }
    }
    // Every menu entry except those named MMRezerv must appear somewhere in the layout.
    for (int entry = 0; entry < kMenuEntryCount; ++entry) {
        const bool reserve = std::string(kMenuEntries[entry].itemName) == "MMRezerv";
        if (!reserve) {
            EXPECT_TRUE(shown.count(entry)) << kMenuEntries[entry].itemName;
        }
    }
}

TEST(Catalogue, DeckSizes)
{
    struct Case {
        int game, variant, cards;
    };
    // Game 46, game 50, game 98 and the unknown game -1 all give 0 cards; game 90 changes size
    // with the variant.
    const Case cases[] = {{0, 1, 36},  {24, 7, 36},  {27, 0, 32}, {25, 0, 36}, {28, 0, 52}, {33, 0, 24},
                          {43, 0, 32}, {45, 0, 32},  {46, 0, 0},  {50, 0, 0},  {71, 0, 34}, {85, 0, 48},
                          {90, 0, 36}, {90, 1, 52},  {92, 0, 32}, {96, 0, 52}, {97, 0, 36}, {98, 0, 0},
                          {-1, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(DeckSizeFor(c.game, c.variant, 36, 32), c.cards) << c.game;
}

}  // namespace
}  // namespace tamlo
