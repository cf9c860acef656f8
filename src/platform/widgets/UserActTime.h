#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>

// The X server's time of the user's last act in this program: a key or button pressed into a window of
// ours, or the window manager's last move of the keyboard (its _NET_ACTIVE_WINDOW changing; the user's
// click or task bar, a window closing). A window of ours that takes the keyboard itself passes this
// time, not the current one: the X server ignores a focus move whose time is earlier than its last
// focus change, so a switch to another program that the user made after the act, and that the window
// manager carries out only now, wins over the move. Counts the presses too: the user pressing a key
// or a button in this program has come back to it (WorkEndWhileAway). It also keeps the time of the
// user's last key or button pressed anywhere on the display, in any program (XInput 2's raw events on
// the root window, which carry no window and are kept from Qt): whether the user went on working
// elsewhere after a request from outside (KeyboardFocus).
//
// And it keeps the one fact of where the user is: in this program, or gone from it. Only an act of
// the user's own elsewhere leaves it: the keyboard taken from a window of ours that stays up (a click
// or a key in another program's window, Alt+Tab, a switch to another desktop, the window minimised).
// A window of ours that this program hides (closed, answered, withdrawn) leaves the user in it, wherever
// the window manager puts the keyboard then. The user comes back by a key or button pressed in a
// window of ours, the window manager giving one of ours the keyboard (its focus, or its active window
// naming one of ours), or a switch to the desktop where a window of ours waits; there the window that
// holds the program takes the keyboard (FocusReturn). Without X11 it sees nothing, and the user counts
// as in the program. Made and installed by `ApplicationRules`.
class UserActTime : public QAbstractNativeEventFilter
{
public:
    // The time to pass to a focus move of ours; 0 (XCB_CURRENT_TIME) while nothing was seen yet. The
    // window manager's last move counts only while it named a window of ours (`activeWindowIsOurs`):
    // a move to another program is the user's switch away, which must win.
    [[nodiscard]] static std::uint32_t Latest(bool activeWindowIsOurs);
    // How many keys and buttons the user has pressed in this program so far.
    [[nodiscard]] static unsigned long Presses();
    // Whether the user has left this program by an act of their own, and not come back since.
    [[nodiscard]] static bool UserHasLeft();
    // How many times the user has come back to this program after leaving it.
    [[nodiscard]] static unsigned long Returns();
    // Counts the user as in the program (the program's start).
    static void UserIsHere();
    // What gives the keyboard to the window that holds the program when the user comes back to the
    // desktop where it waits (FocusReturn's).
    static void WhenBackOnTheDesktop(std::function<void()> giveTheKeyboard);
    // Whether the user has pressed a key or a button anywhere on the display after the X server time
    // `time`; false while none was seen (no XInput 2).
    [[nodiscard]] static bool PressedAnywhereAfter(std::uint32_t time);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    friend class ApplicationRules;
    UserActTime();

    void seen(std::uint32_t time);
};
