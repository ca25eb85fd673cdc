/*
 * Creates the per-game controls: the Move button with its popup menu and the table panels for
 * ordering a suit, points, bids and fortune texts, plus the chat line in the status area. Create
 * must run once before HideAll, because HideAll dereferences every pointer that Create sets.
 * Top-level controls start hidden, while buttons and labels inside a panel are left visible and
 * appear whenever their panel does.
 */
#include "game_controls.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace tamlo {

namespace {

template <typename Widget>
Widget* Make(QWidget* parent, const char* name)
{
    // Top-level controls are created hidden; each game shows the ones it uses.
    auto* widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->hide();
    return widget;
}

QFrame* MakePanel(QWidget* parent, const char* name, int width, int height)
{
    QFrame* panel = Make<QFrame>(parent, name);
    // Autofill paints the panel's own background instead of letting the table show through.
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    panel->resize(width, height);
    return panel;
}

QPushButton* MakeButton(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    // Unlike Make, these are not hidden, so a panel's children appear together with their panel.
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setGeometry(left, top, width, height);
    return button;
}

QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    return label;
}

}  // namespace

void GameControls::Create(QWidget* table, QWidget* statusArea)
{
    ButtonMove = Make<QToolButton>(table, "ButtonMove");
    ButtonMove->resize(91, 27);
    ButtonMove->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Parented to the Move button, so the menu is destroyed with it.
    PopupMenuPokerFool = new QMenu(ButtonMove);
    PopupMenuPokerFool->setObjectName(QStringLiteral("PopupMenuPokerFool"));
    PMF1 = PopupMenuPokerFool->addAction(QStringLiteral("Выбрать"));
    PMF1->setObjectName(QStringLiteral("PMF1"));
    PMF2 = PopupMenuPokerFool->addAction(QStringLiteral("Менять"));
    PMF2->setObjectName(QStringLiteral("PMF2"));

    PanelTrump = MakePanel(table, "PanelTrump", 125, 60);
    LabelTrump = MakeLabel(PanelTrump, "LabelTrump", 6, 4);
    LabelTrump->setText(QStringLiteral("Заказать масть"));
    // The label and the four suit buttons start disabled.
    LabelTrump->setEnabled(false);
    static constexpr const char* kSuitButtons[] = {"ButtonTrumpCrest", "ButtonTrumpPick", "ButtonTrumpBub",
                                                   "ButtonTrumpCherv"};
    for (int suit = 0; suit < 4; ++suit) {
        // Left edges are 4, 27, 50 and 73. At 22 pixels wide the last ends at 95, just left of the
        // suit image at 97.
        ButtonTrump[suit] = MakeButton(PanelTrump, QString::fromLatin1(kSuitButtons[suit]), 4 + 23 * suit, 30, 22, 26);
        ButtonTrump[suit]->setEnabled(false);
    }
    ImageTrumpSuit = MakeLabel(PanelTrump, "ImageTrumpSuit", 97, 28);  // beside the buttons
    ImageTrumpSuit->resize(26, 26);
    ImageTrumpSuit->setScaledContents(true);

    // The combination buttons stand at tops 79, 106 and 133: the panel's height decides how
    // many of them show.
    PanelPoints = MakePanel(table, "PanelPoints", 163, 77);
    LabelPoints = MakeLabel(PanelPoints, "LabelPoints", 5, 6);
    LabelComp1 = MakeLabel(PanelPoints, "LabelComp1", 103, 6);
    LabelPlay1 = MakeLabel(PanelPoints, "LabelPlay1", 103, 26);
    LabelComp2 = MakeLabel(PanelPoints, "LabelComp2", 133, 6);
    LabelPlay2 = MakeLabel(PanelPoints, "LabelPlay2", 133, 26);
    ImageBank = MakeLabel(PanelPoints, "ImageBank", 5, 46);
    // At height 77 none of these show. With 25-pixel buttons, a height of 104 reveals the first
    // (79 + 25) and a height of 158 reveals all three.
    for (int i = 0; i < 3; ++i)
        CombinationButtons[i] =
            MakeButton(PanelPoints, QStringLiteral("ButtonCombination%1").arg(i + 1), 5, 79 + 27 * i, 153, 25);

    PanelOchko = MakePanel(table, "PanelOchko", 79, 96);
    for (int i = 0; i < 3; ++i)
        ButtonOchko[i] = MakeButton(PanelOchko, QStringLiteral("ButtonOchko%1").arg(i + 1), 4, 4 + 30 * i, 71, 27);
    PanelPoker = MakePanel(table, "PanelPoker", 310, 36);
    for (int i = 0; i < 6; ++i)
        ButtonPoker[i] = MakeButton(PanelPoker, QStringLiteral("ButtonPoker%1").arg(i + 1), 4 + 51 * i, 4, 49, 27);
    PanelHKTB = MakePanel(table, "PanelHKTB", 300, 260);
    PanelKingTrump = MakePanel(table, "PanelKingTrump", 150, 78);
    PanelTrumpDeberts = MakePanel(table, "PanelTrumpDeberts", 110, 70);
    for (int i = 0; i < 2; ++i)
        ButtonPanelTrumpDeberts[i] =
            MakeButton(PanelTrumpDeberts, QStringLiteral("ButtonPanelTrumpDeberts%1").arg(i + 1), 4 + 52 * i, 38, 50, 27);
    ButtonPanelTrumpDeberts[0]->setText(QStringLiteral("OK"));
    ButtonPanelTrumpDeberts[1]->setText(QStringLiteral("Пас"));

    Panel1000 = MakePanel(table, "Panel1000", 102, 80);
    Panel1000Points = MakePanel(table, "Panel1000Points", 160, 60);
    Panel1000PointsMarriage = MakePanel(table, "Panel1000PointsMarriage", 44, 80);
    for (int i = 0; i < 3; ++i)
        Label1000Points[i] = Make<QLabel>(table, i == 0 ? "Label1000Points0" : i == 1 ? "Label1000Points1"
                                                                                    : "Label1000Points2");

    EditPiramidka = Make<QLineEdit>(table, "EditPiramidka");
    EditPiramidka->resize(126, 24);
    EditPiramidka->setReadOnly(true);  // the fortune's verdict, shown flat
    EditPiramidka->setFrame(false);
    EditNewFriend = Make<QLineEdit>(table, "EditNewFriend");
    EditNewFriend->resize(126, 24);
    RichEditDestiny = Make<QTextEdit>(table, "RichEditDestiny");
    RichEditDestiny->setReadOnly(true);
    RichEditDestiny->resize(220, 200);
    // The chat line lives in the status area and is not in HideAll's list, so hiding the game
    // controls leaves it as it is.
    EditChat = Make<QLineEdit>(statusArea, "EditChat");
}

void GameControls::HideAll()
{
    // Hiding a panel also hides its buttons and labels, so only the top-level controls are listed.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             ButtonMove, PanelTrump, PanelPoints, PanelOchko, PanelPoker, PanelHKTB, PanelKingTrump, PanelTrumpDeberts,
             Panel1000, Panel1000Points, Panel1000PointsMarriage, Label1000Points[0], Label1000Points[1],
             Label1000Points[2], EditPiramidka, EditNewFriend, RichEditDestiny})
        widget->hide();
}

}  // namespace tamlo
