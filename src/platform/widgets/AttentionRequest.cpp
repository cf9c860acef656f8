#include "platform/widgets/AttentionRequest.h"

#include "platform/widgets/KeyboardFocus.h"
#include "platform/widgets/XConnection.h"

#include <QApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace {

// What EWMH's _NET_WM_STATE request says: add the state, asked by an application.
constexpr std::uint32_t kAddState = 1;
constexpr std::uint32_t kRequestOfTheApplication = 1;

// The window manager's "demands attention" state for `window`, asked on the X connection; false without one.
bool demandAttention(const QWidget* window)
{
    xcb_connection_t* x = XConnection::Get();
    if (x == nullptr || !window->internalWinId())
        return false;
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = xcb_window_t(window->internalWinId());
    request.type = XConnection::Atom(x, "_NET_WM_STATE", XConnection::AtomIs::Make);
    request.data.data32[0] = kAddState;
    request.data.data32[1] = XConnection::Atom(x, "_NET_WM_STATE_DEMANDS_ATTENTION", XConnection::AtomIs::Make);
    request.data.data32[3] = kRequestOfTheApplication;
    xcb_send_event(x, 0, XConnection::Root(x),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(x);
    return true;
}

}  // namespace

void AttentionRequest::Ask(QWidget* window)
{
    if (!KeyboardFocus::IsInThisProgram() && demandAttention(window->window()))
        return;
    QApplication::alert(window);
}
