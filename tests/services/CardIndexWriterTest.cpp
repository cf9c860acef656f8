#include "services/CardIndexWriter.h"

#include "data/WDaten.h"
#include "platform/AtomicFile.h"
#include "platform/FileStamp.h"
#include "services/CardIndexFiles.h"
#include "services/CopyRecord.h"
#include "services/WLesezeichen.h"
#include "settings/WSettings.h"
#include "support/CardIndexFixture.h"
#include "support/FatImage.h"
#include "support/HeldBackupWrites.h"
#include "support/LinkPlantedAtWriteStart.h"
#include "support/PlantedLink.h"
#include "support/RowName.h"
#include "support/StampedCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

using fixtures::sampleEntry;

namespace {

struct stat statusOf(const QString& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    return status;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

class CardIndexWriterTest : public ::testing::Test
{
protected:
    CardIndexWriterTest()
    {
        for (int n = 1; n <= 3; ++n)
            data.AppendEntry(sampleEntry(n));
        settings.Autobackup = true;
        settings.Datenpfad = WString(dir.filePath(QStringLiteral("karten.nhn")));
        writer.Watch(data);
        QObject::connect(&writer, &CardIndexWriter::Failed, [this](const QString& reason) { told << reason; });
    }

    // What saving the card index writes, for comparison.
    QByteArray savedBytes()
    {
        const QString path = dir.filePath(QStringLiteral("vergleich.nhn"));
        EXPECT_TRUE(data.SaveDataFile(path));
        return bytesOf(path);
    }
    QString copyPath() const { return dir.filePath(QStringLiteral("karten.nhb")); }
    // An end of a save that notes how each save ended and returns whether it was written.
    CardIndexWriter::SaveEnd notingEnd()
    {
        return [this](const CardIndexWriter::SaveResult& result) {
            ends.push_back(result);
            return result.written;
        };
    }

    QTemporaryDir dir;
    WDaten data;
    WSettings settings;
    HeldBackupWrites held;
    QStringList told;
    std::vector<CardIndexWriter::SaveResult> ends;
    CardIndexWriter writer;
};

TEST_F(CardIndexWriterTest, TheCopyHoldsTheBytesASaveWritesAndAnEmptyCardIndexRemovesIt)
{
    data.SetDescription(WString(u"Grüße „Karten“ – 5 €"));
    writer.WriteCopyOf(data, settings);
    ASSERT_TRUE(writer.WaitForWrites());
    EXPECT_EQ(bytesOf(copyPath()), savedBytes());

    data.ClearData();
    writer.WriteCopyOf(data, settings);
    ASSERT_TRUE(writer.WaitForWrites());
    EXPECT_FALSE(QFile::exists(copyPath()));
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(CardIndexWriterTest, NothingIsWrittenWithoutTheOptionOrADataFile)
{
    settings.Autobackup = false;
    writer.WriteCopyOf(data, settings);
    settings.Autobackup = true;
    settings.Datenpfad.clear();
    writer.WriteCopyOf(data, settings);
    ASSERT_TRUE(writer.WaitForWrites());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(CardIndexWriterTest, CopiesAskedForDuringAWriteGiveOneMoreWriteOfTheLatest)
{
    writer.SetProducer(held.producer(HeldBackupWrites::Hold::UntilOpened));
    data.SetDescription(WString(u"eins"));
    writer.WriteCopyOf(data, settings);
    held.waitUntilEntered(1);
    data.SetDescription(WString(u"zwei"));
    writer.WriteCopyOf(data, settings);
    data.SetDescription(WString(u"drei"));
    writer.WriteCopyOf(data, settings);
    held.open();
    ASSERT_TRUE(writer.WaitForWrites());
    EXPECT_EQ(held.ends(), QStringList({"eins:written", "drei:written"}));
    EXPECT_EQ(bytesOf(copyPath()), savedBytes());
}

TEST_F(CardIndexWriterTest, AChangeOfTheEntriesStopsTheWriteInsteadOfCopyingThemAndFinishCatchesUp)
{
    writer.SetProducer(held.producer(HeldBackupWrites::Hold::UntilStopped));
    held.open();
    writer.WriteCopyOf(data, settings);
    held.waitUntilEntered(1);
    const SDaten* before = data.GetEntries().constData();
    data.SetEntry(sampleEntry(9), 0);
    EXPECT_EQ(data.GetEntries().constData(), before) << "the change copied every entry";
    ASSERT_TRUE(writer.WaitForWrites());
    EXPECT_FALSE(QFile::exists(copyPath())) << "a stopped write changed the file";
    EXPECT_TRUE(told.isEmpty());

    // The copy stayed behind; the next save or the close writes it.
    ASSERT_TRUE(writer.Finish(data, settings));
    EXPECT_EQ(held.ends(), QStringList({":stopped", ":written"}));
    EXPECT_EQ(bytesOf(copyPath()), savedBytes());
}

// The bookmarks go with the copy as they were when it was asked for: an entry deleted while the
// copy is written renumbers them for the next copy, not for this one. A stopped copy leaves no side
// file, and a copy removed for an empty card index takes its side file along.
TEST_F(CardIndexWriterTest, TheCopyKeepsTheBookmarksTakenWithItsSnapshot)
{
    WLesezeichen bookmarks;
    bookmarks.AddBookmark(1);
    bookmarks.AddBookmark(3);
    writer.WatchBookmarks(bookmarks);
    const QString side = dir.filePath(QStringLiteral("karten.nhbl"));
    const auto copysOwn = [this] {
        WLesezeichen loaded;
        EXPECT_TRUE(loaded.LoadCopyBookmarks(copyPath(), FileStamp::of(copyPath())));
        return loaded.GetBookmarks();
    };

    writer.SetProducer(held.producer(HeldBackupWrites::Hold::UntilOpened));
    writer.WriteCopyOf(data, settings);
    held.waitUntilEntered(1);
    bookmarks.RenumberBookmarks(1, false);
    held.open();
    ASSERT_TRUE(writer.WaitForWrites());
    EXPECT_EQ(copysOwn(), (WArray<unsigned>{1, 3}));

    data.DeleteEntry(0);
    writer.WriteCopyOf(data, settings);
    ASSERT_TRUE(writer.WaitForWrites());
    EXPECT_EQ(copysOwn(), WArray<unsigned>{2});

    data.ClearData();
    writer.WriteCopyOf(data, settings);
    ASSERT_TRUE(writer.WaitForWrites());
    EXPECT_FALSE(QFile::exists(copyPath()));
    EXPECT_FALSE(QFile::exists(side));
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(CardIndexWriterTest, AStoppedCopyWritesNoBookmarks)
{
    WLesezeichen bookmarks;
    bookmarks.AddBookmark(2);
    writer.WatchBookmarks(bookmarks);
    writer.SetProducer(held.producer(HeldBackupWrites::Hold::UntilStopped));
    held.open();
    writer.WriteCopyOf(data, settings);
    held.waitUntilEntered(1);
    data.SetEntry(sampleEntry(9), 0);
    (void)writer.WaitForWrites();  // the stop is no failure
    // The record came before the copy, and holds no bookmarks of a copy that was not written.
    const std::optional<CopyRecord> record = CopyRecord::Of(copyPath());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->BookmarkNumbers(), QByteArray());
}

// The copy's bookmarks name the bytes the writer wrote, not the file its name holds after the
// rename: another program that writes the copy in between (of the same size) does not get them, and
// the same bytes on a disk mounted again (another inode, the same time) keep them.
TEST_F(CardIndexWriterTest, TheCopysBookmarksNameTheBytesWritten)
{
    WLesezeichen bookmarks;
    bookmarks.AddBookmark(2);
    writer.WatchBookmarks(bookmarks);
    const auto copysOwnAreKnown = [this] {
        WLesezeichen loaded;
        const bool known = loaded.LoadCopyBookmarks(copyPath(), FileStamp::of(copyPath()));
        EXPECT_EQ(loaded.GetBookmarks(), known ? WArray<unsigned>{2} : WArray<unsigned>{});
        return known;
    };

    data.SetDescription(WString(u"eins"));
    const QByteArray others = savedBytes();
    data.SetDescription(WString(u"zwei"));
    ASSERT_EQ(savedBytes().size(), others.size());
    // The record that comes before the first copy is there.
    writer.WriteCopyOf(data, settings);
    ASSERT_TRUE(writer.WaitForWrites());
    // The folder's sync runs after the copy's rename, before its bookmarks are written.
    std::atomic<bool> interleaved = false;
    const AtomicFile::FolderSync previous = AtomicFile::setFolderSync([&](const QString&, QString*) {
        if (!interleaved.exchange(true)) {
            EXPECT_TRUE(AtomicFile::write(copyPath(), others));
        }
        return true;
    });
    writer.WriteCopyOf(data, settings);
    ASSERT_TRUE(writer.WaitForWrites());
    AtomicFile::setFolderSync(previous);
    ASSERT_EQ(bytesOf(copyPath()), others);
    EXPECT_FALSE(copysOwnAreKnown()) << "another program's copy got these bookmarks";

    writer.WriteCopyOf(data, settings);
    ASSERT_TRUE(writer.WaitForWrites());
    EXPECT_TRUE(copysOwnAreKnown());
    // Mounted again: the same bytes and time under another inode.
    const struct stat before = statusOf(copyPath());
    ASSERT_TRUE(AtomicFile::write(copyPath(), bytesOf(copyPath())));
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(copyPath()).constData(), times, 0), 0);
    const struct stat after = statusOf(copyPath());
    ASSERT_NE(after.st_ino, before.st_ino);
    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_TRUE(copysOwnAreKnown()) << "the bookmarks of the same bytes are lost";
}

// A bookmark set or removed reaches the side file of the copy written last at once, also behind a
// copy still being written; not once the entries changed without a copy (its numbers would mark
// others in the copy), nor beside a copy this writer did not write.
TEST_F(CardIndexWriterTest, ChangedBookmarksReachTheSideFileOfTheCopyOfTheEntriesAsTheyAre)
{
    WLesezeichen bookmarks;
    bookmarks.AddBookmark(1);
    writer.WatchBookmarks(bookmarks);
    const auto copysOwn = [this] {
        WLesezeichen loaded;
        EXPECT_TRUE(loaded.LoadCopyBookmarks(copyPath(), FileStamp::of(copyPath())));
        return loaded.GetBookmarks();
    };
    const auto changeBookmarks = [&](auto change) {
        change();
        writer.UpdateCopyBookmarks(data, settings);
        EXPECT_TRUE(writer.WaitForWrites());
    };

    // Before the first copy there is none to write them beside.
    changeBookmarks([&] { bookmarks.AddBookmark(2); });
    EXPECT_FALSE(QFile::exists(copyPath()));

    writer.SetProducer(held.producer(HeldBackupWrites::Hold::UntilOpened));
    writer.WriteCopyOf(data, settings);
    held.waitUntilEntered(1);
    bookmarks.RemoveBookmark(1);
    writer.UpdateCopyBookmarks(data, settings);
    held.open();
    ASSERT_TRUE(writer.WaitForWrites());
    EXPECT_EQ(copysOwn(), WArray<unsigned>{2});

    changeBookmarks([&] { bookmarks.AddBookmark(3); });
    EXPECT_EQ(copysOwn(), (WArray<unsigned>{2, 3}));
    EXPECT_TRUE(told.isEmpty());

    // The entries change and no copy follows: the copy keeps the numbers of its own entries.
    data.SetEntry(sampleEntry(7), 2);
    changeBookmarks([&] { bookmarks.RemoveBookmark(3); });
    EXPECT_EQ(copysOwn(), (WArray<unsigned>{2, 3}));
}

TEST_F(CardIndexWriterTest, ACopyLeftBehindForAnotherDataFileIsNotWrittenByFinish)
{
    writer.SetProducer(held.producer(HeldBackupWrites::Hold::UntilStopped));
    held.open();
    writer.WriteCopyOf(data, settings);
    held.waitUntilEntered(1);
    data.DeleteEntry(0);
    settings.Datenpfad = WString(dir.filePath(QStringLiteral("andere.nhn")));
    ASSERT_TRUE(writer.Finish(data, settings));
    EXPECT_EQ(held.ends(), QStringList({":stopped"}));
    EXPECT_FALSE(QFile::exists(copyPath()));
}

TEST_F(CardIndexWriterTest, AFailedWriteIsToldOnceWithItsReason)
{
    settings.Datenpfad = WString(dir.filePath(QStringLiteral("fehlt/karten.nhn")));
    writer.WriteCopyOf(data, settings);
    QString reason;
    EXPECT_FALSE(writer.WaitForWrites(&reason));
    EXPECT_FALSE(reason.isEmpty());
    // The queued report that the wait overtook finds nothing more to tell.
    QCoreApplication::processEvents();
    EXPECT_EQ(told, QStringList({reason}));
    EXPECT_TRUE(writer.WaitForWrites());

    // Told without a wait too, once the event loop runs.
    writer.WriteCopyOf(data, settings);
    EXPECT_TRUE(QTest::qWaitFor([this] { return told.size() == 2; }));
}

// A copy that cannot be written (a folder at its name) leaves no record: it would speak for a copy
// that is not there.
TEST_F(CardIndexWriterTest, ACopyThatCannotBeWrittenLeavesNoRecord)
{
    WLesezeichen bookmarks;
    bookmarks.AddBookmark(1);
    writer.WatchBookmarks(bookmarks);
    ASSERT_TRUE(QDir().mkpath(copyPath()));
    writer.WriteCopyOf(data, settings);
    EXPECT_FALSE(writer.WaitForWrites());
    EXPECT_TRUE(QFileInfo(copyPath()).isDir());
    EXPECT_FALSE(QFileInfo::exists(CopyRecord::PathOf(copyPath())));
}

// Each copy's record stamps the data file's bytes its work began from: the file as loaded, then as
// each save wrote it. Before a copy that begins from other bytes than its record vouches for, the
// record names no copy: a crash between the copy and its own record leaves the copy to the times.
TEST_F(CardIndexWriterTest, TheCopysRecordStampsTheDataFilesBytesItsWorkBeganFrom)
{
    WLesezeichen bookmarks;
    writer.WatchBookmarks(bookmarks);
    const QString dataPath = settings.Datenpfad;
    ASSERT_TRUE(data.SaveDataFile(dataPath));
    const std::optional<BytesStamp> loaded = BytesStamp::OfFile(dataPath);
    ASSERT_TRUE(loaded);
    writer.SetBase(dataPath, loaded);
    writer.WriteCopyOf(data, settings);
    ASSERT_TRUE(writer.WaitForWrites());
    EXPECT_EQ(CopyRecord::Of(copyPath())->BaseOfCopy(), loaded);

    data.DeleteEntry(0);
    writer.WriteDataFile(data.Snapshot(), dataPath, notingEnd());
    ASSERT_TRUE(writer.WaitForSave());
    const std::optional<BytesStamp> saved = BytesStamp::OfFile(dataPath);
    ASSERT_TRUE(saved);
    ASSERT_NE(saved, loaded);
    writer.SetProducer(held.producer(HeldBackupWrites::Hold::UntilOpened));
    data.DeleteEntry(0);
    writer.WriteCopyOf(data, settings);
    held.waitUntilEntered(1);
    const std::optional<CopyRecord> ahead = CopyRecord::Of(copyPath());
    ASSERT_TRUE(ahead);
    EXPECT_FALSE(ahead->NamesACopy());
    EXPECT_FALSE(ahead->BaseOfCopy());
    held.open();
    ASSERT_TRUE(writer.WaitForWrites());
    EXPECT_EQ(CopyRecord::Of(copyPath())->BaseOfCopy(), saved);

    // The copy of a data file whose bytes are not known records none.
    settings.Datenpfad = WString(dir.filePath(QStringLiteral("andere.nhn")));
    writer.WriteCopyOf(data, settings);
    ASSERT_TRUE(writer.WaitForWrites());
    const std::optional<CopyRecord> other = CopyRecord::Of(CardIndexWriter::CopyPath(settings.Datenpfad));
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->NamesACopy());
    EXPECT_FALSE(other->BaseOfCopy());
}

// Saved under another name, the card index leaves its file: the copy written of it since its load
// goes with its record, its work being in the new file. A copy written before the load (work whose
// save the user declined before loading the file again) stays for that file.
TEST_F(CardIndexWriterTest, ASaveUnderAnotherNameRemovesTheCopyOfTheFileLeftSinceItsLoad)
{
    WLesezeichen bookmarks;
    writer.WatchBookmarks(bookmarks);
    const QString left = settings.Datenpfad;
    const QString variant = dir.filePath(QStringLiteral("variante.nhn"));
    for (const bool loadedAgain : {true, false}) {
        SCOPED_TRACE(loadedAgain ? "the file loaded again since the copy" : "the copy of this load");
        ASSERT_TRUE(data.SaveDataFile(left));
        writer.SetBase(left, BytesStamp::OfFile(left));
        writer.WriteCopyOf(data, settings);
        ASSERT_TRUE(writer.WaitForWrites());
        ASSERT_TRUE(QFileInfo::exists(copyPath()));
        if (loadedAgain)
            writer.SetBase(left, BytesStamp::OfFile(left));
        writer.WriteDataFile(data.Snapshot(), variant, notingEnd(), left);
        ASSERT_TRUE(writer.WaitForSave());
        EXPECT_EQ(QFileInfo::exists(copyPath()), loadedAgain);
        EXPECT_EQ(QFileInfo::exists(CopyRecord::PathOf(copyPath())), loadedAgain);
        ASSERT_TRUE(QFile::exists(variant));
    }
}

// A copy whose name leads to the data file would put every change into it, and "Nein" at the quit
// would keep nothing: it is never written (nor removed for an empty card index), and says why.
TEST_F(CardIndexWriterTest, ACopyWhoseNameLeadsToTheDataFileIsNeverWritten)
{
    const struct {
        const char* what;
        const char* dataFile;  // as the settings name it
        const char* link;      // made as a link to `target`, when given
        const char* target;
        bool empty;
    } cases[] = {
        {"a copy linked to the data file", "a.nhn", "a.nhb", "a.nhn", false},
        {"the same, an empty card index", "b.nhn", "b.nhb", "b.nhn", true},
        {"a data file linked to the copy's name", "c.nhn", "c.nhn", "c.nhb", false},
        {"a data file named like its copy", "d.nhb", nullptr, nullptr, false},
    };
    const QByteArray dataFile("die Kartei");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString written = dir.filePath(c.target ? c.target : c.dataFile);
        QFile file(written);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(dataFile) == dataFile.size());
        file.close();
        if (c.link) {
            ASSERT_TRUE(QFile::link(written, dir.filePath(c.link)));
        }
        settings.Datenpfad = WString(dir.filePath(c.dataFile));
        WDaten copied;
        if (!c.empty)
            copied.AppendEntry(sampleEntry(1));
        told.clear();
        writer.WriteCopyOf(copied, settings);
        QString reason;
        EXPECT_FALSE(writer.WaitForWrites(&reason));
        const QString copy = CardIndexWriter::CopyPath(settings.Datenpfad);
        EXPECT_EQ(reason, QStringLiteral("Die Datei \"%1\" ist die Datei des geöffneten Notizenhorsts. Sie wird nur "
                                         "beim Speichern des Notizenhorsts geschrieben.")
                              .arg(copy));
        EXPECT_EQ(told, QStringList{reason});
        EXPECT_EQ(bytesOf(written), dataFile);
        if (c.link) {
            EXPECT_TRUE(QFileInfo(dir.filePath(c.link)).isSymLink());
        }
    }
}

// A copy that failed is told through Failed until a later copy is written, which CopyWritten tells;
// copies written without a failure before them tell nothing.
TEST_F(CardIndexWriterTest, ACopyWrittenAfterAFailedOneIsTold)
{
    int written = 0;
    QObject::connect(&writer, &CardIndexWriter::CopyWritten, [&written] { ++written; });
    const auto copyAndDeliver = [this] {
        writer.WriteCopyOf(data, settings);
        (void)writer.WaitForWrites();
        QCoreApplication::processEvents();
    };
    copyAndDeliver();
    EXPECT_EQ(written, 0);

    const WString dataPath = settings.Datenpfad;
    settings.Datenpfad = WString(dir.filePath(QStringLiteral("fehlt/karten.nhn")));
    copyAndDeliver();
    copyAndDeliver();
    EXPECT_EQ(told.size(), 2);
    EXPECT_EQ(written, 0);

    settings.Datenpfad = dataPath;
    copyAndDeliver();
    EXPECT_EQ(written, 1);
    copyAndDeliver();
    EXPECT_EQ(written, 1) << "told once, after the failure";
    EXPECT_EQ(told.size(), 2);
}

TEST_F(CardIndexWriterTest, ADataFileIsWrittenBehindTheCopyAskedForBeforeItAndEndsOnce)
{
    writer.SetProducer(held.producer(HeldBackupWrites::Hold::UntilOpened));
    writer.SetWaitHook([this] { held.open(); });
    data.SetDescription(WString(u"Kopie"));
    writer.WriteCopyOf(data, settings);
    data.SetDescription(WString(u"Datei"));
    writer.WriteDataFile(data.Snapshot(), settings.Datenpfad, notingEnd());
    writer.WriteCopyOf(data, settings);  // asked for after the save: written after it

    EXPECT_TRUE(writer.WaitForSave());
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].written);
    EXPECT_EQ(bytesOf(settings.Datenpfad), savedBytes());
    ASSERT_TRUE(writer.WaitForWrites());
    EXPECT_EQ(held.ends(), QStringList({"Kopie:written", "Datei:written", "Datei:written"}));
    // The queued end that the wait overtook finds nothing more to end.
    QCoreApplication::processEvents();
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_TRUE(writer.WaitForSave()) << "no save left to end";

    // Without a wait the end comes once the event loop runs; a failure comes with its reason, and
    // never as a failed backup copy.
    writer.WriteDataFile(data.Snapshot(), dir.filePath(QStringLiteral("fehlt/karten.nhn")), notingEnd());
    EXPECT_TRUE(QTest::qWaitFor([this] { return ends.size() == 2; }));
    EXPECT_FALSE(ends[1].written);
    EXPECT_FALSE(ends[1].reason.isEmpty());
    EXPECT_TRUE(told.isEmpty());
}

// A save handed over while another is written waits for it: the first ends with its own result
// before the second is asked for, and the second's failure is told by its own end. Every caller
// waits first (a debug build asserts it); this is the wait kept for one that did not.
TEST_F(CardIndexWriterTest, ASecondSaveWaitsForTheFirstAndEachEndsOnceWithItsOwnResult)
{
    writer.AllowSavesWithoutWait();
    writer.SetProducer(held.producer(HeldBackupWrites::Hold::UntilOpened));
    writer.SetWaitHook([this] { held.open(); });
    writer.WriteDataFile(data.Snapshot(), settings.Datenpfad, notingEnd());
    held.waitUntilEntered(1);
    writer.WriteDataFile(data.Snapshot(), dir.filePath(QStringLiteral("fehlt/karten.nhn")), notingEnd());
    ASSERT_EQ(ends.size(), 1u) << "the first save's end did not run before the second was asked for";
    EXPECT_TRUE(ends[0].written);
    EXPECT_EQ(bytesOf(settings.Datenpfad), savedBytes());

    EXPECT_FALSE(writer.WaitForSave());
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_FALSE(ends[1].written);
    EXPECT_FALSE(ends[1].reason.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(ends.size(), 2u);
}

// A job hands the card index to a worker only after the save being written has ended: its end
// reads the card index on this thread, which the worker may be changing.
TEST_F(CardIndexWriterTest, ASaveEndsBeforeAWorkerIsHandedTheCardIndex)
{
    writer.SetProducer(held.producer(HeldBackupWrites::Hold::UntilOpened));
    writer.SetWaitHook([this] { held.open(); });
    writer.WriteDataFile(data.Snapshot(), settings.Datenpfad, notingEnd());
    held.waitUntilEntered(1);
    data.ReadyForWorker();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].written);
    data.ReadyForWorker();  // nothing left to end
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(CardIndexWriterTest, AChangeWaitsForTheDataFilesBytesInsteadOfStoppingOrCopyingThem)
{
    writer.SetProducer(held.producer(HeldBackupWrites::Hold::UntilOpened));
    // Let go only once the change waits: the change comes while the write reads the entries.
    writer.SetWaitHook([this] { held.open(); });
    const QByteArray before = savedBytes();
    writer.WriteCopyOf(data, settings);
    writer.WriteDataFile(data.Snapshot(), settings.Datenpfad, notingEnd());
    held.waitUntilEntered(1);
    const SDaten* entries = data.GetEntries().constData();
    data.SetEntry(sampleEntry(9), 0);
    EXPECT_EQ(data.GetEntries().constData(), entries) << "the change copied every entry";

    EXPECT_TRUE(writer.WaitForSave());
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(bytesOf(settings.Datenpfad), before);
    // The copy of the same entries was stopped instead; Finish catches up with the change.
    ASSERT_TRUE(writer.Finish(data, settings));
    EXPECT_EQ(bytesOf(copyPath()), savedBytes());
}

// The card index outlives its writer in the main window: a later change must not reach it.
TEST_F(CardIndexWriterTest, AWriterThatIsGoneIsNoLongerToldOfChanges)
{
    WDaten kept;
    kept.AppendEntry(sampleEntry(1));
    {
        CardIndexWriter gone;
        gone.Watch(kept);
    }
    const CardIndexSnapshot shared = kept.Snapshot();
    kept.SetEntry(sampleEntry(2), 0);
    EXPECT_EQ(shared.entries[0], sampleEntry(1));
    EXPECT_EQ(kept.GetEntries()[0], sampleEntry(2));
}

TEST_F(CardIndexWriterTest, TheWriterWritesWhatIsAskedForBeforeItGoes)
{
    {
        CardIndexWriter ending;
        ending.WriteCopyOf(data, settings);
    }
    EXPECT_EQ(bytesOf(copyPath()), savedBytes());
}

// Each data file writes a backup copy of its own, and keeps it with bookmarks of its own: an
// export opened as a card index ("Kartei.nhx"), a card index saved under another ending, or one
// whose name differs from another's only in the case of its ending never takes, nor removes, the
// other card index's copy or its bookmarks.
TEST_F(CardIndexWriterTest, EachDataFileKeepsACopyOfItsOwn)
{
    const struct {
        const char* dataFile;
        const char* othersDataFile;
        const char* othersCopy;
        const char* othersCopysBookmarks;
        const char* ownCopy;
        bool empty;
    } rows[] = {
        {"Kartei.nhx", "Kartei.nhn", "Kartei.nhb", "Kartei.nhbl", "Kartei.nhx.nhb", false},
        {"Rezepte.bak", "Rezepte.nhn", "Rezepte.nhb", "Rezepte.nhbl", "Rezepte.bak.nhb", false},
        {"Liste.csv", "Liste.nhn", "Liste.nhb", "Liste.nhbl", "Liste.csv.nhb", true},
        {"k.nhn", "k.NHN", "k.NHB", "k.NHBL", "k.nhb", false},
        {"m.NHN", "m.nhn", "m.nhb", "m.nhbl", "m.NHB", true},
    };
    WLesezeichen bookmarks;
    bookmarks.AddBookmark(1);
    writer.WatchBookmarks(bookmarks);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.dataFile);
        const QString othersCopy = dir.filePath(row.othersCopy);
        const QString othersBookmarks = dir.filePath(row.othersCopysBookmarks);
        // The other card index, its newer copy and the copy's bookmarks.
        ASSERT_TRUE(fixtures::writeDataFile(dir.filePath(row.othersDataFile), 20));
        ASSERT_TRUE(fixtures::writeDataFile(othersCopy, 20));
        ASSERT_TRUE(
            CardIndexWriter::WriteCopyRecord(dir.filePath(row.othersDataFile), othersCopy, stampOf(othersCopy), {7}));
        const QByteArray othersCopyBytes = bytesOf(othersCopy);
        const QByteArray othersBookmarksBytes = bytesOf(othersBookmarks);
        ASSERT_TRUE(fixtures::writeDataFile(dir.filePath(row.dataFile), 3));

        settings.Datenpfad = WString(dir.filePath(row.dataFile));
        WDaten written;
        if (!row.empty)
            written.AppendEntry(sampleEntry(1));
        writer.WriteCopyOf(written, settings);
        ASSERT_TRUE(writer.WaitForWrites());
        EXPECT_EQ(QFile::exists(dir.filePath(row.ownCopy)), !row.empty);
        EXPECT_EQ(bytesOf(othersCopy), othersCopyBytes);
        EXPECT_EQ(bytesOf(othersBookmarks), othersBookmarksBytes);
    }
    EXPECT_TRUE(told.isEmpty());
}

// A card index emptied beside a card index saved under its copy's bookmarks' name (z.nhbl beside
// z.nhn) removes its copy, and the other card index stays.
TEST_F(CardIndexWriterTest, AnEmptiedCardIndexRemovesNoCardIndexNamedLikeItsCopysBookmarks)
{
    WLesezeichen bookmarks;
    writer.WatchBookmarks(bookmarks);
    settings.Datenpfad = WString(dir.filePath(QStringLiteral("z.nhn")));
    writer.WriteCopyOf(data, settings);
    ASSERT_TRUE(writer.WaitForWrites());
    const QString other = dir.filePath(QStringLiteral("z.nhbl"));
    ASSERT_TRUE(fixtures::writeDataFile(other, 24));
    const QByteArray otherBytes = bytesOf(other);

    data.ClearData();
    writer.WriteCopyOf(data, settings);
    ASSERT_TRUE(writer.WaitForWrites());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("z.nhb"))));
    EXPECT_EQ(bytesOf(other), otherBytes);
}

// The copy follows no link someone else planted in a folder everybody writes, also one planted as
// the write starts, after the writer's checks, and says why.
TEST_F(CardIndexWriterTest, TheCopyIsNotWrittenThroughALinkPlantedInASharedFolder)
{
    if (!fixtures::canPlantLinks())
        GTEST_SKIP() << "only root hands a link to another user";
    ASSERT_TRUE(fixtures::makeSharedFolder(dir.path()));
    const QString victim = dir.filePath(QStringLiteral("opfer.txt"));
    ASSERT_TRUE(AtomicFile::write(victim, QByteArray("fremd")));
    for (const bool asTheWriteStarts : {false, true}) {
        SCOPED_TRACE(asTheWriteStarts ? "planted as the write starts" : "planted before");
        (void)QFile::remove(copyPath());
        std::optional<LinkPlantedAtWriteStart> planted;
        if (asTheWriteStarts)
            planted.emplace(victim, copyPath());
        else
            ASSERT_TRUE(fixtures::plantLink(victim, copyPath()));
        writer.WriteCopyOf(data, settings);
        QString reason;
        EXPECT_FALSE(writer.WaitForWrites(&reason));
        EXPECT_TRUE(reason.startsWith(QStringLiteral("\"%1\" ist ein symbolischer Link").arg(copyPath())))
            << reason.toStdString();
        EXPECT_EQ(bytesOf(victim), "fremd");
    }
}

// A card index emptied while someone else's link, planted in a folder everybody writes as the
// removal starts, stands at its copy's name: the removal is refused and said, and the copy's
// record stays, as the copy it describes may.
TEST_F(CardIndexWriterTest, ACopysRemovalRefusedAtAPlantedLinkKeepsTheCopysRecord)
{
    if (!fixtures::canPlantLinks())
        GTEST_SKIP() << "only root hands a link to another user";
    ASSERT_TRUE(fixtures::makeSharedFolder(dir.path()));
    WLesezeichen bookmarks;
    writer.WatchBookmarks(bookmarks);
    writer.WriteCopyOf(data, settings);
    ASSERT_TRUE(writer.WaitForWrites());
    const QString record = CopyRecord::PathOf(copyPath());
    const QByteArray recordBytes = bytesOf(record);
    ASSERT_TRUE(recordBytes.startsWith("Sicherheitskopie=")) << recordBytes.toStdString();
    const QString victim = dir.filePath(QStringLiteral("opfer.txt"));
    ASSERT_TRUE(AtomicFile::write(victim, QByteArray("fremd")));
    const LinkPlantedAtWriteStart planted(victim, copyPath());

    data.ClearData();
    writer.WriteCopyOf(data, settings);
    QString reason;
    EXPECT_FALSE(writer.WaitForWrites(&reason));
    EXPECT_TRUE(reason.startsWith(QStringLiteral("\"%1\" ist ein symbolischer Link").arg(copyPath())))
        << reason.toStdString();
    EXPECT_EQ(bytesOf(record), recordBytes);
    EXPECT_EQ(bytesOf(victim), "fremd");
}

// ---- on a backup stick ------------------------------------------------------------------------------

struct StickCase {
    std::string name;
    FatImage::Kind kind;
    QString dataFile;
    bool copyHasRoom;
};

// FAT and exFAT take names of up to 255 UTF-16 units, however many bytes their UTF-8 needs (the
// kernel's vfat tells pathconf 1530 bytes, FUSE's drivers 255): a name in umlauts takes twice the bytes.
const StickCase kStickCases[] = {
    {"UmlautsOfMoreThan255BytesInFewerUnits", FatImage::Kind::ExFat, QString(240, u'\u00e4') + ".nhn", true},
    {"TheLongestNameWhoseCopyFits", FatImage::Kind::Fat, QString(251, u'k') + ".nhn", true},
    {"ACopyOfOneUnitMore", FatImage::Kind::Fat, QString(252, u'n'), false},
    {"UmlautsWhoseCopyPasses255Units", FatImage::Kind::ExFat, QString(252, u'\u00e4'), false},
};

class CardIndexWriterOnAStick : public ::testing::TestWithParam<StickCase>
{};

// A copy whose name the stick takes is written; one it does not take is refused once, unattempted.
TEST_P(CardIndexWriterOnAStick, WritesTheCopyWhereTheStickTakesItsName)
{
    const StickCase& row = GetParam();
    QTemporaryDir dir;
    FatImage stick(dir.path(), row.kind);
    if (!stick.unavailable().isEmpty())
        GTEST_SKIP() << stick.unavailable().toStdString();
    ASSERT_TRUE(stick.failure().isEmpty()) << stick.failure().toStdString();
    WDaten data;
    data.AppendEntry(sampleEntry(1));
    WSettings settings;
    settings.Autobackup = true;
    settings.Datenpfad = WString(stick.filePath(row.dataFile));
    QStringList told;
    {
        CardIndexWriter writer;
        writer.Watch(data);
        QObject::connect(&writer, &CardIndexWriter::Failed, [&told](const QString& reason) { told << reason; });
        writer.WriteCopyOf(data, settings);
        EXPECT_TRUE(writer.WaitForWrites());
    }
    const QString copyPath = CardIndexWriter::CopyPath(settings.Datenpfad);
    EXPECT_EQ(QFileInfo(copyPath).isFile(), row.copyHasRoom);
    EXPECT_EQ(CardIndexFiles(settings.Datenpfad).SideFilesWithoutRoom().contains(CardIndexFiles::Role::BackupCopy),
              !row.copyHasRoom);
    EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(CardIndexWriter, CardIndexWriterOnAStick, ::testing::ValuesIn(kStickCases),
                         fixtures::RowName());

}  // namespace
