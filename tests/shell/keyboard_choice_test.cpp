/*
 * Checks the keyboard choice of a card on the table. A Right key press after a Russian start
 * chooses slot 0 of pile 0. The table then reports where the chosen card stands and shows its face
 * there, and its accessible Value text holds the card's name. After two slots are swapped and the
 * window redrawn, the choice follows the card. A second test pins CardName for one card in three
 * language indices.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>

#include "card_names.h"
#include "mainunit.h"
#include "table_widget.h"
#include "temp_folder.h"

namespace tamlo {
namespace {

// The card chosen with the arrow keys is marked on the table and named to assistive technology,
// and it stays the chosen card when the hand is sorted anew under it.
TEST(KeyboardChoice, TheChosenCardIsMarkedNamedAndFollowedThroughASort)
{
    testing::TempFolder folder;
    SettingsStore store(folder.path());
    store.WriteSetting(CardAnimation, 0);  // deals without animation waits
    TFormMain window(store, QString());
    window.Start();
    window.SubRussianMenuClick(0);
    auto* table = window.findChild<TableWidget*>(QStringLiteral("TableArea"));
    ASSERT_NE(table, nullptr);
    Session& session = window.session();
    ASSERT_GE(session.table.pileCount[0], 2);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(table);
    ASSERT_NE(accessible, nullptr);
    // Before any key press, no place is reported and the accessible Value text is empty.
    EXPECT_FALSE(table->ChosenCardPlace().has_value()) << "nothing is chosen before a key";
    EXPECT_TRUE(accessible->text(QAccessible::Value).isEmpty());

    QTest::keyClick(&window, Qt::Key_Right);
    ASSERT_EQ(session.keySelection, 0);
    const int chosen = session.table.CardCodeAt(0, 0);
    const std::optional<QPoint> place = table->ChosenCardPlace();
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(table->CardAt(*place).image, FaceImage(chosen, session.settings.Get(DeckFaceSet)));
    // The mark is the card raised above its row, so its y must be less than the row's y plus 48.
    EXPECT_LT(place->y(), session.layout.BottomRowY + 48) << "the chosen card stands above its row";
    EXPECT_EQ(accessible->text(QAccessible::Value), CardName(chosen, 0));

    // Swapping slots 0 and 1 moves the chosen card to slot 1, so keySelection must become 1 and
    // the spoken name must stay the same.
    session.table.SwapSlots(0, 0, 0, 1);
    window.Redraw();
    EXPECT_EQ(session.keySelection, 1);
    EXPECT_EQ(accessible->text(QAccessible::Value), CardName(chosen, 0));
}

TEST(KeyboardChoice, CardNamesFollowTheLanguage)
{
    // Codes are suit times 13 plus rank index: here 1*13+10 = 23, and below 3*13+8 = 47.
    constexpr int kQueenOfSpades = 1 * 13 + 10;
    EXPECT_EQ(CardName(kQueenOfSpades, 0), QStringLiteral("дама пик"));
    EXPECT_EQ(CardName(kQueenOfSpades, 1), QStringLiteral("queen of spades"));
    EXPECT_EQ(CardName(kQueenOfSpades, 2), QStringLiteral("Pik Dame"));
    EXPECT_EQ(CardName(3 * 13 + 8, 0), QStringLiteral("десятка червей"));
}

}  // namespace
}  // namespace tamlo
