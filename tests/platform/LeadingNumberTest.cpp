/*
 * Tests LeadingNumber's reading of a number at the start of a text, with white space in front, an
 * optional sign, and clamping to plus or minus the limit.
 */
#include "platform/LeadingNumber.h"

#include <gtest/gtest.h>

namespace {

// Empty text or a non-digit start gives 0, and digits stop at the first other character. Values
// beyond the limit clamp to it with their sign, even far past 64 bits, and leading zeros cost
// nothing.
TEST(LeadingNumber, ReadsUpToTheFirstOtherCharacterAndStopsAtTheLimit)
{
    struct Case {
        const char* text;
        qint64 limit;
        qint64 expected;
    } cases[] = {
        {"", 1000, 0},
        {"  \t42", 1000, 42},
        {"+8", 1000, 8},
        {"-3", 1000, -3},
        {"12ab3", 1000, 12},
        {"x5", 1000, 0},
        {"1000", 1000, 1000},
        {"1001", 1000, 1000},
        {"-99999999999999999999999", 1000, -1000},
        {"000000000000000000000009", 1000, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeadingNumber::read(QString::fromLatin1(c.text), c.limit), c.expected) << c.text;
    // Without the white space step a blank in front reads as no number.
    EXPECT_EQ(LeadingNumber::readSigned(u" 5", 1000), 0);
    // A value past the limit clamps to -1000, and the trailing x is ignored.
    EXPECT_EQ(LeadingNumber::readSigned(u"-1001x", 1000), -1000);
}

}  // namespace
