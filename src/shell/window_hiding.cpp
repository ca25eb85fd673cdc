/*
 * WindowHider carries out the Escape setting: it hides the main window behind a tray icon, hides
 * it until a global hot key, or minimises it, and minimises whenever the first two cannot be set
 * up. A tray double-click and a hot key press both end in the restoreRequested signal, after which
 * Restore releases the hot key, hides the tray icon and brings the window back. GlobalHotKey
 * provides the hot key: on X11 it grabs the key on the root window and filters the application's
 * native events for its presses. Built without XCB support it never registers, so that mode always
 * ends in minimising.
 */
#include "window_hiding.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>
#include <functional>

#ifdef TAMLO_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace tamlo {

// A key combination taken for this program alone, desktop-wide: on X11 a passive grab of the key
// on the root window, whose presses then come to this program whichever window has the focus.
class GlobalHotKey : public QAbstractNativeEventFilter {
public:
    // pressed_ runs once for each matching press, posted to the event loop.
    explicit GlobalHotKey(std::function<void()> pressed) : pressed_(std::move(pressed)) {}
    ~GlobalHotKey() override { Unregister(); }

    bool Register(HotKey key);
    void Unregister();
    bool Registered() const { return registered_; }
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    std::function<void()> pressed_;
    bool registered_ = false;
#ifdef TAMLO_HAVE_XCB
    // Caps Lock and Num Lock would otherwise make the same keys a different combination.
    static constexpr std::uint16_t kLockVariants[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                      XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
    // Only Shift, Control and Alt count when a press is matched, so lock bits in the event state
    // do not matter.
    static constexpr std::uint16_t kWatchedModifiers = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;

    void Ungrab();

    // These fields keep what was grabbed, so Ungrab releases exactly the same four combinations.
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_keycode_t keycode_ = 0;
    std::uint16_t modifiers_ = 0;
#endif
};

#ifdef TAMLO_HAVE_XCB

namespace {

xcb_connection_t* X11Connection()
{
    // Only the xcb platform has an X connection; anywhere else registration fails.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The key that types the letter, found in the keyboard's mapping; 0 when no key does.
xcb_keycode_t KeycodeOf(xcb_connection_t* connection, char letter)
{
    // One request fetches the mapping for every keycode from min to max, with keysyms_per_keycode
    // entries per key.
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - first + 1;
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<std::uint8_t>(count)),
        nullptr);
    if (!mapping)
        return 0;
    // letter is taken as an upper-case 'A' … 'Z': 'Q' gives 'q', and Latin letter keysyms equal
    // their ASCII codes.
    const xcb_keysym_t lower = static_cast<xcb_keysym_t>(letter - 'A' + 'a');
    const xcb_keysym_t upper = static_cast<xcb_keysym_t>(letter);
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping);
    const int perKey = mapping->keysyms_per_keycode;
    xcb_keycode_t found = 0;
    // Only the first two levels, unshifted and shifted, are searched, and the lowest matching
    // keycode wins.
    for (int key = 0; key < count && found == 0; ++key)
        for (int level = 0; level < perKey && level < 2; ++level) {
            const xcb_keysym_t symbol = symbols[key * perKey + level];
            if (symbol == lower || symbol == upper) {
                found = static_cast<xcb_keycode_t>(first + key);
                break;
            }
        }
    // xcb replies are allocated with malloc and released with free.
    std::free(mapping);
    return found;
}

std::uint16_t X11Modifier(HotKeyModifier modifier)
{
    switch (modifier) {
        case HotKeyModifier::Alt: return XCB_MOD_MASK_1;
        case HotKeyModifier::Control: return XCB_MOD_MASK_CONTROL;
        case HotKeyModifier::Shift: return XCB_MOD_MASK_SHIFT;
    }
    // For any value outside the three cases, no modifier is grabbed.
    return 0;
}

}  // namespace

bool GlobalHotKey::Register(HotKey key)
{
    // An earlier grab is released first, so a second Register replaces the old combination.
    Unregister();
    connection_ = X11Connection();
    if (!connection_)
        return false;
    // The grab is placed on the first screen's root window.
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    keycode_ = KeycodeOf(connection_, key.letter);
    modifiers_ = X11Modifier(key.modifier);
    if (keycode_ == 0)
        return false;
    bool taken = true;
    // Each lock variant is grabbed with a checked request, so a conflict comes back at once as an
    // error.
    for (const std::uint16_t lock : kLockVariants) {
        const xcb_void_cookie_t grab = xcb_grab_key_checked(connection_, 1, root_, modifiers_ | lock, keycode_,
                                                            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t* error = xcb_request_check(connection_, grab)) {
            std::free(error);
            taken = false;  // another program holds the combination
        }
    }
    // On any failure all four variants are released so no partial grab remains, and no filter is
    // installed.
    if (!taken) {
        Ungrab();
        return false;
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
    registered_ = true;
    return true;
}

void GlobalHotKey::Ungrab()
{
    // The flush sends the ungrab requests now, since no reply will be awaited that would push them
    // out.
    for (const std::uint16_t lock : kLockVariants) xcb_ungrab_key(connection_, keycode_, root_, modifiers_ | lock);
    xcb_flush(connection_);
}

void GlobalHotKey::Unregister()
{
    // Does nothing when not registered, so the destructor and repeated Restore calls do no further
    // ungrabbing.
    if (!registered_)
        return;
    registered_ = false;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    Ungrab();
}

bool GlobalHotKey::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (!registered_ || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit of response_type marks events sent by another client; masking it treats them
    // like real key presses.
    if ((event->response_type & 0x7F) != XCB_KEY_PRESS)
        return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    if (press->detail != keycode_ || (press->state & kWatchedModifiers) != modifiers_)
        return false;
    // The window is shown from the event loop, not from inside the platform's event handling.
    QTimer::singleShot(0, QCoreApplication::instance(), pressed_);
    // Returning true keeps the press from going on to Qt.
    return true;
}

#else

// Without XCB nothing is grabbed, so EscapeHide always falls back to minimising.
bool GlobalHotKey::Register(HotKey)
{
    return false;
}

void GlobalHotKey::Unregister()
{
    registered_ = false;
}

bool GlobalHotKey::nativeEventFilter(const QByteArray&, void*, qintptr*)
{
    return false;
}

#endif

WindowHider::WindowHider(QWidget& window) : QObject(&window), window_(window) {}

WindowHider::~WindowHider() = default;

EscapeAction WindowHider::Hide(int escapeMode, int hotKeyIndex)
{
    // An unknown escapeMode does nothing, and the tray and hot key modes fall through to
    // minimising when they cannot be set up.
    switch (escapeMode) {
        case EscapeToTray:
            if (QSystemTrayIcon::isSystemTrayAvailable()) {
                ShowTrayIcon();
                window_.hide();
                return EscapeToTray;
            }
            break;
        case EscapeHide:
            // The hot key object is created once and reused; its callback only emits
            // restoreRequested.
            if (!hotKey_)
                hotKey_ = std::make_unique<GlobalHotKey>([this] { emit restoreRequested(); });
            if (hotKey_->Register(RestoreHotKeyFor(hotKeyIndex))) {
                window_.hide();
                return EscapeHide;
            }
            break;
        case EscapeMinimise: break;
        default: return EscapeNothing;
    }
    window_.showMinimized();
    return EscapeMinimise;
}

void WindowHider::Restore()
{
    if (hotKey_)
        hotKey_->Unregister();
    RemoveTrayIcon();
    if (window_.isMinimized())
        window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
    window_.show();
    window_.raise();
    window_.activateWindow();
}

bool WindowHider::TrayIconShown() const
{
    return tray_ != nullptr && tray_->isVisible();
}

bool WindowHider::HotKeyRegistered() const
{
    return hotKey_ && hotKey_->Registered();
}

void WindowHider::ShowTrayIcon()
{
    // The icon is created once from the window's icon and owned by the hider; only a double-click
    // restores.
    if (!tray_) {
        tray_ = new QSystemTrayIcon(window_.windowIcon(), this);
        tray_->setToolTip(QStringLiteral("Tamlo"));
        connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::DoubleClick)
                emit restoreRequested();
        });
    }
    tray_->show();
}

void WindowHider::RemoveTrayIcon()
{
    // The icon is hidden, not deleted, and the next ShowTrayIcon reuses it.
    if (tray_)
        tray_->hide();
}

}  // namespace tamlo
