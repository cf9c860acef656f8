#include "services/CardIndexFiles.h"

#include "data/FileKind.h"
#include "services/CardIndexWriter.h"
#include "services/CopyRecord.h"
#include "services/WLesezeichen.h"

#include "support/CardIndexFixture.h"
#include "support/FileBytes.h"
#include "support/RowName.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

using fixtures::RowName;
using Role = CardIndexFiles::Role;

struct RoleCase {
    std::string name;
    QString target;  // in the folder of the card index "kartei.nhn"
    Role role;
};

// The folder holds kartei.nhn and kartei.nhl (no backup copy yet), the link "verweis" to the data
// file, "kuenftig" to the backup copy that does not exist yet, the folder link "ordner" to the folder
// itself, "anderswo/kartei.nhn", a hard link of the data file in another folder, and Kartei.NHN,
// another file whose name differs only in case (the temporary folder's disk keeps case apart).
const RoleCase kRoleCases[] = {
    {"TheDataFile", "kartei.nhn", Role::DataFile},
    {"TheDataFileByAnotherWay", "anderswo/../kartei.nhn", Role::DataFile},
    {"TheDataFileThroughALink", "verweis", Role::DataFile},
    {"TheDataFileInALinkedFolder", "ordner/kartei.nhn", Role::DataFile},
    {"TheBackupCopyBeforeItExists", "kartei.nhb", Role::BackupCopy},
    {"TheBackupCopyThroughALinkBeforeItExists", "kuenftig", Role::BackupCopy},
    {"TheBookmarks", "kartei.nhl", Role::Bookmarks},
    {"TheDataFileInAnotherCase", "Kartei.nhn", Role::DataFile},
    {"TheBackupCopyInAnotherCaseBeforeItExists", "KARTEI.NHB", Role::BackupCopy},
    {"TheBookmarksInAnotherCase", "kartei.NHL", Role::Bookmarks},
    {"TheBackupCopysBookmarks", "kartei.nhbl", Role::CopyBookmarks},
    {"AnotherExtension", "kartei.nhx", Role::None},
    {"AHardLinkElsewhereIsAnotherName", "anderswo/kartei.nhn", Role::None},
    {"TheSavedResults", "kartei.nhs", Role::None},
    {"AnotherCardIndexWhoseNameDiffersOnlyInCase", "Kartei.NHN", Role::None},
};

class CardIndexFilesRole : public ::testing::TestWithParam<RoleCase>
{
protected:
    void SetUp() override
    {
        writeFileBytes(file("kartei.nhn"), "die Kartei");
        writeFileBytes(file("kartei.nhl"), "1");
        writeFileBytes(file("Kartei.NHN"), "eine andere Kartei");
        ASSERT_TRUE(QDir().mkpath(file("anderswo")));
        ASSERT_TRUE(QFile::link(file("kartei.nhn"), file("verweis")));
        ASSERT_TRUE(QFile::link(file("kartei.nhb"), file("kuenftig")));
        ASSERT_TRUE(QFile::link(dir.path(), file("ordner")));
        ASSERT_EQ(::link(QFile::encodeName(file("kartei.nhn")).constData(),
                         QFile::encodeName(file("anderswo/kartei.nhn")).constData()),
                  0);
    }
    QString file(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_P(CardIndexFilesRole, OfATarget)
{
    const RoleCase& row = GetParam();
    EXPECT_EQ(CardIndexFiles(file("kartei.nhn")).RoleOf(file(row.target)), row.role);
    // The data file named through a link has its companions beside the link, as its save writes them.
    EXPECT_EQ(CardIndexFiles(file("verweis")).RoleOf(file(row.target)),
              row.role == Role::DataFile ? Role::DataFile : Role::None);
    EXPECT_EQ(CardIndexFiles(QString()).RoleOf(file(row.target)), Role::None) << "a card index without a file";
}

INSTANTIATE_TEST_SUITE_P(CardIndexFiles, CardIndexFilesRole, ::testing::ValuesIn(kRoleCases), RowName());

// ---- what a file holds ---------------------------------------------------------------------------

struct ContentCase {
    std::string name;
    QByteArray bytes;
    bool cardIndex;
};

const ContentCase kContentCases[] = {
    {"ACardIndexOfThisVersion",
     QByteArray("Version2.6\0\0"
                "0\0",
                14),
     true},
    {"ACardIndexOfAnOlderVersion",
     QByteArray("Version2.45\0Beschreibung\0"
                "2\0",
                27),
     true},
    {"ACardIndexOfAVersionThisProgramCannotRead", QByteArray("Version9.1\0", 11), true},
    {"TheOldestLayoutsBareCountAndAWholeEntry", QByteArray("3\0Text\0k\0a\0\0\0\0\0", 15), true},
    {"TheOldestLayoutsCountWrittenLong", QByteArray(70, '0') + QByteArray("1\0Text\0k\0a\0\0\0\0\0", 15), true},
    {"ABareCountWithoutAWholeEntry", QByteArray("3\0Text\0", 7), false},
    // "3 Äpfel" in UTF-16: a digit and its NUL, then too few strings for an entry.
    {"AShortUtf16TextBeginningWithADigit", QByteArray("3\0 \0\xC4\0p\0f\0e\0l\0", 14), false},
    // Digits and a NUL first, and bytes left after the count's entries: no writer of a card index ends so.
    {"ALongerUtf16TextBeginningWithADigit", QByteArray("1\0 \0A\0p\0f\0e\0l\0 \0u\0n\0d\0", 22), false},
    {"ATarArchiveOfAMemberNamedByANumber",
     QByteArray("12") + QByteArray(98, '\0') + QByteArray("0000644\0", 8) + QByteArray(400, '\0'), false},
    {"TheOldestLayoutsEntriesCutOffByTheFilesEnd", QByteArray("2\0Text\0k\0a\0\0\0\0\0Zwei\0k", 21), true},
    {"ACardIndexCutOffInItsFirstString", "Version2.6", false},
    {"ABareCountWithoutAnEntry", QByteArray("0\0", 2), false},
    {"ABookmarksFileWithOneBookmark", QByteArray("7\0", 2), false},
    {"AnEmptyFile", "", false},
    {"AText", "Hallo Welt\r\nVersion2.6\r\n", false},
    {"ATextStartingWithTheWordVersion", "Version 2 des Vortrags\r\n", false},
    {"APicture", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false},
    {"ACountWithALetter", QByteArray("12a\0", 4), false},
    {"ANulFirst", QByteArray("\0Version2.6\0", 12), false},
    // The reader takes every first string holding "Version" for a version header, however long.
    {"AnUnknownVersionWrittenLong", QByteArray("Version") + QByteArray(100, 'x') + QByteArray(1, '\0'), true},
    // A first string of 4 KiB is the longest taken: a longer one is no card index's, and its rest
    // is never read (a text or an export has no NUL at all).
    {"AnUnknownVersionOfTheLongestFirstString", QByteArray("Version") + QByteArray(4096 - 7, 'x') + QByteArray(1, '\0'),
     true},
    {"AFirstStringLongerThanAnyCardIndexBeginsWith",
     QByteArray("Version") + QByteArray(4096 - 6, 'x') + QByteArray(1, '\0'), false},
};

class CardIndexFilesContent : public ::testing::TestWithParam<ContentCase>
{
protected:
    QTemporaryDir dir;
};

TEST_P(CardIndexFilesContent, TellsACardIndexByItsFirstBytes)
{
    const ContentCase& row = GetParam();
    const QString path = dir.filePath("ziel");
    writeFileBytes(path, row.bytes);
    EXPECT_EQ(CardIndexFiles::HoldsCardIndex(path), row.cardIndex);
    ASSERT_TRUE(QFile::link(path, dir.filePath("verweis")));
    EXPECT_EQ(CardIndexFiles::HoldsCardIndex(dir.filePath("verweis")), row.cardIndex) << "through a link";
}

INSTANTIATE_TEST_SUITE_P(CardIndexFiles, CardIndexFilesContent, ::testing::ValuesIn(kContentCases), RowName());

TEST(CardIndexFilesNoFile, HoldsNoCardIndex)
{
    QTemporaryDir dir;
    EXPECT_FALSE(CardIndexFiles::HoldsCardIndex(dir.filePath("fehlt")));
    EXPECT_FALSE(CardIndexFiles::HoldsCardIndex(dir.path())) << "a folder";
    // A pipe is never opened: nothing would ever answer the read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("rohr")).constData(), 0600), 0);
    EXPECT_FALSE(CardIndexFiles::HoldsCardIndex(dir.filePath("rohr")));
}

// ---- which writer may take which file ------------------------------------------------------------

using Writer = CardIndexFiles::Writer;

struct RefusalCase {
    std::string name;
    Writer writer;
    QString target;   // in the folder of the open card index "kartei.nhn"
    QString refusal;  // how the refusal begins ("%1": the target); empty: taken
};

const QString kOwnFile = QStringLiteral("Die Datei \"%1\" ist die Datei des geöffneten Notizenhorsts.");
const QString kAnotherCardIndex = QStringLiteral("Die Datei \"%1\" ist ein Notizenhorst.");
const QString kOwnBookmarks =
    QStringLiteral("Die Datei \"%1\" ist die Lesezeichen-Datei des geöffneten Notizenhorsts.");
const QString kCopysBookmarks =
    QStringLiteral("Die Datei \"%1\" ist die Lesezeichen-Datei der Backup-Datei des geöffneten Notizenhorsts.");
const QString kSavedResults = QStringLiteral("Die Datei \"%1\" enthält gespeicherte Suchergebnisse.");

// The folder holds the open card index kartei.nhn, its bookmarks kartei.nhl, its saved results
// kartei.nhs (two tabs: enough for the reader to take their bare count for a card index), another
// card index andere.nhn (which another copy of the program may hold open), an exchange file alt.nhx
// and a text file notiz.txt.
const RefusalCase kRefusalCases[] = {
    {"AnExportOverTheDataFile", Writer::Other, "kartei.nhn", kOwnFile},
    {"AnExportOverAnotherCardIndex", Writer::Other, "andere.nhn", kAnotherCardIndex},
    {"ACsvExportOverAnExchangeFile", Writer::Other, "alt.nhx", kAnotherCardIndex},
    {"AnExportOverAText", Writer::Other, "notiz.txt", ""},
    {"AnExportOverANewName", Writer::Other, "neu.txt", ""},
    {"TheExchangeExportOverAnExchangeFile", Writer::ExchangeExport, "alt.nhx", ""},
    {"TheExchangeExportOverAnotherCardIndex", Writer::ExchangeExport, "andere.nhn", kAnotherCardIndex},
    {"TheExchangeExportOverTheDataFile", Writer::ExchangeExport, "kartei.nhn", kOwnFile},
    {"TheBookmarksOverTheirOwnFile", Writer::Bookmarks, "kartei.nhl", ""},
    {"TheBookmarksOverTheDataFile", Writer::Bookmarks, "kartei.nhn", kOwnFile},
    {"AnExportOverTheBookmarks", Writer::Other, "kartei.nhl", kOwnBookmarks},
    {"AnExportOverTheBackupCopysBookmarks", Writer::Other, "kartei.nhbl", kCopysBookmarks},
    {"TheCardIndexSaveOverAnotherCardIndex", Writer::CardIndexSave, "andere.nhn", ""},
    {"AnExportOverSavedResults", Writer::Other, "kartei.nhs", kSavedResults},
    {"TheSavedResultsOverTheirOwnFile", Writer::SavedResults, "kartei.nhs", ""},
    {"TheSavedResultsOverAnotherCardIndex", Writer::SavedResults, "andere.nhn", kAnotherCardIndex},
};

class CardIndexFilesRefusal : public ::testing::TestWithParam<RefusalCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixtures::writeDataFile(file("kartei.nhn"), 2));
        writeFileBytes(file("kartei.nhl"), "1");
        ASSERT_TRUE(fixtures::writeDataFile(file("andere.nhn"), 3));
        ASSERT_TRUE(fixtures::writeDataFile(file("alt.nhx"), 1));
        writeFileBytes(file("notiz.txt"), "Notiz\r\n");
        writeFileBytes(file("kartei.nhs"), QByteArray("2\0"
                                                      "1,2\0Haus\0"
                                                      "1\0\0-1\0"
                                                      "3\0Baum\0"
                                                      "1\0\0-1\0",
                                                      30));
    }
    QString file(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

// `refusal` begins as `expected` does ("%1": the target), or is empty as `expected` is.
void expectRefusal(const QString& refusal, const QString& expected, const QString& target)
{
    if (expected.isEmpty())
        EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
    else
        EXPECT_TRUE(refusal.startsWith(expected.arg(target))) << refusal.toStdString();
}

TEST_P(CardIndexFilesRefusal, TakesOnlyWhatTheWriterMayReplace)
{
    const RefusalCase& row = GetParam();
    expectRefusal(CardIndexFiles(file("kartei.nhn")).RefusalFor(file(row.target), row.writer), row.refusal,
                  file(row.target));
}

INSTANTIATE_TEST_SUITE_P(CardIndexFiles, CardIndexFilesRefusal, ::testing::ValuesIn(kRefusalCases), RowName());

// A card index saved under the bookmarks' name (n.nhl beside n.nhn) is not theirs to replace.
TEST(CardIndexFilesBookmarks, ACardIndexUnderTheBookmarksNameIsNotTheirs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(fixtures::writeDataFile(dir.filePath("n.nhl"), 2));
    const QString refusal = CardIndexFiles(dir.filePath("n.nhn")).RefusalFor(dir.filePath("n.nhl"), Writer::Bookmarks);
    EXPECT_TRUE(refusal.startsWith(kAnotherCardIndex.arg(dir.filePath("n.nhl")))) << refusal.toStdString();
}

// ---- side files whose names the folder does not take ------------------------------------------------

struct WithoutRoomCase {
    std::string name;
    QString dataFile;
    QList<Role> without;  // the side files its name leaves no room for
};

// The folder takes names of up to 255 bytes; each side file's ending makes the data file's name
// longer, or takes the place of its own ending.
const WithoutRoomCase kWithoutRoomCases[] = {
    {"AShortName", "kartei.nhn", {}},
    {"TheLongestNameOfTheOwnEnding", QString(251, u'k') + ".nhn", {Role::CopyBookmarks}},
    {"ANameWithoutEndingThatTakesEveryEnding", QString(250, u'n'), {}},
    // Its copy's name fits, its record's not: the name "nnn….nhn" gives the same names, and only the
    // record keeps them this card index's own, so it goes without every side file.
    {"ANameWithoutEndingOfOneByteMore", QString(251, u'n'), {Role::BackupCopy, Role::Bookmarks, Role::CopyBookmarks}},
    {"AMixedCaseEndingWhoseRecordHasNoRoom",
     QString(251, u'k') + ".Nhn",
     {Role::BackupCopy, Role::Bookmarks, Role::CopyBookmarks}},
    {"ANameWithoutEndingOfTwoBytesMore", QString(252, u'n'), {Role::BackupCopy, Role::Bookmarks, Role::CopyBookmarks}},
    {"ANameOfAnotherEnding", QString(248, u'r') + ".bak", {Role::BackupCopy, Role::Bookmarks, Role::CopyBookmarks}},
    {"ANameInUmlauts", QString(126, u'\u00e4'), {Role::BackupCopy, Role::Bookmarks, Role::CopyBookmarks}},
};

class CardIndexFilesWithoutRoom : public ::testing::TestWithParam<WithoutRoomCase>
{};

// The card index goes without them, and every side file's writer refuses their names in the same words.
TEST_P(CardIndexFilesWithoutRoom, AreToldAndRefused)
{
    QTemporaryDir dir;
    const QString dataPath = dir.filePath(GetParam().dataFile);
    const CardIndexFiles files(dataPath);
    EXPECT_EQ(files.SideFilesWithoutRoom(), GetParam().without);
    const QString without = QStringLiteral("Der Dateiname des Notizenhorsts ist zu lang, um daneben %1 anzulegen.");
    const struct {
        Role role;
        Writer writer;
        const char* said;
    } writers[] = {{Role::BackupCopy, Writer::BackupCopy, "die Backup-Datei"},
                   {Role::Bookmarks, Writer::Bookmarks, "die Lesezeichen-Datei"},
                   {Role::CopyBookmarks, Writer::CopyBookmarks, "die Lesezeichen-Datei der Backup-Datei"}};
    const QString copyPath = CardIndexWriter::CopyPath(dataPath);
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.said);
        const QString target = writer.role == Role::BackupCopy  ? copyPath
                               : writer.role == Role::Bookmarks ? WLesezeichen::SidePath(dataPath)
                                                                : CopyRecord::PathOf(copyPath);
        const QString refusal = files.RefusalFor(target, writer.writer);
        EXPECT_EQ(refusal.startsWith(without.arg(QString::fromUtf8(writer.said))),
                  GetParam().without.contains(writer.role))
            << refusal.toStdString();
    }
    // The saved results' ending is as long as the bookmarks'.
    const QString results = FileKind::BesideOnDisk(dataPath, FileKind::Kind::SavedResults);
    EXPECT_EQ(files.RefusalFor(results, Writer::SavedResults)
                  .startsWith(without.arg(QStringLiteral("die Datei der gespeicherten Suchergebnisse"))),
              GetParam().without.contains(Role::Bookmarks));
}

INSTANTIATE_TEST_SUITE_P(CardIndexFiles, CardIndexFilesWithoutRoom, ::testing::ValuesIn(kWithoutRoomCases), RowName());

// ---- each side file is written only into itself ---------------------------------------------------

struct SideLinkCase {
    std::string name;
    Writer writer;
    QString link;  // made in the folder of the open card index "kartei.nhn", leading to `to`
    QString to;
    QString target;
    QString refusal;  // how the refusal begins ("%1": the target); empty: taken
};

const QString kIsAlsoTheBookmarks =
    QStringLiteral("Die Datei \"%1\" ist zugleich die Lesezeichen-Datei des geöffneten Notizenhorsts");
const QString kIsAlsoTheCopysBookmarks =
    QStringLiteral("Die Datei \"%1\" ist zugleich die Lesezeichen-Datei der Backup-Datei des geöffneten");

const SideLinkCase kSideLinkCases[] = {
    {"TheCopysBookmarksLinkedToTheBookmarks", Writer::CopyBookmarks, "kartei.nhbl", "kartei.nhl", "kartei.nhbl",
     kIsAlsoTheBookmarks},
    {"TheBookmarksLinkedToTheCopysBookmarks", Writer::Bookmarks, "kartei.nhl", "kartei.nhbl", "kartei.nhl",
     kIsAlsoTheCopysBookmarks},
    {"TheBookmarksALinkFromTheCopysBookmarksLeadsTo", Writer::Bookmarks, "kartei.nhbl", "kartei.nhl", "kartei.nhl", ""},
    {"TheCopyLinkedToTheBookmarks", Writer::BackupCopy, "kartei.nhb", "kartei.nhl", "kartei.nhb", kIsAlsoTheBookmarks},
    {"TheCopyLinkedToTheDataFile", Writer::BackupCopy, "kartei.nhb", "kartei.nhn", "kartei.nhb", kOwnFile},
    {"TheCopysBookmarksThroughTheUsersLinkElsewhere", Writer::CopyBookmarks, "kartei.nhbl", "notiz.txt", "kartei.nhbl",
     ""},
    {"TheCopyOverItself", Writer::BackupCopy, "", "", "kartei.nhb", ""},
};

class CardIndexFilesSideLink : public ::testing::TestWithParam<SideLinkCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixtures::writeDataFile(file("kartei.nhn"), 2));
        ASSERT_TRUE(fixtures::writeDataFile(file("kartei.nhb"), 2));
        writeFileBytes(file("notiz.txt"), "Notiz\r\n");
        for (const char* name : {"kartei.nhl", "kartei.nhbl"})
            if (GetParam().link != QLatin1String(name))
                writeFileBytes(file(name), "1");
        if (!GetParam().link.isEmpty()) {
            (void)QFile::remove(file(GetParam().link));
            ASSERT_TRUE(QFile::link(file(GetParam().to), file(GetParam().link)));
        }
    }
    QString file(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_P(CardIndexFilesSideLink, IsRefusedWhereItLeadsToAnotherOfTheCardIndexsFiles)
{
    const SideLinkCase& row = GetParam();
    expectRefusal(CardIndexFiles(file("kartei.nhn")).RefusalFor(file(row.target), row.writer), row.refusal,
                  file(row.target));
}

INSTANTIATE_TEST_SUITE_P(CardIndexFiles, CardIndexFilesSideLink, ::testing::ValuesIn(kSideLinkCases), RowName());

}  // namespace
