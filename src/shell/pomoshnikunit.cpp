/*
 * Builds the assistant tool window and keeps it current. The window has a menu bar, a grid of
 * framed cells each labelled with a rank, one per card of the deck in play, and a status line with
 * a card count. RefreshAssistant in mode 0 or 2 sizes the window for the current game and deck,
 * repaints its cached background and calls RefreshCells. RefreshCells places and colours the
 * cells, then calls RefreshAssistant(1) for the status text; when the game or the number of cards
 * has changed since the last layout, it first goes back to RefreshAssistant(0). PlaceBesideMain,
 * FollowMainWindow and moveEvent keep the window by the main window, and placing_ keeps the
 * window's own moves from being snapped again.
 */
#include "pomoshnikunit.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

#include <algorithm>

#include "card_art.h"
#include "game_outcome.h"
#include "game_table.h"
#include "language.h"
#include "mainunit.h"
#include "session.h"

namespace tamlo {

namespace {

// Language-table entries; SetAssistantTexts falls back to a built-in word when the caption or menu
// entry is empty, and kFaceLetterEntries starts four consecutive entries, one per face rank from
// the jack.
constexpr int kCaptionEntry = 1085;
constexpr int kCountEntry = 1086;
constexpr int kParametersEntry = 1087;
constexpr int kFaceLetterEntries = 1102;  // jack, queen, king, ace
// Every cell has this fixed size in pixels, and RefreshAssistant adds kStatusHeight below the cell
// area for the status line.
constexpr int kCellWidth = 40;
constexpr int kCellHeight = 40;
constexpr int kStatusHeight = 20;
// moveEvent snaps only once the window, grown by kSnapNear on each side, touches the main frame;
// an edge within kSnapWithin pixels of a matching main edge then jumps onto it.
constexpr int kSnapNear = 10;
constexpr int kSnapWithin = 20;

// Settings 77 … 81 of the window's place.
constexpr int kRightOfMain = 77;
constexpr int kAlwaysOnTop = 78;
constexpr int kStickToMain = 80;
constexpr int kAlignVertically = 81;
constexpr int kRedCaptions = 85;

// QColor::fromRgb(QRgb) ignores the top byte, so the colour is always opaque.
QColor Rgb(std::uint32_t rgb)
{
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

}  // namespace

// With the main window as parent and Qt::Tool, the window floats over the main window;
// WA_DeleteOnClose destroys it on close, so holders must drop their pointer once closed() is
// emitted.
TPomoshnikForm::TPomoshnikForm(TFormMain& main)
    : QWidget(&main, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      main_(main)
{
    setObjectName(QStringLiteral("TPomoshnikForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    if (main.session().settings.Flag(kAlwaysOnTop))
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
    MainMenu = new QMenuBar(this);
    // Keeps the menu inside this small window even on platforms that have a global menu bar.
    MainMenu->setNativeMenuBar(false);
    MParameters = MainMenu->addAction(QString());
    MParameters->setObjectName(QStringLiteral("MParameters"));
    connect(MParameters, &QAction::triggered, this, [this] { main_.OpenSettings(QStringLiteral("TabSheetAssistant")); });
    // Cells and labels get the 1-based names C1… and L1…; they must exist before SetAssistantTexts
    // writes into L, and RefreshAssistant(2) comes last to size, place and show the window.
    for (int k = 0; k < kAssistantCells; ++k) {
        auto* cell = new QFrame(this);
        cell->setObjectName(QStringLiteral("C%1").arg(k + 1));
        cell->setFrameShape(QFrame::Box);
        cell->setAutoFillBackground(true);
        cell->setFixedSize(kCellWidth, kCellHeight);
        auto* label = new QLabel(cell);
        label->setObjectName(QStringLiteral("L%1").arg(k + 1));
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        label->move(3, 2);
        C[k] = cell;
        L[k] = label;
    }
    StatusBar = new QLabel(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar->setFrameShape(QFrame::Panel);
    StatusBar->setFrameShadow(QFrame::Sunken);
    StatusBar->setAutoFillBackground(true);
    SetAssistantTexts();
    RefreshAssistant(2);
}

void TPomoshnikForm::SetAssistantTexts()
{
    const LanguageTable& language = main_.language();
    // An empty language entry gives the built-in fallback text instead of a blank caption.
    const auto text = [&](int entry, const char* fallback) {
        const std::string& t = language.Text(entry);
        return t.empty() ? QString::fromUtf8(fallback) : QString::fromStdString(t);
    };
    setWindowTitle(text(kCaptionEntry, "Помощник"));
    MParameters->setText(text(kParametersEntry, "Параметры"));
    constexpr const char* kFallbackLetters[] = {"В", "Д", "К", "Т"};
    const bool russian = main_.session().settings.Get(InterfaceLanguage) == LanguageRussian;
    for (int k = 0; k < kAssistantCells; ++k) {
        // Cells run through the ranks one suit after another; ranks below Jack show their number
        // plus two, so rank 0 shows "2" and rank 3 shows "5", and face ranks take their letter
        // from an entry offset by rank - Jack.
        const int rank = k % kRankCount;
        L[k]->setText(rank < Jack ? QString::number(rank + 2) : text(kFaceLetterEntries + rank - Jack, kFallbackLetters[rank - Jack]));
        L[k]->adjustSize();
        // The jack's letter of the first four columns sits a little further in in Russian.
        const bool firstColumns = k < kDeckSize;
        L[k]->move(rank == Jack && firstColumns ? (russian ? 6 : 3) : 3, 2);
    }
}

int TPomoshnikForm::CellAreaHeight() const
{
    const Session& session = main_.session();
    return AssistantCellAreaHeight(GameRowFor(session.gameNumber), session.cardsInPlay);
}

// Any mode other than 1 lays the window out completely and returns; only mode 1 falls through to
// the status line.
void TPomoshnikForm::RefreshAssistant(int mode)
{
    const Session& session = main_.session();
    if (mode != 1) {
        const GameRow& row = GameRowFor(session.gameNumber);
        const int menuHeight = MainMenu->sizeHint().height();
        const int width = AssistantClientWidth(row);
        const int height = menuHeight + CellAreaHeight() + kStatusHeight;
        MainMenu->setGeometry(0, 0, width, menuHeight);
        StatusBar->setGeometry(0, height - kStatusHeight, width, kStatusHeight);
        // A visible window is hidden before its width changes and shown again further down, after
        // it has been placed.
        if (size() != QSize(width, height)) {
            const bool wasVisible = isVisible();
            if (wasVisible && width != this->width())
                hide();
            setFixedSize(width, height);
        }
        // RefreshCells compares against these values to notice a new game or card count and lay
        // out again.
        laidOutGame_ = session.gameNumber;
        laidOutCards_ = session.cardsInPlay;
        const int picture = session.settings.Get(BackgroundPicture);
        // The background image is rebuilt only when the picture setting or the window size
        // changes; the brush tiles the picture over the whole image.
        if (picture != backgroundPicture_ || background_.size() != size()) {
            backgroundPicture_ = picture;
            background_ = QImage(size(), QImage::Format_RGB32);
            QPainter painter(&background_);
            painter.fillRect(background_.rect(), QBrush(main_.art().Background(picture)));
        }
        // A hidden window is always placed afresh before it is shown, and a visible one moves only
        // in mode 2; on both routes keepOffset comes out false, so the top starts from the main
        // window's top.
        if (mode == 2 || !isVisible())
            PlaceBesideMain(mode != 2 && isVisible());
        // laidOut values were just set, so RefreshCells does not come back to mode 0; its closing
        // RefreshAssistant(1) updates the status line.
        RefreshCells();
        if (!isVisible())
            show();
        update();
        return;
    }
    StatusBar->setText(QString::fromStdString(main_.language().Text(kCountEntry)) +
                       QString::number(AssistantCardCount(GameRowFor(session.gameNumber), session.table)));
}

void TPomoshnikForm::RefreshCells()
{
    const Session& session = main_.session();
    // A stale layout is redone through RefreshAssistant(0), which sets laidOut values and calls
    // back here once, so the loop ends.
    if (session.gameNumber != laidOutGame_ || session.cardsInPlay != laidOutCards_) {
        RefreshAssistant(0);
        return;
    }
    // Qualified so that the free function fills cells_ rather than this member calling itself.
    tamlo::RefreshCells(session, cells_);
    const int top = MainMenu->height();
    const bool red = session.settings.Flag(kRedCaptions);
    for (int k = 0; k < kAssistantCells; ++k) {
        const AssistantCell& cell = cells_.cells[k];
        QFrame* frame = C[k];
        // A cell is hidden when it is not shown or is parked at kAssistantOffScreen or beyond.
        if (!cell.shown || cell.left >= kAssistantOffScreen) {
            frame->hide();
            continue;
        }
        frame->move(cell.left, top + cell.top);
        QPalette palette = frame->palette();
        palette.setColor(QPalette::Window, Rgb(AssistantCellColour(cell.colour, session.settings)));
        // k / kRankCount is the cell's block of ranks; % kSuitCount wraps blocks past the last
        // suit back to the first, so cells beyond one deck repeat the same suit colours.
        palette.setColor(QPalette::WindowText, Rgb(AssistantLabelColour(k / kRankCount % kSuitCount, red)));
        frame->setPalette(palette);
        L[k]->setPalette(palette);
        frame->show();
    }
    RefreshAssistant(1);
}

void TPomoshnikForm::PlaceBesideMain(bool keepOffset)
{
    const Session& session = main_.session();
    const QRect mainFrame = main_.frameGeometry();
    const QRect own = frameGeometry();
    const int frameWidth = own.width() > 0 ? own.width() : width();
    int left = session.settings.Flag(kRightOfMain) ? mainFrame.right() + 1 : mainFrame.left() - frameWidth;
    // keepOffset keeps the window's distance from the main window's top: with the main top moving
    // from 100 to 130 and this window at y 150, the new top is 180.
    int top = keepOffset ? y() + (mainFrame.top() - lastMainTop_) : mainFrame.top();
    // Centring overrides both: a main top of 100 and height 600 with this window 200 high give 100
    // + 200 = 300.
    if (session.settings.Flag(kAlignVertically))
        top = mainFrame.top() + (mainFrame.height() - own.height()) / 2;
    lastMainTop_ = mainFrame.top();
    // Never off the screen that shows the main window.
    if (const QScreen* screen = main_.screen()) {
        const QRect area = screen->availableGeometry();
        // std::max keeps the upper bound no lower than the lower one, which std::clamp needs; a
        // window wider than the screen sits at its left edge. On a screen from 0 to 1919 with a
        // 300-wide frame, left stays between 0 and 1620.
        left = std::clamp(left, area.left(), std::max(area.left(), area.right() + 1 - frameWidth));
        top = std::clamp(top, area.top(), std::max(area.top(), area.bottom() + 1 - own.height()));
    }
    // placing_ makes moveEvent pass over this move so it is not snapped.
    placing_ = true;
    move(left, top);
    placing_ = false;
}

void TPomoshnikForm::FollowMainWindow()
{
    if (main_.session().settings.Flag(kStickToMain))
        PlaceBesideMain(true);
}

void TPomoshnikForm::CloseWithProgram()
{
    // closeEvent reads this flag and leaves the stored open setting as it is.
    programClosing_ = true;
    close();
}

void TPomoshnikForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, background_);
}

// Both kinds of close clear the session flag and emit closed(); only the user's close also clears
// setting AssistantOpen in memory and in the store.
void TPomoshnikForm::closeEvent(QCloseEvent* event)
{
    // Only the user's own close forgets that the window was open.
    if (!programClosing_) {
        Session& session = main_.session();
        session.settings.Set(AssistantOpen, 0);
        session.store->WriteSetting(AssistantOpen, 0);
    }
    main_.session().assistantOpen = false;
    emit closed();
    event->accept();
}

void TPomoshnikForm::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // Moves made by placing code, moves while hidden, and moves with stick-to-main off are left
    // alone.
    if (placing_ || !isVisible() || !main_.session().settings.Flag(kStickToMain))
        return;
    // Snapping while the user drags: near the main window, the edges meet its edges.
    const QRect main = main_.frameGeometry();
    const QRect own = frameGeometry();
    if (!own.adjusted(-kSnapNear, -kSnapNear, kSnapNear, kSnapNear).intersects(main))
        return;
    QPoint place = own.topLeft();
    // Horizontally, the window's left edge snaps to the main window's right edge first, else its
    // right edge to the main left. With main.right() 799 and own.left() 812, |812 − 800| = 12 ≤
    // 20, so x becomes 800.
    if (std::abs(own.left() - (main.right() + 1)) <= kSnapWithin)
        place.setX(main.right() + 1);
    else if (std::abs(own.right() + 1 - main.left()) <= kSnapWithin)
        place.setX(main.left() - own.width());
    // The vertical snap follows the same pattern with the window's top against the main bottom and
    // its bottom against the main top.
    if (std::abs(own.top() - (main.bottom() + 1)) <= kSnapWithin)
        place.setY(main.bottom() + 1);
    else if (std::abs(own.bottom() + 1 - main.top()) <= kSnapWithin)
        place.setY(main.top() - own.height());
    if (place != own.topLeft()) {
        placing_ = true;
        move(place);
        placing_ = false;
    }
    // Stores the main top as it is now, so a later FollowMainWindow measures the offset from this
    // position.
    lastMainTop_ = main.top();
}

}  // namespace tamlo
