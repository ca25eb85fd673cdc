#pragma once

#include <QWidget>

namespace tamlo {

// The green card table in the middle of the main window.
class TableWidget : public QWidget {
    Q_OBJECT
public:
    explicit TableWidget(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tamlo
