/*
 * Defines a custom QEvent that carries one number and a guarded pointer to its sender, with one
 * event type registered for all instances.
 */
#include "platform/widgets/PrivateMessage.h"

#include <QCoreApplication>

PrivateMessage::PrivateMessage(qint64 value, QObject* sender) : QEvent(eventType()), value_(value), sender_(sender) {}

QEvent::Type PrivateMessage::eventType()
{
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

const PrivateMessage* PrivateMessage::from(const QEvent* event)
{
    return event && event->type() == eventType() ? static_cast<const PrivateMessage*>(event) : nullptr;
}

void PrivateMessage::post(QObject* receiver, qint64 value, QObject* sender)
{
    // A null receiver drops the message; otherwise Qt's event queue owns the new event.
    if (receiver)
        QCoreApplication::postEvent(receiver, new PrivateMessage(value, sender));
}
