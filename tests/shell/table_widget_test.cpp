#include "table_widget.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <array>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "card_art.h"
#include "layout.h"
#include "random.h"

namespace tamlo {
namespace {

constexpr int kDesign = 1;

CardPicture Face(int code)
{
    return CardPicture{static_cast<std::int16_t>(FaceImage(code, kDesign))};
}

// A table in a window of its own, shown on the offscreen screen.
class TableWidgetTest : public testing::Test {
protected:
    void SetUp() override
    {
        window.resize(620, 420);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(table);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        scene.AddCard(Face(12), 40, 40);
        table->Compose(scene, true);
    }

    bool ShowsTable() const { return table->FramePicture() == table->TableBuffer(); }

    CardArt art;
    QWidget window;
    TableWidget* table = new TableWidget(art, &window);
    TableScene scene;
};

TEST_F(TableWidgetTest, WithCardMovementOffEveryAnimationEndsAtOnceOnTheTable)
{
    table->SetCardMovement(false, 100);
    scene.AddCard(Face(25), 300, 200);
    table->Compose(scene, false);  // the table the animations lead to, not yet shown
    ASSERT_FALSE(ShowsTable());

    bool displayOn = true;
    CosmeticRandom random;
    const std::array<TableWidget::TurnedCard, 2> hand{{{Face(1), Face(2), 100, 300}, {Face(3), Face(4), 180, 300}}};
    const std::vector<std::pair<const char*, std::function<void()>>> animations = {
        {"FlyCard", [&] { table->FlyCard(Face(5), 0, 0, 500, 300, RestoreFrom::Table); }},
        {"TurnCard", [&] { table->TurnCard(Face(5), Face(6), 100, 100, 71); }},
        {"TurnHand", [&] { table->TurnHand(hand); }},
        {"GrowCard", [&] { table->GrowCard(Face(5), 100, 100); }},
        {"BlinkCard", [&] { table->BlinkCard(Face(5), Face(6), 100, 100); }},
        {"BlinkTrumpIcon", [&] { table->BlinkTrumpIcon(Hearts, 100, 100); }},
        {"Celebrate", [&] { table->Celebrate(random, kDesign, displayOn); }},
    };
    for (const auto& [name, animate] : animations) {
        SCOPED_TRACE(name);
        table->MarkCard(300, 200, 1);  // something on the screen that the table does not hold
        ASSERT_FALSE(ShowsTable());
        QElapsedTimer clock;
        clock.start();
        animate();
        EXPECT_LT(clock.elapsed(), 100);
        if (std::string_view(name) != "Celebrate") {
            EXPECT_TRUE(ShowsTable());
        }
    }
    EXPECT_TRUE(displayOn);
}

TEST_F(TableWidgetTest, FlightIsPacedByTheSpeedAndEndsOnTheTarget)
{
    table->SetCardMovement(true, 100);
    const QImage before = table->TableBuffer();
    QElapsedTimer clock;
    clock.start();
    table->FlyCard(Face(30), 40, 40, 440, 240, RestoreFrom::Background);
    // 600 steps at 100 between pauses: six pauses of 1/64 s.
    EXPECT_GE(clock.elapsed(), 90);
    EXPECT_LT(clock.elapsed(), 3000);

    const QImage& frame = table->FramePicture();
    const QImage& card = art.Face(kDesign, 2, 4);  // code 30
    EXPECT_EQ(QColor(frame.pixel(440 + 35, 240 + 48)), QColor(card.pixel(35, 48)));
    // The place it left shows the background, not the card the table picture still holds there.
    EXPECT_EQ(frame.pixel(40 + 35, 40 + 48), table->BackgroundBuffer().pixel(40 + 35, 40 + 48));
    EXPECT_NE(frame.pixel(40 + 35, 40 + 48), before.pixel(40 + 35, 40 + 48));
}

TEST_F(TableWidgetTest, CelebrationEndsOnTheFirstKeyAndSwallowsIt)
{
    table->SetCardMovement(true, 100);
    int commands = 0;
    auto* newGame = new QAction(&window);
    newGame->setShortcut(QKeySequence(Qt::Key_F2));
    window.addAction(newGame);
    QObject::connect(newGame, &QAction::triggered, [&] { ++commands; });
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    CosmeticRandom random;
    for (int call = 0; call < 2; ++call) {  // waves, then scattered cards
        SCOPED_TRACE(call);
        bool displayOn = true;
        QTimer::singleShot(150, &window, [&] { QTest::keyClick(&window, Qt::Key_F2); });
        QElapsedTimer clock;
        clock.start();
        table->Celebrate(random, kDesign, displayOn);
        EXPECT_FALSE(displayOn);
        EXPECT_GE(clock.elapsed(), 140);
        EXPECT_LT(clock.elapsed(), 2000);
        EXPECT_NE(table->FramePicture(), table->TableBuffer());  // cards were thrown
        QCoreApplication::processEvents();
        EXPECT_EQ(commands, 0);
    }
    // Switched off from elsewhere (a menu command of the game), it stops as well.
    bool displayOn = true;
    QTimer::singleShot(100, &window, [&] { displayOn = false; });
    QElapsedTimer clock;
    clock.start();
    table->Celebrate(random, kDesign, displayOn);
    EXPECT_LT(clock.elapsed(), 1000);
    // Outside the celebration the shortcut works.
    QTest::keyClick(&window, Qt::Key_F2);
    EXPECT_EQ(commands, 1);
}

TEST_F(TableWidgetTest, BuffersFollowTheTableSize)
{
    window.resize(800, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(table->BackgroundBuffer().size(), table->size());
    EXPECT_EQ(table->TableBuffer().size(), table->size());
    // The last table is composed again at the new size.
    const QImage& aceOfClubs = art.Face(kDesign, 0, 12);
    EXPECT_EQ(QColor(table->TableBuffer().pixel(40 + 35, 40 + 48)), QColor(aceOfClubs.pixel(35, 48)));
}

// A press where a card is drawn reaches the layout inside that card, and beside it outside, at
// every scale; the card is rendered at the scaled size, not enlarged.
TEST_F(TableWidgetTest, APressWhereACardIsDrawnHitsThatCardAtEveryScale)
{
    window.resize(1240, 840);
    QCoreApplication::processEvents();
    const CardPicture picture = Face(12);
    const QRect card(QPoint(200, 120), TablePainter::PictureSize(picture));  // in the layout
    QPoint pressed;
    QObject::connect(table, &TableWidget::pointerPressed, table, [&](int, int x, int y) { pressed = QPoint(x, y); });
    for (const int quarters : {4, 6, 8}) {
        const TableScale scale{quarters};
        SCOPED_TRACE(scale.Factor());
        table->SetScale(scale);
        TableScene one;
        one.AddCard(picture, card.x(), card.y());
        table->Compose(one, true);
        const QImage& shown = table->FramePicture();
        const QImage& cloth = table->BackgroundBuffer();
        ASSERT_EQ(shown.size(), table->size());
        EXPECT_EQ(art.Image(picture.image).size(), (QSizeF(card.size()) * scale.Factor()).toSize());

        const int y = scale.ToScreen(card.center().y());
        const int left = scale.ToScreen(card.left());
        const int right = scale.ToScreen(card.right() + 1) - 1;
        const struct {
            int x;
            bool onCard;
        } presses[] = {{left - 3, false}, {left + 2, true}, {(left + right) / 2, true}, {right - 2, true}, {right + 3, false}};
        for (const auto& press : presses) {
            SCOPED_TRACE(press.x);
            const QPoint at(press.x, y);
            EXPECT_EQ(shown.pixel(at) != cloth.pixel(at), press.onCard);  // what is drawn there
            QTest::mousePress(table, Qt::LeftButton, {}, at);
            QTest::mouseRelease(table, Qt::LeftButton, {}, at);
            EXPECT_EQ(card.contains(pressed), press.onCard);
            EXPECT_EQ(table->CardAt(at).image == picture.image, press.onCard);
        }
    }
}

}  // namespace
}  // namespace tamlo
