/*
 * Draws the five status-bar panels and the faces shown in the statistics panel. Each face is
 * painted once from a table of twelve looks at four times its size, scaled down, and kept for the
 * process by StatusFace. StatusPanels keeps a width and a text for each panel index. It lays the
 * panels out in a fixed left-to-right order that differs from the index order. Only the area of a
 * panel whose text or faces changed is repainted.
 */
#include "status_panels.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace tamlo {

namespace {

constexpr int kPanelHeight = kStatusFaceSize;  // the bar adds 3 pixels above its panels
// Each panel gives the last 2 pixels of its width to the gap before its neighbour, so the widths
// passed in include the gap.
constexpr int kPanelGap = 2;
constexpr int kTextIndent = 3;
constexpr int kTextPixels = 11;

enum class Mouth { Smile, Grin, Tongue, Laugh, Frown, Wail, Straight };
enum class Eyes { Open, Wink, Closed, Glasses, Worried };

// One face of the list: its colour, eyes and mouth, and a tear or rosy cheeks.
struct FaceLook {
    QRgb colour;
    Eyes eyes;
    Mouth mouth;
    bool tear;
    bool cheeks;
};

// Happy faces are yellow, sad ones blue and the even one beige. The alpha byte FF keeps each face
// opaque.
constexpr QRgb kHappyYellow = 0xFFFFD21F;
constexpr QRgb kSadBlue = 0xFF8FB4E3;
constexpr QRgb kEvenBeige = 0xFFE8DCA8;

// Entries 0 to 5 are happy looks, 6 to 10 sad, and 11 the even face. The index is the image number
// StatusFace takes.
constexpr std::array<FaceLook, kStatusFaceCount> kFaceLooks = {{
    {kHappyYellow, Eyes::Open, Mouth::Smile, false, false},
    {kHappyYellow, Eyes::Open, Mouth::Grin, false, false},
    {kHappyYellow, Eyes::Wink, Mouth::Smile, false, false},
    {kHappyYellow, Eyes::Open, Mouth::Tongue, false, false},
    {kHappyYellow, Eyes::Glasses, Mouth::Smile, false, false},
    {kHappyYellow, Eyes::Closed, Mouth::Laugh, false, true},
    {kSadBlue, Eyes::Open, Mouth::Frown, false, false},
    {kSadBlue, Eyes::Open, Mouth::Frown, true, false},
    {kSadBlue, Eyes::Closed, Mouth::Frown, false, false},
    {kSadBlue, Eyes::Worried, Mouth::Frown, false, false},
    {kSadBlue, Eyes::Closed, Mouth::Wail, true, false},
    {kEvenBeige, Eyes::Open, Mouth::Straight, false, false},
}};

// Drawn at four times the size and scaled down, so that the small face stays smooth.
QImage DrawFace(const FaceLook& look)
{
    // The coordinates below are in the 4× canvas, with s = 4 × kStatusFaceSize. A feature and its
    // mirror image sit at x and s − x.
    constexpr int s = 4 * kStatusFaceSize;
    QImage image(s, s, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 30, 20);
    p.setPen(QPen(ink, 3));
    p.setBrush(QColor::fromRgba(look.colour));
    // The 2-pixel inset keeps the 3-pixel outline inside the canvas.
    p.drawEllipse(QRectF(2, 2, s - 4, s - 4));

    if (look.cheeks) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 120, 110, 170));
        p.drawEllipse(QRectF(10, 34, 10, 7));
        p.drawEllipse(QRectF(s - 20, 34, 10, 7));
    }
    const QPen eyePen(ink, 4, Qt::SolidLine, Qt::RoundCap);
    const auto openEye = [&](qreal x) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(QRectF(x - 3.5, 18, 7, 10));
    };
    const auto closedEye = [&](qreal x) {
        p.setPen(eyePen);
        p.setBrush(Qt::NoBrush);
        // drawArc counts angles in sixteenths of a degree, counterclockwise from 3 o'clock. 0 to
        // 180 × 16 is the upper half, giving a closed eye that curves upward.
        p.drawArc(QRectF(x - 6, 18, 12, 10), 0, 180 * 16);
    };
    switch (look.eyes) {
        case Eyes::Open:
            openEye(22);
            openEye(s - 22);
            break;
        case Eyes::Wink:
            openEye(22);
            p.setPen(eyePen);
            // A wink closes only the right eye, as a straight 12-pixel line.
            p.drawLine(QPointF(s - 28, 24), QPointF(s - 16, 24));
            break;
        case Eyes::Closed:
            closedEye(22);
            closedEye(s - 22);
            break;
        case Eyes::Glasses:
            p.setPen(QPen(ink, 2));
            p.setBrush(QColor(30, 30, 40));
            p.drawRoundedRect(QRectF(11, 18, 18, 11), 4, 4);
            p.drawRoundedRect(QRectF(s - 29, 18, 18, 11), 4, 4);
            // The bridge joins the inner edges of the two lenses.
            p.drawLine(QPointF(29, 21), QPointF(s - 29, 21));
            break;
        case Eyes::Worried:
            openEye(22);
            openEye(s - 22);
            p.setPen(eyePen);
            p.drawLine(QPointF(14, 16), QPointF(27, 11));
            p.drawLine(QPointF(s - 14, 16), QPointF(s - 27, 11));
            break;
    }

    const QPen mouthPen(ink, 4, Qt::SolidLine, Qt::RoundCap);
    p.setPen(mouthPen);
    p.setBrush(Qt::NoBrush);
    // A smile runs from 200° through 140° to 340°: from lower left through the bottom of this
    // rectangle to lower right.
    const QRectF lowerHalf(17, 24, s - 34, 24);
    switch (look.mouth) {
        case Mouth::Smile: p.drawArc(lowerHalf, 200 * 16, 140 * 16); break;
        case Mouth::Grin:
        case Mouth::Laugh: {
            QPainterPath path;
            path.moveTo(17, 38);
            // Unlike drawArc, QPainterPath::arcTo takes plain degrees. From 180 through 180 more
            // is the lower half, and closeSubpath joins its ends across the top, giving a filled
            // half-moon mouth.
            path.arcTo(QRectF(17, 26, s - 34, 26), 180, 180);
            path.closeSubpath();
            // A laugh shows a dark red open mouth, a grin white teeth.
            p.setBrush(look.mouth == Mouth::Laugh ? QColor(150, 30, 30) : QColor(255, 255, 255));
            p.drawPath(path);
            break;
        }
        case Mouth::Tongue:
            p.drawArc(lowerHalf, 200 * 16, 140 * 16);
            p.setPen(QPen(ink, 2));
            p.setBrush(QColor(230, 80, 90));
            // The chord's lower half hangs below the smile, a little right of centre, as the
            // tongue.
            p.drawChord(QRectF(s / 2 - 3, 38, 16, 16), 180 * 16, 180 * 16);
            break;
        // A frown is the top part of a flatter ellipse, from 30° to 150°, set lower on the face.
        case Mouth::Frown: p.drawArc(QRectF(19, 42, s - 38, 20), 30 * 16, 120 * 16); break;
        case Mouth::Wail:
            p.setBrush(QColor(90, 20, 20));
            p.drawEllipse(QRectF(s / 2 - 8, 40, 16, 13));
            break;
        case Mouth::Straight: p.drawLine(QPointF(21, 44), QPointF(s - 21, 44)); break;
    }
    if (look.tear) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 110, 230));
        QPainterPath drop;
        drop.moveTo(15, 30);
        // Two cubic curves from the point at (15, 30) down to a round bottom at y = 46 make the
        // tear under the left eye.
        drop.cubicTo(9, 40, 11, 46, 15, 46);
        drop.cubicTo(19, 46, 21, 40, 15, 30);
        p.drawPath(drop);
    }
    p.end();
    // Smooth scaling from four times the size averages the antialiased strokes into the small
    // image.
    return image.scaled(kStatusFaceSize, kStatusFaceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

const QImage& StatusFace(int image)
{
    // The faces are drawn on the first call only. A function-local static is initialised once,
    // even with calls from several threads.
    static const std::array<QImage, kStatusFaceCount> faces = [] {
        std::array<QImage, kStatusFaceCount> drawn;
        for (int i = 0; i < kStatusFaceCount; ++i) drawn[i] = DrawFace(kFaceLooks[i]);
        return drawn;
    }();
    static const QImage none;
    // Any number outside 0 … kStatusFaceCount − 1, negative ones included, gives a null image.
    return image >= 0 && image < kStatusFaceCount ? faces[image] : none;
}

StatusPanels::StatusPanels(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusBar1Panels"));
    // Ignored lets the bar give the panels more or less width than sizeHint.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The panels' widths were made for a small status-bar font.
    QFont small = font();
    small.setPixelSize(kTextPixels);
    setFont(small);
}

QSize StatusPanels::sizeHint() const
{
    // The preferred width is the sum of all five panel widths, gaps included.
    return {widths_[0] + widths_[1] + widths_[2] + widths_[3] + widths_[4], kPanelHeight};
}

QSize StatusPanels::minimumSizeHint() const
{
    // A minimum width of 0 lets the bar squeeze the panels away entirely; paintEvent skips any
    // panel left with no width.
    return {0, kPanelHeight};
}

QRect StatusPanels::PanelArea(int panel) const
{
    // Widths are stored by panel index but laid out in this order, so Verdict sits left of Clock.
    // With widths Opponent 100, Iq 40, Statistics 120, Verdict 60 and Clock 80, Statistics starts
    // at 140 and Clock at 320.
    constexpr std::array<int, kPanels> kLeftToRight{Opponent, Iq, Statistics, Verdict, Clock};
    int left = 0;
    for (const int i : kLeftToRight) {
        if (i == panel)
            break;
        left += widths_[i];
    }
    // The panel spans the widget's full height, and its last kPanelGap pixels are left undrawn.
    return QRect(left, 0, widths_[panel], height()).adjusted(0, 0, -kPanelGap, 0);
}

void StatusPanels::SetWidths(const StatusPanelWidths& widths)
{
    const std::array<int, kPanels> next{widths.opponent, widths.iq, widths.statistics, widths.clock, widths.verdict};
    // An unchanged set of widths returns early, with no relayout or repaint.
    if (next == widths_)
        return;
    widths_ = next;
    // updateGeometry is needed because sizeHint is the sum of these widths.
    updateGeometry();
    update();
}

void StatusPanels::SetText(int panel, const QString& text)
{
    // A panel index out of range, or text equal to what is shown, changes nothing.
    if (panel < 0 || panel >= kPanels || texts_[panel] == text)
        return;
    texts_[panel] = text;
    update(PanelArea(panel));
}

void StatusPanels::SetFaces(bool shown, FacePair faces)
{
    // Only a change in visibility or in either face number repaints, and then only the statistics
    // panel.
    if (shown == facesShown_ && faces.left == faces_.left && faces.right == faces_.right)
        return;
    facesShown_ = shown;
    faces_ = faces;
    update(PanelArea(Statistics));
}

void StatusPanels::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Clipping to the damaged region, together with the intersect test below, keeps a one-panel
    // update from redrawing the others.
    painter.setClipRegion(event->region());
    const QPalette& colours = palette();
    for (int i = 0; i < kPanels; ++i) {
        const QRect area = PanelArea(i);
        // Panels squeezed to no width and panels outside the damaged region are skipped.
        if (area.width() <= 0 || !event->region().intersects(area))
            continue;
        // A sunken panel: dark above and to the left, light below and to the right.
        painter.setPen(colours.color(QPalette::Mid));
        painter.drawLine(area.topLeft(), area.topRight());
        painter.drawLine(area.topLeft(), area.bottomLeft());
        painter.setPen(colours.color(QPalette::Light));
        painter.drawLine(area.bottomLeft(), area.bottomRight());
        painter.drawLine(area.topRight(), area.bottomRight());

        // The text starts 3 pixels in from the panel's edge and stays 1 pixel inside its border on
        // the other sides.
        QRect text = area.adjusted(kTextIndent, 1, -1, -1);
        if (i == Statistics && facesShown_) {
            // Faces are centred vertically. In a panel exactly kStatusFaceSize tall, the offset is
            // 0.
            const int top = area.top() + (area.height() - kStatusFaceSize) / 2;
            painter.drawImage(area.left() + 2, top, StatusFace(faces_.left));
            painter.drawImage(area.right() - 1 - kStatusFaceSize, top, StatusFace(faces_.right));
            // The text is narrowed by a face and 2 pixels on each side, so it runs between the two
            // faces.
            text.adjust(kStatusFaceSize + 2, 0, -kStatusFaceSize - 2, 0);
        }
        painter.setPen(colours.color(QPalette::WindowText));
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texts_[i]);
    }
}

}  // namespace tamlo
