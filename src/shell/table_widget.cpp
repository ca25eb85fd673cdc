#include "table_widget.h"

#include <QPainter>

namespace tamlo {

TableWidget::TableWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName("TableArea");
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TableWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 112, 48));
}

}  // namespace tamlo
