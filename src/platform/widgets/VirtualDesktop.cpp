/*
 * Reads the window manager's desktop numbers (EWMH CARDINAL properties) from the root window for
 * the user's desktop and from a widget's native window for its own, and compares them. IsOnCurrent
 * and BringToCurrent share one rule, onCurrent, so a window is moved only when both numbers are
 * known and differ.
 */
#include "platform/widgets/VirtualDesktop.h"

#include "platform/widgets/XConnection.h"

#include <QWidget>

#include <xcb/xcb.h>

namespace {

// A CARDINAL property of one value, as the window manager keeps the desktops.
std::optional<std::uint32_t> cardinal(xcb_connection_t* x, xcb_window_t window, const char* name)
{
    return XConnection::Value(x, window, XConnection::Atom(x, name, XConnection::AtomIs::Make), XCB_ATOM_CARDINAL);
}

xcb_window_t windowOf(const QWidget* window)
{
    // A widget without a native window gives XCB_WINDOW_NONE, so Of returns none and the window
    // counts as on the current desktop.
    return window && window->internalWinId() ? xcb_window_t(window->internalWinId()) : xcb_window_t(XCB_WINDOW_NONE);
}

// Without a window manager that keeps desktops, every window is on the one the user looks at.
bool onCurrent(std::optional<std::uint32_t> current, std::optional<std::uint32_t> desktop)
{
    // A missing number counts as here; AllDesktops matches any desktop, e.g. current 2 with
    // desktop 0xFFFFFFFF is true, and current 2 with desktop 0 is false.
    return !current || !desktop || *desktop == *current || *desktop == VirtualDesktop::AllDesktops;
}

}  // namespace

std::optional<std::uint32_t> VirtualDesktop::Current()
{
    xcb_connection_t* x = XConnection::Get();
    if (!x)
        return std::nullopt;
    return cardinal(x, XConnection::Root(x), "_NET_CURRENT_DESKTOP");
}

std::optional<std::uint32_t> VirtualDesktop::Of(const QWidget* window)
{
    xcb_connection_t* x = XConnection::Get();
    const xcb_window_t id = windowOf(window);
    if (!x || id == XCB_WINDOW_NONE)
        return std::nullopt;
    return cardinal(x, id, "_NET_WM_DESKTOP");
}

bool VirtualDesktop::IsOnCurrent(const QWidget* window)
{
    return onCurrent(Current(), Of(window));
}

bool VirtualDesktop::BringToCurrent(const QWidget* window)
{
    const std::optional<std::uint32_t> current = Current();
    // Past this test both numbers are known and differ, so *current below has a value.
    if (onCurrent(current, Of(window)))
        return false;
    xcb_connection_t* x = XConnection::Get();
    constexpr std::uint32_t fromAnApplication = 1;
    // The request carries the target desktop and a source indication of 1, an ordinary application
    // in EWMH terms.
    XConnection::AskWindowManager(x, windowOf(window), "_NET_WM_DESKTOP", {*current, fromAnApplication, 0, 0, 0});
    return true;
}
