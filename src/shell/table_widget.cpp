#include "table_widget.h"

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

#include "card_art.h"
#include "flight.h"
#include "frame.h"
#include "layout.h"
#include "random.h"

namespace tamlo {

namespace {

constexpr std::int64_t kFrameMicros = 16000;  // about the screen's refresh
constexpr std::int64_t kCelebrationMicros = 90'000'000;
constexpr int kBlinkCardTimes = 6;
constexpr int kBlinkCardMillis = 200;
constexpr int kBlinkIconTimes = 8;
constexpr int kBlinkIconMillis = 150;
constexpr int kCardW = CardArt::kCardWidth;
constexpr int kCardH = CardArt::kCardHeight;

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
            case QEvent::TouchBegin: displayOn_ = false; return true;
            case QEvent::ShortcutOverride:
                // Claimed, so that the key does not fire a shortcut but arrives here as a press.
                event->accept();
                return true;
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
    setObjectName("TableArea");
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);  // the hand pointer follows the cards without a button held
}

void TableWidget::SetBackground(int picture)
{
    if (picture == backgroundPicture_)
        return;
    backgroundPicture_ = picture;
    backgroundStale_ = true;
}

void TableWidget::SetCardMovement(bool on, int speed)
{
    cardMovement_ = on;
    speed_ = speed;
}

bool TableWidget::Animated() const
{
    return cardMovement_ && isVisible() && !frame_.isNull();
}

void TableWidget::EnsureBuffers()
{
    const QSize wanted = size().expandedTo(QSize(1, 1));
    if (backgroundStale_ || background_.size() != wanted) {
        background_ = QImage(wanted, QImage::Format_RGB32);
        painter_.PaintBackground(background_, backgroundPicture_);
        backgroundStale_ = false;
        ComposeLastScene();
    }
}

void TableWidget::ComposeLastScene()
{
    painter_.SetHighlight(palette().color(QPalette::Highlight));
    painter_.ComposeTable(table_, background_, lastScene_);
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
    lastScene_.count = std::clamp(scene.count, 0, TableScene::kCapacity);
    std::copy_n(scene.items.begin(), lastScene_.count, lastScene_.items.begin());
    const bool rebuilt = backgroundStale_ || background_.size() != size().expandedTo(QSize(1, 1));
    EnsureBuffers();
    if (!rebuilt)
        ComposeLastScene();
    if (present)
        Present();
}

void TableWidget::Present()
{
    EnsureBuffers();
    frame_ = table_;
    repaint();
}

void TableWidget::ShowArea(const QRect& area)
{
    const QRect visible = area.intersected(rect());
    if (!visible.isEmpty())
        repaint(visible);
}

void TableWidget::Wait(std::int64_t micros, bool letInputThrough)
{
    const int millis = static_cast<int>(std::clamp<std::int64_t>((micros + 999) / 1000, 1, 1000));
    // The peer's messages wait too: a move must not land in the middle of another one's picture.
    QEventLoop::ProcessEventsFlags flags = QEventLoop::ExcludeSocketNotifiers;
    if (!letInputThrough)
        flags |= QEventLoop::ExcludeUserInputEvents;
    QEventLoop loop;
    QTimer::singleShot(millis, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(flags);
}

template <typename DrawStep>
void TableWidget::RunPaced(int stepsPerPause, std::int64_t steps, DrawStep draw)
{
    QElapsedTimer clock;
    clock.start();
    std::int64_t shown = 0;
    while (shown < steps) {
        const std::int64_t frameStart = clock.nsecsElapsed() / 1000;
        const std::int64_t due = std::clamp(StepsDue(stepsPerPause, frameStart), shown + 1, steps);
        ShowArea(draw(due));
        shown = due;
        if (shown < steps) {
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
    if (fromX == toX && fromY == toY)
        return;
    const QImage& card = painter_.Picture(picture);
    const QImage& source = restore == RestoreFrom::Table ? table_ : background_;
    FlightPath path(fromX, fromY, toX, toY);
    std::int64_t steps = 0;
    FlightStep step;
    for (FlightPath counter = path; counter.Next(step);) ++steps;
    QRect place(QPoint(fromX, fromY), TablePainter::PictureSize(picture));
    std::int64_t taken = 0;
    RunPaced(FlightStepsPerPause(speed_), steps, [&](std::int64_t due) {
        while (taken < due && path.Next(step)) ++taken;
        const QRect changed = TablePainter::MoveCard(frame_, source, card, place, QPoint(path.X(), path.Y()));
        place.moveTo(path.X(), path.Y());
        return changed;
    });
}

void TableWidget::TurnCard(CardPicture shown, CardPicture other, int x, int y, int visibleWidth)
{
    if (!Animated()) {
        Present();
        return;
    }
    const int width = std::clamp(visibleWidth, 1, kCardW);
    const QRect place(x, y, width, kCardH);
    RunPaced(kTurnCardFramesPerPause, 2 * kTurnCardFrames, [&](std::int64_t due) {
        const int frame = static_cast<int>(due) - 1;
        const bool squeezing = frame < kTurnCardFrames;
        const int inset = (squeezing ? frame : 2 * kTurnCardFrames - 1 - frame) * width / kCardW;
        QPainter painter(&frame_);
        painter.drawImage(place.topLeft(), background_, place);
        // Only the part of the card that its right neighbour leaves visible turns.
        painter.drawImage(QRect(x + inset, y, width - 2 * inset, kCardH), painter_.Picture(squeezing ? shown : other),
                          QRect(0, 0, width, kCardH));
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
    for (const TurnedCard& card : cards) area = area.united(QRect(card.x, card.y, kCardW, kCardH));
    RunPaced(kTurnHandFramesPerPause, 2 * kTurnHandFrames, [&](std::int64_t due) {
        const int frame = static_cast<int>(due) - 1;
        const bool squeezing = frame < kTurnHandFrames;
        const int inset = squeezing ? frame : 2 * kTurnHandFrames - 1 - frame;
        QPainter painter(&frame_);
        painter.drawImage(area.topLeft(), background_, area);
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
    const QImage& card = painter_.Picture(picture);
    // The last step is the whole card.
    RunPaced(kGrowCardFramesPerPause, kGrowCardFrames + 1, [&](std::int64_t due) {
        const Inset inset = GrowCardInset(static_cast<int>(due) - 1);
        QPainter painter(&frame_);
        painter.drawImage(place.topLeft(), table_, place);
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
    for (int time = 0; time < kBlinkCardTimes; ++time) {
        if (time > 0)
            Wait(kBlinkCardMillis * 1000);
        QPainter painter(&frame_);
        painter.drawImage(place.topLeft(), table_, place);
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
    for (int time = 0; time < kBlinkIconTimes; ++time) {
        if (time > 0)
            Wait(kBlinkIconMillis * 1000);
        QPainter painter(&frame_);
        painter.drawImage(place.topLeft(), table_, place);
        painter.drawImage(place.topLeft(), art_.TrumpIcon(time % 2 == 0 ? CardArt::kNoTrump : suit));
        painter.end();
        ShowArea(place);
    }
}

void TableWidget::MarkCard(int x, int y, int kind)
{
    if (frame_.isNull())
        return;
    const QImage& mark = art_.CardMark(kind);
    if (mark.isNull())
        return;
    QPainter painter(&frame_);
    painter.drawImage(x, y, mark);
    painter.end();
    ShowArea(QRect(QPoint(x, y), mark.size()));
}

void TableWidget::EraseArrows()
{
    QPainter onTable(&table_);
    QPainter onFrame(&frame_);
    for (QRect& arrow : arrows_) {
        if (arrow.isEmpty())
            continue;
        onTable.drawImage(arrow.topLeft(), background_, arrow);
        onFrame.drawImage(arrow.topLeft(), background_, arrow);
        ShowArea(arrow);
        arrow = QRect();
    }
}

void TableWidget::MarkTurn(const TableLayout& layout, int players, int humanCards, int attacker, int defender)
{
    EnsureBuffers();
    if (frame_.isNull())
        frame_ = table_;
    EraseArrows();
    TableScene scene;
    AddTurnArrows(scene, layout, players, humanCards, attacker, defender);
    QPainter onTable(&table_);
    QPainter onFrame(&frame_);
    for (int i = 0; i < scene.count && i < static_cast<int>(arrows_.size()); ++i) {
        const SceneItem& item = scene.items[i];
        painter_.PaintItem(onTable, item);
        painter_.PaintItem(onFrame, item);
        arrows_[i] = QRect(item.x, item.y, CardArt::kArrowSize, CardArt::kArrowSize);
    }
    onTable.end();
    onFrame.end();
    for (const QRect& arrow : arrows_) ShowArea(arrow);
}

void TableWidget::Celebrate(CosmeticRandom& random, int design, bool& displayOn)
{
    if (!Animated())
        return;
    const bool waves = nextCelebrationInWaves_;
    nextCelebrationInWaves_ = !waves;
    const int cardsPerPause = waves ? kWaveCardsPerPause : kRandomCardsPerPause;
    const int w = width(), h = height();
    int waveHeight = 0, waveLength = 0, waveX = 0;

    CelebrationGuard guard(displayOn);
    QElapsedTimer clock;
    clock.start();
    std::int64_t drawn = 0;
    while (displayOn && isVisible() && clock.nsecsElapsed() / 1000 < kCelebrationMicros) {
        const std::int64_t frameStart = clock.nsecsElapsed() / 1000;
        const std::int64_t due = std::max(drawn + 1, StepsDue(cardsPerPause, frameStart));
        {
            QPainter painter(&frame_);
            for (; drawn < due; ++drawn) {
                const CardPicture card{static_cast<std::int16_t>(FaceImage(random.Below(kDeckSize), design)), false};
                if (waves) {
                    while (waveX >= waveLength) {
                        waveHeight = random.Below(2 * h);
                        waveLength = random.Below(3 * w / 2);
                        waveX = 0;
                    }
                    painter_.PaintItem(painter,
                                       SceneItem{static_cast<std::int16_t>(waveX),
                                                 static_cast<std::int16_t>(WaveY(waveX, waveHeight, waveLength)), card,
                                                 SceneItemKind::Card, 0});
                    waveX += 4;
                } else {
                    painter_.PaintItem(painter, SceneItem{static_cast<std::int16_t>(random.Below(w + 120) - 20),
                                                          static_cast<std::int16_t>(random.Below(h + 120) - 20), card,
                                                          SceneItemKind::Card, 0});
                }
            }
        }
        repaint();
        const std::int64_t next = std::max(MicrosUntilStep(cardsPerPause, drawn + 1), frameStart + kFrameMicros);
        Wait(next - clock.nsecsElapsed() / 1000, true);
    }
}

void TableWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage& shown = frame_.isNull() ? table_ : frame_;
    const QRect area = event->rect();
    if (shown.isNull()) {
        painter.fillRect(area, QBrush(art_.Background(backgroundPicture_)));
        return;
    }
    // A frame from before a resize may cover only part of the grown table.
    if (!shown.rect().contains(area))
        painter.fillRect(area, QBrush(art_.Background(backgroundPicture_)));
    painter.drawImage(area.topLeft(), shown, area);
    if (!hintPlace_.isEmpty() && area.intersects(hintPlace_.adjusted(-2, -2, 2, 2))) {
        painter.drawImage(hintPlace_.topLeft(), painter_.Picture(hintPicture_));
        painter.setPen(QPen(QColor(255, 215, 0), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(hintPlace_.adjusted(-1, -1, 1, 1), 4, 4);
    }
}

void TableWidget::ShowHint(CardPicture picture, QRect place, int rise)
{
    ClearHint();
    hintPicture_ = picture;
    hintPlace_ = place.translated(0, -rise);
    update(hintPlace_.adjusted(-3, -3, 3, 3));
}

void TableWidget::ClearHint()
{
    if (hintPlace_.isEmpty())
        return;
    const QRect was = hintPlace_.adjusted(-3, -3, 3, 3);
    hintPlace_ = QRect();
    update(was);
}

void TableWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (table_.isNull())
        return;
    EnsureBuffers();
    frame_ = table_;
}

void TableWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    emit pointerMoved(at.x(), at.y());
}

void TableWidget::mousePressEvent(QMouseEvent* event)
{
    const int button = ButtonNumber(event->button());
    const QPoint at = event->position().toPoint();
    if (button >= 0)
        emit pointerPressed(button, at.x(), at.y());
}

void TableWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const int button = ButtonNumber(event->button());
    const QPoint at = event->position().toPoint();
    if (button >= 0)
        emit pointerReleased(button, at.x(), at.y());
}

void TableWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int button = ButtonNumber(event->button());
    const QPoint at = event->position().toPoint();
    if (button == 0)
        emit pointerDoubleClicked(at.x(), at.y());
    if (button >= 0)
        emit pointerPressed(button, at.x(), at.y());
}

}  // namespace tamlo
