#pragma once

#include <QDialog>

class QLabel;

namespace tamlo {


// "О программе": the program's picture, its title, the version, the maker and two links.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    TAboutForm(int language, int theme, const QString& okCaption, QWidget* parent = nullptr);

    QLabel* LabelProgramm = nullptr;
    QLabel* LabelVersion = nullptr;
    QLabel* LabelMaker = nullptr;
    QLabel* LabelInternet = nullptr;
    QLabel* LabelEmail = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Highlight(QLabel* hovered);
};

}  // namespace tamlo
