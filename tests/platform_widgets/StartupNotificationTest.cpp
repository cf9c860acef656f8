/*
 * Checks how the message ending a startup notification writes its ID. An ID without blanks, quotes
 * or backslashes goes in bare. Any other ID is put in double quotes, with a backslash before each
 * quote and each backslash.
 */
#include "platform/widgets/StartupNotification.h"

#include <gtest/gtest.h>

namespace {

TEST(StartupNotification, TheRemoveMessageQuotesAnIdThatNeedsIt)
{
    const struct {
        const char* id;
        const char* message;
    } cases[] = {
        {"rechner;1702801234;123456;4711_TIME41785", "remove: ID=rechner;1702801234;123456;4711_TIME41785"},
        {"with blank_TIME5", "remove: ID=\"with blank_TIME5\""},
        {"a\"b_TIME5", "remove: ID=\"a\\\"b_TIME5\""},
        {"back\\slash", "remove: ID=\"back\\\\slash\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartupNotification::RemoveMessage(c.id), QByteArray(c.message)) << c.id;
}

}  // namespace
