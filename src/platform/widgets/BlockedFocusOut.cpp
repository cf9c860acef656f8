#include "platform/widgets/BlockedFocusOut.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace {

// Our top-level window whose X window is `id`; null for another program's or a child window.
QWindow* topLevelWindowOf(xcb_window_t id)
{
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->handle() != nullptr && window->winId() == WId(id))
            return window;
    return nullptr;
}

// As Qt counts it: the application-modal window up blocks every window but itself and the windows
// that stand over it (its transient children, such as its own boxes and popups). The modal window
// that blocks `window`, else null.
const QWindow* applicationModalOver(const QWindow* window)
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal->windowModality() != Qt::ApplicationModal)
        return nullptr;
    const QWindow* modalWindow = modal->windowHandle();
    const bool blocked = modalWindow != nullptr && window != modalWindow
                         && !modalWindow->isAncestorOf(window, QWindow::IncludeTransients);
    return blocked ? modalWindow : nullptr;
}

}  // namespace

bool BlockedFocusOut::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_FOCUS_OUT)
        return false;
    auto* focusOut = reinterpret_cast<xcb_focus_out_event_t*>(event);
    const QWindow* window = topLevelWindowOf(focusOut->event);
    if (const QWindow* modal = window != nullptr ? applicationModalOver(window) : nullptr)
        focusOut->event = xcb_window_t(modal->winId());
    // Qt reads the event on from here, as the window it now names lost the keyboard.
    return false;
}
