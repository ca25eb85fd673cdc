#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <optional>
#include <span>

#include "card_art.h"
#include "table_scene.h"

class QPainter;

namespace tamlo {

// Paints the composed table: a TableScene over the tiled background, with the pictures of
// CardArt. The window and `tamlo-sim render` both draw through it, so what the simulator writes
// is what the window shows.
class TablePainter {
public:
    explicit TablePainter(const CardArt& art);

    const CardArt& Art() const { return art_; }

    // Cards of the kind that marks a chosen card are tinted with this colour.
    void SetHighlight(const QColor& colour);

    // Screen pixels per table pixel (the table's scale times the screen's device pixel ratio):
    // the art renders its pictures at that size, and buffers carry it as their device pixel ratio.
    void SetScale(double ratio);

    // The background picture tiled from the top-left corner over the whole buffer.
    void PaintBackground(QImage& buffer, int picture) const;

    // `table` becomes the background with the scene drawn over it, at the background's size.
    void ComposeTable(QImage& table, const QImage& background, const TableScene& scene) const;

    void PaintScene(QPainter& painter, const TableScene& scene) const;
    void PaintItem(QPainter& painter, const SceneItem& item) const;

    // The picture of a card as the table shows it (a sideways back for the stock); a null image
    // for an index out of range.
    const QImage& Picture(CardPicture picture) const;
    static QSize PictureSize(CardPicture picture);

    // One frame of a moving card: its old place is restored from `restore`, then the card is
    // drawn at `to`. Returns the area that changed. The rectangles are in table pixels, whatever
    // the buffers' scale.
    static QRect MoveCard(QImage& frame, const QImage& restore, const QImage& card, const QRect& from,
                          const QPoint& to);

    // One step of a carried run (bottom card first, `step` pixels apart): the rectangle it
    // covered at `from` is restored from `table`, then the run is drawn at `to`. Returns the area
    // that changed.
    QRect MoveRun(QImage& frame, const QImage& table, std::span<const CardPicture> run, int step, const QPoint& from,
                  const QPoint& to) const;

private:
    const QImage& Tinted(int image) const;

    const CardArt& art_;
    QColor highlight_;
    mutable std::array<QImage, CardArt::kImageCount> tinted_;
};

// Copies `area` (table pixels) of `source` to the same place under `painter`; both pictures
// are at the same scale.
void CopyArea(QPainter& painter, const QImage& source, const QRect& area);

// A full composition in one call: background, scene, at the given size.
QImage RenderTable(const TablePainter& painter, const TableScene& scene, int backgroundPicture, QSize size);

// The colour of the captions written on the table, for the games up to 45 and from 92 on:
// near-black on the light pictures, the button-face colour on the dark ones. The other games
// leave the colour as it was (no value).
std::optional<QColor> TableCaptionColour(int backgroundPicture, int game, const QColor& buttonFace);

}  // namespace tamlo
