#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

#include "background_worker.h"
#include "game_module.h"

class QTimer;
class QToolButton;

namespace tamlo {

class LanguageTable;
class StatusPanels;
class TableWidget;
struct Session;

// The exact ending in the window: the verdict panel of the status bar, kept up to date by the
// worker, and the hint of key H. The table never waits for either.
class EndgameView : public QObject {
    Q_OBJECT
public:
    struct Parts {
        Session& session;
        const LanguageTable& language;
        StatusPanels& panels;
        TableWidget& table;
        QToolButton& moveButton;
        std::function<void(const QString&)> showComment;  // a text of its own in the comment line
        std::function<void()> restoreComment;             // the comment line as the game last set it
        std::function<void()> relayoutBar;     // the panel's width changed
    };
    EndgameView(Parts parts, QObject* parent = nullptr);

    // After every action: asks about the position when it changed (`moveMode`: the Move button's
    // last caption, which tells a bout the defender gave up from one he still fights).
    void Follow(int moveMode);
    // Key H: shows the best move once it is known. False where no verdict serves.
    bool Hint();
    // The panel's width (0: hidden), as wide as its longest text.
    int PanelWidth() const;
    // The language changed: the panel's text anew.
    void Relabel();

    bool Serving() const { return serving_; }
    const QString& PanelText() const { return text_; }

private:
    void Answered(const EndgameAdvice& advice);
    void ShowHint();
    void EndHint();
    QString Text(int entry) const;
    void SetPanel(const QString& text);

    Parts parts_;
    BackgroundWorker* worker_;
    QTimer* thinking_;
    QTimer* hintTimer_;
    QTimer* flash_;
    std::uint64_t position_ = 0;
    bool serving_ = false;
    bool known_ = false;
    bool hintWanted_ = false;
    bool hintShown_ = false;
    int flashes_ = 0;
    EndgameAdvice advice_;
    QString text_;
};

}  // namespace tamlo
