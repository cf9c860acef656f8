/*
 * Keeps one X11 window that Qt activates on map from taking the keyboard. DropUntilHidden makes an
 * instance owned by the window, which filters both the window's Qt events and the application's
 * native xcb events. On the window's MapNotify, mapping() holds the server and saves the current
 * focus, unless the window would take the focus anyway. A queued mapped() then puts that focus
 * back if it is still in the window, and lets the server go. While the server is held or the undo
 * is pending, focus events on the window are dropped, and the window's own activation message is
 * always dropped; on Hide the object removes both filters and deletes itself.
 */
#include "platform/widgets/OwnActivationEcho.h"

#include "platform/widgets/KeyboardFocus.h"
#include "platform/widgets/XConnection.h"
#include "platform/widgets/XServerGrab.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Whether the window manager takes EWMH's request to activate a window (it says so in _NET_SUPPORTED),
// as Qt asks it then; without one Qt moves the focus itself.
bool windowManagerActivates(xcb_connection_t* x)
{
    // The most atoms asked for from the root window's _NET_SUPPORTED list.
    constexpr std::uint32_t kEnoughNames = 1024;
    const std::uint32_t supported = XConnection::Atom(x, "_NET_SUPPORTED", XConnection::AtomIs::Existing);
    // No such atom means no EWMH window manager has announced anything.
    if (supported == XCB_ATOM_NONE)
        return false;
    const std::vector<std::uint32_t> names =
        XConnection::Values(x, XConnection::Root(x), supported, XCB_ATOM_ATOM, kEnoughNames);
    return std::find(names.begin(), names.end(), XConnection::ActiveWindowAtom()) != names.end();
}

}  // namespace

void OwnActivationEcho::DropUntilHidden(QWindow* window)
{
    if (window == nullptr || XConnection::Get() == nullptr)
        return;
    // The window is the QObject parent, and the Hide handler deletes the object earlier.
    new OwnActivationEcho(window);
}

OwnActivationEcho::OwnActivationEcho(QWindow* window) : QObject(window), window_(window)
{
    window->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

OwnActivationEcho::~OwnActivationEcho()
{
    // Lets the server go first, so it is not left held when the window or the application ends.
    held_.reset();
    // At application teardown the instance may already be gone.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void OwnActivationEcho::mapping()
{
    xcb_connection_t* x = XConnection::Get();
    // Where the window would take the keyboard anyway, Qt's move stands.
    if (held_ || windowManagerActivates(x) || KeyboardFocus::CommandsWindowMayTakeIt())
        return;
    held_ = std::make_unique<XServerGrab>(x);
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr), &std::free);
    // Without a reply, or with the focus already in the window, there is nothing to restore, so
    // the hold ends at once.
    if (!focus || focus->focus == xcb_window_t(window_->winId())) {
        held_.reset();
        return;
    }
    focusBefore_ = focus->focus;
    revertBefore_ = focus->revert_to;
    // Queued, so that Qt reads the map and moves the focus while the server is still held, and
    // mapped() runs after it.
    QMetaObject::invokeMethod(this, &OwnActivationEcho::mapped, Qt::QueuedConnection);
}

void OwnActivationEcho::mapped()
{
    // The window was hidden before the queued call ran.
    if (!held_)
        return;
    xcb_connection_t* x = XConnection::Get();
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr), &std::free);
    if (focus && focus->focus == xcb_window_t(window_->winId())) {
        // Nobody else moved the focus since Qt did: the server is held.
        xcb_set_input_focus(x, revertBefore_, focusBefore_, XCB_CURRENT_TIME);
        // Focus events from Qt's move and from this undoing are now dropped up to the FocusOut
        // that the undoing causes.
        droppingFocus_ = true;
    }
    held_.reset();
}

bool OwnActivationEcho::isOwnEcho(const void* message) const
{
    const auto* request = static_cast<const xcb_client_message_event_t*>(message);
    return request->type == XConnection::ActiveWindowAtom() && request->format == 32
           && request->data.data32[0] == XConnection::kFromAnApplication && WId(request->window) == window_->winId();
}

bool OwnActivationEcho::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const auto ours = xcb_window_t(window_->winId());
    // The high bit marks an event sent by another client; masking it also matches a client message
    // sent to the root window.
    switch (event->response_type & ~0x80) {
    // Returning true drops the window's own activation request, so Qt never reads it back as an
    // activation.
    case XCB_CLIENT_MESSAGE: return isOwnEcho(message);
    case XCB_MAP_NOTIFY:
        if (reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == ours)
            mapping();
        return false;
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: {
        const bool loss = (event->response_type & ~0x80) == XCB_FOCUS_OUT;
        if ((!droppingFocus_ && !held_) || reinterpret_cast<const xcb_focus_in_event_t*>(event)->event != ours)
            return false;
        if (loss)
            droppingFocus_ = false;
        return true;
    }
    default: return false;
    }
}

bool OwnActivationEcho::eventFilter(QObject* watched, QEvent* event)
{
    // The filtering ends at the window's first hide; a later show needs a new DropUntilHidden
    // call.
    if (watched == window_ && event->type() == QEvent::Hide) {
        held_.reset();
        window_->removeEventFilter(this);
        QCoreApplication::instance()->removeNativeEventFilter(this);
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}
