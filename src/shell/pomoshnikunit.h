#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <array>

#include "assistant.h"

class QAction;
class QFrame;
class QLabel;
class QMenuBar;

namespace tamlo {

class TFormMain;

// "Помощник": a tool window beside the table with one cell per card of the deck in play.
class TPomoshnikForm : public QWidget {
    Q_OBJECT
public:
    explicit TPomoshnikForm(TFormMain& main);

    std::array<QFrame*, kAssistantCells> C{};  // C1 … C104
    std::array<QLabel*, kAssistantCells> L{};  // L1 … L104
    QMenuBar* MainMenu = nullptr;
    QAction* MParameters = nullptr;
    QLabel* StatusBar = nullptr;

    // Mode 1: the status line only; 0: geometry, background and cells; 2: the same, and placed
    // beside the main window again.
    void RefreshAssistant(int mode);
    void RefreshCells();
    void SetAssistantTexts();
    // The main window moved: with "stick to the game window" on, the assistant moves along.
    void FollowMainWindow();
    // The program closes: setting 76 stays as it is.
    void CloseWithProgram();

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void PlaceBesideMain(bool keepOffset);
    int CellAreaHeight() const;

    TFormMain& main_;
    AssistantCells cells_;
    QImage background_;
    int backgroundPicture_ = -1;
    int laidOutGame_ = -1;
    int laidOutCards_ = -1;
    int lastMainTop_ = 0;
    bool programClosing_ = false;
    bool placing_ = false;
};

}  // namespace tamlo
