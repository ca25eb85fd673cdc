#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <array>
#include <optional>
#include <cstdint>
#include <span>

#include "table_painter.h"
#include "table_scale.h"
#include "table_scene.h"
#include "table_view.h"

class QEventLoop;

namespace tamlo {

class CardArt;
class CosmeticRandom;
struct TableLayout;

// The green card table in the middle of the main window. It keeps three pictures at its own size:
// the tiled background (BackgroundBuffer), the last composed table (TableBuffer) and the frame
// on the screen. An animation draws its frames into the frame picture, repaints, and waits in a
// local event loop that holds back the user's input, so the table stays painted while clicks
// and keys wait for the animation to end. Frames follow the time elapsed, so the speed setting
// and not the screen decides the pace. With card movement off, or while the table is not shown,
// every animation ends at once and shows the composed table.
//
// The table may be drawn larger than its layout (`SetScale`): the pictures then have the
// widget's size in device pixels and the scale times the screen's ratio as their device pixel
// ratio, so every drawing,
// animation and scene item stays in the layout's coordinates, and the art is rendered at the
// screen size. The pointer signals report layout coordinates; the points this class takes and
// gives (`CardAt`, `PlaceOf`, `ChosenCardPlace`, `ShakeCard`) are the widget's own.
class TableWidget : public QWidget {
    Q_OBJECT
public:
    explicit TableWidget(const CardArt& art, QWidget* parent = nullptr);

    // Settings the drawing reads.
    void SetBackground(int picture);
    void SetCardMovement(bool on, int speed);
    // The scale the table is drawn at; the layout's client area is the widget's size divided by it.
    void SetScale(TableScale scale);
    TableScale Scale() const { return scale_; }

    // Draws the scene over the background into the table picture; shows it when `present`.
    void Compose(const TableScene& scene, bool present);

    void FlyCard(CardPicture picture, int fromX, int fromY, int toX, int toY, RestoreFrom restore);
    void TurnCard(CardPicture shown, CardPicture other, int x, int y, int visibleWidth);
    struct TurnedCard {
        CardPicture from;
        CardPicture to;
        int x = 0;
        int y = 0;
    };
    void TurnHand(std::span<const TurnedCard> cards);
    void GrowCard(CardPicture picture, int x, int y);
    void BlinkCard(CardPicture face, CardPicture back, int x, int y);
    void BlinkTrumpIcon(int suit, int x, int y);
    void MarkCard(int x, int y, int kind);
    // A run carried by the pointer from one place to the next over the table picture.
    void DrawCarried(std::span<const CardPicture> run, int step, const QPoint& from, const QPoint& to);
    // The hint of the exact ending: `picture` drawn `rise` pixels above `place` and outlined,
    // over the table, until ClearHint. Nothing waits for it.
    void ShowHint(CardPicture picture, QRect place, int rise);
    void ClearHint();
    // The attacker's and defender's arrows at a table of more than two players, drawn into the
    // table picture and onto the screen; the arrows shown before are erased to the background.
    void MarkTurn(const TableLayout& layout, int players, int humanCards, int attacker, int defender);
    // Cards scattered or in waves over the table until `displayOn` goes false, for at most 90 s.
    // The user's input is let through only to switch the display off: a click or a key ends the
    // celebration and goes no further, so no command can start while a game end is half done.
    void Celebrate(CosmeticRandom& random, int design, bool& displayOn);

    // While the window holds the user's input for the game's work, the animations' waits let
    // it through to be held; otherwise they keep it waiting in the queue.
    void SetInputHeld(bool held) { inputHeld_ = held; }
    // The card the table shows at `point`, topmost first, as far as it can be told from every
    // other card (a face or a joker); nothing on the cloth, on a back or on a card in flight.
    CardPicture CardAt(QPoint point) const;
    // A point in the visible part of that card on the table as composed now, if it is there.
    std::optional<QPoint> PlaceOf(CardPicture picture) const;
    // The same for the card the scene marks as chosen with the arrow keys.
    std::optional<QPoint> ChosenCardPlace() const;
    // A card the rules refused shakes once where it lies: the card shown at `point`.
    void ShakeCard(QPoint point);
    // The name of the card chosen with the keys, which the table reports to assistive
    // technology as its value; empty when none is chosen.
    void SetChosenCardName(const QString& name);
    const QString& ChosenCardName() const { return chosenName_; }

    const QImage& BackgroundBuffer() const { return background_; }
    const QImage& TableBuffer() const { return table_; }
    const QImage& FramePicture() const { return frame_; }
    const TablePainter& Painter() const { return painter_; }

signals:
    // The pointer over the table, in the table's own coordinates (the client area of the
    // layout). Buttons: 0 the primary, 1 the secondary; other buttons are not reported.
    void pointerMoved(int x, int y);
    void pointerPressed(int button, int x, int y);
    void pointerReleased(int button, int x, int y);
    // A double click reports the double click first, then the press it stands for.
    void pointerDoubleClicked(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool Animated() const;
    void EnsureBuffers();
    void ComposeLastScene();
    void Present();
    void ShowArea(const QRect& area);
    // Waits in a local event loop; the peer's messages are held back, and the user's input
    // unless `letInputThrough`.
    void Wait(std::int64_t micros, bool letInputThrough = false);
    // Draws the steps of an animation as they fall due: `draw(step)` puts step 1 … `steps` into
    // the frame picture and answers the area it changed.
    template <typename DrawStep>
    void RunPaced(int stepsPerPause, std::int64_t steps, DrawStep draw);
    void EraseArrows();
    std::optional<QPoint> VisiblePoint(int item) const;
    // The screen's device pixel ratio, to a quarter.
    qreal ScreenRatio() const;
    QPoint ToLayout(QPoint widgetPoint) const;
    QPoint ToWidget(QPoint layoutPoint) const;

    const CardArt& art_;
    TablePainter painter_;
    QImage background_;
    QImage table_;
    QImage frame_;
    TableScene lastScene_;
    int backgroundPicture_ = 0;
    TableScale scale_;
    bool backgroundStale_ = true;
    bool cardMovement_ = true;
    int speed_ = 100;
    CardPicture hintPicture_;
    QRect hintPlace_;  // where the raised card is drawn; empty: no hint
    std::array<QRect, 2> arrows_{};  // where the table picture shows the turn arrows
    bool nextCelebrationInWaves_ = true;
    QEventLoop* waiting_ = nullptr;  // the wait of the animation running, ended when the table hides
    bool inputHeld_ = false;
    QString chosenName_;
    QRect flying_;  // where the card in flight is shown
};

}  // namespace tamlo
