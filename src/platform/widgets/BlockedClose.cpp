#include "platform/widgets/BlockedClose.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

// The atom of `name`, which Qt's own windows have made; none without it.
std::uint32_t existingAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, std::uint16_t(std::strlen(name)), name), nullptr);
    if (reply == nullptr)
        return XCB_ATOM_NONE;
    const std::uint32_t atom = reply->atom;
    std::free(reply);
    return atom;
}

}  // namespace

BlockedClose::BlockedClose(QWidget* window) : window_(window)
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr)
        return;
    protocols_ = existingAtom(x11->connection(), "WM_PROTOCOLS");
    deleteWindow_ = existingAtom(x11->connection(), "WM_DELETE_WINDOW");
    QCoreApplication::instance()->installNativeEventFilter(this);
}

BlockedClose::~BlockedClose()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool BlockedClose::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || deleteWindow_ == XCB_ATOM_NONE)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* request = reinterpret_cast<const xcb_client_message_event_t*>(event);
    if (request->type != protocols_ || request->format != 32 || request->data.data32[0] != deleteWindow_)
        return false;
    QWidget* window = window_;
    if (window == nullptr || window->internalWinId() != WId(request->window))
        return false;
    // An application-modal window blocks every other, as Qt counts it; the window is never one over
    // it. Otherwise Qt hands the close to the window itself.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == window || modal->windowModality() != Qt::ApplicationModal)
        return false;
    // Not from inside the platform's event reading: the window's close may ask its questions.
    QMetaObject::invokeMethod(
        window, [window] { (void)window->close(); }, Qt::QueuedConnection);
    return false;
}
