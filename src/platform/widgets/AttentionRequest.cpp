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
    XConnection::AskWindowManager(x, xcb_window_t(window->internalWinId()), "_NET_WM_STATE",
                                  {kAddState,
                                   XConnection::Atom(x, "_NET_WM_STATE_DEMANDS_ATTENTION", XConnection::AtomIs::Make),
                                   0, kRequestOfTheApplication, 0});
    return true;
}

}  // namespace

void AttentionRequest::Ask(QWidget* window)
{
    if (!KeyboardFocus::IsInThisProgram() && demandAttention(window->window()))
        return;
    QApplication::alert(window);
}
