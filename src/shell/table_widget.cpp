#include "table_widget.h"

#include <QPainter>

#include "card_art.h"

namespace tamlo {

TableWidget::TableWidget(const CardArt& art, QWidget* parent) : QWidget(parent), art_(art)
{
    setObjectName("TableArea");
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TableWidget::SetBackground(int picture)
{
    backgroundPicture_ = picture;
}

void TableWidget::SetCardMovement(bool on, int speed)
{
    cardMovement_ = on;
    speed_ = speed;
}

void TableWidget::Compose(const TableScene& scene, bool present)
{
    if (table_.size() != size())
        table_ = QImage(size(), QImage::Format_RGB32);
    QPainter painter(&table_);
    painter.fillRect(table_.rect(), QBrush(art_.Background(backgroundPicture_)));
    for (int i = 0; i < scene.count; ++i) {
        const SceneItem& item = scene.items[i];
        if (item.kind == SceneItemKind::Card && item.picture.image >= 0)
            painter.drawImage(item.x, item.y,
                              item.picture.sideways ? art_.SidewaysBack(item.picture.image) : art_.Image(item.picture.image));
    }
    if (present)
        repaint();
}

void TableWidget::FlyCard(CardPicture, int, int, int, int, RestoreFrom) {}
void TableWidget::TurnCard(CardPicture, CardPicture, int, int, int) {}
void TableWidget::GrowCard(CardPicture, int, int) {}
void TableWidget::BlinkCard(CardPicture, CardPicture, int, int) {}
void TableWidget::BlinkTrumpIcon(int, int, int) {}
void TableWidget::MarkCard(int, int, int) {}

void TableWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (table_.isNull())
        painter.fillRect(rect(), QBrush(art_.Background(backgroundPicture_)));
    else
        painter.drawImage(0, 0, table_);
}

void TableWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}

}  // namespace tamlo
