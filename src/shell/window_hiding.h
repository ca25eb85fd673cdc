#pragma once

#include <QObject>
#include <memory>

#include "shortcuts.h"

class QSystemTrayIcon;
class QWidget;

namespace tamlo {

class GlobalHotKey;

// Escape puts the main window out of the way (setting 51): minimised, hidden behind an icon in
// the notification area, or hidden until the restore hot key. Where the desktop offers no
// notification area or no global hot key the window is minimised instead, so that it is never
// left unreachable. Restore undoes whichever of them was done.
class WindowHider : public QObject {
    Q_OBJECT
public:
    explicit WindowHider(QWidget& window);
    ~WindowHider() override;

    // What Escape did: the mode it could carry out.
    EscapeAction Hide(int escapeMode, int hotKeyIndex);
    void Restore();

    bool TrayIconShown() const;
    bool HotKeyRegistered() const;

signals:
    // The tray icon was double-clicked or the hot key pressed.
    void restoreRequested();

private:
    void ShowTrayIcon();
    void RemoveTrayIcon();

    QWidget& window_;
    QSystemTrayIcon* tray_ = nullptr;
    std::unique_ptr<GlobalHotKey> hotKey_;
};

}  // namespace tamlo
