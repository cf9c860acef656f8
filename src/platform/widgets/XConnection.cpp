/*
 * Helpers over the XCB connection that Qt's X11 platform holds: interning atoms, reading 32-bit
 * properties, sending client messages to the window manager through the root window, and finding
 * the window manager's check window. Get gives nullptr off X11; the helpers that take a connection
 * expect a live one. ServerTimeNow opens a connection of its own.
 */
#include "platform/widgets/XConnection.h"

#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

xcb_connection_t* XConnection::Get()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

std::uint32_t XConnection::Root(xcb_connection_t* x)
{
    return xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
}

std::uint32_t XConnection::Atom(xcb_connection_t* x, const char* name, AtomIs kind)
{
    // With Existing the server makes no new atom, and an unknown name gives XCB_ATOM_NONE.
    const std::uint8_t onlyIfExists = kind == AtomIs::Existing ? 1 : 0;
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, onlyIfExists, std::uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : std::uint32_t(XCB_ATOM_NONE);
}

std::vector<std::uint32_t> XConnection::Values(xcb_connection_t* x, std::uint32_t window, std::uint32_t name,
                                               std::uint32_t type, std::uint32_t fields)
{
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(x, xcb_get_property(x, 0, window, name, type, 0, fields), nullptr), &std::free);
    // A missing property, a failed request or a format other than 32 bits gives an empty list.
    if (!reply || reply->format != 32)
        return {};
    const auto* first = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, so a quarter of it is the count of 32-bit values.
    return {first, first + xcb_get_property_value_length(reply.get()) / 4};
}

std::optional<std::uint32_t> XConnection::Value(xcb_connection_t* x, std::uint32_t window, std::uint32_t name,
                                                std::uint32_t type)
{
    const std::vector<std::uint32_t> values = Values(x, window, name, type, 1);
    return values.empty() ? std::nullopt : std::optional(values.front());
}

std::uint32_t XConnection::WindowManagersWindow(xcb_connection_t* x)
{
    const std::uint32_t check = Atom(x, "_NET_SUPPORTING_WM_CHECK", AtomIs::Existing);
    // An atom unknown to the server cannot be set on the root, so the answer is none without
    // reading a property.
    if (check == XCB_ATOM_NONE)
        return XCB_WINDOW_NONE;
    return Value(x, Root(x), check, XCB_ATOM_WINDOW).value_or(XCB_WINDOW_NONE);
}

void XConnection::AskWindowManager(xcb_connection_t* x, std::uint32_t window, const char* request,
                                   const RequestValues& values)
{
    AskWindowManager(x, window, Atom(x, request, AtomIs::Make), values);
}

void XConnection::AskWindowManager(xcb_connection_t* x, std::uint32_t window, std::uint32_t request,
                                   const RequestValues& values)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    // Slots the values do not fill stay zero from the message's value initialisation.
    std::copy(values.begin(), values.end(), std::begin(message.data.data32));
    // A client message for the window manager goes to the root with the substructure masks, which
    // the window manager selects there. The flush sends it at once.
    xcb_send_event(x, 0, Root(x), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(x);
}

QWindow* XConnection::OurWindow(std::uint32_t id)
{
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->handle() != nullptr && window->winId() == WId(id))
            return window;
    return nullptr;
}

std::uint32_t XConnection::ActiveWindowAtom()
{
    // Made on the first call and kept for the run; without an X connection it stays XCB_ATOM_NONE.
    static const std::uint32_t atom = [] {
        xcb_connection_t* x = Get();
        return x ? Atom(x, "_NET_ACTIVE_WINDOW", AtomIs::Make) : std::uint32_t(XCB_ATOM_NONE);
    }();
    return atom;
}

std::uint32_t XConnection::ServerTimeNow()
{
    // A connection of its own, closed on every return, so the wait below takes none of Qt's
    // events.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> x(xcb_connect(nullptr, nullptr),
                                                                         &xcb_disconnect);
    if (xcb_connection_has_error(x.get()) != 0)
        return XCB_CURRENT_TIME;
    const std::uint32_t root = Root(x.get());
    const xcb_window_t window = xcb_generate_id(x.get());
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(x.get(), 0, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_EVENT_MASK, &events);
    // Appending zero bytes leaves the property as it was but makes the server send PropertyNotify,
    // whose time is the server's current time.
    xcb_change_property(x.get(), XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(x.get());
    // The connection is this function's own: its only events are the window's.
    while (const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event{xcb_wait_for_event(x.get()),
                                                                                  &std::free}) {
        // The top bit marks an event sent by a client, so it is masked off before comparing.
        if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY)
            return reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->time;
    }
    return XCB_CURRENT_TIME;  // the connection broke
}
