#include "table_painter.h"

#include <gtest/gtest.h>

#include "card_art.h"
#include "frame.h"
#include "game_registry.h"
#include "layout.h"
#include "rules.h"

namespace tamlo {
namespace {

constexpr int kDesign = 1;
constexpr int kBack = 7;
constexpr int kBackground = 0;

Card At(int suit, int rank)
{
    return Card{static_cast<std::uint8_t>(suit), static_cast<std::uint8_t>(rank), 1};
}

// A two-player Durak position composed through the common frame and painted at the default
// client size: the pixels are probed where the frame puts each kind of picture.
class TablePainterTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 6; ++i) {
            table.grid[0][i] = At(Spades, Six + i);
            table.grid[1][i] = At(Clubs, Six + i);
        }
        table.grid[DurakAttack][0] = At(Hearts, Seven);
        table.grid[DurakDefence][0] = At(Hearts, Ace);
        for (int i = 0; i < 10; ++i)
            table.grid[DurakStock][i] = At(Diamonds, Four + i);  // slot 0, the four, is the trump card
        table.Recount();

        LayoutInput input;
        input.pileCount = table.pileCount;
        layout = LayoutTable(input);
        FrameInput in;
        in.table = &table;
        in.layout = &layout;
        in.design = kDesign;
        in.back = kBack;
        in.trumps.fill(Diamonds);
        ComposeFrame(in, scene);
        shot = RenderTable(painter, scene, kBackground, QSize(kDefaultClientWidth, kDefaultClientHeight));
    }

    // The table's pixel at (x, y) against a picture's pixel at (px, py).
    void ExpectPixel(int x, int y, const QImage& picture, int px, int py) const
    {
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(QColor(shot.pixel(x, y)), QColor(picture.pixel(px, py))) << "at " << x << "," << y;
    }

    CardArt art;
    TablePainter painter{art};
    CardTable table;
    TableLayout layout;
    TableScene scene;
    QImage shot;
};

TEST_F(TablePainterTest, ComposedTableShowsEachPictureAtItsPlace)
{
    ASSERT_EQ(shot.size(), QSize(kDefaultClientWidth, kDefaultClientHeight));
    // The human's first card, face up.
    const QImage& sixOfSpades = art.Face(kDesign, Spades, Six);
    ExpectPixel(RowX(layout, 6, 0) + 35, layout.BottomRowY + 48, sixOfSpades, 35, 48);
    // The opponent's last card, a back.
    ExpectPixel(RowX(layout, 6, 5) + 20, layout.TopRowY + 30, art.Back(kBack), 20, 30);
    // The defence card lies over the lower part of its attack card.
    ExpectPixel(layout.TableX + 3 + 35, layout.MiddleY + 48 + 40, art.Face(kDesign, Hearts, Ace), 35, 40);
    ExpectPixel(layout.TableX + 35, layout.MiddleY + 20, art.Face(kDesign, Hearts, Seven), 35, 20);
    // The trump card shows above the stock, and the stock's top card is a sideways back.
    ExpectPixel(layout.SlotX[DurakStock][0] + 35, layout.SlotY[DurakStock][0] + 10, art.Face(kDesign, Diamonds, Four),
                35, 10);
    ExpectPixel(layout.SlotX[DurakStock][9] + 48, layout.SlotY[DurakStock][9] + 35, art.SidewaysBack(kBack), 48, 35);
    // The cloth between them is the background tile, laid from the top-left corner.
    const QImage& tile = art.Background(kBackground);
    const int x = layout.TableX + 300, y = layout.MiddleY + 20;
    ExpectPixel(x, y, tile, x % tile.width(), y % tile.height());
}

TEST_F(TablePainterTest, MarksIconsAndArrowsGoOverTheCards)
{
    const int x = 200, y = 150;
    TableScene extras;
    extras.AddCard(CardPicture{static_cast<std::int16_t>(FaceImage(0, kDesign))}, x, y);
    extras.AddMark(x, y, 1);
    extras.Add(SceneItem{static_cast<std::int16_t>(x + 100), static_cast<std::int16_t>(y),
                         CardPicture{static_cast<std::int16_t>(FaceImage(0, kDesign))}, SceneItemKind::Tinted, 0});
    extras.AddTrumpIcon(Hearts, x + 200, y);
    extras.Add(SceneItem{static_cast<std::int16_t>(x + 250), static_cast<std::int16_t>(y), CardPicture{3},
                         SceneItemKind::Arrow, 1});
    const QImage marked = RenderTable(painter, extras, kBackground, QSize(600, 300));
    const QImage& face = art.Face(kDesign, Clubs, Two);

    // The red cross runs through the card's middle; elsewhere the veil only dims the face.
    const QColor cross(marked.pixel(x + 33, y + 48));
    EXPECT_GT(cross.red(), 200);
    EXPECT_LT(cross.green(), 60);
    EXPECT_NE(marked.pixel(x + 10, y + 90), face.pixel(10, 90));
    EXPECT_NE(marked.pixel(x + 100 + 35, y + 5), face.pixel(35, 5));  // tinted
    EXPECT_EQ(QColor(marked.pixel(x + 215, y + 15)), QColor(art.TrumpIcon(Hearts).pixel(15, 15)));
    EXPECT_EQ(QColor(marked.pixel(x + 253, y + 7)),
              QColor(art.TurnArrow(TurnRole::Defender, ArrowDirection::Right).pixel(3, 7)));
}

TEST(TableCaptionColour, DarkOnLightPicturesForTheCardGamesAndFortunes)
{
    const QColor face(240, 240, 240);
    EXPECT_EQ(TableCaptionColour(1, 0, face), QColor(15, 15, 15));
    EXPECT_EQ(TableCaptionColour(0, 45, face), face);
    EXPECT_EQ(TableCaptionColour(18, 92, face), QColor(15, 15, 15));
    EXPECT_FALSE(TableCaptionColour(1, 61, face).has_value());  // the patience games keep theirs
}

}  // namespace
}  // namespace tamlo
