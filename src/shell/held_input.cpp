/*
 * Holds a window's user input while the game is busy and replays it afterwards. Hold installs this
 * object as an application-wide event filter. While holding, eventFilter clones each click or key
 * aimed at a widget of the main window into held_ and stops the original; moves, wheel turns,
 * context menus and shortcut events are swallowed and never given back. GiveBack replays the held
 * list in order. A table button event goes to where the card it was aimed at lies now, a key that
 * matches an enabled action's shortcut triggers that action, and anything else is posted to its
 * target again. A table press whose release had not come yet keeps the filter installed, so the
 * real release can follow the press to the same card.
 */
#include "held_input.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QWidget>

#include "table_widget.h"

namespace tamlo {

namespace {

// Only these event kinds are stopped while holding. Paint, timer and resize events pass, so the
// window keeps drawing during the work.
bool IsUserInput(QEvent::Type type)
{
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu: return true;
        default: return false;
    }
}

// The table events that get re-aimed at a card. A move is swallowed anyway, so it never needs a
// card.
bool IsButtonEvent(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick;
}

}  // namespace

// Parented to the window, so it is deleted with the window.
HeldInput::HeldInput(QWidget& window, TableWidget& table) : QObject(&window), window_(window), table_(table) {}

HeldInput::~HeldInput()
{
    // Removes the filter in case a hold, or a release still awaited after one, left it installed.
    QCoreApplication::instance()->removeEventFilter(this);
}

void HeldInput::Hold()
{
    // A second Hold while holding does nothing. There is no count here, so nesting has to be
    // tracked by the caller.
    if (holding_)
        return;
    holding_ = true;
    table_.SetInputHeld(true);
    // A release still awaited from the last hold means the filter is already in place. That
    // release is no longer followed on its own: if it arrives now it is held and replayed like any
    // other event.
    if (!releasePending_)
        QCoreApplication::instance()->installEventFilter(this);
    releasePending_ = false;
}

void HeldInput::GiveBack()
{
    if (!holding_)
        return;
    holding_ = false;
    table_.SetInputHeld(false);
    // The list is moved out first, so nothing posted or triggered below can change the list being
    // walked; clear leaves the member in a known empty state.
    std::vector<Held> held = std::move(held_);
    held_.clear();
    // The last table button event decides whether a release is still due. For example, a held
    // press followed by its held release leaves releasePending_ false, so the filter goes; a held
    // press alone leaves it true, aimed at the press's card.
    for (const Held& item : held) {
        if (item.target == &table_ && IsButtonEvent(item.event->type())) {
            releasePending_ = item.event->type() != QEvent::MouseButtonRelease;
            pressAimed_ = item.aimed;
        }
    }
    if (!releasePending_)
        QCoreApplication::instance()->removeEventFilter(this);
    for (Held& item : held) {
        // The QPointer became null when the target widget was destroyed during the work. Its event
        // is dropped and freed with the list.
        if (!item.target)
            continue;
        if (item.target == &table_) {
            SendToAimedCard(static_cast<const QMouseEvent&>(*item.event), item.aimed);
            continue;
        }
        // Queued, so the command runs from the event loop after GiveBack and its caller have
        // returned, not inside them.
        if (QAction* action = ShortcutOf(*item.event)) {
            QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
            continue;
        }
        // Ownership of the clone passes to Qt's queue. Posting in list order keeps the events in
        // the order they were made.
        QCoreApplication::postEvent(item.target, item.event.release());
    }
}

bool HeldInput::SendToAimedCard(const QMouseEvent& event, CardPicture aimed)
{
    // A negative image means the pointer was on no card that can be told apart. An empty place
    // means the card is no longer on the table. Both cases drop the event.
    const std::optional<QPoint> place = aimed.image >= 0 ? table_.PlaceOf(aimed) : std::nullopt;
    if (!place)
        return false;
    // Only the position changes: button, buttons and modifiers are copied. For example, a press
    // made on a card at (120, 300) whose card now lies at (200, 300) is posted at (200, 300), with
    // the matching global point.
    QCoreApplication::postEvent(&table_, new QMouseEvent(event.type(), QPointF(*place), QPointF(table_.mapToGlobal(*place)),
                                                         event.button(), event.buttons(), event.modifiers()));
    return true;
}

// Only a key press can match. It is compared with every enabled action that has a shortcut among
// the window's children, menu actions included, and the first match wins.
QAction* HeldInput::ShortcutOf(const QEvent& event) const
{
    if (event.type() != QEvent::KeyPress)
        return nullptr;
    const auto& key = static_cast<const QKeyEvent&>(event);
    const QKeySequence pressed(key.keyCombination());
    for (QAction* action : window_.findChildren<QAction*>())
        if (action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == pressed)
            return action;
    return nullptr;
}

bool HeldInput::eventFilter(QObject* watched, QEvent* event)
{
    // After a give-back that left a table press open, the filter lets every other event pass. Only
    // the table's release is caught: the filter is removed and the release is re-aimed at the card
    // the press went to.
    if (!holding_ && releasePending_) {
        if (watched != &table_ || event->type() != QEvent::MouseButtonRelease)
            return false;
        releasePending_ = false;
        QCoreApplication::instance()->removeEventFilter(this);
        SendToAimedCard(*static_cast<QMouseEvent*>(event), pressAimed_);
        return true;
    }
    // Outside a hold, and for events that are not user input or do not go to a widget, the filter
    // does nothing.
    if (!holding_ || !IsUserInput(event->type()) || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != &window_)
        return false;  // a dialog opened by the work, or another window, takes its input
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Claimed, so that no menu command runs in the middle of the work: the key arrives
            // as a press and is held with the others.
            event->accept();
            return true;
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu: return true;
        case QEvent::MouseMove:
            return true;  // the pointer's shape follows its next move after the work
        default: break;
    }
    // The clone is kept and the original is stopped by returning true. For a table button event,
    // the card under the pointer is read now, while the table still shows what the user clicked.
    Held item;
    item.target = watched;
    item.event.reset(event->clone());
    if (watched == &table_ && IsButtonEvent(event->type()))
        item.aimed = table_.CardAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    held_.push_back(std::move(item));
    return true;
}

}  // namespace tamlo
