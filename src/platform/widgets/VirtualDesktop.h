#pragma once

#include <cstdint>
#include <optional>

class QWidget;

// The virtual desktops of the window manager (EWMH): a window of ours that the user must see now is
// moved to the desktop the user is on, through the window manager's own request, as a pager asks
// it. Without X11, or with a window manager that keeps no desktops, nothing moves.
class VirtualDesktop
{
public:
    // The desktop the user is on; none when the window manager does not say.
    [[nodiscard]] static std::optional<std::uint32_t> Current();
    // The desktop `window` (shown) is on; none when the window manager does not say. A window on
    // every desktop has AllDesktops.
    [[nodiscard]] static std::optional<std::uint32_t> Of(const QWidget* window);
    static constexpr std::uint32_t AllDesktops = 0xFFFFFFFF;

    // False only when the window manager says `window` is on another desktop than the user's.
    [[nodiscard]] static bool IsOnCurrent(const QWidget* window);

    // Asks the window manager to move `window` to the current desktop when it is on another one;
    // true when it asked.
    static bool BringToCurrent(const QWidget* window);
};
