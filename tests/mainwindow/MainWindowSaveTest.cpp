// Saving writes the data file on the card index writer's thread: the window answers meanwhile, and
// the modified flag, the bookmarks and a failure follow once the file is written.
#include "ClosedDataFolder.h"
#include "MainWindowFixture.h"

#include "platform/WThread.h"
#include "services/FormStarthinweis.h"
#include "support/FileBytes.h"
#include "support/HeldBackupWrites.h"

#include <QDateTime>
#include <QFile>
#include <QSemaphore>
#include <QTest>
#include <QTimer>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace mainwindowtest {
namespace {

using Answer = MessageBox::Answer;
using Hold = HeldBackupWrites::Hold;

// A job's worker that holds the body of its `held`-th start at its start until the test lets it go.
class HeldJobThread : public WThread
{
public:
    explicit HeldJobThread(int held) : held_(held) {}

    bool Start(std::function<void()> body) override
    {
        if (++started_ != held_)
            return WThread::Start(std::move(body));
        return WThread::Start([this, body = std::move(body)] {
            reached.release();
            go.acquire();
            body();
        });
    }

    QSemaphore reached;
    QSemaphore go;

private:
    const int held_;
    int started_ = 0;
};

class MainWindowSave : public MainWindowTest
{
protected:
    // A write the window's writer still holds ends before `held` goes.
    ~MainWindowSave() override
    {
        if (window)
            (void)window->Backups().WaitForWrites();
    }

    // a.nhn with three entries, a fourth added and not saved yet.
    void startChanged()
    {
        ASSERT_TRUE(writeDataFile(file("a.nhn"), 3));
        start({file("a.nhn")});
        window->CardIndex().AppendEntry(sampleEntry(4));
        window->Settings().dataChanged = true;
        window->ShowCurrentEntry();  // enables Save
    }
    // Every write waits until something waits for the writes (a wait, a close, a change).
    void holdWrites()
    {
        window->Backups().SetProducer(held.producer(Hold::UntilOpened));
        window->Backups().SetWaitHook([this] { held.open(); });
    }
    static unsigned entriesOnDisk(const QString& path)
    {
        WDaten reread;
        reread.SetFilePath(path);
        return reread.LoadDataFile() ? 0u : reread.GetEntryCount();
    }

    HeldBackupWrites held;
};

TEST_F(MainWindowSave, TheMenusSaveReturnsWhileTheFileIsWrittenAndClearsTheFlagOnceItIsWritten)
{
    startChanged();
    holdWrites();
    window->Bookmarks().AddBookmark(2);
    trigger(MainCommand::Save);
    held.waitUntilEntered(1);
    EXPECT_TRUE(window->Settings().dataChanged) << "cleared before the file was written";
    EXPECT_EQ(entriesOnDisk(file("a.nhn")), 3u);
    EXPECT_FALSE(QFile::exists(file("a.nhl")));

    held.open();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->Settings().dataChanged; }));
    EXPECT_EQ(entriesOnDisk(file("a.nhn")), 4u);
    EXPECT_TRUE(QFile::exists(file("a.nhl")));
    // The file's stamp is the one this save left: the next save asks nothing.
    EXPECT_TRUE(window->SaveCommand());
    EXPECT_TRUE(boxes.asked().isEmpty());
}

// A change made while the file is written is not in it: the modified flag stays. The bookmarks
// beside the saved file are those taken with the save's snapshot: the entry deleted meanwhile
// renumbers the bookmarks in memory, not those of the entries on disk, and "Nein" at the quit keeps
// that pair.
TEST_F(MainWindowSave, AChangeMadeWhileTheFileIsWrittenKeepsTheModifiedFlagAndTheSavedBookmarks)
{
    startChanged();
    trigger(MainCommand::FirstEntry);
    ASSERT_EQ(current(), 1u);
    window->Bookmarks().AddBookmark(1);
    window->Bookmarks().AddBookmark(3);
    holdWrites();
    trigger(MainCommand::Save);
    held.waitUntilEntered(1);
    boxes.queue(Answer::Yes);
    boxes.queue(Answer::No);  // no reference rebuild
    trigger(MainCommand::DeleteEntry);
    ASSERT_EQ(window->CardIndex().GetEntryCount(), 3u);
    ASSERT_EQ(window->Bookmarks().GetBookmarks(), WArray<unsigned>{2});
    EXPECT_TRUE(window->WaitForSave());
    EXPECT_EQ(entriesOnDisk(file("a.nhn")), 4u);
    EXPECT_TRUE(window->Settings().dataChanged);
    EXPECT_EQ(readFileBytes(file("a.nhl")), QByteArray("1,3\0", 4));

    boxes.queue(Answer::No);  // the deletion is not saved
    EXPECT_TRUE(closeWindow());
    EXPECT_EQ(entriesOnDisk(file("a.nhn")), 4u);
    EXPECT_EQ(readFileBytes(file("a.nhl")), QByteArray("1,3\0", 4));
}

TEST_F(MainWindowSave, AFailedSaveIsToldOnceItEndedAndSaveAsThenKeepsTheOldName)
{
    startChanged();
    const QString missing = qt_error_string(ENOENT);
    answers << file("fehlt/b.nhn");
    trigger(MainCommand::SaveAs);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !boxes.asked().isEmpty(); }));
    EXPECT_EQ(boxes.lastTitle(), "Fehler beim Speichern!");
    EXPECT_TRUE(boxes.lastText().startsWith(QStringLiteral("Die Datei \"%1\"").arg(file("fehlt/b.nhn"))));
    EXPECT_TRUE(boxes.lastText().endsWith("\r\n\r\n" + missing)) << boxes.lastText().toStdString();
    EXPECT_EQ(window->Settings().Datenpfad, file("a.nhn"));
    EXPECT_TRUE(window->Settings().dataChanged);
    EXPECT_TRUE(window->WaitForSave()) << "the failure was told once";
    EXPECT_EQ(boxes.asked().size(), 1);
}

// A writable data file in a folder that takes no new file: the new file a safe save writes first is
// refused, and the file is not written in place (a crash would tear it). The box names the folder
// and the way out; the changes stay, and Save as saves them elsewhere.
TEST_F(MainWindowSave, AFolderThatTakesNoNewFileIsNamedWithTheWayOutAndTheChangesStay)
{
    const ClosedDataFolder closed(file("geschlossen"));
    ASSERT_TRUE(closed.holds());
    start({closed.path});
    window->CardIndex().AppendEntry(sampleEntry(4));
    window->Settings().dataChanged = true;
    window->ShowCurrentEntry();

    EXPECT_FALSE(window->SaveCommand());
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Fehler beim Speichern!");
    const QString text = boxes.lastText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.").arg(closed.path)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Der Ordner \"%1\" erlaubt keine neuen Dateien.").arg(closed.folder)))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("mit \"Speichern unter\" in einem anderen Ordner"))) << text.toStdString();
    EXPECT_FALSE(text.contains(qt_error_string(EACCES))) << text.toStdString();
    EXPECT_TRUE(window->Settings().dataChanged);
    EXPECT_EQ(window->Settings().Datenpfad, closed.path);
    EXPECT_EQ(closed.fileBytes(), closed.bytes);
    EXPECT_EQ(closed.files(), QStringList{"a.nhn"});

    answers << file("offen.nhn");
    EXPECT_TRUE(window->SaveAsCommand());
    EXPECT_EQ(entriesOnDisk(file("offen.nhn")), 4u);
    EXPECT_FALSE(window->Settings().dataChanged);
}

// The end of a save reads the card index on this thread: it never runs inside the window of a job
// whose worker changes the card index, so a job waits for the save first.
TEST_F(MainWindowSave, ASaveEndsBeforeAHeldImportIsHandedTheCardIndex)
{
    ASSERT_TRUE(writeDataFile(file("b.nhn"), 2));
    startChanged();
    auto thread = std::make_unique<HeldJobThread>(2);  // the merge, after the file was read
    HeldJobThread& job = *thread;
    window->Children().JobWindow().Runner().SetThreadForTesting(std::move(thread));
    holdWrites();
    trigger(MainCommand::Save);
    held.waitUntilEntered(1);

    bool checked = false;
    // The job window's events run until the merge stands held (the read before it needs them).
    std::function<void()> whileHeld = [&] {
        if (!job.reached.tryAcquire()) {
            QTimer::singleShot(0, whileHeld);
            return;
        }
        EXPECT_EQ(entriesOnDisk(file("a.nhn")), 4u) << "the import began before the file was written";
        EXPECT_FALSE(window->Settings().dataChanged) << "the import began before the save ended";
        // Let the save end now, should it still be written: its end would come during the import.
        held.open();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window->Settings().dataChanged; }));
        checked = true;
        job.go.release();
    };
    QTimer::singleShot(0, whileHeld);
    EXPECT_TRUE(window->MergeFile(file("b.nhn"), WString(), true, false));
    EXPECT_TRUE(checked);
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 6u);
    EXPECT_TRUE(boxes.asked().isEmpty());
}

// Closing and opening another file wait for the save; after a failure the changes are offered again.
TEST_F(MainWindowSave, ClosingAndOpeningWaitForTheSaveAndAskAgainWhenItFailed)
{
    ASSERT_TRUE(writeDataFile(file("b.nhn"), 2));
    startChanged();
    holdWrites();
    trigger(MainCommand::Save);
    window->OpenPath(file("b.nhn"));
    EXPECT_TRUE(boxes.asked().isEmpty());
    EXPECT_EQ(entriesOnDisk(file("a.nhn")), 4u);
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 2u);

    window->CardIndex().AppendEntry(sampleEntry(3));
    window->Settings().dataChanged = true;
    window->ShowCurrentEntry();
    held.failFromNowOn();
    trigger(MainCommand::Save);
    boxes.queue(Answer::Cancel);
    EXPECT_FALSE(closeWindow());
    ASSERT_EQ(boxes.asked().size(), 2);
    EXPECT_EQ(boxes.asked()[0].title, "Fehler beim Speichern!");
    EXPECT_EQ(boxes.asked()[1].title, "Beenden");
    EXPECT_TRUE(window->Settings().dataChanged);
    EXPECT_EQ(entriesOnDisk(file("b.nhn")), 2u);
}

// A save killed before its rename leaves its temporary file; the next opening of the file removes
// it, and those of its side files, unless a save of another instance is still writing it.
TEST_F(MainWindowSave, OpeningAFileRemovesWhatKilledSavesOfItLeftBehind)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 3));
    const QStringList left{"a.nhn.notizenhorst-Ab12Cd.tmp", "a.nhb.notizenhorst-Ab12Cd.tmp",
                           "a.nhn.notizenhorst-Held01.tmp", "a.nhbl.notizenhorst-Ab12Cd.tmp",
                           "a.nhl.notizenhorst-Ab12Cd.tmp"};
    for (const QString& name : left) {
        ASSERT_TRUE(writeDataFile(file(name), 2));
        QFile copy(file(name));
        ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
        ASSERT_TRUE(copy.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime));
    }
    const int running = ::open(QFile::encodeName(file(left[2])).constData(), O_RDONLY);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);
    start({file("a.nhn")});
    ::close(running);
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 3u);
    EXPECT_FALSE(QFile::exists(file(left[0])));
    EXPECT_FALSE(QFile::exists(file(left[1])));
    EXPECT_TRUE(QFile::exists(file(left[2])));
    EXPECT_FALSE(QFile::exists(file(left[3]))) << "the copy's bookmarks'";
    EXPECT_FALSE(QFile::exists(file(left[4]))) << "the bookmarks'";
}

// A save's end that comes once another file is the data file (a command that did not wait for it)
// keeps that file's stamp: a later change of it by another program is still asked about.
TEST_F(MainWindowSave, ASaveOfAnotherFileKeepsTheStampOfTheOpenFile)
{
    startChanged();
    holdWrites();
    window->Settings().Datenpfad = WString(file("b.nhn"));
    trigger(MainCommand::Save);
    held.waitUntilEntered(1);
    window->Settings().Datenpfad = WString(file("a.nhn"));
    EXPECT_TRUE(window->WaitForSave());
    EXPECT_EQ(entriesOnDisk(file("b.nhn")), 4u);

    ASSERT_TRUE(writeDataFile(file("a.nhn"), 5));  // another program's save
    boxes.queue(Answer::Cancel);
    EXPECT_FALSE(window->SaveCommand());
    ASSERT_EQ(boxes.asked().size(), 1) << "a.nhn was overwritten unasked";
    EXPECT_EQ(boxes.lastTitle(), "Datei speichern");
    EXPECT_EQ(entriesOnDisk(file("a.nhn")), 5u);
}

// Enter or a hasty click on the question keeps the other program's file.
TEST_F(MainWindowSave, TheQuestionAboutAFileChangedOnDiskDefaultsToAnAnswerThatKeepsIt)
{
    startChanged();
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 5));  // another program's save
    answers << QString();                          // the default answer's dialog, cancelled
    EXPECT_FALSE(window->SaveCommand());
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Datei speichern");
    EXPECT_NE(boxes.asked()[0].defaultAnswer, Answer::Yes);
    EXPECT_EQ(entriesOnDisk(file("a.nhn")), 5u);
    EXPECT_TRUE(window->Settings().dataChanged);
}

}  // namespace
}  // namespace mainwindowtest
