#include "platform/widgets/UserActTime.h"

#include "platform/widgets/XConnection.h"

#include <QByteArray>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {

std::uint32_t lastPress = 0;
std::uint32_t lastActivation = 0;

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

// The time of a press the user made, from an XInput 2 event; none for another event.
std::optional<std::uint32_t> xinputPressTime(const xcb_generic_event_t* event)
{
    const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
    if (generic->extension != xinputOpcode() || xinputOpcode() == 0)
        return std::nullopt;
    if (generic->event_type != kXiButtonPress && generic->event_type != kXiKeyPress)
        return std::nullopt;
    std::uint32_t time = 0;
    std::memcpy(&time, reinterpret_cast<const char*>(event) + 12, sizeof time);
    return time;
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
    case XCB_GE_GENERIC:
        if (const std::optional<std::uint32_t> time = xinputPressTime(event)) {
            ++presses;
            seen(*time);
        }
        break;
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
