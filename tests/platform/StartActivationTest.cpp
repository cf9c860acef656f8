/*
 * Checks three parts of StartActivation against tables of inputs. TimeIn takes a launch time from
 * a startup id. Checked admits an id from outside only as printable text of bounded length.
 * ActTime picks a time from the startup id, then the token, then the start's own. Each row is
 * passed to the same call and carries its input as the failure message, so a failing row names
 * itself.
 */
#include "platform/StartActivation.h"

#include <gtest/gtest.h>

namespace {

TEST(StartActivation, TheTimeOfTheLaunchIsReadFromTheIdsLastTimeMark)
{
    // The rows fix how the mark is read. Only the last "_TIME" counts, so "a_TIME12_TIME345" gives
    // 345. Digits end at the first non-digit, so "_TIME77x" gives 77. A mark with no digits, a
    // time of zero, anything above 4294967295 and a lowercase "_time" all give no time.
    const struct {
        const char* id;
        std::optional<std::uint32_t> time;
    } cases[] = {
        {"gnome-shell/Notizenhorst/2357-1-rechner_TIME41785", 41785},
        {"rechner;1702801234;123456;4711_TIME4294967295", 4294967295u},
        {"a_TIME12_TIME345", 345},
        {"launcher-1_TIME77x", 77},
        {"", std::nullopt},
        {"no-time-at-all", std::nullopt},
        {"ends_TIME", std::nullopt},
        {"zero_TIME0", std::nullopt},
        {"beyond_TIME4294967296", std::nullopt},
        {"far-beyond_TIME99999999999999999999999", std::nullopt},
        {"lower_time123", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StartActivation::TimeIn(c.id), c.time) << c.id;
}

TEST(StartActivation, AnIdFromOutsideIsKeptOnlyAsPrintableTextOfBoundedLength)
{
    EXPECT_EQ(StartActivation::Checked("host;1;2;3_TIME9"), QByteArray("host;1;2;3_TIME9"));
    EXPECT_EQ(StartActivation::Checked("with blank \"and\" \\"), QByteArray("with blank \"and\" \\"));
    EXPECT_EQ(StartActivation::Checked(QByteArray(StartActivation::kMaxIdLength, 'a')).size(),
              StartActivation::kMaxIdLength);
    // Each of these comes back as an empty byte array: a line feed, an embedded NUL (kept in by
    // the explicit length 12), a UTF-8 umlaut, a tab, or one byte more than kMaxIdLength. Blanks,
    // quotes and backslashes pass unchanged.
    for (const QByteArray& refused :
         {QByteArray("line\nbreak_TIME5"), QByteArray("nul\0id_TIME5", 12), QByteArray("umlaut \xc3\xa4_TIME5"),
          QByteArray("tab\t_TIME5"), QByteArray(StartActivation::kMaxIdLength + 1, 'a')})
        EXPECT_EQ(StartActivation::Checked(refused), QByteArray()) << refused.toStdString();
}

TEST(StartActivation, TheActsTimeIsTheStartupIdsElseTheTokensElseTheStartsOwn)
{
    const struct {
        const char* name;
        // Built from braces in the order startup id, token, own time, as each row lists them.
        StartActivation activation;
        std::optional<std::uint32_t> time;
    } cases[] = {
        {"the startup id's", {"id_TIME100", "token_TIME200", 300}, 100},
        {"the token's", {"", "token_TIME200", 300}, 200},
        {"an id without a time", {"id", "token", 300}, 300},
        {"nothing", {"", "", 0}, std::nullopt},
    };
    // An id without a mark falls through both ids to the own time, 300. With no time in either id
    // and zero as the own time, ActTime has nothing to give.
    for (const auto& c : cases)
        EXPECT_EQ(c.activation.ActTime(), c.time) << c.name;
}

}  // namespace
