#include <benchmark/benchmark.h>

#include <QImage>
#include <QPoint>
#include <QRect>

#include "card_art.h"
#include "cards.h"
#include "frame.h"
#include "gui_application.h"
#include "game_registry.h"
#include "layout.h"
#include "rules.h"
#include "table_painter.h"

namespace {

using namespace tamlo;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

using bench::EnsureApplication;

// The fullest Durak table: six players with six cards each, a bout of six attacks, five of them
// covered, and the last cards in the stock under the trump; all 52 cards on the table.
// At a scale (in quarters) the layout has the screen divided by it.
struct FullTable {
    explicit FullTable(int quarters = 4)
    {
        Deck deck;
        BuildDeck(deck);
        int next = 0;
        const auto deal = [&](int pile, int count) {
            for (int slot = 0; slot < count; ++slot) table.grid[pile][slot] = deck[next++];
        };
        for (int player = 0; player < 6; ++player) deal(player, 6);
        deal(DurakAttack, 6);
        deal(DurakDefence, 5);
        deal(DurakStock, kDeckSize - next);
        table.Recount();
        LayoutInput input;
        input.clientWidth = kWidth * 4 / quarters;
        input.clientHeight = kHeight * 4 / quarters;
        input.players = 6;
        input.pileCount = table.pileCount;
        layout = LayoutTable(input);
        in.table = &table;
        in.layout = &layout;
        in.players = 6;
        in.trumps.fill(table.grid[DurakStock][0].suit);
        in.attacker = 1;
        in.defender = 2;
    }

    CardTable table;
    TableLayout layout;
    FrameInput in;
};

// RedrawTable: the frame composed into a scene and painted over the background, at full HD.
// The screen's buffer at a scale: full HD pixels, the scale as its ratio.
QImage ScreenBuffer(int quarters)
{
    QImage buffer(kWidth, kHeight, QImage::Format_RGB32);
    buffer.setDevicePixelRatio(quarters / 4.0);
    return buffer;
}

// Argument: the scale in quarters (4: 100 %, 8: 200 %).
void BM_RedrawFullTable(benchmark::State& state)
{
    EnsureApplication();
    const int quarters = static_cast<int>(state.range(0));
    const CardArt art;
    TablePainter painter(art);
    painter.SetScale(quarters / 4.0);
    const FullTable full(quarters);
    QImage background = ScreenBuffer(quarters);
    painter.PaintBackground(background, 0);
    TableScene scene;
    QImage table;
    ComposeFrame(full.in, scene);
    painter.ComposeTable(table, background, scene);  // every picture drawn once before timing
    for (auto _ : state) {
        scene.Clear();
        ComposeFrame(full.in, scene);
        painter.ComposeTable(table, background, scene);
        benchmark::DoNotOptimize(table.constBits());
    }
    state.counters["pictures"] = scene.count;
}
BENCHMARK(BM_RedrawFullTable)->Unit(benchmark::kMillisecond)->Arg(4)->Arg(8);

// The first redraw with nothing drawn yet: every picture of that table comes from its deck file
// or our own painter, as at the start of the program.
void BM_FirstRedrawColdArt(benchmark::State& state)
{
    EnsureApplication();
    const FullTable full;
    QImage background(kWidth, kHeight, QImage::Format_RGB32);
    TableScene scene;
    ComposeFrame(full.in, scene);
    QImage table;
    for (auto _ : state) {
        const CardArt art;
        const TablePainter painter(art);
        painter.PaintBackground(background, 0);
        painter.ComposeTable(table, background, scene);
        benchmark::DoNotOptimize(table.constBits());
    }
    state.counters["pictures"] = scene.count;
}
BENCHMARK(BM_FirstRedrawColdArt)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first redraw after the window grew from 100 % to 200 %: the pictures of 100 % are out, and
// every picture of the table is rendered anew at the larger size.
void BM_FirstRedrawAfterGrowing(benchmark::State& state)
{
    EnsureApplication();
    const FullTable small;
    const FullTable large(8);
    TableScene scene;
    QImage table;
    for (auto _ : state) {
        state.PauseTiming();
        const CardArt art;
        TablePainter painter(art);
        QImage background = ScreenBuffer(4);
        painter.PaintBackground(background, 0);
        scene.Clear();
        ComposeFrame(small.in, scene);
        painter.ComposeTable(table, background, scene);
        state.ResumeTiming();
        painter.SetScale(2.0);
        background = ScreenBuffer(8);
        painter.PaintBackground(background, 0);
        scene.Clear();
        ComposeFrame(large.in, scene);
        painter.ComposeTable(table, background, scene);
        benchmark::DoNotOptimize(table.constBits());
    }
    state.counters["pictures"] = scene.count;
}
BENCHMARK(BM_FirstRedrawAfterGrowing)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame of a card's flight over that table: its old place restored, the card drawn anew.
void BM_FlyCardFrame(benchmark::State& state)
{
    EnsureApplication();
    const CardArt art;
    const TablePainter painter(art);
    const FullTable full;
    QImage background(kWidth, kHeight, QImage::Format_RGB32);
    painter.PaintBackground(background, 0);
    TableScene scene;
    ComposeFrame(full.in, scene);
    QImage table;
    painter.ComposeTable(table, background, scene);
    QImage frame = table.copy();
    const QImage& card = painter.Picture(CardPicture{static_cast<std::int16_t>(FaceImage(30, 1))});
    QRect place(100, 600, CardArt::kCardWidth, CardArt::kCardHeight);
    int dx = 17;
    for (auto _ : state) {
        const QPoint to(place.x() + dx, place.y() - 7 * (dx > 0 ? 1 : -1));
        benchmark::DoNotOptimize(TablePainter::MoveCard(frame, table, card, place, to));
        place.moveTo(to);
        if (place.x() > kWidth - 200 || place.x() < 100)
            dx = -dx;
    }
}
BENCHMARK(BM_FlyCardFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
