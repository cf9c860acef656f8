#include "platform/widgets/UserActTime.h"

#include "platform/widgets/KeyboardFocus.h"
#include "platform/widgets/VirtualDesktop.h"
#include "platform/widgets/XConnection.h"

#include <QApplication>
#include <QByteArray>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <sys/uio.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace {

std::uint32_t lastPress = 0;
std::uint32_t lastActivation = 0;
std::uint32_t lastPressAnywhere = 0;

// Whether `time` is later than `than`: the server's time runs on, and wraps after 49 days (a time far
// behind is a later one).
bool later(std::uint32_t time, std::uint32_t than)
{
    return time != XCB_CURRENT_TIME && std::int32_t(time - than) > 0;
}
unsigned long presses = 0;
bool userLeft = false;
unsigned long returns = 0;
std::function<void()> backOnTheDesktop;

// XInput 2's device events, which Qt selects for the pointer: their type and time sit at fixed places
// of the generic event (XI2 protocol: evtype at byte 8, time at byte 12).
constexpr std::uint16_t kXiButtonPress = 4;
constexpr std::uint16_t kXiKeyPress = 2;
constexpr std::uint16_t kXiRawKeyPress = 13;
constexpr std::uint16_t kXiRawButtonPress = 15;

// The XInput extension's major opcode on Qt's connection; 0 without it.
std::uint8_t xinputOpcode()
{
    static const std::uint8_t opcode = [] {
        xcb_connection_t* x = XConnection::Get();
        if (x == nullptr)
            return std::uint8_t(0);
        static constexpr char kName[] = "XInputExtension";
        const std::unique_ptr<xcb_query_extension_reply_t, decltype(&std::free)> reply(
            xcb_query_extension_reply(x, xcb_query_extension(x, sizeof kName - 1, kName), nullptr), &std::free);
        return reply && reply->present ? reply->major_opcode : std::uint8_t(0);
    }();
    return opcode;
}

std::uint32_t currentDesktopAtom()
{
    static const std::uint32_t atom = [] {
        xcb_connection_t* x = XConnection::Get();
        return x ? XConnection::Atom(x, "_NET_CURRENT_DESKTOP", XConnection::AtomIs::Make)
                 : std::uint32_t(XCB_ATOM_NONE);
    }();
    return atom;
}

// The user is in the program again.
void comeBack()
{
    if (!std::exchange(userLeft, false))
        return;
    ++returns;
}

// Whether a focus event is the keyboard moving between top-level windows (not within one window, not
// the pointer's window under a focus that follows the pointer, not a keyboard grab's start or end).
bool movesBetweenWindows(std::uint8_t mode, std::uint8_t detail)
{
    const bool byFocusMove = mode == XCB_NOTIFY_MODE_NORMAL || mode == XCB_NOTIFY_MODE_WHILE_GRABBED;
    return byFocusMove && detail != XCB_NOTIFY_DETAIL_INFERIOR && detail < XCB_NOTIFY_DETAIL_POINTER;
}

// Whether `window`, one of ours, is on the screen as the X server has it.
bool isViewable(xcb_connection_t* x, xcb_window_t window)
{
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, window), nullptr), &std::free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Our window `window` lost the keyboard. The user left when it stays up as far as this program goes
// (a window this program hides hands the keyboard on to whatever the window manager chooses) and the
// keyboard is now in another program's window; or in no program's while our window went from the
// screen by the window manager's hand (minimised, or left behind on another desktop).
void keyboardLeft(xcb_window_t window)
{
    const QWindow* ours = XConnection::OurWindow(window);
    xcb_connection_t* x = XConnection::Get();
    if (ours == nullptr || !ours->isVisible() || x == nullptr)
        return;
    switch (KeyboardFocus::HolderOfFocus(x).value_or(KeyboardFocus::Holder::NoProgram)) {
    case KeyboardFocus::Holder::ThisProgram: return;
    case KeyboardFocus::Holder::NoProgram:
        if (isViewable(x, window))
            return;  // the window manager moving it on
        break;
    case KeyboardFocus::Holder::AnotherProgram: break;
    }
    userLeft = true;
}

// Whether a window of ours that the user works in is up on the desktop the user is on now.
bool oneOfOursWaitsHere()
{
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !window->isMinimized() && window->windowHandle()
            && window->windowType() != Qt::ToolTip && window->windowType() != Qt::Popup
            && VirtualDesktop::IsOnCurrent(window))
            return true;
    return false;
}

void desktopSwitched(std::uint32_t time)
{
    if (!userLeft || !oneOfOursWaitsHere())
        return;
    // The switch is the user's act, the time to pass on to the keyboard's move.
    if (later(time, lastPress))
        lastPress = time;
    comeBack();
    if (backOnTheDesktop)
        backOnTheDesktop();
}

// The XInput 2 event type of `event`; none for another extension's or the core protocol's.
std::optional<std::uint16_t> xinputType(const xcb_generic_event_t* event)
{
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
    if (generic->extension != xinputOpcode() || xinputOpcode() == 0)
        return std::nullopt;
    return generic->event_type;
}

std::uint32_t xinputTime(const xcb_generic_event_t* event)
{
    std::uint32_t time = 0;
    std::memcpy(&time, reinterpret_cast<const char*>(event) + 12, sizeof time);
    return time;
}

// Without a window manager the focus is in no window (the root) after a window of ours went: from there
// a move to another program's window reaches the program only as the root's loss, which it selects
// once.
void watchTheRoot(xcb_connection_t* x)
{
    static bool watching = false;
    if (std::exchange(watching, true))
        return;
    const xcb_window_t root = XConnection::Root(x);
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, root), nullptr), &std::free);
    if (!attributes)
        return;
    const std::uint32_t events = attributes->your_event_mask | XCB_EVENT_MASK_FOCUS_CHANGE;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(x);
}

// The root lost the focus: without a window manager that moves it on from there (EWMH's, whose fallback
// as a window of ours goes is no act of the user's), the user went from no window to another program's.
void rootLost(xcb_connection_t* x)
{
    if (XConnection::WindowManagersWindow(x) == XCB_WINDOW_NONE
        && KeyboardFocus::HolderOfFocus(x) == KeyboardFocus::Holder::AnotherProgram)
        userLeft = true;
}

// Asks the X server for XInput 2's raw key and button presses of every master device on the root
// window, which come whatever window the keys go to (XISelectEvents, XI2 protocol; libxcb-xinput is
// not among the build's libraries). Qt has told the server the XInput 2 version it speaks on this
// connection; its own selection on the root window is for all devices, this one for the masters.
void selectRawPresses(xcb_connection_t* x)
{
    static xcb_extension_t xinput = {"XInputExtension", 0};
    constexpr std::uint8_t kXiSelectEvents = 46;
    constexpr std::uint16_t kAllMasterDevices = 1;
    struct Request {
        std::uint8_t major = 0;  // filled in by xcb, as is the length
        std::uint8_t minor = kXiSelectEvents;
        std::uint16_t length = 0;
        std::uint32_t window = 0;
        std::uint16_t masks = 1;
        std::uint16_t pad = 0;
        std::uint16_t device = kAllMasterDevices;
        std::uint16_t maskWords = 1;
        std::array<std::uint8_t, 4> mask{};
    } request;
    static_assert(sizeof(Request) == 20);
    request.window = XConnection::Root(x);
    for (const std::uint16_t type : {kXiRawKeyPress, kXiRawButtonPress})
        request.mask.at(type / 8) |= std::uint8_t(1u << (type % 8));
    std::array<iovec, 3> parts{};  // xcb's own use takes the two before the request
    parts[2] = {&request, sizeof request};
    const xcb_protocol_request_t protocol{1, &xinput, kXiSelectEvents, 1};
    const xcb_void_cookie_t cookie{xcb_send_request(x, XCB_REQUEST_CHECKED, &parts[2], &protocol)};
    // A server without XInput 2.1 refuses: the presses elsewhere are then not known.
    std::free(xcb_request_check(x, cookie));
}

}  // namespace

std::uint32_t UserActTime::Latest(bool activeWindowIsOurs)
{
    return activeWindowIsOurs && later(lastActivation, lastPress) ? lastActivation : lastPress;
}

unsigned long UserActTime::Presses()
{
    return presses;
}

bool UserActTime::UserHasLeft()
{
    return userLeft;
}

unsigned long UserActTime::Returns()
{
    return returns;
}

void UserActTime::UserIsHere()
{
    userLeft = false;
}

void UserActTime::WhenBackOnTheDesktop(std::function<void()> giveTheKeyboard)
{
    backOnTheDesktop = std::move(giveTheKeyboard);
}

bool UserActTime::PressedAnywhereAfter(std::uint32_t time)
{
    return later(lastPressAnywhere, time);
}

UserActTime::UserActTime()
{
    if (xcb_connection_t* x = XConnection::Get(); x != nullptr && xinputOpcode() != 0)
        selectRawPresses(x);
}

void UserActTime::seen(std::uint32_t time)
{
    ++presses;
    if (later(time, lastPress))
        lastPress = time;
    comeBack();
}

bool UserActTime::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if (xcb_connection_t* x = XConnection::Get())
        watchTheRoot(x);
    // A key or button event a client sent (XSendEvent; TypeAhead's keys sent on to their window) is
    // no act of the user's now.
    const bool sent = (event->response_type & 0x80) != 0;
    switch (event->response_type & ~0x80) {
    case XCB_KEY_PRESS:
        if (!sent)
            seen(reinterpret_cast<const xcb_key_press_event_t*>(event)->time);
        break;
    case XCB_BUTTON_PRESS:
        if (!sent)
            seen(reinterpret_cast<const xcb_button_press_event_t*>(event)->time);
        break;
    case XCB_GE_GENERIC: {
        const std::optional<std::uint16_t> type = xinputType(event);
        if (type == kXiButtonPress || type == kXiKeyPress) {
            seen(xinputTime(event));
        } else if (type == kXiRawKeyPress || type == kXiRawButtonPress) {
            if (later(xinputTime(event), lastPressAnywhere))
                lastPressAnywhere = xinputTime(event);
            return true;  // selected here alone: Qt has nothing to do with them
        }
        break;
    }
    case XCB_FOCUS_IN: {
        const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
        if (movesBetweenWindows(focus->mode, focus->detail) && XConnection::OurWindow(focus->event))
            comeBack();
        break;
    }
    case XCB_FOCUS_OUT: {
        const auto* focus = reinterpret_cast<const xcb_focus_out_event_t*>(event);
        xcb_connection_t* x = XConnection::Get();
        const bool byFocusMove = focus->mode == XCB_NOTIFY_MODE_NORMAL || focus->mode == XCB_NOTIFY_MODE_WHILE_GRABBED;
        if (x != nullptr && focus->event == XConnection::Root(x)) {
            if (byFocusMove)
                rootLost(x);
        } else if (movesBetweenWindows(focus->mode, focus->detail)) {
            keyboardLeft(focus->event);
        }
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        xcb_connection_t* x = XConnection::Get();
        if (x == nullptr || change->window != XConnection::Root(x))
            break;
        if (change->atom == XConnection::ActiveWindowAtom()) {
            if (later(change->time, lastActivation))
                lastActivation = change->time;
            if (KeyboardFocus::ActiveWindowIsOurs(x))
                comeBack();
        } else if (change->atom == currentDesktopAtom()) {
            desktopSwitched(change->time);
        }
        break;
    }
    default: break;
    }
    return false;
}
