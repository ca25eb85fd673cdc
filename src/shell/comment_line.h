#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace tamlo {

// The words written on the table: the comment line (what is going on and what the player should
// do) and the number of cards in the stock. It lies over the whole table, under the game's
// controls, and lets the pointer through to the table.
class CommentLine : public QWidget {
public:
    explicit CommentLine(QWidget* table);

    // The comment line, centred across the table with its top at `top`; "" clears it.
    void SetComment(const QString& text, int top);
    // The stock's card count with its top-left corner at `at`; "" clears it.
    void SetStockCount(const QString& text, QPoint at);
    void SetColour(const QColor& colour);

    const QString& Comment() const { return comment_; }
    const QString& StockCount() const { return stockCount_; }
    QColor Colour() const { return colour_; }
    // Where the comment line's text stands, in table coordinates; empty without a comment.
    QRect CommentArea() const;
    const QFont& CommentFont() const { return commentFont_; }
    const QFont& CountFont() const { return countFont_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect StockArea() const;

    QFont commentFont_;
    QFont countFont_;
    QString comment_;
    int commentTop_ = 0;
    QString stockCount_;
    QPoint stockAt_;
    QColor colour_{15, 15, 15};
};

}  // namespace tamlo
