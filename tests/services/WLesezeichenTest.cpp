#include "services/WLesezeichen.h"

#include "platform/AtomicFile.h"
#include "platform/FileStamp.h"
#include "services/CardIndexWriter.h"
#include "services/CopyRecord.h"
#include "services/SideFileOwner.h"
#include "support/CardIndexFixture.h"
#include "support/FileBytes.h"
#include "support/LinkPlantedAtWriteStart.h"
#include "support/PlantedLink.h"
#include "support/StampedCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace {

// The bytes of a backup copy: a card index of one entry.
const QByteArray kCopyBytes("Version2.6\0\0"
                            "1\0",
                            13);

// Writes `bytes` over `path` as another file that keeps the old file's modification time to the
// nanosecond, as a disk mounted again shows it (or another program writing in the same moment).
void replaceKeepingTime(const QString& path, const QByteArray& bytes)
{
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    ASSERT_TRUE(AtomicFile::write(path, bytes));
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    ASSERT_NE(after.st_ino, before.st_ino);
}

// What "cp U.nhb /elsewhere; mv /elsewhere U.nhb" does an hour later: the same bytes, another file
// with another time.
void copyBackWithNewTime(const QString& path)
{
    const QString elsewhere = path + QStringLiteral(".kopie");
    ASSERT_TRUE(QFile::copy(path, elsewhere));
    QFile copied(elsewhere);
    ASSERT_TRUE(copied.open(QIODevice::ReadWrite));
    ASSERT_TRUE(copied.setFileTime(QFileInfo(path).lastModified().addSecs(3600), QFileDevice::FileModificationTime));
    copied.close();
    ASSERT_EQ(::rename(QFile::encodeName(elsewhere).constData(), QFile::encodeName(path).constData()), 0);
}

WArray<unsigned> listOf(const WLesezeichen& bookmarks)
{
    WArray<unsigned> entries;
    for (qsizetype i = 0; i < bookmarks.GetBookmarkCount(); ++i)
        entries.append(bookmarks.GetBookmark(i));
    return entries;
}

WLesezeichen bookmarksOf(std::initializer_list<unsigned> entries)
{
    WLesezeichen bookmarks;
    for (unsigned entry : entries)
        bookmarks.AddBookmark(entry);
    return bookmarks;
}

TEST(WLesezeichen, RenumbersAfterDeleteInsertAndMove)
{
    struct Case {
        const char* what;
        std::initializer_list<unsigned> before;
        std::function<void(WLesezeichen&)> change;
        WArray<unsigned> after;
    };
    const Case cases[] = {
        {"delete 5", {3, 7}, [](WLesezeichen& b) { b.RenumberBookmarks(5, false); }, {3, 6}},
        {"delete 3", {3, 7}, [](WLesezeichen& b) { b.RenumberBookmarks(3, false); }, {6}},
        {"insert at 3", {3, 7}, [](WLesezeichen& b) { b.RenumberBookmarks(3, true); }, {4, 8}},
        {"move 2 to 6", {2, 5, 9}, [](WLesezeichen& b) { b.RenumberAfterMove(2, 6); }, {6, 4, 9}},
        {"move 9 to 2", {2, 5, 9}, [](WLesezeichen& b) { b.RenumberAfterMove(9, 2); }, {3, 6, 2}},
        {"remove absent", {4}, [](WLesezeichen& b) { b.RemoveBookmark(5); }, {4}},
        {"remove present", {4, 8}, [](WLesezeichen& b) { b.RemoveBookmark(4); }, {8}},
    };
    for (const Case& c : cases) {
        WLesezeichen bookmarks = bookmarksOf(c.before);
        c.change(bookmarks);
        EXPECT_EQ(listOf(bookmarks), c.after) << c.what;
    }
}

TEST(WLesezeichen, ExportsTakeOnlyNumbersOfTheCardIndexInStoredOrder)
{
    const WLesezeichen bookmarks = bookmarksOf({12, 3, 40, 7});
    EXPECT_EQ(bookmarks.EntriesWithin(12), (WArray<unsigned>{12, 3, 7}));
    EXPECT_EQ(bookmarks.EntriesWithin(40), (WArray<unsigned>{12, 3, 40, 7}));
    EXPECT_EQ(bookmarks.EntriesWithin(0), WArray<unsigned>{});
}

TEST(WLesezeichen, GetBookmarkBeyondTheEndIsZero)
{
    const WLesezeichen bookmarks = bookmarksOf({12});
    EXPECT_EQ(bookmarks.GetBookmark(0), 12u);
    EXPECT_EQ(bookmarks.GetBookmark(1), 0u);
    EXPECT_EQ(bookmarks.GetBookmark(-1), 0u);
    EXPECT_TRUE(bookmarks.HasBookmark(12));
    EXPECT_FALSE(bookmarks.HasBookmark(1));
}

TEST(WLesezeichen, SideFileHoldsTheNumbersAndANul)
{
    QTemporaryDir dir;
    const QString dataPath = dir.filePath("Notizen.nhn");
    WLesezeichen bookmarks = bookmarksOf({12, 3, 40});
    ASSERT_TRUE(bookmarks.SaveBookmarks(dataPath));

    QByteArray bytes;
    ASSERT_TRUE(AtomicFile::read(dir.filePath("Notizen.nhl"), bytes));
    EXPECT_EQ(bytes, QByteArray("12,3,40\0", 8));

    WLesezeichen loaded = bookmarksOf({99});
    loaded.LoadBookmarks(dataPath);
    EXPECT_EQ(listOf(loaded), (WArray<unsigned>{12, 3, 40}));
}

TEST(WLesezeichen, AnEmptyListRemovesTheSideFile)
{
    QTemporaryDir dir;
    const QString dataPath = dir.filePath("a.nhn");
    ASSERT_TRUE(bookmarksOf({1}).SaveBookmarks(dataPath));
    ASSERT_TRUE(QFile::exists(dir.filePath("a.nhl")));
    EXPECT_TRUE(WLesezeichen().SaveBookmarks(dataPath));
    EXPECT_FALSE(QFile::exists(dir.filePath("a.nhl")));
}

TEST(WLesezeichen, WithoutADataFilePathNothingIsReadOrWritten)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    ASSERT_TRUE(AtomicFile::write(dir.filePath(".nhl"), QByteArray("5\0", 2)));
    WLesezeichen bookmarks = bookmarksOf({7});
    EXPECT_TRUE(bookmarks.SaveBookmarks(QString()));
    bookmarks.LoadBookmarks(QString());
    EXPECT_EQ(bookmarks.GetBookmarkCount(), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{".nhl"});
    QDir::setCurrent(previous);
}

TEST(WLesezeichen, TokensThatAreNoEntryNumbersAreDropped)
{
    const struct {
        QByteArray contents;
        WArray<unsigned> entries;
    } cases[] = {
        {QByteArray("12,3\0", 5), {12, 3}},
        {QByteArray("4,x,0,-2,5a,,\"6\",99999999999,7\0", 32), {4, 6, 7}},
        {QByteArray("8,9 10\0", 7), {8, 9}},  // only the first word counts
        {QByteArray("", 0), {}},
        {QByteArray("11", 2), {11}},  // a file without its NUL
    };
    for (const auto& c : cases)
        EXPECT_EQ(WLesezeichen::Parse(c.contents), c.entries) << c.contents.constData();
}

TEST(WLesezeichen, AnUnwritableSideFileIsReported)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("a.nhl"));  // a folder stands where the side file belongs
    EXPECT_FALSE(bookmarksOf({5}).SaveBookmarks(dir.filePath("a.nhn")));
    EXPECT_FALSE(WLesezeichen().SaveBookmarks(dir.filePath("a.nhn")));
}

// A side file is written only when the bookmarks differ from what it held when it was read or
// written: one that nothing changed stays as it is, and one that cannot be written is no failure then.
TEST(WLesezeichen, OnlyBookmarksChangedSinceReadOrWrittenAreWritten)
{
    QTemporaryDir dir;
    const QString dataPath = dir.filePath("a.nhn");
    const QString sidePath = dir.filePath("a.nhl");
    const QString otherData = dir.filePath("b.nhn");
    ASSERT_TRUE(AtomicFile::write(sidePath, QByteArray("3,1\0", 4)));
    // Written behind the list's back, so a write of the side file shows.
    const auto replacedOutside = [](const QString& path) { return AtomicFile::write(path, QByteArray("9\0", 2)); };
    const auto contents = [](const QString& path) {
        QByteArray bytes;
        (void)AtomicFile::read(path, bytes);
        return bytes;
    };

    WLesezeichen bookmarks;
    bookmarks.LoadBookmarks(dataPath);
    ASSERT_TRUE(replacedOutside(sidePath));
    EXPECT_FALSE(bookmarks.ChangedSinceStored(dataPath));
    EXPECT_TRUE(bookmarks.SaveBookmarks(dataPath));
    EXPECT_EQ(contents(sidePath), QByteArray("9\0", 2)) << "nothing changed: not written";

    bookmarks.AddBookmark(5);
    bookmarks.RemoveBookmark(5);
    EXPECT_TRUE(bookmarks.SaveBookmarks(dataPath));
    EXPECT_EQ(contents(sidePath), QByteArray("9\0", 2)) << "set and taken back: the same list";

    bookmarks.RenumberBookmarks(1, false);
    EXPECT_TRUE(bookmarks.ChangedSinceStored(dataPath));
    EXPECT_TRUE(bookmarks.SaveBookmarks(dataPath));
    EXPECT_EQ(contents(sidePath), QByteArray("2\0", 2));
    ASSERT_TRUE(replacedOutside(sidePath));
    EXPECT_TRUE(bookmarks.SaveBookmarks(dataPath));
    EXPECT_EQ(contents(sidePath), QByteArray("9\0", 2)) << "unchanged since it was written";

    EXPECT_TRUE(bookmarks.ChangedSinceStored(otherData)) << "another data file has its own side file";
    EXPECT_TRUE(bookmarks.SaveBookmarks(otherData));
    EXPECT_EQ(contents(dir.filePath("b.nhl")), QByteArray("2\0", 2));

    // A folder where the side file belongs reads as no bookmarks and takes no write.
    ASSERT_TRUE(QDir(dir.path()).mkdir("c.nhl"));
    bookmarks.LoadBookmarks(dir.filePath("c.nhn"));
    EXPECT_TRUE(bookmarks.SaveBookmarks(dir.filePath("c.nhn"))) << "unchanged: no failure";
    bookmarks.AddBookmark(4);
    EXPECT_FALSE(bookmarks.SaveBookmarks(dir.filePath("c.nhn")));
    EXPECT_TRUE(bookmarks.ChangedSinceStored(dir.filePath("c.nhn"))) << "a failed write is tried again";
}

// The side file's name is the data file's own when a link of that name leads to the data file; or
// a card index was saved under the side file's name (c.nhl beside c.nhn): the bookmarks neither
// replace nor remove the card index. A data file that ends in ".nhl" keeps its bookmarks beside it
// under its whole name.
TEST(WLesezeichen, ASideFileThatIsACardIndexIsNotWritten)
{
    QTemporaryDir dir;
    const QByteArray dataFile("die Kartei");
    const QByteArray cardIndex("Version2.6\0\0"
                               "0\0",
                               14);
    ASSERT_TRUE(AtomicFile::write(dir.filePath("a.nhl"), dataFile));
    ASSERT_TRUE(AtomicFile::write(dir.filePath("b.nhn"), dataFile));
    ASSERT_TRUE(QFile::link(dir.filePath("b.nhn"), dir.filePath("b.nhl")));
    ASSERT_TRUE(AtomicFile::write(dir.filePath("c.nhl"), cardIndex));
    const struct {
        const char* dataPath;
        const char* sideFile;
        QByteArray bytes;
        const char16_t* refusal;
    } rows[] = {
        {"b.nhn", "b.nhn", dataFile, u"ist die Datei des geöffneten Notizenhorsts."},
        {"c.nhn", "c.nhl", cardIndex, u"ist ein Notizenhorst."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.dataPath);
        QString error;
        EXPECT_FALSE(bookmarksOf({5}).SaveBookmarks(dir.filePath(row.dataPath), &error));
        EXPECT_TRUE(error.contains(QString::fromUtf16(row.refusal))) << error.toStdString();
        EXPECT_TRUE(WLesezeichen().SaveBookmarks(dir.filePath(row.dataPath))) << "no bookmarks lose nothing";
        QByteArray bytes;
        ASSERT_TRUE(AtomicFile::read(dir.filePath(row.sideFile), bytes));
        EXPECT_EQ(bytes, row.bytes);
    }
    EXPECT_TRUE(bookmarksOf({5}).SaveBookmarks(dir.filePath("a.nhl")));
    QByteArray bytes;
    ASSERT_TRUE(AtomicFile::read(dir.filePath("a.nhl"), bytes));
    EXPECT_EQ(bytes, dataFile);
    ASSERT_TRUE(AtomicFile::read(dir.filePath("a.nhl.nhl"), bytes));
    EXPECT_EQ(bytes, QByteArray("5\0", 2));
}

// Bookmarks set and taken back again, all removed, or a new card index: an empty list compared
// with one that was never filled counts as unchanged, and the comparison is defined behaviour (the
// sanitizer build stops at the first undefined one).
TEST(WLesezeichen, AnEmptiedListIsTheEmptyListItWasRead)
{
    const struct {
        const char* what;
        std::function<void(WLesezeichen&)> change;
    } rows[] = {
        {"set and removed",
         [](WLesezeichen& b) {
             b.AddBookmark(2);
             b.RemoveBookmark(2);
         }},
        {"all removed",
         [](WLesezeichen& b) {
             b.AddBookmark(2);
             b.AddBookmark(4);
             b.ClearBookmarks();
         }},
        {"its only entry deleted",
         [](WLesezeichen& b) {
             b.AddBookmark(3);
             b.RenumberBookmarks(3, false);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QTemporaryDir dir;
        const QString dataPath = dir.filePath("a.nhn");
        WLesezeichen bookmarks;
        bookmarks.LoadBookmarks(dataPath);  // no side file: nothing filled
        row.change(bookmarks);
        EXPECT_FALSE(bookmarks.ChangedSinceStored(dataPath));
        EXPECT_TRUE(bookmarks.SaveBookmarks(dataPath));
        EXPECT_FALSE(QFile::exists(dir.filePath("a.nhl")));
    }
}

TEST(WLesezeichen, TheCopysSideFileIsNamedAfterTheCopy)
{
    EXPECT_EQ(CopyRecord::PathOf("/k/U.nhb"), "/k/U.nhbl");
    EXPECT_EQ(CopyRecord::PathOf("/k/U.NHB"), "/k/U.NHBL");
    EXPECT_NE(CopyRecord::PathOf("/k/U.nhb"), WLesezeichen::SidePath("/k/U.nhn"));
}

// The copy's bookmarks are taken only for the copy they were written with: a copy written again
// after them (a crash between the copy and its side file, another writer) or a side file that
// names no copy leaves the bookmarks unknown and the list empty. The same bytes under another inode
// and device (a disk mounted again) or with another time (copied back in place) are the same copy.
TEST(WLesezeichen, TheCopysBookmarksAreTakenOnlyForTheCopyTheyWereWrittenWith)
{
    const struct {
        const char* what;
        std::function<void(const QString& copy, const QString& side)> after;
        bool known;
        WArray<unsigned> list;
    } rows[] = {
        {"as written", [](const QString&, const QString&) {}, true, {4, 2}},
        {"the same bytes and time under another inode",
         [](const QString& copy, const QString&) { replaceKeepingTime(copy, kCopyBytes); },
         true,
         {4, 2}},
        {"the same bytes copied back in place with a new time (cp, then mv)",
         [](const QString& copy, const QString&) { copyBackWithNewTime(copy); },
         true,
         {4, 2}},
        {"the copy written again",
         [](const QString& copy, const QString&) { ASSERT_TRUE(AtomicFile::write(copy, kCopyBytes + kCopyBytes)); },
         false,
         {}},
        {"other bytes of the same size and time",
         [](const QString& copy, const QString&) {
             replaceKeepingTime(copy, QByteArray("Version2.6\0\0"
                                                 "2\0",
                                                 13));
         },
         false,
         {}},
        {"no side file", [](const QString&, const QString& side) { ASSERT_TRUE(QFile::remove(side)); }, false, {}},
        {"a side file without the copy's stamp",
         [](const QString&, const QString& side) {
             ASSERT_TRUE(AtomicFile::write(side, QByteArray("Lesezeichen=4,2\r\n")));
         },
         false,
         {}},
        {"a data file's bookmarks file",
         [](const QString&, const QString& side) { ASSERT_TRUE(AtomicFile::write(side, QByteArray("4,2\0", 4))); },
         false,
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QTemporaryDir dir;
        const QString copy = dir.filePath("U.nhb");
        const QString side = dir.filePath("U.nhbl");
        const std::optional<ContentStamp> stamp = writeStamped(copy, kCopyBytes);
        ASSERT_TRUE(stamp);
        ASSERT_TRUE(CardIndexWriter::WriteCopyRecord(dir.filePath("U.nhn"), copy, *stamp, {4, 2}));
        QByteArray contents;
        ASSERT_TRUE(AtomicFile::read(side, contents));
        EXPECT_EQ(contents, "Sicherheitskopie=" + stamp->Line() + "\r\nOriginaldatei=U.nhn\r\nLesezeichen=4,2\r\n");
        row.after(copy, side);

        WLesezeichen bookmarks = bookmarksOf({7});
        EXPECT_EQ(bookmarks.LoadCopyBookmarks(copy, FileStamp::of(copy)), row.known);
        EXPECT_EQ(listOf(bookmarks), row.list);
        EXPECT_TRUE(bookmarks.ChangedSinceStored(dir.filePath("U.nhn"))) << "the data file's own side file is "
                                                                            "written at its save";
    }
}

// A side file larger than any bookmarks file this program writes is not read: a full one (100,000
// bookmarks of ten digits each) is, one byte past the bound is not, and counts as unreadable.
TEST(WLesezeichen, ASideFileLargerThanAnyRealOneIsNotRead)
{
    WArray<unsigned> full;
    for (unsigned i = 0; i < 100000; ++i)
        full.append(4000000000u + i);
    const struct {
        const char* what;
        bool grown;
    } rows[] = {{"100,000 bookmarks", false}, {"grown past the bound", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QTemporaryDir dir;
        const QString data = dir.filePath("U.nhn");
        const QString copy = dir.filePath("U.nhb");
        ASSERT_TRUE(AtomicFile::write(copy, QByteArray("Version2.6\0\0"
                                                       "1\0",
                                                       13)));
        ASSERT_TRUE(CardIndexWriter::WriteCopyRecord(data, copy, stampOf(copy), full));
        WLesezeichen written;
        for (unsigned entry : full)
            written.AddBookmark(entry);
        ASSERT_TRUE(written.SaveBookmarks(data));
        for (const QString& side : {WLesezeichen::SidePath(data), CopyRecord::PathOf(copy)}) {
            QFile file(side);
            ASSERT_LE(file.size(), WLesezeichen::kLargestSideFile);
            if (row.grown) {
                ASSERT_TRUE(file.resize(WLesezeichen::kLargestSideFile + 1));  // zeros after the bookmarks
            }
        }

        WLesezeichen bookmarks = bookmarksOf({7});
        EXPECT_EQ(bookmarks.LoadCopyBookmarks(copy, FileStamp::of(copy)), !row.grown);
        EXPECT_EQ(bookmarks.GetBookmarkCount(), row.grown ? 0 : 100000);
        bookmarks.LoadBookmarks(data);
        EXPECT_EQ(bookmarks.GetBookmarkCount(), row.grown ? 0 : 100000);
    }
}

// A side file as older versions wrote it names the copy by its size, time, device and inode: it
// counts for the copy as read when all four still hold.
TEST(WLesezeichen, TheCopysBookmarksOfAnOlderVersionAreTakenByItsStamp)
{
    QTemporaryDir dir;
    const QString copy = dir.filePath("U.nhb");
    ASSERT_TRUE(AtomicFile::write(copy, QByteArray("Version2.6\0\0"
                                                   "3\0",
                                                   13)));
    const FileStamp read = FileStamp::of(copy);
    ASSERT_TRUE(AtomicFile::write(dir.filePath("U.nhbl"),
                                  "Sicherheitskopie=" + read.Fingerprint() + "\r\nLesezeichen=3,1\r\n"));
    WLesezeichen bookmarks;
    EXPECT_TRUE(bookmarks.LoadCopyBookmarks(copy, read));
    EXPECT_EQ(listOf(bookmarks), (WArray<unsigned>{3, 1}));

    ASSERT_TRUE(AtomicFile::write(copy, QByteArray("Version2.6\0\0"
                                                   "3\0",
                                                   13)));
    EXPECT_FALSE(bookmarks.LoadCopyBookmarks(copy, FileStamp::of(copy)));
    EXPECT_EQ(bookmarks.GetBookmarkCount(), 0);
}

// A copy is offered to the data file it was written for: its record names that file, whose name
// may hold blanks and a "%". A copy whose record names another card index of its folder whose name
// gives the copy's too (an export of the same name, by the older rule; a card index whose name
// differs in case) is not offered, also when the record is of an earlier copy; one whose record
// names a data file that is not there (renamed with it), or that has none or an older version's,
// is.
TEST(WLesezeichen, ACopyBelongsToTheDataFileItsSideFileNames)
{
    const struct {
        const char* what;
        const char* dataFile;
        const char* writtenFor;
        std::function<void(const QString& copy, const QString& side)> after;
        bool belongs;
    } rows[] = {
        {"written for it", "Kartei.nhn", "Kartei.nhn", [](const QString&, const QString&) {}, true},
        {"a name with blanks and a percent sign", "Neue Kartei 100%.nhn", "Neue Kartei 100%.nhn",
         [](const QString&, const QString&) {}, true},
        {"written for an export of its name", "Kartei.nhn", "Kartei.nhx", [](const QString&, const QString&) {}, false},
        {"written for a card index whose name differs in case", "k.nhn", "k.NHN", [](const QString&, const QString&) {},
         false},
        {"a record of an earlier copy", "Kartei.nhn", "Kartei.nhx",
         [](const QString& copy, const QString&) { ASSERT_TRUE(AtomicFile::write(copy, kCopyBytes + kCopyBytes)); },
         false},
        {"no side file", "Kartei.nhn", "Kartei.nhx",
         [](const QString&, const QString& side) { ASSERT_TRUE(QFile::remove(side)); }, true},
        {"written for a data file that is not there", "Kartei.nhn", "Kartei.nhx",
         [](const QString& copy, const QString&) {
             ASSERT_TRUE(QFile::remove(QFileInfo(copy).dir().filePath("Kartei.nhx")));
         },
         true},
        {"an older version's side file", "Kartei.nhn", "Kartei.nhx",
         [](const QString& copy, const QString& side) {
             ASSERT_TRUE(AtomicFile::write(side, "Sicherheitskopie=" + FileStamp::of(copy).Fingerprint()
                                                     + "\r\nLesezeichen=4,2\r\n"));
         },
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QTemporaryDir dir;
        // The record is written where no other card index owns the name yet.
        ASSERT_TRUE(AtomicFile::write(dir.filePath(row.writtenFor), kCopyBytes));
        const QString copy = CardIndexWriter::CopyPath(dir.filePath(row.dataFile));
        const std::optional<ContentStamp> stamp = writeStamped(copy, kCopyBytes);
        ASSERT_TRUE(stamp);
        ASSERT_TRUE(CardIndexWriter::WriteCopyRecord(dir.filePath(row.writtenFor), copy, *stamp, {4, 2}));
        ASSERT_TRUE(AtomicFile::write(dir.filePath(row.dataFile), kCopyBytes));
        row.after(copy, CopyRecord::PathOf(copy));
        EXPECT_EQ(SideFileOwner::BelongsTo(copy, dir.filePath(row.dataFile)), row.belongs);
    }
}

// The copy's side file is never written over a card index: one saved under its name, or the data
// file itself when its name ends in ".nhbl".
TEST(WLesezeichen, TheCopysSideFileIsNotWrittenOverACardIndex)
{
    QTemporaryDir dir;
    const QByteArray cardIndex("Version2.6\0\0"
                               "0\0",
                               14);
    const std::optional<ContentStamp> stamp = writeStamped(dir.filePath("a.nhb"), cardIndex);
    ASSERT_TRUE(stamp);
    ASSERT_TRUE(AtomicFile::write(dir.filePath("a.nhbl"), cardIndex));
    const struct {
        const char* dataPath;
        const char16_t* refusal;
    } rows[] = {
        {"a.nhn", u"ist ein Notizenhorst."},
        {"a.nhbl", u"ist die Datei des geöffneten Notizenhorsts."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.dataPath);
        QString error;
        EXPECT_FALSE(
            CardIndexWriter::WriteCopyRecord(dir.filePath(row.dataPath), dir.filePath("a.nhb"), *stamp, {1}, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf16(row.refusal))) << error.toStdString();
        QByteArray bytes;
        ASSERT_TRUE(AtomicFile::read(dir.filePath("a.nhbl"), bytes));
        EXPECT_EQ(bytes, cardIndex);
    }
}

// A card index without entries takes its copy's bookmarks along, but only a file that is them:
// a card index saved under their name, any other file, or a link to the data file's bookmarks stays.
TEST(WLesezeichen, OnlyTheCopysBookmarksAreRemovedWithTheCopy)
{
    const QByteArray bookmarks("3\0", 2);
    const struct {
        const char* what;
        std::function<void(const QString& side, const QString& own)> make;
        bool removed;
    } rows[] = {
        {"the copy's bookmarks",
         [](const QString& side, const QString&) {
             const QString copy = QFileInfo(side).path() + "/z.nhb";
             ASSERT_TRUE(fixtures::writeDataFile(copy, 1));
             ASSERT_TRUE(CardIndexWriter::WriteCopyRecord(QFileInfo(side).path() + "/z.nhn", copy, stampOf(copy), {1}));
             ASSERT_TRUE(QFile::remove(copy));
         },
         true},
        {"a card index saved under their name",
         [](const QString& side, const QString&) { ASSERT_TRUE(fixtures::writeDataFile(side, 24)); }, false},
        {"a text", [](const QString& side, const QString&) { writeFileBytes(side, "Notiz\r\n"); }, false},
        {"a link to the data file's bookmarks",
         [](const QString& side, const QString& own) { ASSERT_TRUE(QFile::link(own, side)); }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QTemporaryDir dir;
        const QString side = dir.filePath("z.nhbl");
        const QString own = dir.filePath("z.nhl");
        writeFileBytes(own, bookmarks);
        row.make(side, own);
        const QFileInfo before(side);
        const QByteArray bytes = readFileBytes(side);

        CardIndexWriter::RemoveCopyRecord(dir.filePath("z.nhn"), dir.filePath("z.nhb"));
        EXPECT_EQ(!QFileInfo(side).exists() && !QFileInfo(side).isSymLink(), row.removed);
        if (!row.removed) {
            EXPECT_EQ(QFileInfo(side).isSymLink(), before.isSymLink());
            EXPECT_EQ(readFileBytes(side), bytes);
        }
        EXPECT_EQ(readFileBytes(own), bookmarks);
    }
}

// The data file's bookmarks and the copy's are two files: a link from the one to the other is
// written through by neither, and the file it leads to keeps its bookmarks.
TEST(WLesezeichen, NeitherBookmarksFileIsWrittenThroughALinkToTheOther)
{
    const QByteArray kept("3\0", 2);
    const struct {
        const char* link;
        const char* to;
        const char16_t* refusal;
    } rows[] = {
        {"a.nhbl", "a.nhl", u"ist zugleich die Lesezeichen-Datei des geöffneten Notizenhorsts"},
        {"a.nhl", "a.nhbl", u"ist zugleich die Lesezeichen-Datei der Backup-Datei"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.link);
        QTemporaryDir dir;
        const QString copy = dir.filePath("a.nhb");
        ASSERT_TRUE(fixtures::writeDataFile(copy, 3));
        writeFileBytes(dir.filePath(row.to), kept);
        ASSERT_TRUE(QFile::link(dir.filePath(row.to), dir.filePath(row.link)));

        QString error;
        if (QFileInfo(row.link).suffix() == "nhbl")
            EXPECT_FALSE(CardIndexWriter::WriteCopyRecord(dir.filePath("a.nhn"), copy, stampOf(copy), {1}, &error));
        else
            EXPECT_FALSE(bookmarksOf({1}).SaveBookmarks(dir.filePath("a.nhn"), &error));
        EXPECT_TRUE(error.contains(QString::fromUtf16(row.refusal))) << error.toStdString();
        EXPECT_EQ(readFileBytes(dir.filePath(row.to)), kept);
        EXPECT_TRUE(QFileInfo(dir.filePath(row.link)).isSymLink());
    }
}

// Neither bookmarks file follows a link someone else planted in a folder everybody writes, also one
// planted as the write starts, after the writer's checks; the user's own link there is followed.
TEST(WLesezeichen, NoBookmarksAreWrittenThroughALinkPlantedInASharedFolder)
{
    if (!fixtures::canPlantLinks())
        GTEST_SKIP() << "only root hands a link to another user";
    for (const bool asTheWriteStarts : {false, true}) {
        SCOPED_TRACE(asTheWriteStarts ? "planted as the write starts" : "planted before");
        QTemporaryDir dir;
        ASSERT_TRUE(fixtures::makeSharedFolder(dir.path()));
        const QString victim = dir.filePath("opfer.txt");
        writeFileBytes(victim, "fremd");
        const QString copy = dir.filePath("a.nhb");
        ASSERT_TRUE(fixtures::writeDataFile(copy, 3));
        const QString side = dir.filePath("a.nhl");
        const QString copySide = dir.filePath("a.nhbl");
        std::optional<LinkPlantedAtWriteStart> planted;
        std::optional<LinkPlantedAtWriteStart> plantedAtCopySide;
        if (asTheWriteStarts) {
            planted.emplace(victim, side);
            plantedAtCopySide.emplace(victim, copySide);
        } else {
            ASSERT_TRUE(fixtures::plantLink(victim, side));
            ASSERT_TRUE(fixtures::plantLink(victim, copySide));
        }

        QString error;
        EXPECT_FALSE(bookmarksOf({1}).SaveBookmarks(dir.filePath("a.nhn"), &error));
        EXPECT_TRUE(error.contains(QStringLiteral("ist ein symbolischer Link"))) << error.toStdString();
        error.clear();
        EXPECT_FALSE(CardIndexWriter::WriteCopyRecord(dir.filePath("a.nhn"), copy, stampOf(copy), {1}, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("ist ein symbolischer Link"))) << error.toStdString();
        EXPECT_EQ(readFileBytes(victim), "fremd");
        // No bookmarks: the planted link is no file of theirs to remove. It stays, and the removal
        // is refused with the reason: the side file does not say "none" yet.
        error.clear();
        EXPECT_FALSE(bookmarksOf({}).SaveBookmarks(dir.filePath("a.nhn"), &error));
        EXPECT_TRUE(error.contains(QStringLiteral("ist ein symbolischer Link"))) << error.toStdString();
        EXPECT_TRUE(QFileInfo(side).isSymLink());
        EXPECT_EQ(readFileBytes(victim), "fremd");

        plantedAtCopySide.reset();  // the later hook first: it restores the earlier one
        planted.reset();
        ASSERT_EQ(::lchown(QFile::encodeName(side).constData(), ::geteuid(), gid_t(-1)), 0);
        EXPECT_TRUE(bookmarksOf({1}).SaveBookmarks(dir.filePath("a.nhn"), &error)) << "the user's own link";
        EXPECT_TRUE(QFileInfo(side).isSymLink());
        EXPECT_EQ(readFileBytes(victim), QByteArray("1\0", 2));
    }
}

}  // namespace
