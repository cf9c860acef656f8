#include "platform/widgets/PrivateMessage.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class Owner : public QWidget
{
public:
    QList<qint64> received;

protected:
    void customEvent(QEvent* event) override
    {
        if (event->type() == PrivateMessage::eventType())
            received << static_cast<PrivateMessage*>(event)->value();
    }
};

TEST(PrivateMessage, ArrivesLaterAndInOrderAtTheOwner)
{
    Owner owner;
    PrivateMessage::post(&owner, 12);
    PrivateMessage::post(&owner, 0);
    PrivateMessage::post(nullptr, 5);
    EXPECT_TRUE(owner.received.isEmpty()) << "delivered while the sender's handler still runs";
    QCoreApplication::sendPostedEvents(&owner);
    EXPECT_EQ(owner.received, (QList<qint64>{12, 0}));
}

}  // namespace
