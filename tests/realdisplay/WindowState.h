#pragma once

#include "platform/widgets/XConnection.h"

#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace realinput {

// Whether the window manager keeps `state` (an EWMH state such as "_NET_WM_STATE_MAXIMIZED_VERT") in
// `window`'s _NET_WM_STATE.
inline bool hasWindowManagerState(const QWidget* window, const char* state)
{
    xcb_connection_t* x = XConnection::Get();
    if (x == nullptr || !window->internalWinId())
        return false;
    const std::uint32_t states = XConnection::Atom(x, "_NET_WM_STATE", XConnection::AtomIs::Make);
    const std::uint32_t wanted = XConnection::Atom(x, state, XConnection::AtomIs::Make);
    constexpr std::uint32_t enough = 32;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            x, xcb_get_property(x, 0, xcb_window_t(window->internalWinId()), states, XCB_ATOM_ATOM, 0, enough),
            nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        if (atoms[i] == wanted)
            return true;
    return false;
}

// Whether the window manager shows that `window` wants the user (EWMH's "demands attention" state, as
// the window manager keeps it in the window's _NET_WM_STATE).
inline bool demandsAttention(const QWidget* window)
{
    return hasWindowManagerState(window, "_NET_WM_STATE_DEMANDS_ATTENTION");
}

// Whether `window` carries the urgency hint in its WM_HINTS (ICCCM), which asks the user to come to it
// wherever it is.
inline bool isUrgent(const QWidget* window)
{
    xcb_connection_t* x = XConnection::Get();
    if (x == nullptr || !window->internalWinId())
        return false;
    constexpr std::uint32_t urgency = 1U << 8;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            x,
            xcb_get_property(x, 0, xcb_window_t(window->internalWinId()), XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 1),
            nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return false;
    return (*static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())) & urgency) != 0;
}

}  // namespace realinput
