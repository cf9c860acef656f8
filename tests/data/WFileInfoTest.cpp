/*
 * Checks WFileInfo against files whose size and times the test sets itself. It covers the German
 * date text, the texts of a bound file, minute stamps, the three IsNewer modes, IsWrittenLater,
 * HoldSameBytes and IsKeptCopy. Each time is built in local time and written into the file through
 * QFile::setFileTime. The cases therefore compare known stamps, down to the milliseconds they use,
 * rather than the moment each file was created.
 */
#include "data/WFileInfo.h"

#include "data/DataFixtures.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace datafixtures;

namespace {

// This QDateTime constructor gives local time, the zone in which the expected texts are written.
QDateTime local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec));
}

// A file in `folder` last written at `time` (local).
QString fileWrittenAt(const TempFolder& folder, const QString& name, const QDateTime& time, qint64 bytes = 1)
{
    const QString path = folder.write(name, QByteArray(bytes, 'x'));
    // setFileTime works on an open file, hence the read-write open. The access time is set too, so
    // its text can be expected to match the write time.
    QFile file(path);
    const bool ok = file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime)
                    && file.setFileTime(time, QFileDevice::FileAccessTime);
    EXPECT_TRUE(ok) << path.toStdString();
    return path;
}

TEST(WFileInfo, GermanDateTexts)
{
    // 4 December 2005 is a Sunday, so the weekday loop below starts there and meets all seven
    // names in order. Hours, minutes and seconds are padded to two digits.
    EXPECT_EQ(WFileInfo::FormatGermanDate(local(2005, 12, 4, 14, 5, 9)),
              QString("Sonntag, 4. Dezember 2005, 14:05:09"));
    EXPECT_EQ(WFileInfo::FormatGermanDate(local(1999, 3, 1)), QString("Montag, 1. März 1999, 00:00:00"));

    const char16_t* weekdays[] = {u"Sonntag, ",    u"Montag, ",  u"Dienstag, ", u"Mittwoch, ",
                                  u"Donnerstag, ", u"Freitag, ", u"Samstag, "};
    for (int day = 0; day < 7; ++day)
        EXPECT_TRUE(
            WFileInfo::FormatGermanDate(local(2005, 12, 4 + day)).startsWith(QString::fromUtf16(weekdays[day])));
    const char16_t* months[] = {u"Januar", u"Februar", u"März",      u"April",   u"Mai",      u"Juni",
                                u"Juli",   u"August",  u"September", u"Oktober", u"November", u"Dezember"};
    for (int month = 1; month <= 12; ++month) {
        // The day carries a dot and no padding, and the year follows the month name.
        const QString expected = QString(" 1. %1 2010, ").arg(QString::fromUtf16(months[month - 1]));
        EXPECT_TRUE(WFileInfo::FormatGermanDate(local(2010, month, 1)).contains(expected)) << month;
    }
}

TEST(WFileInfo, TextsOfTheBoundFile)
{
    TempFolder folder;
    WFileInfo info;
    EXPECT_EQ(info.GetFile(), QString());
    // An unbound info gives empty texts.
    EXPECT_EQ(info.GetSizeText(), QString());

    const QString path = fileWrittenAt(folder, "daten.nhn", local(2005, 12, 4, 14, 5, 9), 2560);
    info.SetFile(path);
    EXPECT_EQ(info.GetFile(), path);
    EXPECT_EQ(info.GetLastWriteTimeText(), QString("Sonntag, 4. Dezember 2005, 14:05:09"));
    EXPECT_EQ(info.GetLastAccessTimeText(), QString("Sonntag, 4. Dezember 2005, 14:05:09"));
    // The creation time depends on the file system, so only its presence is checked.
    EXPECT_FALSE(info.GetCreationTimeText().isEmpty());
    // 2560 bytes are 2.50 KBytes at 1024 bytes each, shown with two decimals.
    EXPECT_EQ(info.GetSizeText(), QString("2.50 KBytes (2560 Bytes)"));

    info.SetFile(folder.path("fehlt.nhn"));
    EXPECT_EQ(info.GetLastWriteTimeText(), QString());
    EXPECT_EQ(info.GetLastAccessTimeText(), QString());
    EXPECT_EQ(info.GetCreationTimeText(), QString());
    EXPECT_EQ(info.GetSizeText(), QString());
    // A missing file gives empty texts and a size of 0.
    EXPECT_EQ(WFileInfo::FileSize(folder.path("fehlt.nhn")), 0);
}

TEST(WFileInfo, SizesBeyondFourGibibytes)
{
    TempFolder folder;
    const QString path = folder.write("gross.bin", {});
    QFile file(path);
    constexpr qint64 kSize = 5LL * 1024 * 1024 * 1024;
    if (!file.resize(kSize))  // sparse, so no disk space is used
        GTEST_SKIP() << "no sparse files here";
    WFileInfo info;
    info.SetFile(path);
    EXPECT_EQ(WFileInfo::FileSize(path), kSize);
    // 5 GiB, 5368709120 bytes, is more than 32 bits hold. Divided by 1024 it gives 5242880.00
    // KBytes.
    EXPECT_EQ(info.GetSizeText(), QString("5242880.00 KBytes (5368709120 Bytes)"));
}

TEST(WFileInfo, MinuteStampsCountEveryMonthAsThirtyOneDays)
{
    TempFolder folder;
    // A year counts from 2000 as 535680 minutes and a month as 44640 (31 days of 1440), and month
    // and day enter with their own numbers. 2005-12-04 14:05 gives 2678400 + 535680 + 5760 + 840 +
    // 5 = 3220685.
    EXPECT_EQ(WFileInfo::MinuteStamp(fileWrittenAt(folder, "a", local(2005, 12, 4, 14, 5, 9, 250))),
              5 * 535680 + 12 * 44640 + 4 * 1440 + 14 * 60 + 5);
    // The rest of the minute, 9 s and 250 ms, comes back as 9250 milliseconds.
    EXPECT_EQ(WFileInfo::SubMinuteStamp(fileWrittenAt(folder, "b", local(2005, 12, 4, 14, 5, 9, 250))), 9250);
    // A year before 2000 gives a negative stamp, and a missing file gives 0.
    EXPECT_LT(WFileInfo::MinuteStamp(fileWrittenAt(folder, "c", local(1998, 6, 1))), 0);
    EXPECT_EQ(WFileInfo::MinuteStamp(folder.path("fehlt")), 0);
    EXPECT_EQ(WFileInfo::SubMinuteStamp(folder.path("fehlt")), 0);
}

TEST(WFileInfo, NewerThan)
{
    TempFolder folder;
    const QString early = fileWrittenAt(folder, "early", local(2006, 5, 1, 10, 0, 5));
    const QString late = fileWrittenAt(folder, "late", local(2006, 5, 1, 10, 0, 40, 500));
    const QString january = fileWrittenAt(folder, "january", local(2006, 1, 31, 23, 59));
    const QString february = fileWrittenAt(folder, "february", local(2006, 2, 1, 0, 0));
    const QString old = fileWrittenAt(folder, "old", local(1998, 6, 1));
    const QString missing = folder.path("missing");
    const QString alsoMissing = folder.path("also missing");

    struct Case {
        QString first, second;
        int mode;
        bool newer;
    };
    // SameMinuteNewer counts a file of the same minute as newer either way, and SameMinuteNotNewer
    // counts it as newer neither way. SameMinuteBySeconds lets 40.5 s beat 5 s. 31 January 23:59
    // and 1 February 0:00 stay one minute apart under 31-day months. A missing file is older than
    // any existing one, even one from before 2000.
    const Case cases[] = {
        {early, late, WFileInfo::SameMinuteNewer, true},  // the same minute
        {late, early, WFileInfo::SameMinuteNewer, true},
        {late, early, WFileInfo::SameMinuteBySeconds, true},
        {early, late, WFileInfo::SameMinuteBySeconds, false},
        {early, late, WFileInfo::SameMinuteNotNewer, false},
        {late, early, WFileInfo::SameMinuteNotNewer, false},
        {february, january, WFileInfo::SameMinuteNotNewer, true},
        {january, february, WFileInfo::SameMinuteNewer, false},
        {early, missing, WFileInfo::SameMinuteNewer, true},
        {missing, early, WFileInfo::SameMinuteNewer, false},
        {old, january, WFileInfo::SameMinuteNewer, false},  // before 2000 is older, not newer
        {january, old, WFileInfo::SameMinuteNotNewer, true},
        {old, missing, WFileInfo::SameMinuteNotNewer, true},
        {missing, old, WFileInfo::SameMinuteNewer, false},
        {missing, alsoMissing, WFileInfo::SameMinuteNewer, true},  // two missing files are equal
        {missing, alsoMissing, WFileInfo::SameMinuteBySeconds, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WFileInfo::IsNewer(c.first, c.second, c.mode), c.newer)
            << QFileInfo(c.first).fileName().toStdString() << " vs " << QFileInfo(c.second).fileName().toStdString()
            << " mode " << c.mode;
    }
}

TEST(WFileInfo, WrittenLaterComparesTheWholeTimes)
{
    TempFolder folder;
    const QString early = fileWrittenAt(folder, "early", local(2006, 5, 1, 10, 0, 5));
    const QString late = fileWrittenAt(folder, "late", local(2006, 5, 1, 10, 0, 40, 500));
    const QString sameAsLate = fileWrittenAt(folder, "same", local(2006, 5, 1, 10, 0, 40, 500));
    const QString lateByAMillisecond = fileWrittenAt(folder, "ms", local(2006, 5, 1, 10, 0, 40, 501));
    const QString old = fileWrittenAt(folder, "old", local(1998, 6, 1));
    const QString missing = folder.path("missing");

    struct Case {
        QString first, second;
        bool later;
    };
    // A single millisecond decides, equal times are not later, and a missing file loses to any
    // existing one.
    const Case cases[] = {
        {late, early, true},  // the same minute
        {early, late, false},      {lateByAMillisecond, late, true},
        {late, sameAsLate, false}, {sameAsLate, late, false},
        {early, old, true},        {old, early, false},
        {old, missing, true},      {missing, old, false},
        {missing, missing, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WFileInfo::IsWrittenLater(c.first, c.second), c.later)
            << QFileInfo(c.first).fileName().toStdString() << " vs " << QFileInfo(c.second).fileName().toStdString();
    }
}

// Only the bytes decide, read through to the end (a difference past the first piece counts), and
// only regular files are compared: a pipe of either name is never opened.
TEST(WFileInfo, HoldSameBytesComparesRegularFilesByTheirBytes)
{
    TempFolder folder;
    // 3 MiB of 'x', one copy ending in 'y' and one a byte short.
    const QByteArray large = QByteArray(3 << 20, 'x');
    QByteArray changedLate = large;
    changedLate[changedLate.size() - 1] = 'y';
    const QString original = folder.write("original", large);
    const QString copy = folder.write("copy", large);
    const QString differingAtTheEnd = folder.write("end", changedLate);
    const QString shorter = folder.write("shorter", large.left(large.size() - 1));
    const QString pipe = folder.path("pipe");
    // mkfifo makes a named pipe with owner read and write. The comparison must not block on it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        const char* what;
        QString other;
        bool same;
    } rows[] = {
        {"a copy", copy, true},
        {"a difference in the last byte", differingAtTheEnd, false},
        {"one byte fewer", shorter, false},
        {"a missing file", folder.path("missing"), false},
        {"a pipe", pipe, false},
    };
    for (const auto& row : rows) {
        // Both orders are checked, so the result may not depend on which name comes first.
        EXPECT_EQ(WFileInfo::HoldSameBytes(original, row.other), row.same) << row.what;
        EXPECT_EQ(WFileInfo::HoldSameBytes(row.other, original), row.same) << row.what;
    }
}

// The copy as the program leaves it (the original's size and time) is taken unread; a copy written
// later only with the same bytes.
TEST(WFileInfo, IsKeptCopyTakesTheProgramsCopyByItsSizeAndTime)
{
    TempFolder folder;
    const QString original = folder.write("original", "Karten");
    const QDateTime time = QFileInfo(original).lastModified();
    // Sets only the modification time, which the rows vary against the original's.
    const auto writtenAt = [](const QString& path, const QDateTime& at) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(at, QFileDevice::FileModificationTime));
    };
    const struct {
        const char* what;
        QByteArray bytes;
        qint64 secondsLater;
        bool kept;
    } rows[] = {
        {"the copy with the original's time", "Karten", 0, true},
        {"other bytes of the same size and time, unread", "Kartex", 0, true},
        {"another size at the same time", "Karte", 0, false},
        {"the same bytes written later", "Karten", 60, true},
        {"other bytes written later", "Kartex", 60, false},
    };
    for (const auto& row : rows) {
        // The same name is rewritten for each row, so every row starts from its own bytes before
        // it gets its own time.
        const QString copy = folder.write("copy", row.bytes);
        writtenAt(copy, time.addSecs(row.secondsLater));
        EXPECT_EQ(WFileInfo::IsKeptCopy(original, copy), row.kept) << row.what;
    }
    // A missing copy is not taken as kept.
    EXPECT_FALSE(WFileInfo::IsKeptCopy(original, folder.path("missing")));
}

}  // namespace
