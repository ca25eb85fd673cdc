/*
 * Builds one dialog that serves both as the program's message box and as the end-of-game dialog.
 * The constructor creates all the widgets once. Prepare must run before each showing: it resets
 * the choice, sizes the dialog, fills the texts from the language table and shows or hides the
 * game-end parts. A tool button click goes to ToolButtonClick, which records the choice and closes
 * the dialog, except for Help and a cancelled Open. The caller then reads Choice and ChosenFile.
 */
#include "endunit.h"

#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include "language.h"

namespace tamlo {

namespace {

// The buttons in their row, left to right: object name, tag, caption entry.
struct ToolButtonRow {
    const char* name;
    int tag;
    int caption;
};
// The order here is the buttons' order on screen and their index in ToolButtons and setup.enabled.
constexpr std::array<ToolButtonRow, kEndButtons> kToolButtons = {{
    {"ToolButton1", ChoiceNewGame, 803},
    {"ToolButton2", ChoiceRestart, 804},
    {"ToolButton3", ChoiceOpen, 805},
    {"ToolButton4", kHelpTag, 806},
    {"ToolButton5", ChoiceExit, 807},
}};
constexpr int kCaptionEntry = 808;
constexpr int kOkEntry = 499;
// The message text is entry 505 plus the setup's code; for example, code 3 reads entry 508.
constexpr int kMessageEntryBase = 505;
constexpr const char* kSavedGameFilter = "Tamlo (*.sav)";

constexpr int kWidth = 420;
constexpr int kGameEndHeight = 196;
constexpr int kMessageHeight = 113;
// Extra size added when setup.themed is set.
constexpr int kThemeExtraWidth = 8;
constexpr int kThemeExtraHeight = 2;
constexpr int kMargin = 8;
constexpr int kToolButtonWidth = 76;
constexpr int kToolButtonHeight = 36;
// Button i's left edge is 8 + 81 * i. The fifth starts at 332 and ends at 408, inside the
// 420-pixel width.
constexpr int kToolButtonStep = 81;
constexpr int kOkWidth = 75;
constexpr int kOkHeight = 25;
constexpr int kMessageTop = 20;
constexpr int kGameEndFontPoints = 11;

QString Entry(const LanguageTable& language, int n)
{
    return QString::fromStdString(language.Text(n));
}

// The mark of a game that did not count: a struck-out circle.
QPixmap UncountedMark()
{
    QPixmap mark(20, 20);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 90, 0), 2.5));
    // A circle inset by 2 pixels in the 20-pixel square, crossed by a diagonal from lower left to
    // upper right.
    painter.drawEllipse(QRectF(2, 2, 16, 16));
    painter.drawLine(QPointF(5, 15), QPointF(15, 5));
    return mark;
}

QString OpenSavedGame(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, QString(), QString(), QString::fromLatin1(kSavedGameFilter));
}

}  // namespace

TEndForm::TEndForm(const LanguageTable& language, QWidget* parent)
    : QDialog(parent), language_(language), chooseFile_(OpenSavedGame)
{
    setObjectName(QStringLiteral("TEndForm"));
    setModal(true);
    for (int i = 0; i < kEndButtons; ++i) {
        const ToolButtonRow& row = kToolButtons[i];
        QToolButton* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(row.name));
        // The Tag property holds the same value that the click lambda passes to ToolButtonClick.
        button->setProperty("Tag", row.tag);
        button->setGeometry(kMargin + i * kToolButtonStep, 6, kToolButtonWidth, kToolButtonHeight);
        connect(button, &QToolButton::clicked, this, [this, tag = row.tag] { ToolButtonClick(tag); });
        ToolButtons[i] = button;
    }
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);

    LabelMessage = new QLabel(this);
    LabelMessage->setObjectName(QStringLiteral("LabelMessage"));
    LabelMessage->setAlignment(Qt::AlignCenter);
    LabelMessage->setWordWrap(true);

    LabelFirstFigure = new QLabel(this);
    LabelFirstFigure->setObjectName(QStringLiteral("LabelFirstFigure"));
    LabelSecondFigure = new QLabel(this);
    LabelSecondFigure->setObjectName(QStringLiteral("LabelSecondFigure"));
    ImageStatistica = new QLabel(this);
    ImageStatistica->setObjectName(QStringLiteral("ImageStatistica"));
    ImageStatistica->setPixmap(UncountedMark());

    ButtonOK = new QPushButton(this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    // As the default button, OK takes Enter in both modes.
    ButtonOK->setDefault(true);
    connect(ButtonOK, &QPushButton::clicked, this, &QDialog::accept);
}

void TEndForm::Prepare(const EndDialogSetup& setup, const QString& prefix, const QString& mainCaption)
{
    // Reset on each call, so a dialog closed with OK or by the window frame reports ChoiceNewGame
    // and no file.
    choice_ = ChoiceNewGame;
    chosenFile_.clear();
    const bool gameEnd = setup.gameEndMode;
    const int width = kWidth + (setup.themed ? kThemeExtraWidth : 0);
    // For example, themed game-end mode is 428 by 198, and unthemed message mode is 420 by 113.
    const int height = (gameEnd ? kGameEndHeight : kMessageHeight) + (setup.themed ? kThemeExtraHeight : 0);
    setFixedSize(width, height);
    setWindowTitle(gameEnd ? Entry(language_, kCaptionEntry) : mainCaption);

    LabelMessage->setText(prefix + Entry(language_, kMessageEntryBase + setup.code));
    QFont font = this->font();
    // Only game-end mode enlarges the message font, to 11 points; message mode keeps the dialog's
    // own font.
    if (gameEnd)
        font.setPointSize(kGameEndFontPoints);
    LabelMessage->setFont(font);

    for (int i = 0; i < kEndButtons; ++i) {
        ToolButtons[i]->setText(Entry(language_, kToolButtons[i].caption));
        // The buttons get captions and an enabled state in both modes, but they show only in
        // game-end mode.
        ToolButtons[i]->setEnabled(setup.enabled[i]);
        ToolButtons[i]->setVisible(gameEnd);
    }
    Bevel1->setVisible(gameEnd);
    LabelFirstFigure->setVisible(gameEnd);
    LabelSecondFigure->setVisible(gameEnd);
    ImageStatistica->setVisible(gameEnd && setup.uncounted);
    ButtonOK->setText(Entry(language_, kOkEntry));

    if (gameEnd) {
        Bevel1->setGeometry(0, 48, width, 2);
        LabelMessage->setGeometry(kMargin, 58, width - 2 * kMargin, 44);
        // Each figure line is its label entry, a space and the number.
        LabelFirstFigure->setText(Entry(language_, setup.firstLabel) + ' ' + QString::number(setup.firstFigure));
        LabelSecondFigure->setText(Entry(language_, setup.secondLabel) + ' ' + QString::number(setup.secondFigure));
        LabelFirstFigure->setGeometry(44, 110, 220, 20);
        LabelSecondFigure->setGeometry(44, 132, 220, 20);
        ImageStatistica->setGeometry(14, 120, 20, 20);
        // OK sits at the bottom right; in an unthemed 420 by 196 dialog it is at 337, 163.
        ButtonOK->setGeometry(width - kMargin - kOkWidth, height - kMargin - kOkHeight, kOkWidth, kOkHeight);
    } else {
        // Message mode gives the label half the height, below a 20-pixel top. Unthemed, 113 makes
        // the label 56 high and puts OK at y 80, centred at x 172.
        LabelMessage->setGeometry(kMargin, kMessageTop, width - 2 * kMargin, height / 2);
        ButtonOK->setGeometry((width - kOkWidth) / 2, kMessageTop + height / 2 + 4, kOkWidth, kOkHeight);
    }
}

void TEndForm::ToolButtonClick(int tag)
{
    switch (tag) {
        case ChoiceOpen: {
            const QString file = chooseFile_ ? chooseFile_(this) : QString();
            // An empty name means the chooser was cancelled: the dialog stays open with the choice
            // at ChoiceNewGame.
            if (file.isEmpty()) {
                choice_ = ChoiceNewGame;  // cancelled: the dialog stays
                return;
            }
            chosenFile_ = file;
            choice_ = ChoiceOpen;
            accept();
            return;
        }
        case kHelpTag:
            // Help opens without closing the dialog or changing the choice.
            if (openHelp_)
                openHelp_();
            return;
        case ChoiceExit:
            choice_ = ChoiceExit;
            // accept comes first, so the choice is recorded and the dialog closed before the
            // handler ends the program.
            accept();
            if (exitProgram_)
                exitProgram_();
            return;
        default:
            // For new game and restart, the tag itself is the choice.
            choice_ = tag;
            accept();
            return;
    }
}

}  // namespace tamlo
