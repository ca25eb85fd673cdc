#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <array>

#include "status_texts.h"

namespace tamlo {

// The pictures of the status bar's face list: 0 … 5 happy, 6 … 10 sad, 11 even; 16 × 16.
constexpr int kStatusFaceCount = 12;
constexpr int kStatusFaceSize = 16;
const QImage& StatusFace(int image);

// The panels of the status bar, side by side from the left: 0 the opponent (or the chat), 1 the
// IQ, 2 the statistics with a face at each end, 4 the verdict of an exact ending, 3 the clock.
class StatusPanels : public QWidget {
public:
    // Verdict, the exact ending's, stands between the statistics and the clock; it takes no
    // room while its width is 0.
    enum Panel : int { Opponent = 0, Iq = 1, Statistics = 2, Clock = 3, Verdict = 4, kPanels = 5 };

    explicit StatusPanels(QWidget* parent = nullptr);

    void SetWidths(const StatusPanelWidths& widths);
    void SetText(int panel, const QString& text);
    void SetFaces(bool shown, FacePair faces);

    const QString& Text(int panel) const { return texts_[panel]; }
    int PanelWidth(int panel) const { return widths_[panel]; }
    QRect PanelArea(int panel) const;
    bool FacesShown() const { return facesShown_; }
    FacePair Faces() const { return faces_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<QString, kPanels> texts_;
    std::array<int, kPanels> widths_{0, kIqPanelWidth, kStatisticsPanelWidth, 61, 0};
    bool facesShown_ = false;
    FacePair faces_;
};

}  // namespace tamlo
