#include "platform/widgets/BlockedClose.h"

#include "platform/widgets/XConnection.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMetaObject>
#include <QWidget>

#include <xcb/xcb.h>

BlockedClose::BlockedClose(QWidget* window) : window_(window)
{
    xcb_connection_t* x = XConnection::Get();
    if (x == nullptr)
        return;
    // Atoms Qt's own windows have made.
    protocols_ = XConnection::Atom(x, "WM_PROTOCOLS", XConnection::AtomIs::Existing);
    deleteWindow_ = XConnection::Atom(x, "WM_DELETE_WINDOW", XConnection::AtomIs::Existing);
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
