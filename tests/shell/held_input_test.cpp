#include "held_input.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <vector>

#include "card_art.h"
#include "table_widget.h"

namespace tamlo {
namespace {

constexpr int kDesign = 1;
constexpr int kRowY = 250;

CardPicture Face(int code)
{
    return CardPicture{static_cast<std::int16_t>(FaceImage(code, kDesign))};
}

struct Placed {
    int code;  // −1: a back
    int x;
};

TableScene Row(std::initializer_list<Placed> cards)
{
    TableScene scene;
    for (const Placed& card : cards)
        scene.AddCard(card.code >= 0 ? Face(card.code) : CardPicture{static_cast<std::int16_t>(kBackImageBase)}, card.x,
                      kRowY);
    return scene;
}

// A press made while the table still shows the hand before a move goes, after the move, to the
// card it was aimed at, wherever that card now lies, or nowhere: never to the card that now
// happens to lie under the old place.
TEST(HeldInput, APressHeldDuringTheWorkReachesTheCardItWasAimedAtOrNothing)
{
    CardArt art;
    QWidget window;
    window.resize(620, 420);
    auto* table = new TableWidget(art, &window);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    HeldInput held(window, *table);

    // Before: three cards apart. After: the row closed up and moved, so that the old middle of
    // card 11 lies on card 10.
    const TableScene before = Row({{10, 100}, {11, 200}, {12, 300}, {-1, 400}});
    const TableScene moved = Row({{10, 170}, {11, 240}, {12, 310}});
    const TableScene withoutTwelve = Row({{10, 170}, {11, 240}});
    struct Case {
        const char* what;
        QPoint press;
        const TableScene* after;
        int expectedCode;  // −1: nothing arrives
    };
    const Case cases[] = {
        {"a card that moved", QPoint(235, kRowY + 48), &moved, 11},
        {"a card that left the table", QPoint(335, kRowY + 48), &withoutTwelve, -1},
        {"the cloth", QPoint(185, kRowY + 48), &moved, -1},
        {"a back, which cannot be told from others", QPoint(435, kRowY + 48), &moved, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table->Compose(before, true);
        QSignalSpy presses(table, &TableWidget::pointerPressed);
        QSignalSpy releases(table, &TableWidget::pointerReleased);
        held.Hold();
        QTest::mouseClick(table, Qt::LeftButton, {}, c.press);
        EXPECT_TRUE(presses.isEmpty() && releases.isEmpty()) << "acted on while held";
        table->Compose(*c.after, true);
        held.GiveBack();
        QCoreApplication::processEvents();
        if (c.expectedCode < 0) {
            EXPECT_TRUE(presses.isEmpty());
            EXPECT_TRUE(releases.isEmpty());
            continue;
        }
        ASSERT_EQ(presses.count(), 1);
        ASSERT_EQ(releases.count(), 1);
        for (const QSignalSpy* spy : {&presses, &releases}) {
            const QList<QVariant> event = spy->constFirst();
            const QPoint at(event[1].toInt(), event[2].toInt());
            EXPECT_EQ(table->CardAt(at).image, Face(c.expectedCode).image) << at.x() << "," << at.y();
        }
    }

    // Pressed while the work ran, released after it: the release follows the press.
    table->Compose(before, true);
    QSignalSpy releases(table, &TableWidget::pointerReleased);
    held.Hold();
    QTest::mousePress(table, Qt::LeftButton, {}, QPoint(235, kRowY + 48));
    table->Compose(moved, true);
    held.GiveBack();
    QTest::mouseRelease(table, Qt::LeftButton, {}, QPoint(235, kRowY + 48));
    QCoreApplication::processEvents();
    ASSERT_EQ(releases.count(), 1);
    const QPoint at(releases.constFirst()[1].toInt(), releases.constFirst()[2].toInt());
    EXPECT_EQ(table->CardAt(at).image, Face(11).image);
}

}  // namespace
}  // namespace tamlo
