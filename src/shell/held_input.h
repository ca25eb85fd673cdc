#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

#include "table_scene.h"

class QAction;
class QEvent;
class QMouseEvent;
class QWidget;

namespace tamlo {

class TableWidget;

// While the game is at work (a deal, a move with its flights, the computers' answers) the user's
// input to the main window is held instead of reaching a table that is still changing, and given
// back when the work is done. A press or release on the table is judged by what the table showed
// when it was made: the card then under the pointer is looked for on the table as it is
// afterwards, and the event goes to that card's new place, or is dropped when the card is not on
// the table any more or the pointer was on no card, on a card in flight or on one that cannot
// be told from others (a back). The other controls and the keys get their events back in order;
// a key that is a menu command's shortcut triggers the command.
class HeldInput : public QObject {
public:
    HeldInput(QWidget& window, TableWidget& table);
    ~HeldInput() override;

    void Hold();
    // Stops holding and posts what was held, in order.
    void GiveBack();
    bool Holding() const { return holding_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Held {
        QPointer<QObject> target;
        std::unique_ptr<QEvent> event;
        CardPicture aimed;  // a press or release on the table: the card it was aimed at
    };

    QAction* ShortcutOf(const QEvent& event) const;
    // A table event of the press made during the work, sent to where its card lies now; false
    // when it is to be dropped.
    bool SendToAimedCard(const QMouseEvent& event, CardPicture aimed);

    QWidget& window_;
    TableWidget& table_;
    bool holding_ = false;
    // A button pressed on the table during the work and released after it: the release goes
    // where the press went.
    bool releasePending_ = false;
    CardPicture pressAimed_;
    std::vector<Held> held_;
};

}  // namespace tamlo
