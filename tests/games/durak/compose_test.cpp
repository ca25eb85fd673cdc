#include "compose.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <utility>

#include "rules.h"
#include "session.h"
#include "table_fixture.h"
#include "table_shapes.h"

namespace tamlo {
namespace {

using test::C;
using test::Fill;

constexpr int kDesign = 1;
constexpr int kBack = 7;
// A picture as (image, sideways).
using Picture = std::pair<int, bool>;
constexpr Picture kUprightBack{kBackImageBase + kBack, false};
constexpr Picture kSidewaysBack{kBack, true};
constexpr Picture kNothing{-1, false};

Picture Face(std::string_view card)
{
    return {FaceImage(CardCode(C(card)), kDesign), false};
}
Picture Of(CardPicture picture)
{
    return {picture.image, picture.sideways};
}

// A Durak position laid out at the default window, composed through the common frame.
class ComposeFrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        Fill(table, 0, "6S 7S 8S");
        Fill(table, 1, "9C TC JC QC");
        Fill(table, DurakAttack, "6H 7H");
        Fill(table, DurakDefence, "8H");
        Fill(table, DurakStock, "AD 6D 7D 8D");  // slot 0 the open trump
        in.game = 0;
        in.design = kDesign;
        in.back = kBack;
        in.trumps.fill(Diamonds);
    }

    const TableScene& Compose()
    {
        LayoutInput input;
        input.game = in.game;
        input.players = in.players;
        input.netRole = in.netRole;
        input.pileCount = table.pileCount;
        layout = LayoutSharedShape(input);
        in.table = &table;
        in.layout = &layout;
        in.options = DurakFrameOptions(in.game);
        scene.Clear();
        ComposeFrame(in, scene);
        return scene;
    }

    // The index of the item drawn at (x, y) of the kind, if any.
    std::optional<int> At(int x, int y, SceneItemKind kind = SceneItemKind::Card) const
    {
        for (int i = 0; i < scene.count; ++i)
            if (scene.items[i].x == x && scene.items[i].y == y && scene.items[i].kind == kind)
                return i;
        return std::nullopt;
    }
    Picture PictureAt(int x, int y, SceneItemKind kind = SceneItemKind::Card) const
    {
        const auto i = At(x, y, kind);
        return i ? Of(scene.items[*i].picture) : kNothing;
    }
    int CountOf(SceneItemKind kind) const
    {
        int n = 0;
        for (int i = 0; i < scene.count; ++i) n += scene.items[i].kind == kind;
        return n;
    }

    CardTable table;
    TableLayout layout;
    FrameInput in;
    TableScene scene;
};

TEST_F(ComposeFrameTest, TwoPlayerTable)
{
    Compose();
    // The opponent's row at the top as backs, the human's as faces.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(PictureAt(RowX(layout, 4, i), layout.TopRowY), kUprightBack) << i;
    EXPECT_EQ(PictureAt(RowX(layout, 3, 0), layout.BottomRowY), Face("6S"));
    EXPECT_EQ(PictureAt(RowX(layout, 3, 2), layout.BottomRowY), Face("8S"));
    // The bout: attacks from TableX, the defence 3 right and 48 down, one table step apart.
    const int step = layout.TableStep[2];
    EXPECT_EQ(PictureAt(layout.TableX, layout.MiddleY), Face("6H"));
    EXPECT_EQ(PictureAt(layout.TableX + step, layout.MiddleY), Face("7H"));
    EXPECT_EQ(PictureAt(layout.TableX + 3, layout.MiddleY + 48), Face("8H"));
    // The trump card face up under the stock, the rest of the stock sideways backs on top of it.
    const auto trump = At(layout.SlotX[DurakStock][0], layout.SlotY[DurakStock][0]);
    ASSERT_TRUE(trump);
    EXPECT_EQ(Of(scene.items[*trump].picture), Face("AD"));
    for (int slot = 1; slot < 4; ++slot) {
        const auto card = At(layout.SlotX[DurakStock][slot], layout.SlotY[DurakStock][slot]);
        ASSERT_TRUE(card) << slot;
        EXPECT_EQ(Of(scene.items[*card].picture), kSidewaysBack);
        EXPECT_GT(*card, *trump);
    }
    EXPECT_EQ(scene.count, 4 + 3 + 3 + 4);
    EXPECT_EQ(CountOf(SceneItemKind::TrumpIcon), 0);
    EXPECT_EQ(CountOf(SceneItemKind::Arrow), 0);

    // A won game shows the opponent's hand.
    in.endDisplayOn = true;
    Compose();
    EXPECT_EQ(PictureAt(RowX(layout, 4, 3), layout.TopRowY), Face("QC"));
}

TEST_F(ComposeFrameTest, EmptyStockShowsTheTrumpSuit)
{
    Fill(table, DurakStock, "");
    in.trumps = {Hearts, Spades, Spades, Spades, Spades, Spades};
    Compose();
    EXPECT_EQ(At(layout.SlotX[DurakStock][0], layout.SlotY[DurakStock][0]), std::nullopt);
    const auto icon = At(layout.TrumpIconX[0], layout.TrumpIconY[0], SceneItemKind::TrumpIcon);
    ASSERT_TRUE(icon);
    EXPECT_EQ(scene.items[*icon].detail, Spades);  // entry 1: the computers' trump

    in.netRole = NetClient;  // the client sees its own entry
    Compose();
    EXPECT_EQ(scene.items[*At(layout.TrumpIconX[0], layout.TrumpIconY[0], SceneItemKind::TrumpIcon)].detail, Hearts);
}

TEST_F(ComposeFrameTest, FourPlayerTable)
{
    Fill(table, 1, "9C TC");
    Fill(table, 2, "JC QC KC");
    Fill(table, 3, "9D");
    in.players = 4;
    in.attacker = 2;
    in.defender = 0;
    Compose();
    // Every seat's cards as backs at its own places, no row of hand 1 at the top.
    for (int seat = 1; seat < 4; ++seat)
        for (int slot = 0; slot < table.pileCount[seat]; ++slot)
            EXPECT_EQ(PictureAt(layout.SlotX[seat][slot], layout.SlotY[seat][slot]), kUprightBack)
                << seat << "/" << slot;
    EXPECT_EQ(At(RowX(layout, 2, 1), layout.TopRowY), std::nullopt);
    // Two arrows, drawn before the seats: red at seat 2, yellow at the human's hand.
    ASSERT_EQ(CountOf(SceneItemKind::Arrow), 2);
    EXPECT_EQ(scene.items[0].kind, SceneItemKind::Arrow);
    EXPECT_EQ(scene.items[0].detail, 0);
    EXPECT_LT(scene.items[0].x, layout.SlotX[2][0]);
    EXPECT_GT(scene.items[0].x + 14, layout.SlotX[1][0] + 71);  // between seats 1 and 2
    EXPECT_EQ(scene.items[1].detail, 1);
    // Beside the human's hand, not over it where the comment line runs.
    EXPECT_GT(scene.items[1].y, layout.BottomRowY);
    EXPECT_LE(scene.items[1].x + 14, RowX(layout, table.pileCount[0], 0));
    // The human's hand, the table and the stock as at two players.
    EXPECT_EQ(PictureAt(RowX(layout, 3, 0), layout.BottomRowY), Face("6S"));
    EXPECT_EQ(PictureAt(layout.SlotX[DurakStock][0], layout.SlotY[DurakStock][0]), Face("AD"));
    EXPECT_EQ(PictureAt(layout.SlotX[DurakStock][3], layout.SlotY[DurakStock][3]), kSidewaysBack);

    // Reversed Durak shows the seats and hides the human's own hand.
    in.game = 2;
    Compose();
    EXPECT_EQ(PictureAt(layout.SlotX[2][2], layout.SlotY[2][2]), Face("KC"));
    EXPECT_EQ(PictureAt(RowX(layout, 3, 0), layout.BottomRowY), kUprightBack);
    // The card sharp's check: hand 1 in its row again, the human's cards face up, no stock.
    in.sharperCheck = true;
    Compose();
    EXPECT_EQ(PictureAt(RowX(layout, 2, 1), layout.TopRowY), Face("TC"));
    EXPECT_EQ(PictureAt(RowX(layout, 3, 0), layout.BottomRowY), Face("6S"));
    EXPECT_EQ(At(layout.SlotX[DurakStock][3], layout.SlotY[DurakStock][3]), std::nullopt);
}

TEST_F(ComposeFrameTest, KindsThatChangeTheHandsAndTheTrump)
{
    table.marks[0][1] = 1;  // the human's 7S is marked

    in.game = 6;  // closed cards: a back with the closed-card mark
    Compose();
    const int x = RowX(layout, 3, 1), y = layout.BottomRowY;
    EXPECT_EQ(PictureAt(x, y), kUprightBack);
    EXPECT_TRUE(At(x, y, SceneItemKind::CardMark));

    in.game = 19;  // chosen for the exchange: the face, tinted
    Compose();
    EXPECT_EQ(PictureAt(x, y, SceneItemKind::Tinted), Face("7S"));
    EXPECT_FALSE(At(x, y, SceneItemKind::CardMark));

    in.game = 9;  // the trump card lies face down; its suit shows as a picture as well
    Compose();
    EXPECT_EQ(PictureAt(layout.SlotX[DurakStock][0], layout.SlotY[DurakStock][0]), kUprightBack);
    EXPECT_TRUE(At(layout.TrumpIconX[0], layout.TrumpIconY[0], SceneItemKind::TrumpIcon));

    in.game = KindNoTrump;
    Compose();
    EXPECT_FALSE(At(layout.SlotX[DurakStock][0], layout.SlotY[DurakStock][0]));
    EXPECT_EQ(CountOf(SceneItemKind::TrumpIcon), 0);

    in.game = KindTwoTrumps;  // two open cards; the stock starts above them
    Compose();
    EXPECT_EQ(PictureAt(layout.SlotX[DurakStock][1], layout.SlotY[DurakStock][1]), Face("6D"));
    EXPECT_EQ(PictureAt(layout.SlotX[DurakStock][2], layout.SlotY[DurakStock][2]), kSidewaysBack);

    in.game = 0;
    in.signedIn = false;  // no trump until a player has signed in
    Compose();
    EXPECT_FALSE(At(layout.SlotX[DurakStock][0], layout.SlotY[DurakStock][0]));
}

TEST_F(ComposeFrameTest, HeldBackCardsShowOnlyWhenDealt)
{
    table.grid[DurakStashes][StashSlot(0, 1)] = C("KS");
    table.grid[DurakStashes][StashSlot(1, 0)] = C("KH");
    table.Recount();
    Compose();
    EXPECT_FALSE(At(layout.SlotX[DurakStashes][1], layout.SlotY[DurakStashes][1]));
    in.heldBack = true;
    Compose();
    EXPECT_EQ(PictureAt(layout.SlotX[DurakStashes][1], layout.SlotY[DurakStashes][1]), kUprightBack);
    EXPECT_EQ(PictureAt(layout.SlotX[DurakStashes][3], layout.SlotY[DurakStashes][3]), kUprightBack);
    EXPECT_EQ(*At(layout.SlotX[DurakStashes][1], layout.SlotY[DurakStashes][1]), 0);  // drawn first
}

}  // namespace
}  // namespace tamlo
