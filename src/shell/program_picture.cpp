#include "program_picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tamlo {

QPixmap ProgramPicture(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(size / 2.0, size);
    const qreal cardWidth = size * 0.36;
    const qreal cardHeight = size * 0.5;
    const QColor suits[] = {QColor(20, 20, 20), QColor(200, 20, 30), QColor(20, 20, 20)};
    const QString symbols[] = {QStringLiteral("♣"), QStringLiteral("♥"), QStringLiteral("♠")};
    for (int i = 0; i < 3; ++i) {
        painter.save();
        painter.rotate(-20 + 20 * i);
        const QRectF card(-cardWidth / 2, -cardHeight - size * 0.32, cardWidth, cardHeight);
        painter.setPen(QPen(QColor(60, 60, 60), qMax(1.0, size / 64.0)));
        painter.setBrush(QColor(252, 250, 244));
        painter.drawRoundedRect(card, size / 24.0, size / 24.0);
        QFont font = painter.font();
        font.setPixelSize(qMax(6, static_cast<int>(cardHeight * 0.45)));
        painter.setFont(font);
        painter.setPen(suits[i]);
        painter.drawText(card, Qt::AlignCenter, symbols[i]);
        painter.restore();
    }
    return picture;
}

}  // namespace tamlo
