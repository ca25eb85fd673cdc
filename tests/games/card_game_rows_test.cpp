#include <gtest/gtest.h>

#include <algorithm>

#include "card_deal.h"
#include "game_modules.h"
#include "game_table.h"
#include "headless_table.h"

namespace tamlo {
namespace {

// The card games' deal table and their rows in kGames say the same of deck, players and sorting,
// and each is installed with the module its row names.
TEST(CardGameRows, AgreeWithTheDealTableAndTheInstalledModules)
{
    for (int game = kFirstCardGame; game <= kLastDealtCardGame; ++game) {
        SCOPED_TRACE(game);
        const CardGameDeal& deal = kCardGameDeals[game - kFirstCardGame];
        const GameRow& row = kGames[game];
        // Played by the card games' module, or by a family that deals through it; a game
        // with a folder of its own that deals itself is not in this table's care.
        if (row.module != ModuleId::Cards && row.module != ModuleId::Shedding)
            continue;
        if (deal.deck == 0)
            EXPECT_EQ(row.deck.from, DeckFrom::OchkoSetting);
        else
            EXPECT_EQ(row.deck.cards, deal.deck);
        EXPECT_EQ(row.players, std::max<int>(2, deal.hands));
        EXPECT_EQ(row.hand.Has(HandTrait::Resorted), deal.sorted);
    }

    testing::HeadlessTable table;
    for (int game = 0; game < kGameNumberLimit; ++game) {
        const GameModule* installed = table.session.games[game];
        switch (kGames[game].module) {
            case ModuleId::Durak: EXPECT_EQ(installed, &table.modules.durak) << game; break;
            case ModuleId::Czech: EXPECT_EQ(installed, &table.modules.czech) << game; break;
            case ModuleId::Cards: EXPECT_EQ(installed, &table.modules.cards) << game; break;
            case ModuleId::Patience: EXPECT_EQ(installed, &table.modules.patience) << game; break;
            case ModuleId::Fortune: EXPECT_EQ(installed, &table.modules.fortune) << game; break;
            case ModuleId::Ochko: EXPECT_EQ(installed, &table.modules.ochko) << game; break;
            case ModuleId::Shedding: EXPECT_EQ(installed, &table.modules.shedding) << game; break;
            case ModuleId::Memory: EXPECT_EQ(installed, &table.modules.memory) << game; break;
            case ModuleId::None: EXPECT_EQ(installed, &table.modules.shared) << game; break;
        }
    }
}

}  // namespace
}  // namespace tamlo
