#include "platform/widgets/OwnActivationEcho.h"

#include "platform/widgets/XConnection.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <xcb/xcb.h>

namespace {

// The request's atom, which Qt has made for its own requests; none without X11.
std::uint32_t activeWindowAtom()
{
    xcb_connection_t* x = XConnection::Get();
    return x ? XConnection::Atom(x, "_NET_ACTIVE_WINDOW", XConnection::AtomIs::Existing) : std::uint32_t(XCB_ATOM_NONE);
}

}  // namespace

void OwnActivationEcho::DropUntilHidden(QWindow* window)
{
    const std::uint32_t atom = activeWindowAtom();
    if (window == nullptr || atom == XCB_ATOM_NONE)
        return;
    new OwnActivationEcho(window, atom);
}

OwnActivationEcho::OwnActivationEcho(QWindow* window, std::uint32_t activeWindowAtom)
    : QObject(window),
      window_(window),
      activeWindowAtom_(activeWindowAtom)
{
    window->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

OwnActivationEcho::~OwnActivationEcho()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool OwnActivationEcho::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* request = reinterpret_cast<const xcb_client_message_event_t*>(event);
    return request->type == activeWindowAtom_ && request->format == 32
           && request->data.data32[0] == XConnection::kFromAnApplication && WId(request->window) == window_->winId();
}

bool OwnActivationEcho::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Hide) {
        window_->removeEventFilter(this);
        QCoreApplication::instance()->removeNativeEventFilter(this);
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}
