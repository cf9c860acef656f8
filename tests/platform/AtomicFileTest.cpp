#include "platform/AtomicFile.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/FileWarnings.h"
#include "support/FinishesInChild.h"
#include "support/FolderWithoutNewFiles.h"
#include "support/LinkPlantedAtWriteStart.h"
#include "support/PlantedLink.h"
#include "support/RowName.h"
#include "support/UnprivilegedFiles.h"
#include "support/WhatIsAtAName.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Moves the file's last write by `seconds` from now (negative: into the past).
void setWrittenAt(const QString& path, int seconds)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(seconds), QFileDevice::FileModificationTime));
}

TEST(AtomicFile, WritesReadsAndReportsFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    ASSERT_TRUE(AtomicFile::write(path, QByteArray("one")));
    ASSERT_TRUE(AtomicFile::write(path, QByteArray("two\0", 4)));
    QByteArray bytes;
    ASSERT_TRUE(AtomicFile::read(path, bytes));
    EXPECT_EQ(bytes, QByteArray("two\0", 4));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.bin"});  // no temporary left

    QString error;
    EXPECT_FALSE(AtomicFile::write(dir.filePath("missing/x.bin"), QByteArray("x"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(AtomicFile::read(dir.filePath("nope"), bytes));
    error.clear();
    EXPECT_FALSE(AtomicFile::write(dir.path(), QByteArray("x"), &error));  // a folder is no file
    EXPECT_FALSE(error.isEmpty());
}

// A pipe (or a device) of that name stays what it is, also through a link: a rename over it would
// have put a file in its place, and a save of nothing would have removed it.
TEST(AtomicFile, ASpecialFileIsNeverReplaced)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("rohr");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(pipe, dir.filePath("verweis")));
    for (const QString& path : {pipe, dir.filePath("verweis")}) {
        QString error;
        EXPECT_FALSE(AtomicFile::write(path, QByteArray("x"), &error)) << qPrintable(path);
        EXPECT_TRUE(error.contains(pipe)) << qPrintable(error);
        struct stat named {};
        ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &named), 0);
        EXPECT_TRUE(S_ISFIFO(named.st_mode)) << "replaced through " << qPrintable(path);
    }
    QString error;
    EXPECT_FALSE(AtomicFile::remove(pipe, &error)) << "a save of nothing";
    EXPECT_TRUE(error.contains(pipe)) << qPrintable(error);
    EXPECT_TRUE(QFileInfo::exists(pipe));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 2) << "no temporary left";
}

// What the read finds at a name: only a regular file is read. The read runs in a child that an
// alarm ends, so an open that waits (a pipe without a writer) fails the test instead of hanging it.
using fixtures::RowName;
using fixtures::WhatIsAtAName;

class AtomicFileRead : public ::testing::TestWithParam<WhatIsAtAName>
{};

TEST_P(AtomicFileRead, TakesOnlyARegularFileAndNeverWaits)
{
    const WhatIsAtAName& row = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("a.nhl");
    row.make(path, dir.path());
    fixtures::expectFinishesInChild([&] {
        QByteArray bytes;
        QString error;
        EXPECT_EQ(AtomicFile::read(path, bytes, &error), row.regular);
        EXPECT_EQ(bytes, row.regular ? fixtures::kRegularFileBytes : QByteArray());
        EXPECT_EQ(error, row.regular ? QString() : row.refusalOf(path));
    });
}

INSTANTIATE_TEST_SUITE_P(AtomicFile, AtomicFileRead, ::testing::ValuesIn(fixtures::whatIsAtAName()), RowName());

TEST(AtomicFile, ABoundedReadRefusesALargerFileAndAReadOfTheStartTakesOnlyThat)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.nhl");
    writeFileBytes(path, "1234567890");
    QByteArray bytes;
    EXPECT_TRUE(AtomicFile::read(path, bytes, 10));
    EXPECT_EQ(bytes, "1234567890");
    QString error;
    EXPECT_FALSE(AtomicFile::read(path, bytes, 9, &error));
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_TRUE(error.contains(path)) << qPrintable(error);

    EXPECT_TRUE(AtomicFile::readStart(path, bytes, 4));
    EXPECT_EQ(bytes, "1234");
    EXPECT_TRUE(AtomicFile::readStart(path, bytes, 100));
    EXPECT_EQ(bytes, "1234567890");
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("rohr")).constData(), 0600), 0);
    EXPECT_FALSE(AtomicFile::readStart(dir.filePath("rohr"), bytes, 4));
}

// A save of nothing finds a folder where its file belongs: it stays, and the refusal says folder.
TEST(AtomicFile, ARemovalRefusesAFolderInAFoldersWords)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("a.nhl");
    ASSERT_TRUE(QDir().mkpath(folder));
    QString error;
    EXPECT_FALSE(AtomicFile::remove(folder, &error));
    EXPECT_EQ(error, QCoreApplication::translate("QSaveFile", "Filename refers to a directory"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(AtomicFile, PieceByPieceWritingChangesTheFileOnlyWhenItSucceeds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    ASSERT_TRUE(
        AtomicFile::write(path, [](QIODevice& device) { return device.write("ein") == 3 && device.write("s") == 1; }));
    ASSERT_FALSE(AtomicFile::write(path, [](QIODevice& device) {
        device.write("halb");
        return false;
    }));
    QByteArray bytes;
    ASSERT_TRUE(AtomicFile::read(path, bytes));
    EXPECT_EQ(bytes, QByteArray("eins"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"a.bin"});
}

// A writer that opens a file by its name (a printer) writes the temporary file: the file takes
// its content only when the writer says it ended well.
TEST(AtomicFile, ContentWrittenByNameReplacesTheFileOnlyWhenItSucceeds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("druck.pdf");
    writeFileBytes(path, "alt");
    const auto writeBesideIt = [&path](const QByteArray& bytes, bool succeeds) {
        return AtomicFile::writeByName(path, [&](const QString& temporaryPath) {
            EXPECT_NE(temporaryPath, path);
            EXPECT_EQ(QFileInfo(temporaryPath).absolutePath(), QFileInfo(path).absolutePath());
            QFile file(temporaryPath);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && succeeds;
        });
    };
    QString error;
    EXPECT_FALSE(AtomicFile::writeByName(
        path, [](const QString&) { return false; }, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(writeBesideIt("halb", false));
    EXPECT_EQ(readFileBytes(path), QByteArray("alt"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"druck.pdf"});

    EXPECT_TRUE(writeBesideIt("neu", true));
    EXPECT_EQ(readFileBytes(path), QByteArray("neu"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"druck.pdf"});
}

TEST(AtomicFile, AWriteThatStopsPartWayGivesTheSystemsReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("voll.bin");
    writeFileBytes(path, "alt");
    const struct {
        const char* name;
        std::function<bool(const QString&, QString*)> write;
    } writes[] = {
        {"in one piece",
         [](const QString& to, QString* error) { return AtomicFile::write(to, QByteArray(300000, 'x'), error); }},
        {"piece by piece",
         [](const QString& to, QString* error) {
             return AtomicFile::write(
                 to,
                 [](QIODevice& device) {
                     for (int piece = 0; piece < 100; ++piece)
                         if (device.write(QByteArray(5000, 'y')) != 5000)
                             return false;
                     return true;
                 },
                 error);
         }},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.name);
        QString error;
        bool written = true;
        {
            const FileSizeLimit limit(100000);
            written = w.write(path, &error);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(error, qt_error_string(EFBIG));
        EXPECT_EQ(readFileBytes(path), QByteArray("alt"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"voll.bin"});
    }
}

TEST(AtomicFile, ALargeFileWrittenInPiecesOfEverySizeIsWhole)
{
    // The disk gets the data every few MiB while it is written: small and large pieces, over
    // many of those steps, must all arrive in order.
    QTemporaryDir dir;
    const QString path = dir.filePath("gross.bin");
    QByteArray expected;
    ASSERT_TRUE(AtomicFile::write(path, [&](QIODevice& device) {
        for (int piece = 0; piece < 40; ++piece) {
            const QByteArray bytes(piece % 3 == 0 ? (1 << 20) + piece : 7 + piece, char('a' + piece % 26));
            expected += bytes;
            if (device.write(bytes) != bytes.size())
                return false;
        }
        return true;
    }));
    QByteArray bytes;
    ASSERT_TRUE(AtomicFile::read(path, bytes));
    ASSERT_EQ(bytes.size(), expected.size());
    EXPECT_TRUE(bytes == expected);
}

TEST(AtomicFile, LeavesAFileThatIsNotWritableAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("nur-lesen.txt");
    writeFileBytes(path, "alt");
    QFile::setPermissions(path, QFile::ReadOwner);
    if (QFileInfo(path).isWritable())
        GTEST_SKIP() << "root writes read-only files";
    QString error;
    EXPECT_FALSE(AtomicFile::write(path, QByteArray("neu"), &error));
    EXPECT_TRUE(error.contains(path));
    EXPECT_EQ(readFileBytes(path), QByteArray("alt"));
}

// A writable file in a folder that takes no new file: the temporary file beside it is refused,
// and the file is not written in place. The failure says so, apart from every other failure, and
// names the folder of the file itself (a symbolic link's target).
TEST(AtomicFile, AFolderThatTakesNoNewFileIsToldApartAndItsFileStays)
{
    QTemporaryDir dir;
    const QString folder = QFileInfo(dir.filePath("geschlossen")).absoluteFilePath();
    const QString path = QDir(folder).filePath("a.nhn");
    const QString link = dir.filePath("verweis.nhn");
    ASSERT_TRUE(QDir().mkpath(folder));
    writeFileBytes(path, "alt");
    ASSERT_TRUE(QFile::link(path, link));
    const auto produce = [](QIODevice& device) { return device.write("neu") == 3; };
    {
        const FolderWithoutNewFiles closed(folder);
        ASSERT_TRUE(closed.holds());
        const UnprivilegedFiles unprivileged;
        ASSERT_TRUE(unprivileged.holds());
        for (const QString& written : {path, link}) {
            SCOPED_TRACE(written.toStdString());
            AtomicFile::Failure failure;
            EXPECT_FALSE(AtomicFile::write(written, produce, failure));
            EXPECT_EQ(failure.kind, AtomicFile::Failure::Kind::NoNewFileInFolder);
            EXPECT_EQ(failure.folder, folder);
            EXPECT_EQ(failure.reason, qt_error_string(EACCES));
            // The plain form names the folder and why: the system's reason alone says "access
            // denied" of a file that is writable.
            QString error;
            EXPECT_FALSE(AtomicFile::write(written, QByteArray("neu"), &error));
            EXPECT_EQ(error, failure.explained());
            EXPECT_TRUE(error.startsWith(QStringLiteral("Der Ordner \"%1\" erlaubt keine neuen Dateien.").arg(folder)))
                << error.toStdString();
        }
        EXPECT_EQ(readFileBytes(path), QByteArray("alt"));
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"a.nhn"});
    }

    // Any other failure is of the other kind.
    for (const QString& other : {dir.filePath("fehlt/a.nhn"), folder}) {
        SCOPED_TRACE(other.toStdString());
        AtomicFile::Failure failure;
        EXPECT_FALSE(AtomicFile::write(other, produce, failure));
        EXPECT_EQ(failure.kind, AtomicFile::Failure::Kind::Other);
        EXPECT_FALSE(failure.reason.isEmpty());
    }
    AtomicFile::Failure failure;
    EXPECT_FALSE(AtomicFile::write(
        path, [](QIODevice&) { return false; }, failure));
    EXPECT_EQ(failure.kind, AtomicFile::Failure::Kind::Other);
    EXPECT_TRUE(AtomicFile::write(path, produce, failure));
    EXPECT_EQ(failure.kind, AtomicFile::Failure::Kind::Other) << "a write that succeeds leaves no kind behind";
}

// A save of nothing removes its file: a folder that lets no file go keeps it, and the failure
// names the folder, in both forms.
TEST(AtomicFile, AFolderThatLetsNoFileGoIsToldApartAndItsFileStays)
{
    QTemporaryDir dir;
    const QString folder = QFileInfo(dir.filePath("geschlossen")).absoluteFilePath();
    const QString path = QDir(folder).filePath("a.nhn");
    ASSERT_TRUE(QDir().mkpath(folder));
    writeFileBytes(path, "alt");
    {
        const FolderWithoutNewFiles closed(folder);
        ASSERT_TRUE(closed.holds());
        const UnprivilegedFiles unprivileged;
        ASSERT_TRUE(unprivileged.holds());
        AtomicFile::Failure failure;
        EXPECT_FALSE(AtomicFile::remove(path, failure));
        EXPECT_EQ(failure.kind, AtomicFile::Failure::Kind::NoRemovalFromFolder);
        EXPECT_EQ(failure.folder, folder);
        EXPECT_EQ(failure.reason, qt_error_string(EACCES));
        QString error;
        EXPECT_FALSE(AtomicFile::remove(path, &error));
        EXPECT_EQ(error, QStringLiteral("Der Ordner \"%1\" erlaubt es nicht, Dateien darin zu entfernen.").arg(folder));
        EXPECT_EQ(readFileBytes(path), QByteArray("alt"));
    }
    AtomicFile::Failure failure;
    EXPECT_TRUE(AtomicFile::remove(path, failure));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(AtomicFile::remove(path, failure)) << "no file is nothing to remove";
    EXPECT_EQ(failure.kind, AtomicFile::Failure::Kind::Other);
}

TEST(AtomicFile, KeepsTheFilesPermissionsAndASymbolicLinkStaysALink)
{
    QTemporaryDir dir;
    const QString real = dir.filePath("echt.nhn");
    const QString link = dir.filePath("verweis.nhn");
    writeFileBytes(real, "alt");
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(real, link));

    ASSERT_TRUE(AtomicFile::write(link, QByteArray("neu")));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFileBytes(real), QByteArray("neu"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

mode_t permissionsAt(const QString& path)
{
    struct stat named {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &named), 0) << path.toStdString();
    return named.st_mode & 07777;
}

// A link someone else plants at a side file's name in a folder everybody writes, after the write's
// walk found what is there: the rename replaces the link, and the new file takes the permissions of
// the file the walk found (or those of any new file), never those of the file the link leads to.
struct PlantedAfterTheWalkCase {
    std::string name;
    bool fileThere;  // the side file, readable by its owner only, is there as the walk looks
    mode_t made;     // under the umask 022
};

const PlantedAfterTheWalkCase kPlantedAfterTheWalk[] = {
    {"InThePlaceOfTheFileTheWalkFound", true, 0600},
    {"WhereTheWalkFoundNothing", false, 0644},
};

class AtomicFilePlantedAfterTheWalk : public ::testing::TestWithParam<PlantedAfterTheWalkCase>
{};

TEST_P(AtomicFilePlantedAfterTheWalk, LendsTheNewFileNoPermissions)
{
    if (!fixtures::canPlantLinks())
        GTEST_SKIP() << "only root hands a link to another user";
    const PlantedAfterTheWalkCase& row = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(fixtures::makeSharedFolder(dir.path()));
    const QString victim = dir.filePath("offen.txt");
    writeFileBytes(victim, "fremd");
    ASSERT_EQ(::chmod(QFile::encodeName(victim).constData(), 0666), 0);
    const QString side = dir.filePath("a.nhb");
    if (row.fileThere) {
        writeFileBytes(side, "alt");
        ASSERT_EQ(::chmod(QFile::encodeName(side).constData(), 0600), 0);
    }
    const mode_t umaskBefore = ::umask(022);
    const AtomicFile::WriteStart before = AtomicFile::setTargetFound([&side, &victim](const QString& path) {
        if (path != side)
            return;
        (void)QFile::remove(side);
        EXPECT_TRUE(fixtures::plantLink(victim, side));
    });
    AtomicFile::Failure failure;
    const bool written = AtomicFile::write(side, QByteArray("neu"), failure, AtomicFile::Links::Protected);
    (void)AtomicFile::setTargetFound(before);
    ::umask(umaskBefore);

    ASSERT_TRUE(written) << failure.reason.toStdString();
    EXPECT_FALSE(QFileInfo(side).isSymLink());
    EXPECT_EQ(readFileBytes(side), "neu");
    EXPECT_EQ(permissionsAt(side), row.made);
    EXPECT_EQ(readFileBytes(victim), "fremd");
    EXPECT_EQ(permissionsAt(victim), 0666u);
}

INSTANTIATE_TEST_SUITE_P(AtomicFile, AtomicFilePlantedAfterTheWalk, ::testing::ValuesIn(kPlantedAfterTheWalk),
                         RowName());

// A save of nothing that meets someone else's link at a side file's name in a folder everybody
// writes, planted before or as the removal starts, is refused with the reason: the link stays,
// and so does the file it leads to.
TEST(AtomicFile, ARemovalAtALinkPlantedInASharedFolderIsRefused)
{
    if (!fixtures::canPlantLinks())
        GTEST_SKIP() << "only root hands a link to another user";
    QTemporaryDir dir;
    ASSERT_TRUE(fixtures::makeSharedFolder(dir.path()));
    const QString victim = dir.filePath("opfer.txt");
    writeFileBytes(victim, "fremd");
    const QString side = dir.filePath("a.nhb");
    for (const bool asTheRemovalStarts : {false, true}) {
        SCOPED_TRACE(asTheRemovalStarts ? "planted as the removal starts" : "planted before");
        (void)QFile::remove(side);
        writeFileBytes(side, "eigen");
        std::optional<LinkPlantedAtWriteStart> planted;
        if (asTheRemovalStarts) {
            planted.emplace(victim, side);
        } else {
            ASSERT_TRUE(QFile::remove(side));
            ASSERT_TRUE(fixtures::plantLink(victim, side));
        }
        AtomicFile::Failure failure;
        EXPECT_FALSE(AtomicFile::remove(side, failure, AtomicFile::Links::Protected));
        EXPECT_TRUE(failure.reason.startsWith(QStringLiteral("\"%1\" ist ein symbolischer Link").arg(side)))
            << failure.reason.toStdString();
        EXPECT_TRUE(QFileInfo(side).isSymLink());
        EXPECT_EQ(readFileBytes(victim), "fremd");
    }
}

TEST(AtomicFile, SyncsTheFolderAfterTheRenameAndAFailureIsAWarningNotAFailedSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    QStringList synced;
    QByteArray contentAtSync;
    const AtomicFile::FolderSync previous = AtomicFile::setFolderSync([&](const QString& folder, QString* error) {
        synced << folder;
        EXPECT_TRUE(AtomicFile::read(path, contentAtSync));
        *error = "Eingabe-/Ausgabefehler";
        return false;
    });
    FileWarnings warnings;
    const bool written = AtomicFile::write(path, QByteArray("neu"));
    AtomicFile::setFolderSync(previous);

    EXPECT_TRUE(written);
    EXPECT_EQ(synced, QStringList{QFileInfo(dir.path()).absoluteFilePath()});
    EXPECT_EQ(contentAtSync, QByteArray("neu"));  // after the rename
    ASSERT_EQ(warnings.messages().size(), 1);
    EXPECT_TRUE(warnings.messages()[0].contains(dir.path()));
    EXPECT_TRUE(warnings.messages()[0].contains("Eingabe-/Ausgabefehler"));

    EXPECT_TRUE(AtomicFile::syncFolder(dir.path()));
    QString error;
    EXPECT_FALSE(AtomicFile::syncFolder(dir.filePath("fehlt"), &error));
    EXPECT_FALSE(error.isEmpty());
}

// Names up to the longest the system takes (255 bytes), whose temporary file's name would be longer.
struct NameCase {
    std::string name;
    QString fileName;
};

const NameCase kNames[] = {
    {"Short", QStringLiteral("Notizen.nhn")},
    {"Of233Bytes", QString(229, u'n') + QStringLiteral(".nhn")},
    {"Of234Bytes", QString(230, u'n') + QStringLiteral(".nhn")},
    {"Of249Bytes", QString(245, u'n') + QStringLiteral(".nhn")},
    {"Of255Bytes", QString(251, u'n') + QStringLiteral(".nhn")},
    {"Of255BytesInUmlauts", QString(125, u'ä') + QStringLiteral("x.nhn")},
};

class AtomicFileName : public ::testing::TestWithParam<NameCase>
{};

// The files beside `target` in its folder.
QStringList besides(const QString& target)
{
    QStringList names = QDir(QFileInfo(target).path()).entryList(QDir::Files | QDir::Hidden);
    names.removeOne(QFileInfo(target).fileName());
    return names;
}

TEST_P(AtomicFileName, ASaveKilledOnItsWayLeavesACopyThatTheNextSaveRemoves)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(GetParam().fileName);
    ASSERT_LE(QFile::encodeName(GetParam().fileName).size(), 255);
    writeFileBytes(target, "alt");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        (void)AtomicFile::write(target, [](QIODevice& device) {  // never returns: the child ends inside
            device.write("halb");
            ::_exit(0);  // killed before the rename
            return true;
        });
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const QStringList left = besides(target);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(readFileBytes(target), QByteArray("alt"));

    // The next save comes later: a minute, say.
    setWrittenAt(dir.filePath(left[0]), -60);
    ASSERT_TRUE(AtomicFile::write(target, QByteArray("neu")));
    EXPECT_EQ(besides(target), QStringList());
    EXPECT_EQ(readFileBytes(target), QByteArray("neu"));
}

INSTANTIATE_TEST_SUITE_P(AtomicFile, AtomicFileName, ::testing::ValuesIn(kNames), RowName());

// A copy left beside "Notizen.nhn" by a save that was killed before its rename, and files that
// only look like one: removed by the next save of the file, and when the file is opened.
TEST(AtomicFile, ASaveOrAnOpeningRemovesOnlyCertainLeftoversOfEarlierSavesOfTheSameFile)
{
    enum class Kind {
        Copy,
        Held,
        Newer,
        HardLinked,
        SymbolicLink,
        Folder
    };
    struct Case {
        const char* name;
        Kind kind;
        bool removed;
    };
    const Case cases[] = {
        {"Notizen.nhn.notizenhorst-Ab12Cd.tmp", Kind::Copy, true},
        {"Notizen.nhn.notizenhorst-zz9900.tmp", Kind::Copy, true},
        {"Andere.nhn.notizenhorst-Ab12Cd.tmp", Kind::Copy, false},  // another file's
        {"xNotizen.nhn.notizenhorst-Ab12Cd.tmp", Kind::Copy, false},
        {"Notizen.nhn.notizenhorst-Ab12C.tmp", Kind::Copy, false},
        {"Notizen.nhn.notizenhorst-Ab12Cde.tmp", Kind::Copy, false},
        {"Notizen.nhn.notizenhorst-Ab_2Cd.tmp", Kind::Copy, false},
        {"Notizen.nhn.Ab12Cd", Kind::Copy, false},                    // Qt's own pattern: a user's name too
        {"Notizen.nhn.notizenhorst-Held01.tmp", Kind::Held, false},   // another save still writing
        {"Notizen.nhn.notizenhorst-Neu001.tmp", Kind::Newer, false},  // not older than the save
        {"Notizen.nhn.notizenhorst-Link01.tmp", Kind::HardLinked, false},
        {"Notizen.nhn.notizenhorst-Sym001.tmp", Kind::SymbolicLink, false},
        {"Notizen.nhn.notizenhorst-Dir001.tmp", Kind::Folder, false},
    };
    const struct {
        const char* name;
        std::function<void(const QString& target)> clean;
    } cleaners[] = {
        {"save",
         [](const QString& target) {
             // A failed save removes nothing.
             ASSERT_FALSE(AtomicFile::write(target, [](QIODevice&) { return false; }));
             EXPECT_TRUE(QFileInfo::exists(QFileInfo(target).dir().filePath("Notizen.nhn.notizenhorst-Ab12Cd.tmp")));
             ASSERT_TRUE(AtomicFile::write(target, QByteArray("neu")));
             EXPECT_EQ(readFileBytes(target), QByteArray("neu"));
         }},
        {"opening", [](const QString& target) { AtomicFile::removeLeftoversOf(target); }},
    };
    for (const auto& cleaner : cleaners) {
        SCOPED_TRACE(cleaner.name);
        QTemporaryDir dir;
        const QString target = dir.filePath("Notizen.nhn");
        writeFileBytes(target, "alt");
        const QString users = dir.filePath("Eigenes.txt");
        writeFileBytes(users, "eigen");
        int held = -1;
        for (const Case& c : cases) {
            const QString path = dir.filePath(c.name);
            const QByteArray native = QFile::encodeName(path);
            switch (c.kind) {
            case Kind::SymbolicLink: ASSERT_TRUE(QFile::link(users, path)); continue;
            case Kind::HardLinked:
                ASSERT_EQ(::link(QFile::encodeName(users).constData(), native.constData()), 0);
                continue;
            case Kind::Folder: ASSERT_TRUE(QDir(dir.path()).mkdir(c.name)); continue;
            default: break;
            }
            writeFileBytes(path, "Kopie");
            setWrittenAt(path, c.kind == Kind::Newer ? 3600 : -3600);
            if (c.kind == Kind::Held) {
                held = ::open(native.constData(), O_RDONLY);
                ASSERT_EQ(::flock(held, LOCK_EX), 0);
            }
        }

        // Another user's copy (only root can make one here).
        const QString foreign = dir.filePath("Notizen.nhn.notizenhorst-Fremd1.tmp");
        const bool asRoot = ::geteuid() == 0;
        if (asRoot) {
            writeFileBytes(foreign, "fremd");
            setWrittenAt(foreign, -3600);
            ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
        }

        cleaner.clean(target);
        ::close(held);
        for (const Case& c : cases)
            EXPECT_EQ(QFileInfo::exists(dir.filePath(c.name)) || QFileInfo(dir.filePath(c.name)).isSymLink(),
                      !c.removed)
                << c.name;
        EXPECT_EQ(QFileInfo::exists(foreign), asRoot);
        EXPECT_EQ(readFileBytes(users), QByteArray("eigen"));
    }
}

}  // namespace
