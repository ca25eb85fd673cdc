/*
 * Checks MoveCard's bookkeeping of a card's slot, closed mark and pile counts, and how ShowArrival
 * shows an arriving card. With animation the view runs one flight and redraws the table without
 * the card. Without animation the card's effect is played instead.
 */
#include "card_mover.h"

#include <gtest/gtest.h>

#include "sounds.h"

namespace tamlo {
namespace {

// Remembers whether the arriving card was on the table each time the table was drawn under a flight.
class ArrivalView : public NullTableView {
public:
    explicit ArrivalView(const CardTable& table) : table_(table) {}
    void RedrawTable(bool present) override
    {
        // Only redraws with present false happen under a flight, so only they sample slot 2 of
        // pile 1.
        if (!present)
            cardShownUnderFlight = table_.IsPresent(1, 2);
        NullTableView::RedrawTable(present);
    }
    // Starts true, so the unanimated pass, which runs no flight, meets its expectation of true.
    bool cardShownUnderFlight = true;

private:
    const CardTable& table_;
};

TEST(CardMover, ACardMovesWithItsCountsAndLeavesItsClosedMarkBehind)
{
    CardTable table{};
    table.grid[0][3] = Card{Hearts, Queen, 1};
    table.marks[0][3] = 1;
    // The count is set by hand so the move can be seen to take pile 0 from 4 to 3 and pile 1 from
    // 0 to 1.
    table.pileCount[0] = 4;
    MoveCard(table, 1, 2, 0, 3);
    EXPECT_TRUE(table.IsPresent(1, 2));
    EXPECT_FALSE(table.IsPresent(0, 3));
    EXPECT_EQ(table.grid[1][2].rank, Queen);
    // The closed mark is cleared at the source and is not carried to the destination.
    EXPECT_EQ(table.marks[1][2], 0);
    EXPECT_EQ(table.marks[0][3], 0);
    EXPECT_EQ(table.pileCount[0], 3);
    EXPECT_EQ(table.pileCount[1], 1);
}

TEST(CardMover, AnArrivingCardIsAbsentUnderItsFlightAndOnlyHeardWithoutAnimation)
{
    for (const bool animated : {true, false}) {
        CardTable table{};
        table.grid[1][2] = Card{Spades, Ace, 1};
        table.pileCount[1] = 1;
        ArrivalView view(table);
        ShowArrival(view, table, 1, 2, animated, {EffectHumanCard, CardPicture{}, {10, 20}, {30, 40}});
        EXPECT_TRUE(table.IsPresent(1, 2)) << animated;
        EXPECT_EQ(view.animations, animated ? 1 : 0);
        EXPECT_EQ(view.lastEffect, animated ? -1 : EffectHumanCard);
        EXPECT_EQ(view.cardShownUnderFlight, !animated);
    }
}

}  // namespace
}  // namespace tamlo
