/*
 * Draws the table into QImage buffers: PaintBackground tiles the cloth, ComposeTable copies that
 * background and runs PaintScene over it, and PaintItem takes each item's picture from CardArt or
 * from the tinted cache. The tinted copies in tinted_ depend on both the highlight colour and the
 * art's scale, so SetHighlight and SetScale empty the cache when either changes, and each copy is
 * made again on its next use. MoveCard and MoveRun draw animation frames: they restore a rectangle
 * from an unchanged buffer, draw the moving cards over it, and return the union of the old and new
 * places for repainting.
 */
#include "table_painter.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QTransform>

#include "game_table.h"

namespace tamlo {

namespace {

// One shared null image, so the getters can return a reference for an unknown or out-of-range
// item; the drawing code skips it through isNull.
const QImage& NoImage()
{
    static const QImage none;
    return none;
}

// Without a QGuiApplication there is no palette to ask, so a fixed colour is used instead.
QColor DefaultHighlight()
{
    if (QGuiApplication::instance() != nullptr)
        return QGuiApplication::palette().color(QPalette::Highlight);
    return QColor(48, 140, 198);
}

}  // namespace

TablePainter::TablePainter(const CardArt& art) : art_(art), highlight_(DefaultHighlight()) {}

void TablePainter::SetHighlight(const QColor& colour)
{
    if (colour == highlight_)
        return;
    highlight_ = colour;
    tinted_ = {};
}

// Comparing with the art's current ratio first means an unchanged scale doesn't drop every tinted
// copy; UseScale is const and works on CardArt's mutable state.
void TablePainter::SetScale(double ratio)
{
    if (ratio == art_.ScaleRatio())
        return;
    art_.UseScale(ratio);
    tinted_ = {};
}

void TablePainter::PaintBackground(QImage& buffer, int picture) const
{
    const QImage& tile = art_.Background(picture);
    QPainter painter(&buffer);
    // The cloth is laid in screen pixels at any scale.
    const qreal ratio = buffer.devicePixelRatio();
    // The 1/ratio world scale makes one painter unit one screen pixel: at ratio 2 each tile pixel
    // lands on one screen pixel instead of a 2 × 2 block, and buffer.rect(), which counts device
    // pixels, then covers exactly the buffer.
    if (ratio != 1)
        painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    // A null tile, such as one for a picture number out of range, leaves the buffer black, so it
    // never keeps its uninitialised contents.
    if (tile.isNull())
        painter.fillRect(buffer.rect(), Qt::black);
    else
        painter.fillRect(buffer.rect(), QBrush(tile));
}

void TablePainter::ComposeTable(QImage& table, const QImage& background, const TableScene& scene) const
{
    // Shares the background's pixels until the painter writes: then exactly one copy is made.
    table = background;
    QPainter painter(&table);
    PaintScene(painter, scene);
}

void TablePainter::PaintScene(QPainter& painter, const TableScene& scene) const
{
    // Items are drawn in order, so later ones cover earlier ones; a count above kCapacity is cut
    // at the capacity.
    for (int i = 0; i < scene.count && i < TableScene::kCapacity; ++i) PaintItem(painter, scene.items[i]);
}

void TablePainter::PaintItem(QPainter& painter, const SceneItem& item) const
{
    const QImage* image = &NoImage();
    switch (item.kind) {
        case SceneItemKind::Card: image = &Picture(item.picture); break;
        case SceneItemKind::CardMark: image = &art_.CardMark(item.detail); break;
        case SceneItemKind::Tinted: image = &Tinted(item.picture.image); break;
        case SceneItemKind::TrumpIcon: image = &art_.TrumpIcon(item.detail); break;
        // A detail of 0 gives the attacker and any other value up to 1 the defender, while
        // picture.image gives the direction; a detail above 1 or an image outside 0…3 leaves the
        // null image, which draws nothing.
        case SceneItemKind::Arrow:
            if (item.detail <= 1 && item.picture.image >= 0 && item.picture.image <= 3)
                image = &art_.TurnArrow(item.detail == 0 ? TurnRole::Attacker : TurnRole::Defender,
                                        static_cast<ArrowDirection>(item.picture.image));
            break;
    }
    if (image->isNull())
        return;
    painter.drawImage(item.x, item.y, *image);
    // Only card items get the chosen-card frame; for marks, icons and arrows, detail means
    // something else and isn't compared with kChosenCard.
    const bool card = item.kind == SceneItemKind::Card || item.kind == SceneItemKind::Tinted;
    if (card && item.detail == kChosenCard) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(highlight_, 2));
        painter.setBrush(Qt::NoBrush);
        // deviceIndependentSize divides the pixel size by the device pixel ratio, so the frame
        // fits the card in table pixels at any scale; the 1-pixel inset keeps the 2-pixel pen
        // inside the card.
        const QSizeF size = image->deviceIndependentSize();
        painter.drawRoundedRect(QRectF(item.x + 1, item.y + 1, size.width() - 2, size.height() - 2), 4, 4);
        painter.restore();
    }
}

const QImage& TablePainter::Picture(CardPicture picture) const
{
    return picture.sideways ? art_.SidewaysBack(picture.image) : art_.Image(picture.image);
}

QSize TablePainter::PictureSize(CardPicture picture)
{
    return picture.sideways ? QSize(CardArt::kCardHeight, CardArt::kCardWidth)
                            : QSize(CardArt::kCardWidth, CardArt::kCardHeight);
}

// Tinted copies are made on first use, one per image index, from the plain picture at the current
// scale; a null plain picture leaves the slot null, so each later call tries again.
const QImage& TablePainter::Tinted(int image) const
{
    if (image < 0 || image >= CardArt::kImageCount)
        return NoImage();
    QImage& tinted = tinted_[image];
    if (tinted.isNull()) {
        const QImage& plain = art_.Image(image);
        if (!plain.isNull())
            tinted = CardArt::SelectedStyle(plain, highlight_);
    }
    return tinted;
}

QRect TablePainter::MoveCard(QImage& frame, const QImage& restore, const QImage& card, const QRect& from,
                             const QPoint& to)
{
    const QRect at(to, from.size());
    QPainter painter(&frame);
    // The whole old place, not only the strip the card uncovers: the card's rounded corners
    // would otherwise smear its own pixels along the way.
    CopyArea(painter, restore, from);
    painter.drawImage(at.topLeft(), card);
    // The union covers both the uncovered and the newly covered pixels: moving (10, 10, 71 × 96)
    // to (20, 10) returns (10, 10, 81 × 96).
    return from.united(at);
}

QRect TablePainter::MoveRun(QImage& frame, const QImage& table, std::span<const CardPicture> run, int step,
                            const QPoint& from, const QPoint& to) const
{
    if (run.empty())
        return {};
    const QSize card = PictureSize(run.front());
    // A run is one card tall plus step for each further card: three upright cards at step 16 cover
    // 71 × (96 + 32) = 71 × 128.
    const QSize size(card.width(), card.height() + step * static_cast<int>(run.size() - 1));
    const QRect before(from, size);
    QPainter painter(&frame);
    CopyArea(painter, table, before);
    for (std::size_t k = 0; k < run.size(); ++k)
        painter.drawImage(to + QPoint(0, step * static_cast<int>(k)), Picture(run[k]));
    return before.united(QRect(to, size));
}

void CopyArea(QPainter& painter, const QImage& source, const QRect& area)
{
    // At a ratio other than 1 the target is in table pixels and the source rectangle in the
    // source's own pixels, so a 10 × 10 area at ratio 2 reads 20 × 20 source pixels.
    const qreal ratio = source.devicePixelRatio();
    if (ratio == 1) {
        painter.drawImage(area.topLeft(), source, area);
        return;
    }
    painter.drawImage(QRectF(area), source,
                      QRectF(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio));
}

QImage RenderTable(const TablePainter& painter, const TableScene& scene, int backgroundPicture, QSize size)
{
    // Format_RGB32 has no alpha, and PaintBackground fills every pixel with either the tile or
    // black.
    QImage background(size, QImage::Format_RGB32);
    painter.PaintBackground(background, backgroundPicture);
    QImage table;
    painter.ComposeTable(table, background, scene);
    return table;
}

// Games without the CaptionColour flag return no value, so the caller keeps its current colour.
std::optional<QColor> TableCaptionColour(int backgroundPicture, int game, const QColor& buttonFace)
{
    if (!GameHas(game, GameFlag::CaptionColour))
        return std::nullopt;
    return CardArt::BackgroundIsLight(backgroundPicture) ? QColor(15, 15, 15) : buttonFace;
}

}  // namespace tamlo
