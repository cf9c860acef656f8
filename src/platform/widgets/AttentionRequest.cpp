#include "platform/widgets/AttentionRequest.h"

#include "platform/widgets/XConnection.h"
#include "platform/widgets/XServerGrab.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// What EWMH's _NET_WM_STATE request says: add the state, asked by an application.
constexpr std::uint32_t kAddState = 1;
// ICCCM's WM_HINTS: nine 32-bit fields, the flags first; the urgency flag asks the user to come.
constexpr std::uint32_t kHintsFields = 9;
constexpr std::uint32_t kUrgencyHint = 1U << 8;
// ICCCM's WM_STATE: the window manager's state of a window it manages, the first of two fields.
constexpr std::uint32_t kWithdrawnState = 0;
constexpr std::uint32_t kEnoughStates = 64;

// Sets or clears the urgency flag of `window`'s WM_HINTS. The other fields, which Qt keeps (the input
// wish, the group, the initial state), are written back as they were.
void setUrgency(xcb_connection_t* x, xcb_window_t window, bool urgent)
{
    const std::vector<std::uint32_t> held =
        XConnection::Values(x, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, kHintsFields);
    std::array<std::uint32_t, kHintsFields> hints{};
    std::copy_n(held.begin(), std::min<std::size_t>(held.size(), kHintsFields), hints.begin());
    const std::uint32_t flags = urgent ? hints[0] | kUrgencyHint : hints[0] & ~kUrgencyHint;
    if (!held.empty() && flags == hints[0])
        return;
    hints[0] = flags;
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, kHintsFields,
                        hints.data());
    xcb_flush(x);
}

// Whether the window manager manages `window`: it keeps the window's WM_STATE from its map to its withdrawal.
bool managed(xcb_connection_t* x, xcb_window_t window, xcb_atom_t wmState)
{
    const std::vector<std::uint32_t> state = XConnection::Values(x, window, wmState, wmState, 1);
    return !state.empty() && state[0] != kWithdrawnState;
}

// The window manager's "demands attention" state for `window`. A window the window manager manages
// changes state only at its request; on a window not mapped yet (or mapped, but not yet taken on) the
// client sets the state itself, and the window manager reads it as it takes the window on: a request
// would be dropped then. The server is held from the look to the change, so the window manager takes
// the window on either before the look or after the change.
void demandAttention(xcb_connection_t* x, xcb_window_t window)
{
    const xcb_atom_t wmState = XConnection::Atom(x, "WM_STATE", XConnection::AtomIs::Make);
    const xcb_atom_t netState = XConnection::Atom(x, "_NET_WM_STATE", XConnection::AtomIs::Make);
    const xcb_atom_t attention = XConnection::Atom(x, "_NET_WM_STATE_DEMANDS_ATTENTION", XConnection::AtomIs::Make);
    {
        const XServerGrab held(x);
        if (!managed(x, window, wmState)) {
            std::vector<std::uint32_t> states = XConnection::Values(x, window, netState, XCB_ATOM_ATOM, kEnoughStates);
            if (std::find(states.begin(), states.end(), attention) == states.end()) {
                states.push_back(attention);
                xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, netState, XCB_ATOM_ATOM, 32,
                                    std::uint32_t(states.size()), states.data());
            }
            return;
        }
    }
    XConnection::AskWindowManager(x, window, "_NET_WM_STATE",
                                  {kAddState, attention, 0, XConnection::kFromAnApplication, 0});
}

// Ends the urgency of a window once it has the keyboard (the user came to it: the X input focus is in
// it), or once it is hidden (a window withdrawn asks nothing, and would ask again at its next show).
// The window manager ends the "demands attention" state itself as the window is activated.
class UrgencyEnd : public QObject, public QAbstractNativeEventFilter
{
public:
    static constexpr const char* kName = "urgencyEnd";

    UrgencyEnd(QWindow* handle, xcb_window_t window) : QObject(handle), handle_(handle), window_(window)
    {
        setObjectName(QLatin1String(kName));
        QCoreApplication::instance()->installNativeEventFilter(this);
        handle->installEventFilter(this);
    }
    ~UrgencyEnd() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    UrgencyEnd(const UrgencyEnd&) = delete;
    UrgencyEnd& operator=(const UrgencyEnd&) = delete;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != XCB_FOCUS_IN)
            return false;
        const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
        // Not the keyboard's grab, which sends focus events to the grabbing window, nor the pointer's
        // window under a focus that follows the pointer.
        if (focus->event == window_ && focus->mode != XCB_NOTIFY_MODE_GRAB && focus->detail < XCB_NOTIFY_DETAIL_POINTER)
            end();
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == handle_ && event->type() == QEvent::Hide)
            end();
        return QObject::eventFilter(watched, event);
    }

private:
    void end()
    {
        if (ended_)
            return;
        ended_ = true;
        setObjectName(QString());  // a request that comes meanwhile has an end of its own
        if (xcb_connection_t* x = XConnection::Get())
            setUrgency(x, window_, false);
        deleteLater();
    }

    QWindow* handle_;
    xcb_window_t window_;
    bool ended_ = false;
};

// Asks the window manager and the user's task bar for attention to `window`, wherever it is (on
// another desktop, not yet mapped); false without X11.
bool askUnderX11(QWidget* window)
{
    xcb_connection_t* x = XConnection::Get();
    if (x == nullptr || !window->internalWinId() || !window->windowHandle())
        return false;
    const auto id = xcb_window_t(window->internalWinId());
    setUrgency(x, id, true);
    demandAttention(x, id);
    QWindow* handle = window->windowHandle();
    if (!handle->findChild<QObject*>(QLatin1String(UrgencyEnd::kName), Qt::FindDirectChildrenOnly))
        new UrgencyEnd(handle, id);
    return true;
}

}  // namespace

void AttentionRequest::Ask(QWidget* window)
{
    if (askUnderX11(window->window()))
        return;
    QApplication::alert(window);
}
