#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class QWindow;
struct xcb_connection_t;

// This program's connection to the X server, the one Qt's xcb platform reads: what is asked on it
// comes in order with Qt's own requests. None under another platform (offscreen, Wayland).
class XConnection
{
public:
    [[nodiscard]] static xcb_connection_t* Get();
    // The root window of the connection's screen.
    [[nodiscard]] static std::uint32_t Root(xcb_connection_t* x);
    // The window manager's own window (EWMH's check window), where it puts the X input focus while it
    // gives the keyboard to no window; none (0) without a window manager that names it.
    [[nodiscard]] static std::uint32_t WindowManagersWindow(xcb_connection_t* x);
    // The atom of `name`. `Make`: made when the server has none yet (a name the window manager keeps);
    // `Existing`: none (0) unless some client has made it (a name Qt's own windows use).
    enum class AtomIs {
        Make,
        Existing
    };
    [[nodiscard]] static std::uint32_t Atom(xcb_connection_t* x, const char* name, AtomIs kind);
    // The 32-bit values of `window`'s property `name` of `type` (0: any type), at most `fields` of
    // them; none when the window has no such property, or is gone.
    [[nodiscard]] static std::vector<std::uint32_t>
    Values(xcb_connection_t* x, std::uint32_t window, std::uint32_t name, std::uint32_t type, std::uint32_t fields);
    // The first of them; none when there is none.
    [[nodiscard]] static std::optional<std::uint32_t> Value(xcb_connection_t* x, std::uint32_t window,
                                                            std::uint32_t name, std::uint32_t type);
    // Our top-level window whose X window is `id`; null for another program's window, for a window
    // of ours inside another, and for one without its native window yet (asking a window for its id
    // would make one).
    [[nodiscard]] static QWindow* OurWindow(std::uint32_t id);
    // EWMH's name of the window manager's active window, and of the request to activate one; none (0)
    // without X11.
    [[nodiscard]] static std::uint32_t ActiveWindowAtom();
    // The X server's time now, for a program that has no window yet to take it from an event: read
    // through a connection of its own to the display ($DISPLAY), since Qt's reads the events of its
    // own, as the time of a property changed on a window made for it. 0 without an X server.
    [[nodiscard]] static std::uint32_t ServerTimeNow();
    // EWMH's source of a request that a program makes for its own window (not a pager's, not the user's).
    static constexpr std::uint32_t kFromAnApplication = 1;
    // Asks the window manager for `request` (an EWMH message name such as "_NET_CLOSE_WINDOW") about
    // `window`, with the message's values: a client message to the root window, which the window
    // manager takes by redirect. Sent at once.
    using RequestValues = std::array<std::uint32_t, 5>;
    static void AskWindowManager(xcb_connection_t* x, std::uint32_t window, const char* request,
                                 const RequestValues& values);
    // The same for the request's atom.
    static void AskWindowManager(xcb_connection_t* x, std::uint32_t window, std::uint32_t request,
                                 const RequestValues& values);
};
