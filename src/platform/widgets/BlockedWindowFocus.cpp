#include "platform/widgets/BlockedWindowFocus.h"

#include "platform/widgets/XConnection.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace {

// As Qt counts it: the application-modal window up blocks every window but itself and the windows
// that stand over it (its transient children, such as its own boxes and popups). The modal window
// that blocks `window`, else null.
const QWindow* applicationModalOver(const QWindow* window)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal->windowModality() != Qt::ApplicationModal)
        return nullptr;
    const QWindow* modalWindow = modal->windowHandle();
    const bool blocked = modalWindow != nullptr && window != modalWindow
                         && !modalWindow->isAncestorOf(window, QWindow::IncludeTransients);
    return blocked ? modalWindow : nullptr;
}

// The application-modal window that blocks our window `id` while it takes no keyboard yet (held until
// it is on the screen: WorkEndWhileAway), else null. Qt answers the blocked window's gain of the
// keyboard, or the window manager's offer of it, by activating the modal window, which that one only
// refuses, with a warning each time.
const QWindow* heldModalOver(xcb_window_t id)
{
    const QWindow* window = XConnection::OurWindow(id);
    const QWindow* modal = window != nullptr ? applicationModalOver(window) : nullptr;
    return modal != nullptr && modal->flags().testFlag(Qt::WindowDoesNotAcceptFocus) ? modal : nullptr;
}

// Whether Qt is not to read `message`, the window manager's offer of the keyboard (WM_TAKE_FOCUS) or
// a request to activate a window (_NET_ACTIVE_WINDOW, which Qt reads as the window's gain), made for a
// window that a held modal window blocks. Qt reads the offer as made to the modal window: it takes the
// offer's time and, for a window no modal window blocks, does nothing else. The request is taken from
// Qt as the gain is.
bool offerTakenFromQt(xcb_client_message_event_t* message)
{
    const QWindow* modal = message->format == 32 ? heldModalOver(message->window) : nullptr;
    xcb_connection_t* x = XConnection::Get();
    if (modal == nullptr || x == nullptr)
        return false;
    static const xcb_atom_t protocols = XConnection::Atom(x, "WM_PROTOCOLS", XConnection::AtomIs::Make);
    static const xcb_atom_t takeFocus = XConnection::Atom(x, "WM_TAKE_FOCUS", XConnection::AtomIs::Make);
    if (message->type == XConnection::ActiveWindowAtom())
        return true;
    if (message->type == protocols && message->data.data32[0] == takeFocus)
        message->window = xcb_window_t(modal->winId());
    return false;
}

}  // namespace

bool BlockedWindowFocus::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    switch (event->response_type & ~0x80) {
    case XCB_FOCUS_IN:
        // Qt does nothing with a blocked window's gain but hand it on to the modal window.
        return heldModalOver(reinterpret_cast<xcb_focus_in_event_t*>(event)->event) != nullptr;
    case XCB_CLIENT_MESSAGE: return offerTakenFromQt(reinterpret_cast<xcb_client_message_event_t*>(event));
    case XCB_FOCUS_OUT: {
        auto* focusOut = reinterpret_cast<xcb_focus_out_event_t*>(event);
        const QWindow* window = XConnection::OurWindow(focusOut->event);
        if (const QWindow* modal = window != nullptr ? applicationModalOver(window) : nullptr)
            focusOut->event = xcb_window_t(modal->winId());
        // Qt reads the event on from here, as the window it now names lost the keyboard.
        return false;
    }
    default: return false;
    }
}
