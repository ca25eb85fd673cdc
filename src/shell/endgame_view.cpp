/*
 * Shows an exact verdict on the endgame in a status bar panel and answers key H with the best
 * move. Follow runs after each action: it fingerprints the position, asks the game for an endgame
 * question and sends a changed position to a background worker. Answered receives the result on
 * the user-interface thread, sets the verdict and shows any hint requested in the meantime. The
 * flags serving_, known_, hintWanted_ and hintShown_ carry state between these calls. Three timers
 * delay the thinking text, end a hint after two seconds and blink the Move button.
 */
#include "endgame_view.h"

#include <QFontMetrics>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "language.h"
#include "layout.h"
#include "live_settings.h"
#include "session.h"
#include "settings_catalogue.h"
#include "status_panels.h"
#include "table_scene.h"
#include "table_widget.h"

namespace tamlo {

namespace {

constexpr int kVerdictWon = 1340;
constexpr int kVerdictLost = 1341;
constexpr int kVerdictDrawn = 1342;
constexpr int kThinkingText = 1343;
constexpr int kBestMoveText = 1345;
constexpr int kThinkingAfterMillis = 150;  // a quick answer never shows "Считаю…"
constexpr int kHintMillis = 2000;
// Blink period of the Move button: 2000 / 250 gives 8 ticks, or four presses, within one hint.
constexpr int kFlashMillis = 250;
constexpr int kHintRise = 20;
constexpr int kPanelPadding = 10;

constexpr int kHandPile = 0;
constexpr int kTablePiles[] = {0, 1, 6, 7, 8};  // the hands, the rows and the stock

// The cards where the ending is decided, and the Move button's mode: asking again about an
// unchanged position would only repeat the answer.
std::uint64_t PositionPrint(const Session& session, int moveMode)
{
    // Each value is xored into the hash and then multiplied by a fixed constant, so the order
    // matters and a single changed card changes the print.
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::uint64_t value) {
        hash ^= value;
        hash *= 1099511628211ull;
    };
    mix(static_cast<std::uint64_t>(session.gameNumber) << 8 | static_cast<std::uint64_t>(session.gameVariant));
    mix(static_cast<std::uint64_t>(moveMode + 1));
    for (const int pile : kTablePiles) {
        // Each pile's count, offset by 1000, goes in before its cards, and each card carries its
        // slot in the low byte, so moving a card to another slot also changes the print.
        mix(1000u + static_cast<std::uint64_t>(session.table.pileCount[pile]));
        for (int slot = 0; slot < kSlotCount; ++slot)
            if (session.table.IsPresent(pile, slot))
                mix(static_cast<std::uint64_t>(session.table.CardCodeAt(pile, slot)) << 8 | static_cast<unsigned>(slot));
    }
    return hash;
}

QString CardName(int code)
{
    static const char* const kRanks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    static const QChar kSuits[] = {QChar(0x2663), QChar(0x2660), QChar(0x2666), QChar(0x2665)};
    // code % 13 picks the rank and code / 13 the suit, so codes 0 to 51 stay inside both tables.
    // For example, code 25 gives A with the second suit symbol.
    return QString::fromLatin1(kRanks[code % 13]) + kSuits[code / 13];
}

}  // namespace

EndgameView::EndgameView(Parts parts, QObject* parent)
    : QObject(parent),
      parts_(std::move(parts)),
      worker_(new BackgroundWorker(this)),
      thinking_(new QTimer(this)),
      hintTimer_(new QTimer(this)),
      flash_(new QTimer(this))
{
    thinking_->setSingleShot(true);
    thinking_->setInterval(kThinkingAfterMillis);
    connect(thinking_, &QTimer::timeout, this, [this] {
        // Shows the thinking text only if the answer still has not come 150 ms after the question
        // was asked.
        if (serving_ && !known_)
            SetPanel(Text(kThinkingText));
    });
    hintTimer_->setSingleShot(true);
    hintTimer_->setInterval(kHintMillis);
    connect(hintTimer_, &QTimer::timeout, this, &EndgameView::EndHint);
    flash_->setInterval(kFlashMillis);
    connect(flash_, &QTimer::timeout, this, [this] {
        // Odd ticks press the button and even ticks release it. After 8 ticks it stops released,
        // matching the hint's two seconds.
        parts_.moveButton.setDown(++flashes_ % 2 == 1);
        if (flashes_ >= kHintMillis / kFlashMillis) {
            flash_->stop();
            parts_.moveButton.setDown(false);
        }
    });
}

QString EndgameView::Text(int entry) const
{
    return QString::fromStdString(parts_.language.Text(entry));
}

int EndgameView::PanelWidth() const
{
    // Zero hides the panel while no endgame is being judged.
    if (!serving_)
        return 0;
    const QFontMetrics metrics(parts_.panels.font());
    int widest = 0;
    // The best-move text is not measured, because it goes to the comment line rather than to this
    // panel.
    for (const int entry : {kVerdictWon, kVerdictLost, kVerdictDrawn, kThinkingText})
        widest = std::max(widest, metrics.horizontalAdvance(Text(entry)));
    return widest + kPanelPadding;
}

void EndgameView::SetPanel(const QString& text)
{
    text_ = text;
    parts_.panels.SetText(StatusPanels::Verdict, text);
}

void EndgameView::Follow(int moveMode)
{
    // The print is taken before asking, so it describes the same position the question is built
    // from.
    const std::uint64_t print = PositionPrint(parts_.session, moveMode);
    const bool wasServing = serving_;
    std::unique_ptr<EndgameQuestion> question;
    if (parts_.session.CurrentGame() != nullptr)
        question = parts_.session.Game().AskEndgame(parts_.session);
    serving_ = question != nullptr;
    if (!serving_) {
        // Leaving an endgame drops the running question, any hint, the cached answer and the panel
        // text, then lays the bar out again because PanelWidth turns 0.
        if (wasServing) {
            worker_->Forget();
            thinking_->stop();
            EndHint();
            known_ = false;
            hintWanted_ = false;
            position_ = 0;
            SetPanel(QString());
            parts_.relayoutBar();
        }
        return;
    }
    // Entering an endgame makes PanelWidth nonzero, so the bar is laid out again.
    if (!wasServing)
        parts_.relayoutBar();
    // With the same position and mode while serving, the current verdict or pending question still
    // holds, so nothing new is asked.
    if (wasServing && print == position_)
        return;
    position_ = print;
    known_ = false;
    hintWanted_ = false;
    EndHint();
    // The question moves into a shared pointer so the lambda that holds it can be copied. Run
    // executes on the worker thread and watches stop. An incomplete answer returns an empty
    // function, so nothing reaches the window; a complete one returns a callback that runs
    // Answered.
    worker_->Ask([this, question = std::shared_ptr<EndgameQuestion>(std::move(question))](
                     const std::atomic<bool>& stop) -> std::function<void()> {
        const EndgameAdvice advice = question->Run(stop);
        if (!advice.complete)
            return {};
        return [this, advice] { Answered(advice); };
    });
    thinking_->start();
}

void EndgameView::Answered(const EndgameAdvice& advice)
{
    // An answer that arrives after the endgame has ended is dropped.
    if (!serving_)
        return;
    thinking_->stop();
    known_ = true;
    advice_ = advice;
    Relabel();
    if (hintWanted_)
        ShowHint();
}

void EndgameView::Relabel()
{
    if (!serving_)
        return;
    if (!known_) {
        // While the answer is pending, the thinking text is set only once the 150 ms delay has run
        // out; during the delay the panel is left unchanged.
        if (!thinking_->isActive())
            SetPanel(Text(kThinkingText));
        return;
    }
    // The sign of advice_.value picks the verdict: positive means won, negative lost, zero drawn.
    SetPanel(Text(advice_.value > 0 ? kVerdictWon : advice_.value < 0 ? kVerdictLost : kVerdictDrawn));
}

bool EndgameView::Hint()
{
    if (!serving_)
        return false;
    // Key H during the search is remembered in hintWanted_ and shown later by Answered; true still
    // tells the caller the key was taken.
    if (!known_) {
        hintWanted_ = true;
        return true;
    }
    ShowHint();
    return true;
}

void EndgameView::ShowHint()
{
    hintWanted_ = false;
    // When it is not the human's turn, no move is shown and the request is simply cleared.
    if (!advice_.humanToMove)
        return;
    Session& session = parts_.session;
    QString move;
    int slot = -1;
    // The advised card is looked for in the hand pile. A negative card, or one not found there,
    // means the best move is the Move button's action.
    if (advice_.card >= 0)
        for (int k = 0; k < kSlotCount && slot < 0; ++k)
            if (session.table.IsPresent(kHandPile, k) && session.table.CardCodeAt(kHandPile, k) == advice_.card)
                slot = k;
    if (slot >= 0) {
        const int count = session.table.pileCount[kHandPile];
        // The card's rectangle is 71 by 96 pixels in the bottom row, at the x that RowX gives for
        // this slot among count cards.
        const QRect place(RowX(session.layout, count, slot), session.layout.BottomRowY, 71, 96);
        const CardPicture face{static_cast<std::int16_t>(FaceImage(advice_.card, session.settings.Get(DeckFaceSet)))};
        parts_.table.ShowHint(face, place, kHintRise);
        move = CardName(advice_.card);
    } else {
        // The blink restarts from zero so that it lasts the full eight ticks.
        flashes_ = 0;
        flash_->start();
        move = parts_.moveButton.text();
    }
    hintShown_ = true;
    parts_.showComment(Text(kBestMoveText) + move);
    hintTimer_->start();
}

void EndgameView::EndHint()
{
    hintTimer_->stop();
    // The blink is stopped and the button released first, so the button never stays pressed after
    // the hint ends.
    if (flash_->isActive()) {
        flash_->stop();
        parts_.moveButton.setDown(false);
    }
    // Without a shown hint the table and the comment line are left as they are, so Follow's calls
    // on each new position do not touch the comment line.
    if (!hintShown_)
        return;
    hintShown_ = false;
    parts_.table.ClearHint();
    parts_.restoreComment();
}

}  // namespace tamlo
