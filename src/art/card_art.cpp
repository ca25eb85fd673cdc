/*
 * Produces every picture the table shows: card faces, jokers, backs, marks, trump icons, turn
 * arrows and background tiles. Faces, jokers and backs 0 … 6 are rendered from SVG deck files
 * found in the deck folder; when a file or element is missing or draws nothing, the same picture
 * is painted by the drawing code here instead. Each deck file is opened at most once per CardArt,
 * on the first picture asked of its design. Card-sized pictures are cached per scale in sets that
 * UseScale selects through shown_, and each picture is made on first request. Background tiles do
 * not depend on the scale and are cached once.
 */
#include "card_art.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

namespace tamlo {
namespace {

// Short names for the card size in table pixels; every coordinate in the drawing code below is in
// this space, whatever the scale.
constexpr int kW = CardArt::kCardWidth;
constexpr int kH = CardArt::kCardHeight;

// Which gnome-cards-data deck draws each design, and why. A design lists its files in order of
// preference; the first one installed and readable is used.
struct DeckChoice {
    // A design with one file leaves the second entry null; DeckFile skips null entries.
    std::array<const char*, 2> files;
};
// Entry i serves design i, since DeckFile indexes this array by the design number.
constexpr std::array<DeckChoice, CardArt::kDesignCount> kDeckChoices{{
    // 0 "Буржуйская": the English pattern of Western clubs and casinos, the foreign deck.
    {{"anglo.svgz", nullptr}},
    // 1 "Русская": the Atlas pattern is the deck every Russian player knows. The Cyrillic-named
    // file carries the Russian corner letters В Д К Т; atlasnye is the same art with J Q K A.
    {{"Атласные.svgz", "atlasnye.svgz"}},
    // 2 "Княжеская": the old French court figures in robes and crowns, the most regal of the set.
    {{"ancient_french.svgz", nullptr}},
    // 3 "Диана": figures drawn after classical statuary, where the huntress goddess belongs.
    {{"neoclassical.svgz", nullptr}},
    // 4 "Славянская": courts in old Slavic costume.
    {{"slavic_costumes.svgz", nullptr}},
    // 5 "Пасьянсная": the largest corner indices of the set, legible in the overlapping piles of
    // a patience game.
    {{"ornamental.svgz", nullptr}},
    // 6 "Белый палех": bright, finely patterned courts on a white ground, like folk miniature
    // painting on white lacquer.
    {{"tigullio.svgz", nullptr}},
}};

// rank 0 is the two and 12 the ace; the decks call the ace 1.
constexpr std::array<const char*, kSuitCount> kSuitIds{"club", "spade", "diamond", "heart"};
// Element ids inside the deck files, indexed by rank; FaceId joins one with a suit id, so suit 0
// and rank 12 give "club_1".
constexpr std::array<const char*, kRankCount> kRankIds{"2", "3",  "4",    "5",     "6",    "7", "8",
                                                       "9", "10", "jack", "queen", "king", "1"};
// The corner letters of our own faces, also used as the large letter on our own court cards.
constexpr std::array<const char*, kRankCount> kRankIndices{"2", "3",  "4", "5", "6", "7", "8",
                                                           "9", "10", "В", "Д", "К", "Т"};

// No range check here; Face checks suit and rank before calling.
QString FaceId(int suit, int rank)
{
    return QString::fromLatin1(kSuitIds[suit]) + QLatin1Char('_') + QString::fromLatin1(kRankIds[rank]);
}

// One shared empty picture, returned by reference for any out-of-range request, so every accessor
// can return a reference that outlives the call.
const QImage& NullImage()
{
    static const QImage none;
    return none;
}

// A clear picture of `width` × `height` table pixels at `scale`: it has that many pixels times the
// scale, and a painter on it draws in table pixels, so every drawing below is the same at any size.
QImage TransparentImage(int width, int height, double scale)
{
    // The pixel size is rounded: a width of 10 at scale 1.25 gives qRound(12.5) = 13 pixels.
    QImage image(qRound(width * scale), qRound(height * scale), QImage::Format_ARGB32_Premultiplied);
    // With the device pixel ratio set, a painter on the image and deviceIndependentSize both work
    // in table pixels.
    image.setDevicePixelRatio(scale);
    // The fill is needed because a new QImage holds no defined pixels; transparent lets the table
    // show through the rounded corners.
    image.fill(Qt::transparent);
    return image;
}

// Stops at the first pixel with any alpha; the premultiplied ARGB32 format stores one 32-bit QRgb
// per pixel, so a scan line reads as an array of QRgb.
bool IsBlank(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 0)
                return false;
    }
    return true;
}

// Null when the deck lacks the element or draws nothing for it.
QImage RenderElement(QSvgRenderer& svg, const QString& id, double scale)
{
    // A missing element gives a null picture, which makes the caller fall back to our own drawing.
    if (!svg.elementExists(id))
        return {};
    QImage image = TransparentImage(kW, kH, scale);
    {
        // The painter lives in its own block so it has finished with the image before IsBlank
        // reads it.
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // The element is fitted into the whole card rectangle in table pixels; the image's device
        // pixel ratio supplies the scale.
        svg.render(&painter, id, QRectF(0, 0, kW, kH));
    }
    // A picture with no visible pixel counts as missing, so the caller paints its own instead of
    // showing an empty card.
    return IsBlank(image) ? QImage() : image;
}

// ---- Our own drawing: suits, card bodies, faces, backs -------------------------------------

const QColor kRed(200, 20, 30);
const QColor kBlack(25, 25, 30);

QColor SuitColour(int suit)
{
    // Diamonds and hearts are red; every other value, including one out of range, is black.
    return suit == Diamonds || suit == Hearts ? kRed : kBlack;
}

// The suit symbol in the unit square.
QPainterPath UnitSuitPath(int suit)
{
    QPainterPath path;
    // Winding fill makes the overlapping lobes, centre disk and stem of the club fill as one
    // shape; an odd-even fill would leave holes where they overlap.
    path.setFillRule(Qt::WindingFill);
    // Any suit that is not clubs, spades or diamonds draws the heart.
    switch (suit) {
        case Clubs:
            // Three lobes of radius 0.22, a small centre disk closing the gap between them, and a
            // stem from y 0.55 flaring to the bottom edge.
            path.addEllipse(QPointF(0.5, 0.26), 0.22, 0.22);
            path.addEllipse(QPointF(0.25, 0.57), 0.22, 0.22);
            path.addEllipse(QPointF(0.75, 0.57), 0.22, 0.22);
            path.addEllipse(QPointF(0.5, 0.5), 0.12, 0.12);
            path.moveTo(0.46, 0.55);
            path.cubicTo(0.45, 0.8, 0.4, 0.92, 0.3, 1.0);
            path.lineTo(0.7, 1.0);
            path.cubicTo(0.6, 0.92, 0.55, 0.8, 0.54, 0.55);
            path.closeSubpath();
            break;
        case Spades:
            // The spade runs from its point at the top centre round both lobes into a flared stem;
            // it is symmetric about x 0.5.
            path.moveTo(0.5, 0.0);
            path.cubicTo(0.4, 0.22, 0.0, 0.4, 0.0, 0.62);
            path.cubicTo(0.0, 0.84, 0.3, 0.9, 0.46, 0.72);
            path.cubicTo(0.45, 0.85, 0.4, 0.94, 0.3, 1.0);
            path.lineTo(0.7, 1.0);
            path.cubicTo(0.6, 0.94, 0.55, 0.85, 0.54, 0.72);
            path.cubicTo(0.7, 0.9, 1.0, 0.84, 1.0, 0.62);
            path.cubicTo(1.0, 0.4, 0.6, 0.22, 0.5, 0.0);
            path.closeSubpath();
            break;
        case Diamonds:
            path.moveTo(0.5, 0.0);
            path.quadTo(0.7, 0.3, 0.92, 0.5);
            path.quadTo(0.7, 0.7, 0.5, 1.0);
            path.quadTo(0.3, 0.7, 0.08, 0.5);
            path.quadTo(0.3, 0.3, 0.5, 0.0);
            path.closeSubpath();
            break;
        default:
            // The heart starts at its dip (0.5, 0.25); control points at y −0.02 let the lobes
            // bulge just above the unit square.
            path.moveTo(0.5, 0.25);
            path.cubicTo(0.5, 0.0, 0.0, -0.02, 0.0, 0.3);
            path.cubicTo(0.0, 0.58, 0.38, 0.72, 0.5, 1.0);
            path.cubicTo(0.62, 0.72, 1.0, 0.58, 1.0, 0.3);
            path.cubicTo(1.0, -0.02, 0.5, 0.0, 0.5, 0.25);
            path.closeSubpath();
            break;
    }
    return path;
}

void DrawSuit(QPainter& painter, int suit, const QRectF& box, const QColor& colour, bool upsideDown = false)
{
    // Maps the unit square onto the box. Upside down, it moves to the far corner and scales by
    // minus the size, a turn of 180°: for box (10, 20, 9, 9) the tip (0.5, 0) lands at (14.5, 20)
    // normally and at (14.5, 29) upside down.
    QTransform to;
    to.translate(box.x(), box.y());
    if (upsideDown) {
        to.translate(box.width(), box.height());
        to.scale(-box.width(), -box.height());
    } else {
        to.scale(box.width(), box.height());
    }
    painter.fillPath(to.map(UnitSuitPath(suit)), colour);
}

// Inset by half a pixel so a one-pixel pen falls on whole pixels and the border stays inside the
// image.
const QRectF kCardRect(0.5, 0.5, kW - 1, kH - 1);

void DrawCardBody(QPainter& painter, const QColor& paper)
{
    // A grey one-pixel border over the paper colour, with corners of radius 4.
    painter.setPen(QPen(QColor(110, 110, 110), 1));
    painter.setBrush(paper);
    painter.drawRoundedRect(kCardRect, 4, 4);
}

QFont IndexFont(int pixelSize)
{
    // The family is asked by name; the sans-serif style hint lets Qt pick a substitute where it is
    // not installed. A pixel size keeps the text in table pixels, scaled with the image.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

void DrawCornerIndex(QPainter& painter, int suit, int rank)
{
    const QString text = QString::fromUtf8(kRankIndices[rank]);
    // The ten has two characters and gets a smaller font to fit the 15-pixel box.
    painter.setFont(IndexFont(rank == Ten ? 10 : 12));
    painter.setPen(SuitColour(suit));
    // Corner 1 moves the origin to the far corner and turns 180°, so the same coordinates draw the
    // index upside down at the lower right; save and restore undo that turn.
    for (int corner = 0; corner < 2; ++corner) {
        painter.save();
        if (corner == 1) {
            painter.translate(kW, kH);
            painter.rotate(180);
        }
        painter.drawText(QRectF(1, 2, 15, 13), Qt::AlignCenter, text);
        DrawSuit(painter, suit, QRectF(4, 16, 9, 9), SuitColour(suit));
        painter.restore();
    }
}

// Pip places on a 3 × 7 grid (column 0 … 2, row 0 … 6) for the two … the ten.
struct Pip {
    // Fractional rows place the middle pips of the seven and the eight between the grid rows.
    float column;
    float row;
};
// Row i is the layout for rank i, the two being rank 0; only its first i + 2 pips are read, and
// the rest stay zero. Rank 3, the five, uses (0, 0), (2, 0), (1, 3), (0, 6) and (2, 6).
constexpr std::array<std::array<Pip, 10>, 9> kPipLayouts{{
    {{{1, 0}, {1, 6}}},
    {{{1, 0}, {1, 3}, {1, 6}}},
    {{{0, 0}, {2, 0}, {0, 6}, {2, 6}}},
    {{{0, 0}, {2, 0}, {1, 3}, {0, 6}, {2, 6}}},
    {{{0, 0}, {2, 0}, {0, 3}, {2, 3}, {0, 6}, {2, 6}}},
    {{{0, 0}, {2, 0}, {1, 1.5f}, {0, 3}, {2, 3}, {0, 6}, {2, 6}}},
    {{{0, 0}, {2, 0}, {1, 1.5f}, {0, 3}, {2, 3}, {1, 4.5f}, {0, 6}, {2, 6}}},
    {{{0, 0}, {2, 0}, {0, 2}, {2, 2}, {1, 3}, {0, 4}, {2, 4}, {0, 6}, {2, 6}}},
    {{{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}, {0, 4}, {2, 4}, {1, 5}, {0, 6}, {2, 6}}},
}};

void DrawFacePicture(QPainter& painter, int suit, int rank)
{
    const QColor colour = SuitColour(suit);
    // Ranks up to the ten get pips; pips below the middle row (row > 3) are drawn upside down,
    // while row 3 itself stays upright.
    if (rank <= Ten) {
        constexpr double pip = 11;
        for (int i = 0; i < rank + 2; ++i) {
            const Pip& p = kPipLayouts[rank][i];
            // Columns lie 14.5 apart and rows 11 apart: column 2, row 6 centres its pip at (50,
            // 81).
            const QPointF centre(21 + p.column * 14.5, 15 + p.row * 11);
            DrawSuit(painter, suit, QRectF(centre.x() - pip / 2, centre.y() - pip / 2, pip, pip), colour, p.row > 3);
        }
    } else if (rank == Ace) {
        // The ace carries one large 33-pixel suit symbol.
        DrawSuit(painter, suit, QRectF(19, 31, 33, 33), colour);
    } else {
        // A court card gets a framed panel, pink for red suits and blue-grey for black, with its
        // letter in 28 pixels and one suit symbol above and an upside-down one below.
        const QRectF frame(16, 10, kW - 32, kH - 20);
        painter.setPen(QPen(colour, 1));
        painter.setBrush(suit == Diamonds || suit == Hearts ? QColor(252, 232, 228) : QColor(230, 234, 244));
        painter.drawRect(frame);
        painter.setFont(IndexFont(28));
        painter.setPen(colour);
        painter.drawText(frame.adjusted(0, 14, 0, -14), Qt::AlignCenter, QString::fromUtf8(kRankIndices[rank]));
        DrawSuit(painter, suit, QRectF(frame.center().x() - 6, frame.top() + 4, 12, 12), colour);
        DrawSuit(painter, suit, QRectF(frame.center().x() - 6, frame.bottom() - 16, 12, 12), colour, true);
    }
}

QImage PaintFallbackFace(int suit, int rank, double scale)
{
    // The body is drawn first, then the picture, then the corner indices, so the indices lie on
    // top.
    QImage image = TransparentImage(kW, kH, scale);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    DrawCardBody(painter, QColor(252, 252, 248));
    DrawFacePicture(painter, suit, rank);
    DrawCornerIndex(painter, suit, rank);
    return image;
}

// 2 × points vertices at steps of π / points, alternating the outer and inner radius and starting
// straight up at −π/2; with five points a vertex falls every 36°.
QPainterPath StarPath(QPointF centre, double outer, double inner, int points)
{
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        const double angle = std::numbers::pi * i / points - std::numbers::pi / 2;
        const double radius = i % 2 == 0 ? outer : inner;
        const QPointF p(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// Our own joker: a red star with a gold star inside it, and small black stars at the upper left
// and lower right.
QImage PaintFallbackJoker(double scale)
{
    QImage image = TransparentImage(kW, kH, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawCardBody(painter, QColor(252, 252, 248));
    painter.fillPath(StarPath(QPointF(35.5, 50), 27, 11, 5), kRed);
    painter.fillPath(StarPath(QPointF(35.5, 50), 14, 6, 5), QColor(240, 190, 40));
    painter.fillPath(StarPath(QPointF(10, 11), 7, 3, 5), kBlack);
    painter.fillPath(StarPath(QPointF(kW - 10, kH - 11), 7, 3, 5), kBlack);
    return image;
}

// Our own backs: a white card with a patterned panel. Backs 0 … 6 are the decks' own and use
// these only when their deck is missing.
enum class BackPattern { Lattice, Diamonds, Dots, Stripes, Rosette, Waves, Tartan, Scales, Stars, Frames };
// The pattern and its two ARGB colours; ink draws the pattern and ground fills behind it, except
// where a pattern swaps their roles.
struct BackStyle {
    BackPattern pattern;
    QRgb ink;
    QRgb ground;
};
// Indexed by back number; several patterns recur with other colours.
constexpr std::array<BackStyle, CardArt::kBackCount> kBackStyles{{
    {BackPattern::Frames, 0xff1f3f7f, 0xffdfe6f2},
    {BackPattern::Lattice, 0xff8a6a3a, 0xfff4eee0},
    {BackPattern::Rosette, 0xff4a2a6a, 0xffd8c8e8},
    {BackPattern::Dots, 0xff2a2a80, 0xffeeeeff},
    {BackPattern::Scales, 0xff7a5a1a, 0xfff2e2b0},
    {BackPattern::Diamonds, 0xffa01818, 0xfff6e6e6},
    {BackPattern::Stripes, 0xff1a6a3a, 0xffe6f2ea},
    {BackPattern::Lattice, 0xffb81c24, 0xfffbf6f2},  // 7, the default back: the classic red lattice
    {BackPattern::Lattice, 0xff1c3ca0, 0xfff4f6fb},
    {BackPattern::Diamonds, 0xff1a6a30, 0xffe4f0e4},
    {BackPattern::Dots, 0xffb01c28, 0xfffbeeee},
    {BackPattern::Stripes, 0xff1c4c9c, 0xffeef2fa},
    {BackPattern::Rosette, 0xff8c1420, 0xfff0d8a8},
    {BackPattern::Waves, 0xff0e6a6e, 0xffe4f4f2},
    {BackPattern::Tartan, 0xffa8202a, 0xff1e5a34},
    {BackPattern::Scales, 0xff24509a, 0xffdce8f6},
    {BackPattern::Stars, 0xff182050, 0xffd8b450},
    {BackPattern::Frames, 0xff202020, 0xffc8a040},
    {BackPattern::Stripes, 0xffd0661c, 0xfffaf0e0},
    {BackPattern::Tartan, 0xff1c3478, 0xff6a8ac8},
    {BackPattern::Waves, 0xff5a2480, 0xfff0e6f6},
}};

void DrawBackPattern(QPainter& painter, const QRectF& panel, const BackStyle& style)
{
    const QColor ink = QColor::fromRgba(style.ink);
    const QColor ground = QColor::fromRgba(style.ground);
    const double left = panel.left(), top = panel.top(), right = panel.right(), bottom = panel.bottom();
    // The ground is filled first; Rosette, Stars and Frames then cover the panel with ink and draw
    // in the ground colour.
    painter.fillRect(panel, ground);
    switch (style.pattern) {
        case BackPattern::Lattice:
            painter.setPen(QPen(ink, 1.2));
            // Starting at minus the height lets lines that begin left of the panel still cross it;
            // two 45° families 5 pixels apart form the mesh, and the clip in PaintOwnBack trims
            // what overshoots.
            for (double d = -panel.height(); d < panel.width(); d += 5) {
                painter.drawLine(QPointF(left + d, top), QPointF(left + d + panel.height(), bottom));
                painter.drawLine(QPointF(right - d, top), QPointF(right - d - panel.height(), bottom));
            }
            break;
        case BackPattern::Diamonds:
            // Rows are 5 pixels apart and columns 8 apart, with only even rows drawn; each rhombus
            // is 8 × 10 about its grid point, and both loops run one cell past the panel so shapes
            // at the edge are not cut short.
            for (int row = 0; row * 5 < panel.height() + 10; ++row)
                for (int column = 0; column * 8 < panel.width() + 8; ++column) {
                    if (row % 2 != 0)
                        continue;
                    const QPointF c(left + column * 8 + (row % 2) * 4, top + row * 5);
                    QPainterPath d;
                    d.moveTo(c.x(), c.y() - 5);
                    d.lineTo(c.x() + 4, c.y());
                    d.lineTo(c.x(), c.y() + 5);
                    d.lineTo(c.x() - 4, c.y());
                    d.closeSubpath();
                    painter.fillPath(d, ink);
                }
            break;
        case BackPattern::Dots:
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            // Dots of radius 1.8 on a 6-pixel grid, odd rows shifted by 3.
            for (int row = 0; row * 6 < panel.height() + 6; ++row)
                for (int column = 0; column * 6 < panel.width() + 6; ++column)
                    painter.drawEllipse(QPointF(left + 3 + column * 6 + (row % 2) * 3, top + 3 + row * 6), 1.8, 1.8);
            break;
        case BackPattern::Stripes:
            painter.setPen(QPen(ink, 2.5));
            // One family of 2.5-pixel diagonals, 6 apart, from the lower left to the upper right.
            for (double d = -panel.height(); d < panel.width(); d += 6)
                painter.drawLine(QPointF(left + d, bottom), QPointF(left + d + panel.height(), top));
            break;
        case BackPattern::Rosette: {
            // An ink panel with a ground frame inset 3; twelve 8 × 22 ellipses hang from the
            // centre, each turned 30° further, over rings of radius 3 and 6, with four-point stars
            // in the corners.
            painter.fillRect(panel, ink);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(ground, 1));
            painter.drawRect(panel.adjusted(3, 3, -3, -3));
            const QPointF centre = panel.center();
            for (int petal = 0; petal < 12; ++petal) {
                painter.save();
                painter.translate(centre);
                painter.rotate(petal * 30);
                painter.drawEllipse(QRectF(-4, 0, 8, 22));
                painter.restore();
            }
            for (double r = 3; r < 9; r += 3) painter.drawEllipse(centre, r, r);
            for (const QPointF corner : {QPointF(left + 8, top + 8), QPointF(right - 8, top + 8),
                                         QPointF(left + 8, bottom - 8), QPointF(right - 8, bottom - 8)})
                painter.fillPath(StarPath(corner, 4, 1.6, 4), ground);
            break;
        }
        case BackPattern::Waves:
            painter.setPen(QPen(ink, 1.4));
            // Sine waves of period 12 and amplitude 2 pixels, 5 apart, built from one-pixel line
            // segments; rows start 4 above the panel and end 4 below it so the edges are covered.
            for (double y = top - 4; y < bottom + 4; y += 5) {
                QPainterPath wave;
                wave.moveTo(left, y);
                for (double x = left; x <= right + 1; x += 1)
                    wave.lineTo(x, y + 2 * std::sin((x - left) * 2 * std::numbers::pi / 12));
                painter.drawPath(wave);
            }
            break;
        case BackPattern::Tartan: {
            // Bands of alpha 150, 8 wide every 18 pixels in both directions, darken where they
            // cross; thin white lines run at offset 14 between them.
            QColor band = ink;
            band.setAlpha(150);
            for (double x = left + 2; x < right; x += 18) painter.fillRect(QRectF(x, top, 8, panel.height()), band);
            for (double y = top + 2; y < bottom; y += 18) painter.fillRect(QRectF(left, y, panel.width(), 8), band);
            painter.setPen(QPen(QColor(255, 255, 255, 140), 1));
            for (double x = left + 14; x < right; x += 18) painter.drawLine(QPointF(x, top), QPointF(x, bottom));
            for (double y = top + 14; y < bottom; y += 18) painter.drawLine(QPointF(left, y), QPointF(right, y));
            break;
        }
        case BackPattern::Scales:
            painter.setPen(QPen(ink, 1.2));
            painter.setBrush(ground);
            // Qt measures chord angles in sixteenths of a degree, so start and span of 180 × 16
            // draw the lower half of a 10-pixel circle. Rows are 5 apart, odd rows shifted by 5,
            // columns start at −1 to cover the left edge, and each later row, filled with the
            // ground, covers part of the one above.
            for (int row = 0; top + row * 5 < bottom + 8; ++row)
                for (int column = -1; column * 10 < panel.width() + 10; ++column)
                    painter.drawChord(QRectF(left + column * 10 + (row % 2) * 5, top - 6 + row * 5, 10, 10), 180 * 16,
                                      180 * 16);
            break;
        case BackPattern::Stars:
            painter.fillRect(panel, ink);
            // Four-point stars in the ground colour on ink, on a 9-pixel grid with odd rows
            // shifted by 4.5.
            for (int row = 0; row * 9 < panel.height() + 9; ++row)
                for (int column = 0; column * 9 < panel.width() + 9; ++column)
                    painter.fillPath(
                        StarPath(QPointF(left + 4 + column * 9 + (row % 2) * 4.5, top + 4 + row * 9), 3.5, 1.3, 4),
                        ground);
            break;
        case BackPattern::Frames:
            painter.fillRect(panel, ink);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(ground, 1.2));
            // Rounded frames inset 2.5, 6.5, 10.5 … while twice the inset stays below the width
            // minus 8, around an eight-point star at the centre.
            for (double inset = 2.5; inset * 2 < panel.width() - 8; inset += 4)
                painter.drawRoundedRect(panel.adjusted(inset, inset, -inset, -inset), 2, 2);
            painter.fillPath(StarPath(panel.center(), 7, 3, 8), ground);
            break;
    }
}

QImage PaintOwnBack(int back, double scale)
{
    // No range check here; Back checks the number first.
    const BackStyle& style = kBackStyles[back];
    QImage image = TransparentImage(kW, kH, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawCardBody(painter, QColor(252, 252, 248));
    // The panel sits 4 pixels inside the card; the rounded clip keeps overshooting patterns
    // inside, and it is lifted before the outline so the outline's stroke is not cut.
    const QRectF panel(4, 4, kW - 8, kH - 8);
    QPainterPath clip;
    clip.addRoundedRect(panel, 2, 2);
    painter.setClipPath(clip);
    DrawBackPattern(painter, panel, style);
    painter.setClipping(false);
    painter.setPen(QPen(QColor::fromRgba(style.ink), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(panel.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    return image;
}

// ---- Backgrounds: tileable cloth, wood, stone and paper --------------------------------------

constexpr int kTile = 256;

// TexturePixel gives each of these its own formula.
enum class Texture {
    Felt,
    Velvet,
    Linen,
    Basket,
    Wood,
    Marble,
    Gingham,
    Leather,
    Parchment,
    Tiles,
    Argyle,
    Dots,
    Pinstripe
};
struct BackgroundStyle {
    Texture texture;
    QRgb base;
    QRgb accent;
    bool light;  // decides the caption colour on the table
};
// Accent is 0 for every texture whose formula never reads it; light chooses the caption colour.
constexpr std::array<BackgroundStyle, CardArt::kBackgroundCount> kBackgroundStyles{{
    {Texture::Felt, 0xff1a6e38, 0, false},  // 0, the card-table green
    {Texture::Linen, 0xffe2d6bc, 0, true},
    {Texture::Wood, 0xffdcb487, 0, true},  // maple
    {Texture::Felt, 0xff1c3064, 0, false},
    {Texture::Velvet, 0xff781628, 0, false},
    {Texture::Wood, 0xff603a22, 0, false},  // walnut
    {Texture::Marble, 0xffecebe6, 0xff8c8c94, true},
    {Texture::Gingham, 0xfff4f6f0, 0xff5aa064, true},
    {Texture::Parchment, 0xffe8d8b0, 0, true},
    {Texture::Tiles, 0xffcde2f0, 0xfff4f6f8, true},
    {Texture::Argyle, 0xff0a5f5f, 0xff3c9688, false},
    {Texture::Leather, 0xff693c20, 0, false},
    {Texture::Dots, 0xff161c40, 0xffbea050, false},
    {Texture::Linen, 0xffdaccea, 0, true},
    {Texture::Basket, 0xffe8d28c, 0, true},  // straw
    {Texture::Marble, 0xffc4e8d4, 0xff6ea88a, true},
    {Texture::Gingham, 0xfffcf0e6, 0xffe68264, true},
    {Texture::Leather, 0xff3a3c42, 0, false},  // slate
    {Texture::Pinstripe, 0xffd0dae6, 0xff8294b4, true},
    {Texture::Velvet, 0xff4c2060, 0, false},
    {Texture::Argyle, 0xff1e4e30, 0xff508250, false},
}};

// Periodic value noise, so that every texture tiles without a seam.
float Hash(int x, int y, std::uint32_t seed)
{
    // Unsigned 32-bit arithmetic wraps by definition, so negative coordinates and overflowing
    // products still give a defined value.
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 16 bits map onto [0, 1], both ends included.
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

float SmoothStep(float t)
{
    // 3t² − 2t³ has zero slope at 0 and 1, so the noise has no creases at cell edges; t 0.5 stays
    // 0.5.
    return t * t * (3 - 2 * t);
}

// (u, v) in [0, 1) across the tile; cellsX × cellsY lattice cells over it.
float ValueNoise(float u, float v, int cellsX, int cellsY, std::uint32_t seed)
{
    // The lattice cell holding (u, v), and smoothed weights for interpolating between its four
    // corners.
    const float fx = u * static_cast<float>(cellsX), fy = v * static_cast<float>(cellsY);
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = SmoothStep(fx - static_cast<float>(x0)), ty = SmoothStep(fy - static_cast<float>(y0));
    auto at = [&](int x, int y) {
        // Lattice indices wrap modulo the cell count, twice so negative ones wrap too: with 4
        // cells, 4 reads 0 and −1 reads 3, which makes the last cell join the first and the tile
        // repeat without a seam.
        return Hash(((x % cellsX) + cellsX) % cellsX, ((y % cellsY) + cellsY) % cellsY, seed);
    };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
    return top + (bottom - top) * ty;
}

float Fbm(float u, float v, int cells, int octaves, std::uint32_t seed)
{
    float sum = 0, weight = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        // Each octave doubles the lattice and halves its weight, with its own seed; dividing by
        // the summed weights (1.75 for three octaves) keeps the result within [0, 1]. Whole
        // multiples of cells keep every octave tileable.
        sum += amplitude * ValueNoise(u, v, cells << o, cells << o, seed + static_cast<std::uint32_t>(o) * 101u);
        weight += amplitude;
        amplitude *= 0.5f;
    }
    return sum / weight;
}

struct Rgb {
    float r, g, b;
};
// Float channels on the 0 … 255 scale may leave that range in Shade or Mix; ToQRgb clamps them.
Rgb ToRgb(QRgb c)
{
    return {float(qRed(c)), float(qGreen(c)), float(qBlue(c))};
}
Rgb Mix(Rgb a, Rgb b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb Shade(Rgb a, float f)
{
    return {a.r * f, a.g * f, a.b * f};
}
QRgb ToQRgb(Rgb c)
{
    // Rounded and clamped: shading 230 by 1.2 gives 276, stored as 255.
    auto channel = [](float v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
    return qRgb(channel(c.r), channel(c.g), channel(c.b));
}

float Fract(float v)
{
    // Always in [0, 1), also for negative values: −0.25 gives 0.75.
    return v - std::floor(v);
}

Rgb TexturePixel(const BackgroundStyle& style, int x, int y, std::uint32_t seed)
{
    const float u = static_cast<float>(x) / kTile, v = static_cast<float>(y) / kTile;
    const Rgb base = ToRgb(style.base);
    const Rgb accent = ToRgb(style.accent);
    // The fuzz of cloth fibres and the blotches of a surface that has been used.
    const float fibre = Fbm(u, v, 128, 1, seed) - 0.5f;
    const float mottle = Fbm(u, v, 4, 3, seed + 7) - 0.5f;
    switch (style.texture) {
        // Felt is fibre and mottle only, a factor within about 0.89 … 1.11.
        case Texture::Felt: return Shade(base, 1 + 0.10f * fibre + 0.12f * mottle);
        case Texture::Velvet: {
            const float folds = Fbm(u, v, 2, 2, seed + 11) - 0.5f;
            return Shade(base, 1 + 0.08f * fibre + 0.10f * mottle + 0.40f * folds);
        }
        case Texture::Linen: {
            // Alternating 4 × 4 checks decide whether the thread runs along x or y; the thread
            // shading repeats every 4 pixels, and the slub stays the same along each pair of
            // thread lines.
            const bool over = ((x / 4) + (y / 4)) % 2 == 0;
            const float thread = 0.5f + 0.5f * std::sin(2 * std::numbers::pi_v<float> * (over ? x : y) / 4.0f);
            const float slub = Hash(over ? y / 2 : x / 2, over ? 0 : 1, seed) - 0.5f;
            return Shade(base, 1 + 0.06f * thread + 0.05f * slub + 0.05f * fibre + 0.05f * mottle);
        }
        case Texture::Basket: {
            // Squares of 16 pixels alternate their direction; strands repeat every 4 pixels across
            // it, and the first and last pixel of each square are darkened as its edge.
            const bool across = ((x / 16) + (y / 16)) % 2 == 0;
            const int along = across ? y : x;
            const float strand = std::sin(std::numbers::pi_v<float> * static_cast<float>(along % 4 + 0.5f) / 4.0f);
            const float edge = across ? std::min(x % 16, 15 - x % 16) : std::min(y % 16, 15 - y % 16);
            return Shade(base, 0.78f + 0.22f * strand - (edge < 1 ? 0.12f : 0.0f) + 0.06f * fibre + 0.05f * mottle);
        }
        case Texture::Wood: {
            // Eight planks of 32 pixels, each with its own seed, brightness and grain stretched
            // along x (3 by 64 cells); sin⁸ of the grain turns it into sharp rings. A plank's top
            // line is darkened, the next brightened, and one hashed column per plank marks its
            // joint.
            constexpr int plank = 32;
            const int row = y / plank;
            const auto rowSeed = seed + static_cast<std::uint32_t>(row) * 31u;
            const float grain = ValueNoise(u, v, 3, 64, rowSeed) * 0.6f + Fbm(u, v, 8, 2, rowSeed + 5) * 0.4f;
            const float ring = std::pow(std::sin(std::numbers::pi_v<float> * Fract(grain * 7 + row * 0.37f)), 8.0f);
            const int joint = static_cast<int>(Hash(row, 3, seed) * kTile);
            float f = 1 - 0.14f * ring + 0.05f * fibre + 0.10f * (Hash(row, 1, seed) - 0.5f);
            if (y % plank == 0 || x == joint)
                f *= 0.62f;
            else if (y % plank == 1)
                f *= 1.06f;
            return Shade(base, f);
        }
        case Texture::Marble: {
            // Veins form where the sine is near zero, narrowed by the ninth power and bent by the
            // noise; 2u + v inside a full period keeps the veins seamless across the tile.
            const float turbulence = Fbm(u, v, 4, 5, seed + 3);
            const float vein = std::sin(2 * std::numbers::pi_v<float> * (2 * u + v) + 9 * turbulence);
            const float amount = std::pow(1 - std::abs(vein), 9.0f);
            return Shade(Mix(base, accent, 0.75f * amount), 1 + 0.03f * fibre + 0.04f * mottle);
        }
        case Texture::Gingham: {
            // Bands of 16 pixels mix 0.42 of the accent each way and 0.84 where they cross.
            const float bands = 0.42f * static_cast<float>((x / 16) % 2) + 0.42f * static_cast<float>((y / 16) % 2);
            return Shade(Mix(base, accent, bands), 1 + 0.05f * fibre + 0.03f * mottle);
        }
        case Texture::Leather: {
            // The ridge peaks where the noise is near 0.5; its fifth power keeps only thin
            // creases, which darken the leather.
            const float ridge = 1 - std::abs(2 * Fbm(u, v, 24, 3, seed + 9) - 1);
            return Shade(base, 1 - 0.20f * std::pow(ridge, 5.0f) + 0.05f * fibre + 0.14f * mottle);
        }
        case Texture::Parchment: {
            const float clouds = Fbm(u, v, 2, 4, seed + 13) - 0.5f;
            return Shade(base, 1 + 0.05f * fibre + 0.10f * mottle + 0.16f * clouds);
        }
        case Texture::Tiles: {
            // Tiles of 64 pixels with two-pixel grout in the accent colour and a brightness of
            // their own; two lit pixels inside the top and left edges and darker ones along the
            // far edges give a bevel.
            constexpr int tile = 64;
            const int gx = x % tile, gy = y % tile;
            if (gx < 2 || gy < 2)
                return accent;
            float f = 1 + 0.06f * (Hash(x / tile, y / tile, seed) - 0.5f) + 0.04f * mottle + 0.02f * fibre;
            if (gx < 4 || gy < 4)
                f += 0.04f;
            else if (gx > tile - 3 || gy > tile - 3)
                f -= 0.05f;
            return Shade(base, f);
        }
        case Texture::Argyle: {
            constexpr int cell = 64;
            // a and b run along the two diagonals, b moved up by kTile to stay non-negative; a
            // shift of 256 is four cells of 64, so the diamonds tile. Lines of accent fall where
            // either diagonal crosses a cell edge.
            const int a = x + y, b = x - y + kTile;
            const float diamond = ((a / cell) + (b / cell)) % 2 == 0 ? 0.04f : -0.04f;
            const Rgb cloth = Shade(base, 1 + diamond + 0.10f * fibre + 0.10f * mottle);
            return a % cell < 2 || b % cell < 2 ? Mix(cloth, accent, 0.6f) : cloth;
        }
        case Texture::Dots: {
            constexpr int pitch = 32;
            const int row = y / pitch;
            // Dots on a 32-pixel pitch, odd rows shifted half a pitch; coverage is full within
            // radius 2.2 and fades to nothing at 3.2, so a distance of 2.7 gives half.
            const float dx = static_cast<float>((x + (row % 2) * pitch / 2) % pitch) - pitch / 2.0f + 0.5f;
            const float dy = static_cast<float>(y % pitch) - pitch / 2.0f + 0.5f;
            const float coverage = std::clamp(3.2f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            return Mix(Shade(base, 1 + 0.10f * fibre + 0.10f * mottle), accent, coverage);
        }
        case Texture::Pinstripe: {
            const Rgb cloth = Shade(base, 1 + 0.08f * fibre + 0.05f * mottle);
            // A stripe on every 16th column.
            return x % 16 == 0 ? Mix(cloth, accent, 0.6f) : cloth;
        }
    }
    // Reached only by a texture value outside the enumeration.
    return base;
}

// One opaque 256-pixel tile at ratio 1; the seed comes from the picture number, so two styles with
// the same texture still differ. Background checks the range.
QImage PaintBackgroundTile(int picture)
{
    QImage image(kTile, kTile, QImage::Format_RGB32);
    const auto seed = static_cast<std::uint32_t>(picture) * 7919u + 17u;
    for (int y = 0; y < kTile; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kTile; ++x) line[x] = ToQRgb(TexturePixel(kBackgroundStyles[picture], x, y, seed));
    }
    return image;
}

// ---- Marks, trump icons, arrows ----------------------------------------------------------

QImage PaintCardMark(int kind, double scale)
{
    // Kind 0 is the veil alone, 1 adds a red cross and 2 a green ring; any other kind gets the
    // veil alone.
    QImage image = TransparentImage(kW, kH, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A veil with a frame: it dims a card it lies on and outlines an empty place.
    painter.setPen(QPen(QColor(255, 255, 255, 190), 1));
    painter.setBrush(QColor(235, 235, 235, 80));
    painter.drawRoundedRect(kCardRect.adjusted(1, 1, -1, -1), 4, 4);
    painter.setPen(QPen(QColor(0, 0, 0, 120), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(kCardRect, 4, 4);
    if (kind == 1) {
        // Two diagonals five pixels wide, (7, 24)–(59, 76) and (7, 72)–(59, 20) widened
        // toward the upper right and lower right.
        painter.setPen(QPen(QColor(255, 0, 0), 5, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(9, 22), QPointF(61, 74));
        painter.drawLine(QPointF(9, 74), QPointF(61, 22));
    } else if (kind == 2) {
        // Seven one-pixel rings inset 7 … 13 pixels make one band.
        painter.setPen(QPen(QColor(0, 255, 0), 7));
        painter.drawEllipse(QRectF(10.5, 10.5, kW - 21, kH - 21));
    }
    return image;
}

QImage PaintTrumpIcon(int suit, double scale)
{
    // A rounded tile with the suit symbol inset 5; any value from kSuitCount up to kNoTrump draws
    // a red circle with a slash instead.
    constexpr int size = CardArt::kTrumpIconSize;
    QImage image = TransparentImage(size, size, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(QColor(252, 250, 242));
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), 5, 5);
    if (suit < kSuitCount) {
        DrawSuit(painter, suit, QRectF(5, 5, size - 10, size - 10), SuitColour(suit));
    } else {
        painter.setPen(QPen(kRed, 2.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(size / 2.0, size / 2.0), 9.5, 9.5);
        painter.drawLine(QPointF(8.5, 8.5), QPointF(size - 8.5, size - 8.5));
    }
    return image;
}

// The arrow is drawn pointing up about the centre and then turned by the angle for its direction;
// the attacker's arrow is red and any other role's yellow.
QImage PaintArrow(TurnRole role, ArrowDirection direction, double scale)
{
    constexpr int size = CardArt::kArrowSize;
    QImage image = TransparentImage(size, size, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = role == TurnRole::Attacker ? QColor(225, 35, 35) : QColor(250, 210, 40);
    // Direction value 0 keeps the arrow upright, 1 turns it 180°, 2 270° and 3 90°.
    static constexpr std::array<qreal, 4> kTurn{0, 180, 270, 90};
    painter.translate(size / 2.0, size / 2.0);
    painter.rotate(kTurn[static_cast<int>(direction)]);
    QPainterPath up;
    up.moveTo(0, -6.5);
    up.lineTo(6.5, 0.5);
    up.lineTo(2.5, 0.5);
    up.lineTo(2.5, 6.5);
    up.lineTo(-2.5, 6.5);
    up.lineTo(-2.5, 0.5);
    up.lineTo(-6.5, 0.5);
    up.closeSubpath();
    painter.setPen(QPen(QColor(20, 20, 20), 1));
    painter.setBrush(fill);
    painter.drawPath(up);
    return image;
}

}  // namespace

// ---- CardArt ----------------------------------------------------------------------------------

QString CardArt::DefaultDeckFolder()
{
    // Looks for aisleriot/cards in the generic data folders, taking the first found, and otherwise
    // uses the fixed system path.
    const QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("aisleriot/cards"),
                                                 QStandardPaths::LocateDirectory);
    return found.isEmpty() ? QStringLiteral("/usr/share/aisleriot/cards") : found;
}

// Nothing is read here; files are opened on the first picture asked of them.
CardArt::CardArt(QString deckFolder) : deckFolder_(std::move(deckFolder)) {}

void CardArt::UseScale(double ratio) const
{
    // The ratio is held in sixteenths, clamped to 1× … 12×: 1.5 gives 24, 0.5 gives 16. An
    // unchanged scale returns at once; otherwise every cached set except 100 % and the new scale
    // is erased, and shown_ points at the set for the new scale, created empty if absent.
    const int sixteenths = std::clamp(qRound(ratio * 16), 16, 16 * 12);
    if (sixteenths == sixteenths_)
        return;
    std::erase_if(scales_, [&](const auto& entry) { return entry.first != 16 && entry.first != sixteenths; });
    sixteenths_ = sixteenths;
    shown_ = &scales_[sixteenths];
}

CardArt::~CardArt() = default;

QString CardArt::DeckFile(int design) const
{
    // Empty when the design is out of range, there is no folder, or none of its files is a regular
    // file; otherwise the first listed file found.
    if (!IsDesign(design) || deckFolder_.isEmpty())
        return {};
    const QDir folder(deckFolder_);
    for (const char* name : kDeckChoices[design].files) {
        if (name == nullptr)
            continue;
        const QString path = folder.filePath(QString::fromUtf8(name));
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

void CardArt::OpenDesign(int design) const
{
    // The design is marked rendered before any reading, so a missing or broken file is tried only
    // once; the renderer is kept only if it loads and is valid, while the read is counted either
    // way.
    Design& pictures = designs_[design];
    pictures.rendered = true;
    const QString file = DeckFile(design);
    if (file.isEmpty())
        return;
    ++deckFilesRead_;
    auto svg = std::make_unique<QSvgRenderer>();
    if (svg->load(file) && svg->isValid())
        pictures.svg = std::move(svg);
}

QImage CardArt::RenderFromDeck(int design, const QString& element) const
{
    // The first picture asked of a design opens its file; without a renderer, or with the element
    // missing or blank, the result is null.
    if (!designs_[design].rendered)
        OpenDesign(design);
    QSvgRenderer* svg = designs_[design].svg.get();
    return svg ? RenderElement(*svg, element, Factor()) : QImage();
}

// Used when no face of the design has been asked: a temporary renderer reads the file for the back
// alone and is dropped afterwards, so no renderer is kept.
QImage CardArt::RenderDeckBack(int design) const
{
    const QString file = DeckFile(design);
    if (file.isEmpty())
        return {};
    ++deckFilesRead_;
    QSvgRenderer svg;
    if (!svg.load(file) || !svg.isValid())
        return {};
    return RenderElement(svg, QStringLiteral("back"), Factor());
}

const QImage& CardArt::Face(int design, int suit, int rank) const
{
    // Pictures sit at suit × kRankCount + rank, so suit 2 rank 12 is entry 2 × kRankCount + 12.
    // The reference lives in the current scale's set, which a later change of scale erases unless
    // it is the 100 % set.
    if (!IsDesign(design) || suit < 0 || suit >= kSuitCount || rank < 0 || rank >= kRankCount)
        return NullImage();
    QImage& face = shown_->faces[design][suit * kRankCount + rank];
    if (face.isNull()) {
        face = RenderFromDeck(design, FaceId(suit, rank));
        if (face.isNull())
            face = PaintFallbackFace(suit, rank, Factor());
    }
    return face;
}

const QImage& CardArt::Joker(int design) const
{
    if (!IsDesign(design))
        return NullImage();
    // The deck's red joker, or our own when it is missing.
    QImage& joker = shown_->jokers[design];
    if (joker.isNull()) {
        joker = RenderFromDeck(design, QStringLiteral("joker_red"));
        if (joker.isNull())
            joker = PaintFallbackJoker(Factor());
    }
    return joker;
}

// Backs 0 … 6 are the backs of the seven designs' decks; the rest are our own.
const QImage& CardArt::Back(int back) const
{
    if (back < 0 || back >= kBackCount)
        return NullImage();
    QImage& image = shown_->backs[back];
    if (image.isNull()) {
        // A design whose faces are out already gives its back from the same reading of its file.
        if (back < kDesignCount)
            image = designs_[back].rendered ? RenderFromDeck(back, QStringLiteral("back")) : RenderDeckBack(back);
        // Backs past the seven designs, and any deck back that could not be had, are painted here.
        if (image.isNull())
            image = PaintOwnBack(back, Factor());
    }
    return image;
}

const QImage& CardArt::SidewaysBack(int back) const
{
    if (back < 0 || back >= kBackCount)
        return NullImage();
    QImage& image = shown_->sidewaysBacks[back];
    if (image.isNull()) {
        // Turned from the back of the same scale; the ratio is set on the result so it is measured
        // in table pixels like every other picture.
        image = Back(back).transformed(QTransform().rotate(90));
        image.setDevicePixelRatio(Factor());
    }
    return image;
}

const QImage& CardArt::Background(int picture) const
{
    if (picture < 0 || picture >= kBackgroundCount)
        return NullImage();
    // One tile per picture for every scale, since the tile is drawn at ratio 1.
    QImage& image = backgrounds_[picture];
    if (image.isNull())
        image = PaintBackgroundTile(picture);
    return image;
}

bool CardArt::BackgroundIsLight(int picture)
{
    // False for any number out of range.
    return picture >= 0 && picture < kBackgroundCount && kBackgroundStyles[picture].light;
}

const QImage& CardArt::CardMark(int kind) const
{
    if (kind < 0 || kind >= kMarkKindCount)
        return NullImage();
    QImage& image = shown_->marks[kind];
    if (image.isNull())
        image = PaintCardMark(kind, Factor());
    return image;
}

const QImage& CardArt::TrumpIcon(int suit) const
{
    // Suits past kSuitCount up to kNoTrump get the no-trump icon.
    if (suit < 0 || suit > kNoTrump)
        return NullImage();
    QImage& image = shown_->trumpIcons[suit];
    if (image.isNull())
        image = PaintTrumpIcon(suit, Factor());
    return image;
}

const QImage& CardArt::TurnArrow(TurnRole role, ArrowDirection direction) const
{
    // Four directions per role: role 1 with direction 2 is entry 6, checked against the size of
    // the cached array.
    const int index = static_cast<int>(role) * 4 + static_cast<int>(direction);
    if (index < 0 || index >= static_cast<int>(shown_->arrows.size()))
        return NullImage();
    QImage& image = shown_->arrows[index];
    if (image.isNull())
        image = PaintArrow(role, direction, Factor());
    return image;
}

const QImage& CardArt::Image(int index) const
{
    if (index < 0 || index >= kImageCount)
        return NullImage();
    // The first kBackBase indices hold the faces in blocks of kDeckSize per design: design ×
    // kDeckSize + suit × kRankCount + rank.
    if (index < kBackBase)
        return Face(index / kDeckSize, index % kDeckSize / kRankCount, index % kRankCount);
    // Backs follow the faces, then the closed-pile overlay, which is mark 0, and then the jokers
    // from kJokerBase.
    if (index < kClosedOverlayIndex)
        return Back(index - kBackBase);
    if (index == kClosedOverlayIndex)
        return CardMark(0);
    return Joker(index - kJokerBase);
}

QImage CardArt::SelectedStyle(const QImage& picture, const QColor& highlight)
{
    // Source-atop at half opacity tints only where the picture already has alpha, so transparent
    // corners stay clear; the rectangle in device-independent size covers the whole image at any
    // ratio, and the picture passed in stays untouched.
    QImage tinted = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&tinted);
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.setOpacity(0.5);
    painter.fillRect(QRectF(QPointF(), tinted.deviceIndependentSize()), highlight);
    return tinted;
}

}  // namespace tamlo
