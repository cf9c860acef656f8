#pragma once

#include "platform/widgets/PrivateMessage.h"

#include <QList>
#include <QWidget>

// An owner window that keeps the values and senders of the private messages posted to it, in order.
class PrivateMessageOwner : public QWidget
{
public:
    QList<qint64> received;
    QList<QObject*> senders;

protected:
    void customEvent(QEvent* event) override
    {
        if (const PrivateMessage* message = PrivateMessage::from(event)) {
            received << message->value();
            senders << message->sender();
        }
    }
};
