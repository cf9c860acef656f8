#include "platform/widgets/UserActTime.h"

#include "platform/widgets/XConnection.h"

#include <QByteArray>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <sys/uio.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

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

std::uint32_t activeWindowAtom()
{
    static const std::uint32_t atom = [] {
        xcb_connection_t* x = XConnection::Get();
        return x ? XConnection::Atom(x, "_NET_ACTIVE_WINDOW", XConnection::AtomIs::Make)
                 : std::uint32_t(XCB_ATOM_NONE);
    }();
    return atom;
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
    if (later(time, lastPress))
        lastPress = time;
}

bool UserActTime::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // A key or button event a client sent (XSendEvent; TypeAhead's keys sent on to their window) is
    // no act of the user's now.
    const bool sent = (event->response_type & 0x80) != 0;
    switch (event->response_type & ~0x80) {
    case XCB_KEY_PRESS:
        if (sent)
            break;
        ++presses;
        seen(reinterpret_cast<const xcb_key_press_event_t*>(event)->time);
        break;
    case XCB_BUTTON_PRESS:
        if (sent)
            break;
        ++presses;
        seen(reinterpret_cast<const xcb_button_press_event_t*>(event)->time);
        break;
    case XCB_GE_GENERIC: {
        const std::optional<std::uint16_t> type = xinputType(event);
        if (type == kXiButtonPress || type == kXiKeyPress) {
            ++presses;
            seen(xinputTime(event));
        } else if (type == kXiRawKeyPress || type == kXiRawButtonPress) {
            if (later(xinputTime(event), lastPressAnywhere))
                lastPressAnywhere = xinputTime(event);
            return true;  // selected here alone: Qt has nothing to do with them
        }
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (change->atom == activeWindowAtom() && later(change->time, lastActivation))
            lastActivation = change->time;
        break;
    }
    default: break;
    }
    return false;
}
