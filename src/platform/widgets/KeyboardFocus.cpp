#include "platform/widgets/KeyboardFocus.h"

#include "platform/widgets/XConnection.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// Whether the X input focus is in a window of this program; none while no window has it (also the
// window manager's own), or without X11.
std::optional<bool> xFocusIsOurs()
{
    xcb_connection_t* x = XConnection::Get();
    if (x == nullptr)
        return std::nullopt;
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr), &std::free);
    if (!reply)
        return std::nullopt;
    const xcb_window_t focus = reply->focus;
    if (focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT || focus == XConnection::Root(x)
        || focus == XConnection::WindowManagersWindow(x))
        return std::nullopt;
    // Only windows that have their native window: asking another for its id would make one.
    for (const QWindow* window : QGuiApplication::allWindows())
        if (window->handle() && window->winId() == focus)
            return true;
    return false;
}

}  // namespace

bool KeyboardFocus::IsInThisProgram()
{
    if (const std::optional<bool> ours = xFocusIsOurs())
        return *ours;
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

bool KeyboardFocus::MoveIntoIfInThisProgram(QWidget* window)
{
    xcb_connection_t* x = XConnection::Get();
    if (x == nullptr || !window->internalWinId()) {
        const bool here = IsInThisProgram();
        if (here)
            window->activateWindow();
        return here;
    }
    xcb_grab_server(x);
    const bool here = IsInThisProgram();
    if (here)
        xcb_set_input_focus(x, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window->internalWinId()), XCB_CURRENT_TIME);
    xcb_ungrab_server(x);
    xcb_flush(x);
    return here;
}
