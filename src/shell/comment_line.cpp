/*
 * Paints the comment line and the stock's card count straight onto a transparent child widget that
 * covers the whole table. Each setter records the area its text took before the change, stores the
 * new text and position, and repaints only the union of the old and new areas, so stale text is
 * erased without repainting the table. The event filter on the table keeps the widget the table's
 * size whenever the table is resized.
 */
#include "comment_line.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

namespace tamlo {

namespace {

// "Calibri" 18 italic, measured in pixels so that the line fits the same windows everywhere;
// Carlito has Calibri's metrics, DejaVu Sans Condensed comes close to its width.
constexpr int kCommentPixels = 24;
// The card count is smaller and bold, not italic.
constexpr int kCountPixels = 15;

QFont TableFont(int pixels, bool italic, bool bold)
{
    QFont font;
    // Tried in order, so a system without Calibri takes the next family it has.
    font.setFamilies({QStringLiteral("Calibri"), QStringLiteral("Carlito"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixels);
    font.setItalic(italic);
    font.setBold(bold);
    return font;
}

}  // namespace

CommentLine::CommentLine(QWidget* table)
    : QWidget(table),
      commentFont_(TableFont(kCommentPixels, true, false)),
      countFont_(TableFont(kCountPixels, false, true))
{
    setObjectName(QStringLiteral("Label1"));
    // Clicks pass through to the table, and without a system background the table shows through
    // everywhere except the text.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(table->rect());
    table->installEventFilter(this);
    // Stays below the table's other children, such as the game's controls.
    lower();
    show();
}

QRect CommentLine::CommentArea() const
{
    if (comment_.isEmpty())
        return {};
    const QFontMetrics metrics(commentFont_);
    // Centred across the widget: a text 300 pixels wide plus a 10-pixel average character on an
    // 800-pixel table starts at x = 245.
    const int width = metrics.horizontalAdvance(comment_) + metrics.averageCharWidth();  // room for the slant
    return QRect((this->width() - width) / 2, commentTop_, width, metrics.height());
}

QRect CommentLine::StockArea() const
{
    if (stockCount_.isEmpty())
        return {};
    const QFontMetrics metrics(countFont_);
    // Two spare pixels past the text's advance.
    return QRect(stockAt_, QSize(metrics.horizontalAdvance(stockCount_) + 2, metrics.height()));
}

void CommentLine::SetComment(const QString& text, int top)
{
    // Nothing changed, so no repaint.
    if (text == comment_ && top == commentTop_)
        return;
    // Measured before the text changes, so the update covers the place where the old comment
    // stood.
    const QRect before = CommentArea();
    comment_ = text;
    commentTop_ = top;
    update(before.united(CommentArea()));
}

void CommentLine::SetStockCount(const QString& text, QPoint at)
{
    if (text == stockCount_ && at == stockAt_)
        return;
    const QRect before = StockArea();
    stockCount_ = text;
    stockAt_ = at;
    update(before.united(StockArea()));
}

void CommentLine::SetColour(const QColor& colour)
{
    if (colour == colour_)
        return;
    colour_ = colour;
    update();
}

void CommentLine::paintEvent(QPaintEvent* event)
{
    if (comment_.isEmpty() && stockCount_.isEmpty())
        return;
    QPainter painter(this);
    // Only the region being updated is drawn.
    painter.setClipRegion(event->region());
    painter.setPen(colour_);
    if (!comment_.isEmpty()) {
        const QRect area = CommentArea();
        painter.setFont(commentFont_);
        // Text is drawn from its baseline, so the area's top plus the ascent puts the text's top
        // at the area's top.
        painter.drawText(area.left(), area.top() + QFontMetrics(commentFont_).ascent(), comment_);
    }
    if (!stockCount_.isEmpty()) {
        painter.setFont(countFont_);
        painter.drawText(stockAt_.x(), stockAt_.y() + QFontMetrics(countFont_).ascent(), stockCount_);
    }
}

bool CommentLine::eventFilter(QObject* watched, QEvent* event)
{
    // Only the table's resize matters; the event still goes on to the base class.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

}  // namespace tamlo
