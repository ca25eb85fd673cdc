#pragma once

#include <QImage>
#include <QWidget>

#include "table_scene.h"
#include "table_view.h"

namespace tamlo {

class CardArt;

// The green card table in the middle of the main window. It keeps the two off-screen pictures:
// the tiled background and the last composed table, and plays the animations over them.
class TableWidget : public QWidget {
    Q_OBJECT
public:
    TableWidget(const CardArt& art, QWidget* parent = nullptr);

    // Settings the drawing reads.
    void SetBackground(int picture);
    void SetCardMovement(bool on, int speed);

    // Draws the scene over the background into the table picture; shows it when `present`.
    void Compose(const TableScene& scene, bool present);

    void FlyCard(CardPicture picture, int fromX, int fromY, int toX, int toY, RestoreFrom restore);
    void TurnCard(CardPicture shown, CardPicture other, int x, int y, int visibleWidth);
    void GrowCard(CardPicture picture, int x, int y);
    void BlinkCard(CardPicture face, CardPicture back, int x, int y);
    void BlinkTrumpIcon(int suit, int x, int y);
    void MarkCard(int x, int y, int kind);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const CardArt& art_;
    QImage background_;
    QImage table_;
    int backgroundPicture_ = 0;
    bool cardMovement_ = true;
    int speed_ = 100;
};

}  // namespace tamlo
