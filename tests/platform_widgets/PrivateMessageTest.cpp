/*
 * PrivateMessage::post delivers a number to its owner only once the owner's posted events are
 * sent, in posting order, with an optional sender that is named only while it lives.
 */
#include "platform/widgets/PrivateMessage.h"
#include "support/PrivateMessageOwner.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

TEST(PrivateMessage, ArrivesLaterAndInOrderAtTheOwner)
{
    PrivateMessageOwner owner;
    PrivateMessage::post(&owner, 12);
    PrivateMessage::post(&owner, 0);
    // A post with no owner reaches nobody: only 12 and 0 arrive.
    PrivateMessage::post(nullptr, 5);
    EXPECT_TRUE(owner.received.isEmpty()) << "delivered while the sender's handler still runs";
    QCoreApplication::sendPostedEvents(&owner);
    EXPECT_EQ(owner.received, (QList<qint64>{12, 0}));
}

TEST(PrivateMessage, NamesItsSenderWhileTheSenderLives)
{
    PrivateMessageOwner owner;
    QObject kept;
    auto* gone = new QObject;
    PrivateMessage::post(&owner, 3, &kept);
    PrivateMessage::post(&owner, 4, gone);
    delete gone;
    QCoreApplication::sendPostedEvents(&owner);
    EXPECT_EQ(owner.received, (QList<qint64>{3, 4}));
    EXPECT_EQ(owner.senders, (QList<QObject*>{&kept, nullptr})) << "a sender that has gone is not named";
}

}  // namespace
