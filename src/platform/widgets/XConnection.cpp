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
    if (!reply || reply->format != 32)
        return {};
    const auto* first = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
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
    if (check == XCB_ATOM_NONE)
        return XCB_WINDOW_NONE;
    return Value(x, Root(x), check, XCB_ATOM_WINDOW).value_or(XCB_WINDOW_NONE);
}

void XConnection::AskWindowManager(xcb_connection_t* x, std::uint32_t window, const char* request,
                                   const RequestValues& values)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom(x, request, AtomIs::Make);
    std::copy(values.begin(), values.end(), std::begin(message.data.data32));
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
    static const std::uint32_t atom = [] {
        xcb_connection_t* x = Get();
        return x ? Atom(x, "_NET_ACTIVE_WINDOW", AtomIs::Make) : std::uint32_t(XCB_ATOM_NONE);
    }();
    return atom;
}
