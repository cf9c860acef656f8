#include "platform/widgets/KeyboardFocus.h"

#include "platform/widgets/AttentionRequest.h"
#include "platform/widgets/UserActTime.h"
#include "platform/widgets/WorkEndWhileAway.h"
#include "platform/widgets/XConnection.h"
#include "platform/widgets/XServerGrab.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// The X window that has the input focus; none when the server does not answer.
std::optional<xcb_window_t> focusedWindow(xcb_connection_t* x)
{
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr), &std::free);
    if (!reply)
        return std::nullopt;
    return reply->focus;
}

// Whether `focus` is a window of this program; none while no window has it (also the window manager's
// own, `windowManagers`).
std::optional<bool> isOurs(xcb_window_t focus, xcb_window_t root, xcb_window_t windowManagers)
{
    if (focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT || focus == root || focus == windowManagers)
        return std::nullopt;
    // Only windows that have their native window: asking another for its id would make one.
    for (const QWindow* window : QGuiApplication::allWindows())
        if (window->handle() && window->winId() == focus)
            return true;
    return false;
}

// Whether the window manager's active window (EWMH's _NET_ACTIVE_WINDOW) is one of ours.
bool activeWindowIsOurs(xcb_connection_t* x, xcb_window_t root)
{
    const std::uint32_t atom = XConnection::Atom(x, "_NET_ACTIVE_WINDOW", XConnection::AtomIs::Existing);
    if (atom == XCB_ATOM_NONE)
        return false;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(x, xcb_get_property(x, 0, root, atom, XCB_ATOM_WINDOW, 0, 1), nullptr), &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return false;
    const xcb_window_t active = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    for (const QWindow* window : QGuiApplication::allWindows())
        if (window->handle() && window->winId() == active)
            return true;
    return false;
}

// Whether the keyboard is in this program, from the X input focus `focus`: Qt's state while no window has it.
bool inThisProgram(std::optional<bool> focusIsOurs)
{
    if (focusIsOurs)
        return *focusIsOurs;
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

// Moves the X input focus into `window` at `time`, the X server held; true when it is there now. A move
// the server refused (BadMatch: the window is not viewable yet) or ignored (a focus change came after
// `time`) leaves it where it was.
bool moveFocus(xcb_connection_t* x, xcb_window_t window, std::uint32_t time)
{
    const xcb_void_cookie_t move = xcb_set_input_focus_checked(x, XCB_INPUT_FOCUS_PARENT, window, time);
    if (const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(xcb_request_check(x, move), &std::free);
        error)
        return false;
    return focusedWindow(x) == window;
}

// Decides for `window` once it is on the screen, as the window system maps it some time after the show.
class DecideOnceShown : public QObject
{
public:
    // The request for `window`, which is not on the screen yet; a later one replaces an earlier one.
    static void Ask(QWidget* window, KeyboardFocus::Asked asked)
    {
        QWindow* handle = window->windowHandle();
        if (handle == nullptr)
            return;
        // Not a Q_OBJECT class: Qt's findChild would take any child for it.
        for (QObject* child : handle->children())
            if (auto* waiting = dynamic_cast<DecideOnceShown*>(child)) {
                // The user's request from outside wins over the program's own.
                if (asked == KeyboardFocus::Asked::FromOutside)
                    waiting->asked_ = asked;
                return;
            }
        new DecideOnceShown(window, handle, asked);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool shown = event->type() == QEvent::Expose && handle_->isExposed();
        if (watched == handle_ && (shown || event->type() == QEvent::Hide)) {
            handle_->removeEventFilter(this);
            deleteLater();
            // Decided once every filter of the show has run: the window's hold from the keyboard until
            // now (WorkEndWhileAway) ends in its own.
            if (shown && window_)
                QMetaObject::invokeMethod(
                    window_, [window = window_, asked = asked_] { (void)KeyboardFocus::Give(window, asked); },
                    Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    DecideOnceShown(QWidget* window, QWindow* handle, KeyboardFocus::Asked asked)
        : QObject(handle),
          window_(window),
          handle_(handle),
          asked_(asked)
    {
        handle->installEventFilter(this);
    }

    QPointer<QWidget> window_;
    QWindow* handle_;
    KeyboardFocus::Asked asked_;
};

// Whether Qt's window for `window` is on the screen and may take the keyboard now.
bool isOnScreen(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle && handle->isExposed() && !(handle->flags() & Qt::WindowDoesNotAcceptFocus);
}

}  // namespace

bool KeyboardFocus::IsInThisProgram()
{
    xcb_connection_t* x = XConnection::Get();
    if (x == nullptr)
        return inThisProgram(std::nullopt);
    const std::optional<xcb_window_t> focus = focusedWindow(x);
    return inThisProgram(focus ? isOurs(*focus, XConnection::Root(x), XConnection::WindowManagersWindow(x))
                               : std::nullopt);
}

void KeyboardFocus::GiveOnceShown(QWidget* window, Asked asked)
{
    window->window()->winId();  // the native window, whose show is watched
    DecideOnceShown::Ask(window->window(), asked);
}

KeyboardFocus::Decision KeyboardFocus::Decide(bool userAwayNoted, bool noOtherProgramHasIt, Asked asked)
{
    if (userAwayNoted)
        return Decision::AskForAttention;
    if (asked == Asked::FromOutside)
        return Decision::AskWindowManager;
    return noOtherProgramHasIt ? Decision::Move : Decision::AskForAttention;
}

bool KeyboardFocus::Give(QWidget* widget, Asked asked)
{
    QWidget* window = widget->window();
    if (!window->isVisible())
        return false;
    const bool noted = WorkEndWhileAway::Holds();
    if (!isOnScreen(window)) {
        // The window manager decides for a window it has yet to map, as Qt asks it once mapped.
        const QWindow* handle = window->windowHandle();
        if (asked == Asked::FromOutside && !noted && handle && !(handle->flags() & Qt::WindowDoesNotAcceptFocus)) {
            window->activateWindow();
            return true;
        }
        GiveOnceShown(window, asked);
        return false;
    }
    xcb_connection_t* x = XConnection::Get();
    Decision decision = Decision::AskForAttention;
    bool moved = false;
    if (x == nullptr) {
        decision = Decide(noted, inThisProgram(std::nullopt), asked);
        if (decision == Decision::Move)
            window->activateWindow();
        moved = decision == Decision::Move;
    } else {
        // What the look needs from the server, fetched before it is held.
        const xcb_window_t root = XConnection::Root(x);
        const xcb_window_t windowManagers = XConnection::WindowManagersWindow(x);
        const std::uint32_t userTime = UserActTime::Latest(activeWindowIsOurs(x, root));
        const auto target = xcb_window_t(window->winId());
        const XServerGrab grab(x);
        const std::optional<xcb_window_t> focus = focusedWindow(x);
        // While no window has it, no program loses it.
        const std::optional<bool> ours = focus ? isOurs(*focus, root, windowManagers) : std::nullopt;
        decision = Decide(noted, ours.value_or(true), asked);
        // Where no window has it, the window manager moved it there after the user's act (a window of
        // ours closing): the move takes it at the current time.
        if (decision == Decision::Move)
            moved = moveFocus(x, target, ours ? userTime : std::uint32_t(XCB_CURRENT_TIME));
        // Ignored as older than the last focus change, with the focus still in a window of ours: the
        // window manager moved it within this program after the act (its own activation of one of
        // ours, a window closing), which no switch of the user's came after.
        if (decision == Decision::Move && !moved && ours && *ours && focusedWindow(x) == focus)
            moved = moveFocus(x, target, XCB_CURRENT_TIME);
    }
    if (decision == Decision::AskWindowManager) {
        window->activateWindow();
        return true;
    }
    if (!moved)
        AttentionRequest::Ask(window);
    return moved;
}
