#pragma once

#include <array>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTextEdit;
class QToolButton;
class QWidget;

namespace tamlo {

// The one set of game controls that all games share. They sit on the table, hidden until the
// current game shows them; their contents come with their games. Every widget's object name is
// the control's own name.
struct GameControls {
    QToolButton* ButtonMove = nullptr;  // a split button in the games that give it a menu
    QMenu* PopupMenuPokerFool = nullptr;  // kinds 10 and 19: "Выбрать", "Менять"
    QAction* PMF1 = nullptr;
    QAction* PMF2 = nullptr;

    QFrame* PanelTrump = nullptr;
    QLabel* LabelTrump = nullptr;
    // Kind 24's suit order: clubs, spades, diamonds, hearts.
    std::array<QPushButton*, 4> ButtonTrump{};  // ButtonTrumpCrest, ButtonTrumpPick, ButtonTrumpBub, ButtonTrumpCherv
    QLabel* ImageTrumpSuit = nullptr;           // the suit to follow

    QFrame* PanelPoints = nullptr;
    QLabel* LabelPoints = nullptr;
    QLabel* LabelComp1 = nullptr;
    QLabel* LabelPlay1 = nullptr;
    QLabel* LabelComp2 = nullptr;
    QLabel* LabelPlay2 = nullptr;
    QLabel* ImageBank = nullptr;
    std::array<QPushButton*, 3> CombinationButtons{};

    QFrame* PanelOchko = nullptr;
    std::array<QPushButton*, 3> ButtonOchko{};
    QFrame* PanelPoker = nullptr;
    std::array<QPushButton*, 6> ButtonPoker{};
    QFrame* PanelHKTB = nullptr;
    QFrame* PanelKingTrump = nullptr;
    QFrame* PanelTrumpDeberts = nullptr;
    std::array<QPushButton*, 2> ButtonPanelTrumpDeberts{};

    QFrame* Panel1000 = nullptr;
    QFrame* Panel1000Points = nullptr;
    QFrame* Panel1000PointsMarriage = nullptr;
    std::array<QLabel*, 3> Label1000Points{};

    QLineEdit* EditPiramidka = nullptr;
    QLineEdit* EditNewFriend = nullptr;
    QTextEdit* RichEditDestiny = nullptr;
    QLineEdit* EditChat = nullptr;

    // Creates every control as a hidden child of `table`; the chat line belongs to `statusArea`.
    void Create(QWidget* table, QWidget* statusArea);
    // Hides every control on the table.
    void HideAll();
};

}  // namespace tamlo
