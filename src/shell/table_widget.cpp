/*
 * Shows the card table through three images: the background, the table (the last scene composed
 * over the background) and the frame that paintEvent copies to the screen. Compose keeps a copy of
 * the scene in lastScene_; EnsureBuffers rebuilds the background and recomposes the table when the
 * scale, size or screen ratio changes; Present makes the frame the table again. Animations paint
 * into the frame only, repaint the changed area with ShowArea, and pace themselves through
 * RunPaced and Wait, nested event loops that hold back socket messages and usually input. Hit
 * tests walk lastScene_ from its end, since later items lie on top.
 */
#include "table_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "card_art.h"
#include "flight.h"
#include "frame.h"
#include "layout.h"
#include "random.h"

namespace tamlo {

namespace {

// The least gap between two frames in RunPaced and Celebrate, so at most about 62 frames a second
// are drawn however many steps fall due.
constexpr std::int64_t kFrameMicros = 16000;  // about the screen's refresh
// Celebrate's loop ends after 90 s even if the display stays on.
constexpr std::int64_t kCelebrationMicros = 90'000'000;
// Six showings, back first: with a wait between each, about 1 s, ending on the face.
constexpr int kBlinkCardTimes = 6;
constexpr int kBlinkCardMillis = 200;
// Eight showings, the no-trump icon first, 7 × 150 ms apart, ending on the suit's icon.
constexpr int kBlinkIconTimes = 8;
constexpr int kBlinkIconMillis = 150;
constexpr int kCardW = CardArt::kCardWidth;
constexpr int kCardH = CardArt::kCardHeight;
// A refused card shakes once: these steps sideways, a frame each.
constexpr int kShakeOffsets[] = {-4, 4, -3, 3, -2, 2, 0};
// Equal to the largest step in kShakeOffsets; the repainted area is widened by it on both sides,
// so every shifted copy is covered and later erased.
constexpr int kShakeReach = 4;
// Seven steps of 30 ms: a shake lasts about 210 ms.
constexpr std::int64_t kShakeFrameMicros = 30000;

// The table tells assistive technology the card chosen with the keys as its value.
class TableAccessible : public QAccessibleWidget {
public:
    explicit TableAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Canvas) {}
    QString text(QAccessible::Text kind) const override
    {
        // The static_cast holds because the factory below builds this interface only for
        // TableWidget objects.
        if (kind == QAccessible::Value)
            return static_cast<const TableWidget*>(widget())->ChosenCardName();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* TableAccessibleFactory(const QString& className, QObject* object)
{
    // Qt asks with the meta-object's class name, namespace included; any other object gets nullptr
    // and falls to the other factories.
    if (className == QLatin1String("tamlo::TableWidget") && object && object->isWidgetType())
        return new TableAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

// 0 the primary button, 1 the secondary, −1 any other.
int ButtonNumber(Qt::MouseButton button)
{
    switch (button) {
        case Qt::LeftButton: return 0;
        case Qt::RightButton: return 1;
        default: return -1;
    }
}

// While the celebration runs, the first click or key switches the end-of-game display off and
// is swallowed with everything else the user does, so no menu command or shortcut can reach a
// game whose end is still being played out.
class CelebrationGuard : public QObject {
public:
    // Filtering the application sees the events of every window, not just the table's; the
    // destructor removes it, so the guard's scope is the celebration's.
    explicit CelebrationGuard(bool& displayOn) : displayOn_(displayOn)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~CelebrationGuard() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            // The caller's flag is cleared; Celebrate's loop tests it on its next pass. Returning
            // true drops the event.
            case QEvent::TouchBegin: displayOn_ = false; return true;
            case QEvent::ShortcutOverride:
                // Claimed, so that the key does not fire a shortcut but arrives here as a press.
                event->accept();
                return true;
            // Swallowed without ending the display, so the release or wheel that follows the
            // ending click reaches nothing either.
            case QEvent::MouseButtonRelease:
            case QEvent::KeyRelease:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::Shortcut:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd: return true;
            default: return false;
        }
    }

private:
    bool& displayOn_;
};

}  // namespace

TableWidget::TableWidget(const CardArt& art, QWidget* parent) : QWidget(parent), art_(art), painter_(art)
{
    // A function-local static: the factory is installed once for the process, however many tables
    // are built.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(TableAccessibleFactory);
        return true;
    }();
    (void)accessibleInstalled;
    setObjectName("TableArea");
    // Safe to claim because paintEvent fills its whole area, either with the picture or with the
    // background brush.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);  // the hand pointer follows the cards without a button held
}

void TableWidget::SetBackground(int picture)
{
    // An unchanged picture keeps the cached background; a new one only marks it stale, and
    // EnsureBuffers rebuilds it at the next compose, present or resize.
    if (picture == backgroundPicture_)
        return;
    backgroundPicture_ = picture;
    backgroundStale_ = true;
}

void TableWidget::SetScale(TableScale scale)
{
    if (scale == scale_)
        return;
    scale_ = scale;
    backgroundStale_ = true;
}

QPoint TableWidget::ToLayout(QPoint widgetPoint) const
{
    return {scale_.ToLayout(widgetPoint.x()), scale_.ToLayout(widgetPoint.y())};
}

QPoint TableWidget::ToWidget(QPoint layoutPoint) const
{
    return {scale_.ToScreen(layoutPoint.x()), scale_.ToScreen(layoutPoint.y())};
}

void TableWidget::SetCardMovement(bool on, int speed)
{
    cardMovement_ = on;
    speed_ = speed;
}

bool TableWidget::Animated() const
{
    // The frame is null until the first Present, MarkTurn or resize after a compose, so an
    // animation before that only presents.
    return cardMovement_ && isVisible() && !frame_.isNull();
}

qreal TableWidget::ScreenRatio() const
{
    // Rounds to quarters, never below 1: 1.3 gives qRound(5.2) / 4 = 1.25, 0.9 gives 1.0, 2.1
    // gives 2.0.
    return std::max(1.0, qRound(devicePixelRatioF() * 4) / 4.0);
}

void TableWidget::EnsureBuffers()
{
    const qreal screen = ScreenRatio();
    // Device pixels, at least 1 × 1 so an unsized widget still has a valid image: 800 × 600 at a
    // ratio of 1.25 gives 1000 × 750.
    const QSize wanted = (size() * screen).expandedTo(QSize(1, 1));
    // The image's device pixel ratio is the table's scale times the screen's, which lets all
    // drawing use layout coordinates; a change to either forces a rebuild.
    if (backgroundStale_ || background_.size() != wanted || background_.devicePixelRatio() != scale_.Factor() * screen) {
        // The painter renders the art at the new resolution before anything is painted with it.
        painter_.SetScale(scale_.Factor() * screen);
        background_ = QImage(wanted, QImage::Format_RGB32);
        background_.setDevicePixelRatio(scale_.Factor() * screen);
        painter_.PaintBackground(background_, backgroundPicture_);
        backgroundStale_ = false;
        // The table picture is built on the background, so a new background means recomposing the
        // stored scene.
        ComposeLastScene();
    }
}

void TableWidget::ComposeLastScene()
{
    // Read on every compose, so a palette change shows at the next compose.
    painter_.SetHighlight(palette().color(QPalette::Highlight));
    painter_.ComposeTable(table_, background_, lastScene_);
    // The arrows are found again among the scene's items; only the first two fit in arrows_, later
    // arrow items are not recorded.
    arrows_ = {};
    int arrow = 0;
    for (int i = 0; i < lastScene_.count; ++i) {
        const SceneItem& item = lastScene_.items[i];
        if (item.kind == SceneItemKind::Arrow && arrow < static_cast<int>(arrows_.size()))
            arrows_[arrow++] = QRect(item.x, item.y, CardArt::kArrowSize, CardArt::kArrowSize);
    }
}

void TableWidget::Compose(const TableScene& scene, bool present)
{
    // Clamped so a negative or oversized count cannot read or write past the item arrays.
    lastScene_.count = std::clamp(scene.count, 0, TableScene::kCapacity);
    std::copy_n(scene.items.begin(), lastScene_.count, lastScene_.items.begin());
    // The same test EnsureBuffers makes, taken before it runs: when it rebuilds it already
    // composes, so composing again here is skipped.
    const bool rebuilt = backgroundStale_ || background_.size() != (size() * ScreenRatio()).expandedTo(QSize(1, 1)) ||
                         background_.devicePixelRatio() != scale_.Factor() * ScreenRatio();
    EnsureBuffers();
    if (!rebuilt)
        ComposeLastScene();
    if (present)
        Present();
}

void TableWidget::Present()
{
    EnsureBuffers();
    // QImage is implicitly shared: this copies nothing until an animation paints into the frame,
    // which then detaches and leaves the table picture as it was.
    frame_ = table_;
    // repaint, not update: the picture is on screen before the caller's animation blocks in its
    // waits.
    repaint();
}

void TableWidget::ShowArea(const QRect& area)
{
    // The screen pixels under the area, a pixel more on each side for a border cut mid-pixel.
    const QRect screen(QPoint(scale_.ToScreen(area.left()) - 1, scale_.ToScreen(area.top()) - 1),
                       QPoint(scale_.ToScreen(area.right() + 1) + 1, scale_.ToScreen(area.bottom() + 1) + 1));
    // At scale one layout and widget pixels agree; otherwise the widened screen rectangle is used.
    // Clipping to the widget keeps off-screen areas from repainting.
    const QRect visible = (scale_.quarters == TableScale::kOne ? area : screen).intersected(rect());
    if (!visible.isEmpty())
        repaint(visible);
}

void TableWidget::Wait(std::int64_t micros, bool letInputThrough)
{
    // Rounded up to whole milliseconds and kept to 1 … 1000: 16 001 µs waits 17 ms, zero or a
    // negative time 1 ms.
    const int millis = static_cast<int>(std::clamp<std::int64_t>((micros + 999) / 1000, 1, 1000));
    // The peer's messages wait too: a move must not land in the middle of another one's picture.
    QEventLoop::ProcessEventsFlags flags = QEventLoop::ExcludeSocketNotifiers;
    // Input is let through when the caller asks, or when the window holds it itself and will keep
    // it from the game.
    if (!letInputThrough && !inputHeld_)
        flags |= QEventLoop::ExcludeUserInputEvents;
    QEventLoop loop;
    // The timer is the loop's child, so it goes with the loop if hideEvent ends the wait early.
    QTimer::singleShot(millis, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    // Events handled during the wait may start another animation and wait again; each wait
    // restores the outer loop, so waiting_ always names the innermost.
    QEventLoop* outer = std::exchange(waiting_, &loop);
    loop.exec(flags);
    waiting_ = outer;
}

void TableWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Ends the wait at once; the animation loops then see the table hidden and stop.
    if (waiting_)
        waiting_->quit();
}

template <typename DrawStep>
void TableWidget::RunPaced(int stepsPerPause, std::int64_t steps, DrawStep draw)
{
    QElapsedTimer clock;
    clock.start();
    std::int64_t shown = 0;
    while (shown < steps) {
        const std::int64_t frameStart = clock.nsecsElapsed() / 1000;
        // At least one step more than shown, so each pass advances, and never past the end: with
        // 10 steps, 3 shown and 2 due, step 4 is drawn; with 20 due, step 10. Steps behind time
        // are skipped, not slowed.
        const std::int64_t due = std::clamp(StepsDue(stepsPerPause, frameStart), shown + 1, steps);
        ShowArea(draw(due));
        shown = due;
        if (!isVisible())
            break;  // the window closed meanwhile: the rest is not seen
        if (shown < steps) {
            // Waits until the next step falls due, but at least a frame after this one began; a
            // time already past waits the 1 ms minimum.
            const std::int64_t next = std::max(MicrosUntilStep(stepsPerPause, shown + 1), frameStart + kFrameMicros);
            Wait(next - clock.nsecsElapsed() / 1000);
        }
    }
}

void TableWidget::FlyCard(CardPicture picture, int fromX, int fromY, int toX, int toY, RestoreFrom restore)
{
    if (!Animated()) {
        Present();
        return;
    }
    // Nothing moves, so the frame is left as it is.
    if (fromX == toX && fromY == toY)
        return;
    // A copy (shared, not duplicated): a resize during the flight may change the art's scale.
    const QImage card = painter_.Picture(picture);
    // What the card uncovers as it leaves a place: the composed table, with the other cards, or
    // bare cloth.
    const QImage& source = restore == RestoreFrom::Table ? table_ : background_;
    FlightPath path(fromX, fromY, toX, toY);
    std::int64_t steps = 0;
    FlightStep step;
    // A copy of the path is run to its end only to count the steps for RunPaced; the path itself
    // is then stepped in the drawing.
    for (FlightPath counter = path; counter.Next(step);) ++steps;
    QRect place(QPoint(fromX, fromY), TablePainter::PictureSize(picture));
    std::int64_t taken = 0;
    RunPaced(FlightStepsPerPause(speed_), steps, [&](std::int64_t due) {
        while (taken < due && path.Next(step)) ++taken;
        const QRect changed = TablePainter::MoveCard(frame_, source, card, place, QPoint(path.X(), path.Y()));
        place.moveTo(path.X(), path.Y());
        // Recorded so CardAt ignores the card while it moves; cleared when the flight ends or
        // breaks off.
        flying_ = place;
        return changed;
    });
    flying_ = QRect();
}

void TableWidget::TurnCard(CardPicture shown, CardPicture other, int x, int y, int visibleWidth)
{
    if (!Animated()) {
        Present();
        return;
    }
    // At least a pixel, at most a whole card.
    const int width = std::clamp(visibleWidth, 1, kCardW);
    const QRect place(x, y, width, kCardH);
    RunPaced(kTurnCardFramesPerPause, 2 * kTurnCardFrames, [&](std::int64_t due) {
        const int frame = static_cast<int>(due) - 1;
        const bool squeezing = frame < kTurnCardFrames;
        // Frames 0 … F−1 squeeze the shown side inward, frames F … 2F−1 widen the other side back
        // out, F being kTurnCardFrames; the inset is scaled to the visible width, so at full width
        // frame 2 insets 2 pixels.
        const int inset = (squeezing ? frame : 2 * kTurnCardFrames - 1 - frame) * width / kCardW;
        QPainter painter(&frame_);
        // The cloth is laid first, so the narrowed card shows the background at its sides.
        CopyArea(painter, background_, place);
        // Only the part of the card that its right neighbour leaves visible turns.
        const QImage& picture = painter_.Picture(squeezing ? shown : other);
        const qreal ratio = picture.devicePixelRatio();
        // The source takes only the left `width` layout pixels of the picture, in its device
        // pixels, so the visible strip is what narrows.
        painter.drawImage(QRectF(x + inset, y, width - 2 * inset, kCardH), picture,
                          QRectF(0, 0, width * ratio, kCardH * ratio));
        return place;
    });
}

void TableWidget::TurnHand(std::span<const TurnedCard> cards)
{
    if (!Animated() || cards.empty()) {
        Present();
        return;
    }
    QRect area;
    // One rectangle around every card, so a single copy clears them all each frame.
    for (const TurnedCard& card : cards) area = area.united(QRect(card.x, card.y, kCardW, kCardH));
    RunPaced(kTurnHandFramesPerPause, 2 * kTurnHandFrames, [&](std::int64_t due) {
        const int frame = static_cast<int>(due) - 1;
        const bool squeezing = frame < kTurnHandFrames;
        // Unlike TurnCard the inset is not scaled: every card turns at full width.
        const int inset = squeezing ? frame : 2 * kTurnHandFrames - 1 - frame;
        QPainter painter(&frame_);
        CopyArea(painter, background_, area);
        for (const TurnedCard& card : cards)
            painter.drawImage(QRect(card.x + inset, card.y, kCardW - 2 * inset, kCardH),
                              painter_.Picture(squeezing ? card.from : card.to));
        return area;
    });
}

void TableWidget::GrowCard(CardPicture picture, int x, int y)
{
    if (!Animated()) {
        Present();
        return;
    }
    const QRect place(x, y, kCardW, kCardH);
    const QImage card = painter_.Picture(picture);  // kept through a change of scale
    // The last step is the whole card.
    RunPaced(kGrowCardFramesPerPause, kGrowCardFrames + 1, [&](std::int64_t due) {
        // Steps 1 … kGrowCardFrames + 1 ask for insets 0 … kGrowCardFrames.
        const Inset inset = GrowCardInset(static_cast<int>(due) - 1);
        QPainter painter(&frame_);
        // Restored from the table picture, so the card grows over whatever the composed scene has
        // there.
        CopyArea(painter, table_, place);
        painter.drawImage(place.adjusted(inset.horizontal, inset.vertical, -inset.horizontal, -inset.vertical), card);
        return place;
    });
}

void TableWidget::BlinkCard(CardPicture face, CardPicture back, int x, int y)
{
    if (!Animated()) {
        Present();
        return;
    }
    const QRect place(QPoint(x, y), TablePainter::PictureSize(face));
    // Stops early if the table hides; even times show the back, odd the face.
    for (int time = 0; time < kBlinkCardTimes && isVisible(); ++time) {
        if (time > 0)
            Wait(kBlinkCardMillis * 1000);
        QPainter painter(&frame_);
        CopyArea(painter, table_, place);
        painter.drawImage(place.topLeft(), painter_.Picture(time % 2 == 0 ? back : face));
        painter.end();
        ShowArea(place);
    }
}

void TableWidget::BlinkTrumpIcon(int suit, int x, int y)
{
    if (!Animated()) {
        Present();
        return;
    }
    const QRect place(x, y, CardArt::kTrumpIconSize, CardArt::kTrumpIconSize);
    for (int time = 0; time < kBlinkIconTimes && isVisible(); ++time) {
        if (time > 0)
            Wait(kBlinkIconMillis * 1000);
        QPainter painter(&frame_);
        CopyArea(painter, table_, place);
        painter.drawImage(place.topLeft(), art_.TrumpIcon(time % 2 == 0 ? CardArt::kNoTrump : suit));
        painter.end();
        ShowArea(place);
    }
}

void TableWidget::MarkCard(int x, int y, int kind)
{
    // Drawn into the frame only: the next Present, or any animation restoring from the table
    // picture, removes the mark.
    if (frame_.isNull())
        return;
    const QImage& mark = art_.CardMark(kind);
    if (mark.isNull())
        return;
    QPainter painter(&frame_);
    painter.drawImage(x, y, mark);
    painter.end();
    // The mark's logical size is its area in layout coordinates.
    ShowArea(QRect(QPoint(x, y), mark.deviceIndependentSize().toSize()));
}

void TableWidget::EraseArrows()
{
    QPainter onTable(&table_);
    QPainter onFrame(&frame_);
    // Both pictures get the cloth back; each slot is emptied so a second call does nothing.
    for (QRect& arrow : arrows_) {
        if (arrow.isEmpty())
            continue;
        CopyArea(onTable, background_, arrow);
        CopyArea(onFrame, background_, arrow);
        ShowArea(arrow);
        arrow = QRect();
    }
}

void TableWidget::MarkTurn(const TableLayout& layout, int players, int humanCards, int attacker, int defender)
{
    EnsureBuffers();
    // With nothing presented yet, the arrows are drawn over the composed table.
    if (frame_.isNull())
        frame_ = table_;
    EraseArrows();
    TableScene scene;
    AddTurnArrows(scene, layout, players, humanCards, attacker, defender);
    QPainter onTable(&table_);
    QPainter onFrame(&frame_);
    // At most two items are painted, into both pictures so later restores from the table keep
    // them, and each place is recorded for the next EraseArrows.
    for (int i = 0; i < scene.count && i < static_cast<int>(arrows_.size()); ++i) {
        const SceneItem& item = scene.items[i];
        painter_.PaintItem(onTable, item);
        painter_.PaintItem(onFrame, item);
        arrows_[i] = QRect(item.x, item.y, CardArt::kArrowSize, CardArt::kArrowSize);
    }
    // The painters end before the repaints, so the screen gets the finished pictures.
    onTable.end();
    onFrame.end();
    for (const QRect& arrow : arrows_) ShowArea(arrow);
}

void TableWidget::Celebrate(CosmeticRandom& random, int design, bool& displayOn)
{
    if (!Animated())
        return;
    // Alternates on each call: waves first, then scattered cards, and so on.
    const bool waves = nextCelebrationInWaves_;
    nextCelebrationInWaves_ = !waves;
    const int cardsPerPause = waves ? kWaveCardsPerPause : kRandomCardsPerPause;
    // Layout coordinates, as the scene items use.
    const int w = scale_.LayoutSide(width()), h = scale_.LayoutSide(height());
    int waveHeight = 0, waveLength = 0, waveX = 0;

    CelebrationGuard guard(displayOn);
    QElapsedTimer clock;
    clock.start();
    std::int64_t drawn = 0;
    while (displayOn && isVisible() && clock.nsecsElapsed() / 1000 < kCelebrationMicros) {
        const std::int64_t frameStart = clock.nsecsElapsed() / 1000;
        // At least one card each frame, more when the clock has run ahead.
        const std::int64_t due = std::max(drawn + 1, StepsDue(cardsPerPause, frameStart));
        {
            QPainter painter(&frame_);
            for (; drawn < due; ++drawn) {
                const CardPicture card{static_cast<std::int16_t>(FaceImage(random.Below(kDeckSize), design)), false};
                if (waves) {
                    // A new wave of random height and length once the current one is crossed; the
                    // loop repeats while the new length leaves waveX at or past it, as with a
                    // length of 0.
                    while (waveX >= waveLength) {
                        waveHeight = random.Below(2 * h);
                        waveLength = random.Below(3 * w / 2);
                        waveX = 0;
                    }
                    painter_.PaintItem(painter,
                                       SceneItem{static_cast<std::int16_t>(waveX),
                                                 static_cast<std::int16_t>(WaveY(waveX, waveHeight, waveLength)), card,
                                                 SceneItemKind::Card, 0});
                    // The next card of the wave 4 layout pixels further right.
                    waveX += 4;
                } else {
                    // Shifted by −20 so cards may also start beyond the left and top edges.
                    painter_.PaintItem(painter, SceneItem{static_cast<std::int16_t>(random.Below(w + 120) - 20),
                                                          static_cast<std::int16_t>(random.Below(h + 120) - 20), card,
                                                          SceneItemKind::Card, 0});
                }
            }
        }
        repaint();
        const std::int64_t next = std::max(MicrosUntilStep(cardsPerPause, drawn + 1), frameStart + kFrameMicros);
        // Input passes to the event queue here only so the guard's filter can see the click or key
        // that ends the display and drop it.
        Wait(next - clock.nsecsElapsed() / 1000, true);
    }
}

namespace {

// The cards whose picture names one card: the faces and the jokers, not the backs.
bool TellsCardApart(CardPicture picture)
{
    // Sideways pictures and backs tell no card apart.
    return !picture.sideways && picture.image >= 0 &&
           (picture.image < kFaceImages ||
            (picture.image >= kJokerImageBase && picture.image < kJokerImageBase + CardArt::kDesignCount));
}

bool IsCardItem(const SceneItem& item)
{
    return item.kind == SceneItemKind::Card || item.kind == SceneItemKind::Tinted;
}

QRect ItemRect(const SceneItem& item)
{
    return QRect(QPoint(item.x, item.y), TablePainter::PictureSize(item.picture));
}

}  // namespace

CardPicture TableWidget::CardAt(QPoint widgetPoint) const
{
    const QPoint point = ToLayout(widgetPoint);
    // The card in flight is not where the scene says, so nothing is reported under it.
    if (flying_.contains(point))
        return {};
    for (int i = lastScene_.count - 1; i >= 0; --i) {
        const SceneItem& item = lastScene_.items[i];
        if (IsCardItem(item) && ItemRect(item).contains(point))
            return TellsCardApart(item.picture) ? item.picture : CardPicture{};
    }
    return {};
}

std::optional<QPoint> TableWidget::PlaceOf(CardPicture picture) const
{
    if (!TellsCardApart(picture))
        return std::nullopt;
    for (int i = lastScene_.count - 1; i >= 0; --i) {
        const SceneItem& item = lastScene_.items[i];
        // The topmost item with the same image and orientation is the one located.
        if (IsCardItem(item) && item.picture.image == picture.image && item.picture.sideways == picture.sideways) {
            const std::optional<QPoint> point = VisiblePoint(i);
            return point ? std::optional(ToWidget(*point)) : std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<QPoint> TableWidget::ChosenCardPlace() const
{
    for (int i = lastScene_.count - 1; i >= 0; --i)
        if (IsCardItem(lastScene_.items[i]) && lastScene_.items[i].detail == kChosenCard) {
            const std::optional<QPoint> point = VisiblePoint(i);
            return point ? std::optional(ToWidget(*point)) : std::nullopt;
        }
    return std::nullopt;
}

// The middle of the first stretch of a card that the cards over it leave in sight.
std::optional<QPoint> TableWidget::VisiblePoint(int index) const
{
    const QRect rect = ItemRect(lastScene_.items[index]);
    const int y = rect.center().y();
    int first = -1, last = -1;
    // Scans the middle row, leaving out the two edge columns: a card at x 100 and 71 pixels wide,
    // covered from x 115 by a later card, gives columns 101 … 114 and the point (107, y).
    for (int x = rect.left() + 1; x < rect.right(); ++x) {
        bool covered = false;
        // Only later items can lie on top; items that are not cards do not hide.
        for (int j = index + 1; j < lastScene_.count && !covered; ++j)
            covered = IsCardItem(lastScene_.items[j]) && ItemRect(lastScene_.items[j]).contains(x, y);
        if (!covered) {
            if (first < 0)
                first = x;
            last = x;
        } else if (first >= 0) {
            break;
        }
    }
    if (first < 0)
        return std::nullopt;
    return QPoint((first + last) / 2, y);
}

void TableWidget::ShakeCard(QPoint widgetPoint)
{
    if (!Animated())
        return;
    const QPoint point = ToLayout(widgetPoint);
    int index = -1;
    // The topmost card item under the point, backs included.
    for (int i = lastScene_.count - 1; i >= 0 && index < 0; --i)
        if (IsCardItem(lastScene_.items[i]) && ItemRect(lastScene_.items[i]).contains(point))
            index = i;
    if (index < 0)
        return;
    const SceneItem& card = lastScene_.items[index];
    const QRect area = ItemRect(card).adjusted(-kShakeReach, 0, kShakeReach, 0);
    // Each step restores the widened area from the table picture and paints the card shifted; the
    // last offset 0 puts it back in place.
    for (const int offset : kShakeOffsets) {
        SceneItem shifted = card;
        shifted.x = static_cast<std::int16_t>(card.x + offset);
        QPainter painter(&frame_);
        CopyArea(painter, table_, area);
        painter_.PaintItem(painter, shifted);
        painter.end();
        ShowArea(area);
        Wait(kShakeFrameMicros);
        if (!isVisible())
            break;
    }
    // A final restore leaves exactly the composed card, even when the loop broke off.
    QPainter painter(&frame_);
    CopyArea(painter, table_, area);
    painter.end();
    ShowArea(area);
}

void TableWidget::SetChosenCardName(const QString& name)
{
    // No event for an unchanged name.
    if (name == chosenName_)
        return;
    chosenName_ = name;
    // The value change is reported only while an assistive client is connected.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, name);
        QAccessible::updateAccessibility(&event);
    }
}

void TableWidget::DrawCarried(std::span<const CardPicture> run, int step, const QPoint& from, const QPoint& to)
{
    if (frame_.isNull() || table_.isNull())
        return;
    ShowArea(painter_.MoveRun(frame_, table_, run, step, from, to));
}

void TableWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Before the first Present the table picture is shown.
    const QImage& shown = frame_.isNull() ? table_ : frame_;
    const QRect area = event->rect();
    if (shown.isNull()) {
        painter.fillRect(area, QBrush(art_.Background(backgroundPicture_)));
        return;
    }
    // A frame from before a resize may cover only part of the grown table.
    const qreal screen = ScreenRatio();
    // A 1000 × 750 frame at ratio 1.25 covers 800 × 600 widget pixels; any part of the area
    // outside that gets the cloth first.
    if (!QRectF(QPointF(), QSizeF(shown.size()) / screen).contains(area))
        painter.fillRect(area, QBrush(art_.Background(backgroundPicture_)));
    // Pixel for pixel: the pictures have the widget's size in device pixels at any scale.
    if (screen == 1)
        painter.drawImage(area, shown, area);
    else
        painter.drawImage(QRectF(area), shown,
                          QRectF(area.x() * screen, area.y() * screen, area.width() * screen, area.height() * screen));
    // The hint is painted over the screen, not into the pictures, so animations and repaints never
    // erase it; the 2-pixel margin reaches its 3-pixel outline.
    if (!hintPlace_.isEmpty() && area.intersects(hintPlace_.adjusted(-2, -2, 2, 2))) {
        painter.drawImage(QRectF(hintPlace_), painter_.Picture(hintPicture_));
        painter.setPen(QPen(QColor(255, 215, 0), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(hintPlace_.adjusted(-1, -1, 1, 1), 4, 4);
    }
}

void TableWidget::ShowHint(CardPicture picture, QRect place, int rise)
{
    ClearHint();
    hintPicture_ = picture;
    // The place is the layout's; the hint is drawn over the widget at the table's scale.
    const QRect raised = place.translated(0, -rise);
    // The edges past the right and bottom are mapped and stepped back a pixel, so the rectangle
    // covers the screen pixels of the layout area.
    hintPlace_ = QRect(QPoint(scale_.ToScreen(raised.left()), scale_.ToScreen(raised.top())),
                       QPoint(scale_.ToScreen(raised.right() + 1) - 1, scale_.ToScreen(raised.bottom() + 1) - 1));
    // update, not repaint: the hint waits for the next paint. The 3-pixel margin takes in the
    // outline.
    update(hintPlace_.adjusted(-3, -3, 3, 3));
}

void TableWidget::ClearHint()
{
    if (hintPlace_.isEmpty())
        return;
    // The old area is kept before clearing, so the repaint removes the outline too.
    const QRect was = hintPlace_.adjusted(-3, -3, 3, 3);
    hintPlace_ = QRect();
    update(was);
}

void TableWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Nothing is composed before the first Compose; afterwards the buffers follow the new size and
    // the frame drops any animation half drawn.
    if (table_.isNull())
        return;
    EnsureBuffers();
    frame_ = table_;
}

void TableWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = ToLayout(event->position().toPoint());
    emit pointerMoved(at.x(), at.y());
}

void TableWidget::mousePressEvent(QMouseEvent* event)
{
    const int button = ButtonNumber(event->button());
    const QPoint at = ToLayout(event->position().toPoint());
    if (button >= 0)
        emit pointerPressed(button, at.x(), at.y());
}

void TableWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const int button = ButtonNumber(event->button());
    const QPoint at = ToLayout(event->position().toPoint());
    if (button >= 0)
        emit pointerReleased(button, at.x(), at.y());
}

void TableWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int button = ButtonNumber(event->button());
    const QPoint at = ToLayout(event->position().toPoint());
    // Qt sends this event instead of the second press, so the press is reported after it; only the
    // primary button counts as a double click.
    if (button == 0)
        emit pointerDoubleClicked(at.x(), at.y());
    if (button >= 0)
        emit pointerPressed(button, at.x(), at.y());
}

}  // namespace tamlo
