/*
 * Tests how pointer positions over a durak table map to hits. The fixture fills both hands, the
 * attack, defence and stock piles, puts the module in game slot 0 and lays the table out. The
 * helpers turn row and slot numbers into points from that layout. Hit passes them to DurakHitTest,
 * which returns a card index, -1 or kStockHit and fills target.
 */
#include <gtest/gtest.h>

#include "clock.h"
#include "durak_module.h"
#include "durak_pointer.h"
#include "table_fixture.h"
#include "table_view.h"
#include "temp_folder.h"

namespace tamlo {
namespace {

using test::Fill;

class DurakPointer : public ::testing::Test {
protected:
    DurakPointer() : store(folder.path()), session(clock, view, store)
    {
        durak.rules.kind = 0;
        Fill(session.table, 0, "6S 7S 8S");
        Fill(session.table, 1, "6H 7H 8H");
        Fill(session.table, DurakAttack, "9C");
        Fill(session.table, DurakDefence, "TC");
        Fill(session.table, DurakStock, "AD 6D 7D 8D");
        session.games[0] = &durak;
        // Runs after every Fill and the game assignment, so the layout that the helpers read
        // matches the dealt cards.
        session.Relayout();
    }

    int HandY() const { return session.layout.BottomRowY + 50; }
    // For slot 1 this is RowStart[3] + RowStep[3] + 10, a point 10 pixels inside the second hand
    // card.
    int HandX(int slot) const { return session.layout.RowStart[3] + slot * session.layout.RowStep[3] + 10; }
    int Hit(int x, int y) { return DurakHitTest(session, durak, x, y, target); }

    testing::TempFolder folder;
    FixedClock clock{0};
    NullTableView view;
    SettingsStore store;
    Session session;
    DurakModule durak;
    PointerTarget target;
};

TEST_F(DurakPointer, HandCardsCarryTheHandCursorButClosedCardsDoNot)
{
    EXPECT_EQ(Hit(HandX(1), HandY()), 1);
    EXPECT_TRUE(target.handCursor);
    EXPECT_EQ(target.targetPile, -1);

    durak.rules.kind = KindMagadan;
    // Marks seat 0's slot 1 as closed under the Magadan kind.
    session.table.marks[0][1] = 1;  // a closed card
    EXPECT_EQ(Hit(HandX(1), HandY()), -1);
    EXPECT_FALSE(target.handCursor);
    EXPECT_EQ(Hit(HandX(2), HandY()), 2);
}

TEST_F(DurakPointer, TableCardsAnswerOnlyWithTheReturnOptionWhileTheHumanDefends)
{
    const int x = session.layout.TableX + 10;
    const int y = session.layout.MiddleY + 10;
    durak.state.firstMover = 1;
    EXPECT_EQ(Hit(x, y), -1);

    durak.rules.returnBeaten = true;
    EXPECT_EQ(Hit(x, y), 0);
    EXPECT_EQ(target.targetPile, DurakAttack);
    // The lower point falls on the defence card, so the same returned index now names
    // DurakDefence.
    EXPECT_EQ(Hit(x + 3, session.layout.MiddleY + 48 + 90), 0);
    EXPECT_EQ(target.targetPile, DurakDefence);

    durak.state.firstMover = 0;  // the human attacks
    EXPECT_EQ(Hit(x, y), -1);
}

TEST_F(DurakPointer, TheArmenianStockOpensAnEmptyTable)
{
    durak.rules.kind = KindArmenian;
    const int x = session.layout.SlotX[DurakStock][1] + 20;
    const int y = session.layout.SlotY[DurakStock][1] + 20;
    EXPECT_EQ(Hit(x, y), -1);  // the table still holds a bout
    // Empties the bout so that only the stock decides the hit.
    Fill(session.table, DurakAttack, "");
    Fill(session.table, DurakDefence, "");
    EXPECT_EQ(Hit(x, y), kStockHit);
}

}  // namespace
}  // namespace tamlo
