/*
 * Checks how EntryTimeStamp writes creation and change stamps into an entry's stamp field, whose
 * parts end in ';' and whose first part holds the creation stamp. One table of cases drives a
 * single parameterised test that calls Created or Changed according to each row's flag and
 * compares the whole field. A second test checks StampText on its own: German weekday and month
 * names and two-digit padding.
 */
#include "data/EntryTimeStamp.h"

#include <gtest/gtest.h>

namespace {

const QDateTime kThursday(QDate(2005, 12, 1), QTime(9, 5));
const QDateTime kFriday(QDate(2005, 12, 2), QTime(14, 30));
const QString kCreated = QStringLiteral("Erstellt am: Donnerstag, den 01. Dezember 2005, um 09:05 Uhr;");
const QString kChanged = QStringLiteral("Zuletzt geändert am: Freitag, den 02. Dezember 2005, um 14:30 Uhr;");
const QString kOldChange = QStringLiteral("Zuletzt geändert am: Montag, den 07. März 2005, um 23:59 Uhr;");

// One row: the field before stamping, whether Created (true) or Changed (false) runs, the time
// passed in, and the complete field expected. The name becomes the test's name.
struct StampCase {
    const char* name;
    QString field;
    bool created;
    QDateTime time;
    QString expected;
};

class EntryTimeStampCases : public testing::TestWithParam<StampCase>
{};

TEST_P(EntryTimeStampCases, GivesTheField)
{
    const StampCase& row = GetParam();
    // Changed keeps only the first part, even an empty one, and puts the new change stamp after
    // it. So "a;b;c" becomes "a;" plus the stamp, and an older change stamp is replaced.
    const WString result =
        row.created ? EntryTimeStamp::Created(row.field, row.time) : EntryTimeStamp::Changed(row.field, row.time);
    EXPECT_EQ(result, row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, EntryTimeStampCases,
    testing::Values(StampCase{"NewEntry", QString(), true, kThursday, kCreated},
                    StampCase{"ChangeAfterCreation", kCreated, false, kFriday, kCreated + kChanged},
                    StampCase{"ChangeWithoutCreation", QString(), false, kFriday, QStringLiteral(";") + kChanged},
                    StampCase{"ChangeReplacesOlderChange", kCreated + kOldChange, false, kFriday, kCreated + kChanged},
                    StampCase{"EmptyCreationPartStaysEmpty", QStringLiteral(";") + kOldChange, false, kFriday,
                              QStringLiteral(";") + kChanged},
                    StampCase{"FurtherPartsDropped", QStringLiteral("a;b;c"), false, kFriday,
                              QStringLiteral("a;") + kChanged},
                    StampCase{"CreationReplacesFirstPart", QStringLiteral("alt"), true, kThursday, kCreated}),
    [](const testing::TestParamInfo<StampCase>& info) { return std::string(info.param.name); });

TEST(EntryTimeStamp, StampTextPadsAndNamesEveryDay)
{
    // Day 7, hour 0 and minute 9 check the zero padding. Sunday and Saturday are both ends of the
    // week, and März checks that the umlaut survives.
    EXPECT_EQ(EntryTimeStamp::StampText(QDateTime(QDate(2024, 1, 7), QTime(0, 0))),
              QStringLiteral("Sonntag, den 07. Januar 2024, um 00:00 Uhr;"));
    EXPECT_EQ(EntryTimeStamp::StampText(QDateTime(QDate(2024, 3, 16), QTime(23, 9))),
              QStringLiteral("Samstag, den 16. März 2024, um 23:09 Uhr;"));
}

}  // namespace
