#include "platform/widgets/StartupNotification.h"

#include "platform/widgets/XConnection.h"

#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>

namespace {

// The protocol sends a message in pieces of 20 bytes: the first as _NET_STARTUP_INFO_BEGIN, the rest
// as _NET_STARTUP_INFO, the last one ending in a zero byte.
constexpr int kPieceLength = 20;

void sendPiece(xcb_connection_t* x, std::uint32_t window, std::uint32_t type, const char* bytes, qsizetype length)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 8;
    message.window = window;
    message.type = type;
    std::memcpy(message.data.data8, bytes, size_t(length));
    xcb_send_event(x, 0, XConnection::Root(x), XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&message));
}

}  // namespace

QByteArray StartupNotification::RemoveMessage(const QByteArray& startupId)
{
    // A value with a blank, a quote or a backslash is quoted, its quotes and backslashes escaped.
    const bool quoted =
        std::any_of(startupId.begin(), startupId.end(), [](char c) { return c == ' ' || c == '"' || c == '\\'; });
    QByteArray value;
    for (const char c : startupId) {
        if (c == '"' || c == '\\')
            value += '\\';
        value += c;
    }
    return "remove: ID=" + (quoted ? '"' + value + '"' : value);
}

void StartupNotification::Finish(QWidget* window, const QByteArray& startupId)
{
    xcb_connection_t* x = XConnection::Get();
    if (x == nullptr || startupId.isEmpty() || window == nullptr)
        return;
    const auto sender = std::uint32_t(window->winId());
    const std::uint32_t begin = XConnection::Atom(x, "_NET_STARTUP_INFO_BEGIN", XConnection::AtomIs::Make);
    const std::uint32_t more = XConnection::Atom(x, "_NET_STARTUP_INFO", XConnection::AtomIs::Make);
    const QByteArray message = RemoveMessage(startupId) + '\0';
    for (qsizetype at = 0; at < message.size(); at += kPieceLength)
        sendPiece(x, sender, at == 0 ? begin : more, message.constData() + at,
                  std::min<qsizetype>(kPieceLength, message.size() - at));
    xcb_flush(x);
}
