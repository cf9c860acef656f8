#pragma once

#include "realdisplay/RealInput.h"

#include "platform/widgets/XConnection.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QString>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

namespace realinput {

// The window manager the display runs (scripts/setup.sh's NH_WINDOW_MANAGER): openbox, which keeps
// EWMH (activation on request, desktops); twm, which keeps none of it; or none at all.
enum class WindowManager {
    Openbox,
    Twm,
    None,
};

inline WindowManager windowManager()
{
    const QString name = qEnvironmentVariable("NH_WINDOW_MANAGER");
    if (name == QStringLiteral("twm"))
        return WindowManager::Twm;
    return name == QStringLiteral("none") ? WindowManager::None : WindowManager::Openbox;
}

// Whether the window manager takes EWMH's requests: an activation, a desktop, a frame's extents.
inline bool windowManagerKeepsEwmh()
{
    return windowManager() == WindowManager::Openbox;
}

// The window manager's answer about a probe window of this program's: an event of `type` for it on
// this program's connection (openbox sets the frame's extents it was asked for, a property change; twm
// puts the window into a frame of its own as it maps it, a reparent).
class WindowManagersAnswer : public QAbstractNativeEventFilter
{
public:
    WindowManagersAnswer(xcb_window_t window, std::uint8_t type) : window_(window), type_(type)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~WindowManagersAnswer() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    WindowManagersAnswer(const WindowManagersAnswer&) = delete;
    WindowManagersAnswer& operator=(const WindowManagersAnswer&) = delete;

    bool came() const { return came_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // Both events name the window at the same place.
        if ((event->response_type & ~0x80) == type_
            && reinterpret_cast<const xcb_property_notify_event_t*>(event)->window == window_)
            came_ = true;
        return false;
    }

private:
    xcb_window_t window_;
    std::uint8_t type_;
    bool came_ = false;
};

// A probe window off the screen, which takes no keyboard, for twm to take on.
inline void mapProbeForTwm(xcb_connection_t* x, xcb_window_t probe)
{
    // ICCCM's WM_HINTS: the input field set and false; WM_NORMAL_HINTS: the user's position.
    const std::uint32_t hints[9] = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, probe, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints);
    const std::uint32_t place[18] = {1, std::uint32_t(-100), std::uint32_t(-100), 1, 1};
    xcb_change_property(x, XCB_PROP_MODE_REPLACE, probe, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                        place);
    xcb_map_window(x, probe);
    xcb_flush(x);
}

// Waits until the window manager has answered everything this program asked of it so far, and this
// program has read what came before the answer: the activation Qt asked for a window it maps, the
// keyboard given back on the event loop's next turn, the window manager's focus that followed. What
// holds then holds for good, as far as this program's requests go: a wait for an answer, not for a
// time that a loaded machine may overrun.
inline ::testing::AssertionResult windowManagerCaughtUp()
{
    // What the event loop holds for its next turn asks the window manager first.
    QCoreApplication::processEvents();
    xcb_connection_t* x = XConnection::Get();
    if (x == nullptr)
        return ::testing::AssertionFailure() << "no X connection";
    if (windowManager() == WindowManager::None) {
        // Nobody else acts on this program's requests: one round trip, and what came before it read.
        std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
        QCoreApplication::processEvents();
        return ::testing::AssertionSuccess();
    }
    const bool twm = windowManager() == WindowManager::Twm;
    const xcb_window_t probe = xcb_generate_id(x);
    const std::uint32_t events = twm ? XCB_EVENT_MASK_STRUCTURE_NOTIFY : XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(x, XCB_COPY_FROM_PARENT, probe, XConnection::Root(x), -100, -100, 1, 1, 0,
                      twm ? XCB_WINDOW_CLASS_INPUT_OUTPUT : XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_EVENT_MASK, &events);
    const WindowManagersAnswer answer(probe, twm ? XCB_REPARENT_NOTIFY : XCB_PROPERTY_NOTIFY);
    if (twm)
        mapProbeForTwm(x, probe);
    else
        XConnection::AskWindowManager(x, probe, "_NET_REQUEST_FRAME_EXTENTS", {});
    ::testing::AssertionResult answered = waitFor([&answer] { return answer.came(); });
    // What came before the answer reaches the windows.
    QCoreApplication::processEvents();
    xcb_destroy_window(x, probe);
    xcb_flush(x);
    if (!answered)
        return answered << " (the window manager did not answer about a probe window)";
    return answered;
}

}  // namespace realinput
