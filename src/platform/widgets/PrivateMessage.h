#pragma once

#include <QEvent>
#include <QPointer>

class QObject;

// The one-value notification a modeless window posts to its owner. The owner receives it in
// customEvent() and checks the value before use (entry numbers against 1..count). It names the
// window that sent it, so the owner reads the request flags of that window alone.
class PrivateMessage : public QEvent
{
public:
    explicit PrivateMessage(qint64 value, QObject* sender = nullptr);

    qint64 value() const { return value_; }
    // The sending window; null when it has gone meanwhile or none was named.
    QObject* sender() const { return sender_.data(); }

    static QEvent::Type eventType();
    // The event as a private message, or null for any other event.
    static const PrivateMessage* from(const QEvent* event);
    // Queues the message; it arrives after the sender's handler has returned.
    static void post(QObject* receiver, qint64 value, QObject* sender = nullptr);

private:
    qint64 value_;
    QPointer<QObject> sender_;
};
