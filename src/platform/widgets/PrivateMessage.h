#pragma once

#include <QEvent>

class QObject;

// The one-value notification a modeless window posts to its owner. The owner receives it in
// customEvent() and checks the value before use (entry numbers against 1..count).
class PrivateMessage : public QEvent
{
public:
    explicit PrivateMessage(qint64 value);

    qint64 value() const { return value_; }

    static QEvent::Type eventType();
    // Queues the message; it arrives after the sender's handler has returned.
    static void post(QObject* receiver, qint64 value);

private:
    qint64 value_;
};
