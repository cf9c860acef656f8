#pragma once

#include "realdisplay/RealInput.h"

#include "platform/widgets/XConnection.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <xcb/xcb.h>

namespace realinput {

// The window manager's answer to a request for the frame of a window of ours it does not manage:
// it sets the window's _NET_FRAME_EXTENTS, which comes back as an event on this program's connection.
class FrameExtentsAnswer : public QAbstractNativeEventFilter
{
public:
    explicit FrameExtentsAnswer(xcb_window_t window) : window_(window)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FrameExtentsAnswer() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    FrameExtentsAnswer(const FrameExtentsAnswer&) = delete;
    FrameExtentsAnswer& operator=(const FrameExtentsAnswer&) = delete;

    bool came() const { return came_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY
            && reinterpret_cast<const xcb_property_notify_event_t*>(event)->window == window_)
            came_ = true;
        return false;
    }

private:
    xcb_window_t window_;
    bool came_ = false;
};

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
    const xcb_window_t probe = xcb_generate_id(x);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(x, XCB_COPY_FROM_PARENT, probe, XConnection::Root(x), -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    const FrameExtentsAnswer answer(probe);
    XConnection::AskWindowManager(x, probe, "_NET_REQUEST_FRAME_EXTENTS", {});
    ::testing::AssertionResult answered = waitFor([&answer] { return answer.came(); });
    // What came before the answer reaches the windows.
    QCoreApplication::processEvents();
    xcb_destroy_window(x, probe);
    xcb_flush(x);
    if (!answered)
        return answered << " (the window manager did not answer a request for a frame's extents)";
    return answered;
}

}  // namespace realinput
