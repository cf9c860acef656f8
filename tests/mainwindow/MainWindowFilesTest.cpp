#include "mainwindow/MainWindowFixture.h"

#include "platform/AtomicFile.h"
#include "platform/IniFile.h"
#include "preferences/FormSettings.h"
#include "support/DesktopFolders.h"
#include "support/FatImage.h"
#include "support/FileBytes.h"
#include "support/ModalDriver.h"
#include "support/RowName.h"
#include "support/UnprivilegedFiles.h"
#include "support/WhileAsked.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

namespace {

using namespace mainwindowtest;
using Answer = MessageBox::Answer;

using MainWindowFiles = MainWindowTest;

// Makes `path` look written at `time`. The access time is given with it: FAT's FUSE driver drops a
// modification time given alone.
void writtenAt(const QString& path, const QDateTime& time)
{
    const qint64 milliseconds = time.toMSecsSinceEpoch();
    struct timespec times[2] = {{}, {milliseconds / 1000, milliseconds % 1000 * 1'000'000}};
    ASSERT_EQ(::clock_gettime(CLOCK_REALTIME, &times[0]), 0);
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0) << path.toStdString();
}

// Changes a byte of the extra backup `target` and gives it back its time, to show that it is not read
// or copied again; returns its new bytes.
QByteArray changedKeepingItsTime(const QString& target)
{
    QByteArray changed = readFileBytes(target);
    changed[changed.size() - 2] = 'X';
    const QDateTime given = QFileInfo(target).lastModified();
    writeFileBytes(target, changed);
    writtenAt(target, given);
    return changed;
}

// Makes `path` look written `minutes` after `reference`.
void touchAfter(const QString& path, const QString& reference, int minutes)
{
    writtenAt(path, QFileInfo(reference).lastModified().addSecs(60 * minutes));
}

TEST_F(MainWindowFiles, OpenLoadsTheChosenFileAndItsBookmarks)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    ASSERT_TRUE(writeDataFile(file("b.nhn"), 4));
    ASSERT_TRUE(AtomicFile::write(file("b.nhl"), QByteArray("3,x\0", 4)));
    start({file("a.nhn"), "2"});
    answers << file("b.nhn");
    trigger(MainCommand::Open);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs[0].title, "Datei Öffnen");
    EXPECT_EQ(dialogs[0].startPath, dir.path());
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 4u);
    EXPECT_EQ(current(), 1u);
    EXPECT_EQ(window->Settings().Datenpfad, file("b.nhn"));
    EXPECT_EQ(window->windowTitle(), "Notizenhorst - [b]");
    EXPECT_EQ(window->Bookmarks().GetBookmarkCount(), 1);
    EXPECT_TRUE(window->Bookmarks().HasBookmark(3));
}

TEST_F(MainWindowFiles, WithoutADataFileOpenStartsInTheDataFolderAndSaveAsAtHome)
{
    start();
    const struct {
        QString nhnpfad;
        QString openStart;
    } cases[] = {
        {dir.path(), dir.path()},
        {file("fehlt"), QDir::homePath()},
        {QString(), QDir::homePath()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nhnpfad.toStdString());
        dialogs.clear();
        window->Settings().Nhnpfad = c.nhnpfad;
        window->OpenCommand();
        EXPECT_FALSE(window->SaveAsCommand());  // the dialog was cancelled
        ASSERT_EQ(dialogs.size(), 2);
        EXPECT_EQ(dialogs[0].startPath, c.openStart);
        EXPECT_EQ(dialogs[1].startPath, QDir::homePath());
    }
}

TEST_F(MainWindowFiles, AGivenPathIsLoadedUnlessItIsACsvFile)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    ASSERT_TRUE(writeDataFile(file("b.nhn"), 4));
    ASSERT_TRUE(writeDataFile(file("liste.CSV"), 3));  // whatever it holds, it is no data file
    start({file("a.nhn")});

    window->OpenPath(file("liste.CSV"));  // the CSV wizard finds no text column in it
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Fehler");
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 2u);
    EXPECT_EQ(window->Settings().Datenpfad, file("a.nhn"));

    window->OpenPath(file("b.nhn"));
    EXPECT_EQ(boxes.asked().size(), 1);
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 4u);
    EXPECT_EQ(window->Settings().Datenpfad, file("b.nhn"));
}

TEST_F(MainWindowFiles, OpenAsksAboutUnsavedChangesFirst)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    ASSERT_TRUE(writeDataFile(file("b.nhn"), 4));
    start({file("a.nhn")});
    window->Settings().dataChanged = true;
    boxes.queue(Answer::Cancel);
    trigger(MainCommand::Open);
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_EQ(boxes.lastTitle(), "Datei laden");
    EXPECT_TRUE(window->Settings().dataChanged);

    // A file that cannot be read keeps the card index, its path and its changes.
    boxes.queue(Answer::No);
    answers << dir.path();
    trigger(MainCommand::Open);
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 2u);
    EXPECT_EQ(window->Settings().Datenpfad, file("a.nhn"));
    EXPECT_TRUE(window->Settings().dataChanged);
    EXPECT_EQ(boxes.lastTitle(), "Fehler beim Laden!");
}

TEST_F(MainWindowFiles, SaveWritesTheFileAndSaveAsAsksBeforeOverwriting)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    ASSERT_TRUE(writeDataFile(file("taken.nhn"), 1));
    start({file("a.nhn")});
    window->CardIndex().AppendEntry(sampleEntry(3));
    window->Settings().dataChanged = true;
    window->Bookmarks().AddBookmark(2);
    EXPECT_TRUE(window->SaveCommand());
    EXPECT_FALSE(window->Settings().dataChanged);
    WDaten reread;
    reread.SetFilePath(file("a.nhn"));
    const bool failed = reread.LoadDataFile();
    ASSERT_FALSE(failed);
    EXPECT_EQ(reread.GetEntryCount(), 3u);
    EXPECT_TRUE(QFile::exists(file("a.nhl")));

    // Refusing to overwrite opens the dialog again; a name without extension gets ".nhn".
    boxes.queue(Answer::No);
    answers << file("taken.nhn") << file("neu");
    trigger(MainCommand::SaveAs);
    ASSERT_TRUE(window->WaitForSave());
    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_EQ(boxes.lastTitle(), "Datei speichern");
    EXPECT_EQ(window->Settings().Datenpfad, file("neu.nhn"));
    EXPECT_TRUE(QFile::exists(file("neu.nhn")));
    EXPECT_EQ(window->windowTitle(), "Notizenhorst - [neu]");

    // Cancel leaves the path as it was.
    trigger(MainCommand::SaveAs);
    EXPECT_EQ(window->Settings().Datenpfad, file("neu.nhn"));
}

TEST_F(MainWindowFiles, AFailedSaveIsReportedAndKeepsTheChanges)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    start({file("a.nhn")});
    window->Settings().dataChanged = true;
    window->Settings().Datenpfad = file("missing/folder/a.nhn");
    EXPECT_FALSE(window->SaveCommand());
    EXPECT_EQ(boxes.lastTitle(), "Fehler beim Speichern!");
    EXPECT_TRUE(window->Settings().dataChanged);
}

TEST_F(MainWindowFiles, EveryFailedSaveSaysWhy)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    start({file("a.nhn")});
    const QString missing = qt_error_string(ENOENT);
    window->Settings().Datenpfad = file("fehlt/a.nhn");
    EXPECT_FALSE(window->SaveCommand());
    EXPECT_TRUE(boxes.lastText().endsWith("\r\n\r\n" + missing)) << boxes.lastText().toStdString();

    boxes.clear();
    answers << file("fehlt/b.nhn");
    EXPECT_FALSE(window->SaveAsCommand());
    EXPECT_EQ(boxes.lastTitle(), "Fehler beim Speichern!");
    EXPECT_TRUE(boxes.lastText().endsWith("\r\n\r\n" + missing)) << boxes.lastText().toStdString();

    window->Settings().Autobackup = true;
    window->WriteBackupCopy();
    EXPECT_FALSE(window->Backups().WaitForWrites());
    EXPECT_EQ(backupWarning(), "Warnung! Backup konnte nicht erstellt werden: " + missing);
}

TEST_F(MainWindowFiles, ASaveAsksBeforeOverwritingAFileChangedByAnotherProgram)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    start({file("a.nhn")});
    window->CardIndex().AppendEntry(sampleEntry(3));
    window->Settings().dataChanged = true;
    // Nothing changed on disk: saved without a question, again after its own save.
    EXPECT_TRUE(window->SaveCommand());
    EXPECT_TRUE(window->SaveCommand());
    EXPECT_TRUE(boxes.asked().isEmpty());

    // Another copy of the program saves its own entries.
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 5));
    window->Settings().dataChanged = true;
    const auto entriesOnDisk = [&](const QString& path) {
        WDaten reread;
        reread.SetFilePath(path);
        return reread.LoadDataFile() ? 0u : reread.GetEntryCount();
    };
    boxes.queue(Answer::Cancel);
    EXPECT_FALSE(window->SaveCommand());
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Datei speichern");
    EXPECT_TRUE(boxes.lastText().startsWith(
        QString::fromUtf16(u"Die Datei \"%1\" wurde seit dem Laden von einem anderen Programm verändert.")
            .arg(file("a.nhn"))));
    EXPECT_EQ(entriesOnDisk(file("a.nhn")), 5u);
    EXPECT_TRUE(window->Settings().dataChanged);

    // "Nein" saves under another name and leaves the other program's file alone.
    boxes.queue(Answer::No);
    answers << file("meins");
    EXPECT_TRUE(window->SaveCommand());
    EXPECT_EQ(window->Settings().Datenpfad, file("meins.nhn"));
    EXPECT_EQ(entriesOnDisk(file("a.nhn")), 5u);
    EXPECT_EQ(entriesOnDisk(file("meins.nhn")), 3u);

    // "Ja" overwrites.
    ASSERT_TRUE(writeDataFile(file("meins.nhn"), 1));
    boxes.clear();
    boxes.queue(Answer::Yes);
    EXPECT_TRUE(window->SaveCommand());
    EXPECT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(entriesOnDisk(file("meins.nhn")), 3u);

    // A file loaded again is compared with what was loaded then.
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 4));
    window->OpenPath(file("a.nhn"));
    boxes.clear();
    EXPECT_TRUE(window->SaveCommand());
    EXPECT_TRUE(boxes.asked().isEmpty());
}

TEST_F(MainWindowFiles, BookmarksThatCannotBeWrittenAreReportedOnSaveAndClose)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 3));
    // A folder where the side file belongs can be replaced by no one, root included.
    ASSERT_TRUE(QDir().mkpath(file("a.nhl")));
    start({file("a.nhn")});
    window->Bookmarks().AddBookmark(2);
    window->Settings().dataChanged = true;
    EXPECT_TRUE(window->SaveCommand());  // the data file itself was written
    EXPECT_FALSE(window->Settings().dataChanged);
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Fehler beim Speichern!");
    EXPECT_EQ(boxes.lastText(),
              QString::fromUtf16(u"Die Lesezeichen zur Datei \"%1\" konnten nicht gespeichert werden.\r\n\r\n")
                      .arg(file("a.nhn"))
                  + QCoreApplication::translate("QSaveFile", "Filename refers to a directory"));

    // At the close they would be gone for good: the close asks, and its default keeps the program.
    boxes.clear();
    EXPECT_FALSE(closeWindow());
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_TRUE(boxes.lastText().startsWith(QString::fromUtf16(u"Die Lesezeichen zur Datei")));
    boxes.queue(MessageBox::Answer::Yes);
    EXPECT_TRUE(closeWindow());
}

// A card index saved under the name of a backup copy or of bookmarks (in any case) would be its
// own backup copy, or be replaced by the bookmarks of its namesake: it gets the ending ".nhn", as a
// CSV or exchange file's name does.
TEST_F(MainWindowFiles, SaveAsGivesABackupCopysOrBookmarksNameTheEndingNhn)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    start({file("a.nhn")});
    for (const char* name : {"c.nhb", "C.NHB", "n.nhl", "N.Nhl"}) {
        SCOPED_TRACE(name);
        answers << file(name);
        ASSERT_TRUE(window->SaveAsCommand());
        const QString saved = file(QFileInfo(name).completeBaseName() + ".nhn");
        EXPECT_EQ(window->Settings().Datenpfad, saved);
        EXPECT_TRUE(QFile::exists(saved));
        EXPECT_FALSE(QFile::exists(file(name)));
    }
}

// A cancelled "Speichern unter" leaves the name of the open card index as it was, also while the
// overwrite question waits: the windows are handed that name.
TEST_F(MainWindowFiles, ACancelledSaveAsKeepsTheNameOfTheOpenCardIndex)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    ASSERT_TRUE(writeDataFile(file("b.nhn"), 1));
    start({file("a.nhn")});
    QString nameDuringTheQuestion;
    const WhileAsked during("Datei speichern", [&] { nameDuringTheQuestion = window->Settings().Datenpfad; });
    answers << file("b.nhn");  // "Nein" by default, then the dialog is cancelled
    EXPECT_FALSE(window->SaveAsCommand());
    ASSERT_EQ(during.seen(), 1);
    EXPECT_EQ(nameDuringTheQuestion, file("a.nhn"));
    EXPECT_EQ(window->Settings().Datenpfad, file("a.nhn"));
}

TEST_F(MainWindowFiles, NewCardIndexEmptiesEverything)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    start({file("a.nhn")});
    window->Bookmarks().AddBookmark(1);
    trigger(MainCommand::NewCardIndex);
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 0u);
    EXPECT_TRUE(window->Settings().Datenpfad.isEmpty());
    EXPECT_EQ(window->Bookmarks().GetBookmarkCount(), 0);
    EXPECT_EQ(window->windowTitle(), "Notizenhorst");
    // Save of a card index without a file asks for a name.
    window->CardIndex().AppendEntry(sampleEntry(1));
    window->Settings().dataChanged = true;
    answers << QString();
    EXPECT_FALSE(window->SaveCommand());
    EXPECT_EQ(dialogs.size(), 1);
}

TEST_F(MainWindowFiles, ABackupNewerToTheSecondIsOfferedAndALoadedBackupRenamed)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    ASSERT_TRUE(writeDataFile(file("a.nhb"), 3));
    touchAfter(file("a.nhb"), file("a.nhn"), 2);
    boxes.queue(Answer::No);  // load the backup copy
    boxes.queue(Answer::No);  // and keep the data file's name
    start({file("a.nhn")});
    ASSERT_EQ(boxes.asked().size(), 2);
    EXPECT_EQ(boxes.asked()[0].title, "Backup-Daten");
    EXPECT_TRUE(boxes.asked()[0].text.contains("geöffnet"));
    EXPECT_TRUE(boxes.asked()[1].text.contains("Wenn man dies nicht möchte"));
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 3u);
    EXPECT_EQ(window->Settings().Datenpfad, file("a.nhn"));

    // Cancel loads nothing.
    boxes.clear();
    boxes.queue(Answer::Cancel);
    start({file("a.nhn")});
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 0u);
    EXPECT_TRUE(window->Settings().Datenpfad.isEmpty());

    // A backup as old as its data file, or older, is no reason to ask.
    touchAfter(file("a.nhb"), file("a.nhn"), 0);
    boxes.clear();
    start({file("a.nhn")});
    EXPECT_TRUE(boxes.asked().isEmpty());
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 2u);
    const QDateTime saved(QDate(2026, 3, 2), QTime(10, 0, 5));
    writtenAt(file("a.nhn"), saved);
    writtenAt(file("a.nhb"), saved.addMSecs(-1));
    answers << file("a.nhn");
    trigger(MainCommand::Open);
    EXPECT_TRUE(boxes.asked().isEmpty());

    // The program ended in the minute of its last save: the copy written seconds later holds
    // what was done after it, and is offered.
    writtenAt(file("a.nhb"), saved.addMSecs(20'500));
    boxes.queue(Answer::No);  // load the backup copy
    boxes.queue(Answer::No);  // and keep the data file's name
    start({file("a.nhn")});
    ASSERT_EQ(boxes.asked().size(), 2);
    EXPECT_EQ(boxes.asked()[0].title, "Backup-Daten");
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 3u);
    boxes.clear();
    boxes.queue(Answer::No);   // the loaded copy is a change: not saved
    boxes.queue(Answer::Yes);  // opening asks the same; Yes keeps the data file
    answers << file("a.nhn");
    trigger(MainCommand::Open);
    ASSERT_EQ(boxes.asked().size(), 2);
    EXPECT_EQ(boxes.asked()[1].title, "Backup-Daten");
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 2u);
}

// A folder where the backup copy would be, newer than the data file, is no copy to offer: the
// load would refuse it and leave the window without a card index.
TEST_F(MainWindowFiles, AFolderNamedLikeTheBackupCopyIsNoBackupCopy)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    writtenAt(file("a.nhn"), QDateTime::currentDateTime().addSecs(-600));
    ASSERT_TRUE(QDir().mkpath(file("a.nhb")));
    ASSERT_TRUE(QFileInfo(file("a.nhb")).lastModified() > QFileInfo(file("a.nhn")).lastModified());

    start({file("a.nhn")});
    EXPECT_TRUE(boxes.asked().isEmpty()) << boxes.lastTitle().toStdString();
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 2u);
    EXPECT_EQ(window->Settings().Datenpfad, file("a.nhn"));

    window->NewCardIndexCommand();
    answers << file("a.nhn");
    trigger(MainCommand::Open);
    EXPECT_TRUE(boxes.asked().isEmpty()) << boxes.lastTitle().toStdString();
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 2u);
    EXPECT_EQ(window->Settings().Datenpfad, file("a.nhn"));
}

TEST_F(MainWindowFiles, ALoadedBackupCopyIsAChangeUntilItIsSaved)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    ASSERT_TRUE(writeDataFile(file("a.nhb"), 3));
    const QDateTime crash = QDateTime::currentDateTime().addSecs(-600);
    writtenAt(file("a.nhn"), crash.addSecs(-300));
    writtenAt(file("a.nhb"), crash);
    boxes.queue(Answer::No);  // load the backup copy
    boxes.queue(Answer::No);  // and overwrite the data file with it
    start({file("a.nhn")});
    ASSERT_EQ(boxes.asked().size(), 2);
    // Return loads the copy: no key pressed in haste leaves the newer work to be overwritten.
    EXPECT_EQ(boxes.asked()[0].defaultAnswer, Answer::No);
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 3u);
    EXPECT_TRUE(window->Settings().dataChanged);
    EXPECT_TRUE(enabled(MainCommand::Save));
    EXPECT_EQ(pane(2), QString::fromUtf16(u" Geändert"));

    // The close asks, and Yes puts the copy's entries into the data file.
    boxes.clear();
    boxes.queue(Answer::Yes);
    ASSERT_TRUE(closeWindow());
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Beenden");
    boxes.clear();
    start({file("a.nhn")});
    EXPECT_TRUE(boxes.asked().isEmpty());
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 3u);
    EXPECT_FALSE(window->Settings().dataChanged);
}

// "Ja" opens the older data file, whose first change replaces the newer copy: the question says
// so before it is answered, and its default loads the copy.
TEST_F(MainWindowFiles, TheNewerCopyQuestionSaysThatTheFirstChangeOfTheOlderFileReplacesTheCopy)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    ASSERT_TRUE(writeDataFile(file("a.nhb"), 3));
    touchAfter(file("a.nhb"), file("a.nhn"), 2);
    boxes.queue(Answer::Yes);  // open the older data file
    start({file("a.nhn")});
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.asked()[0].defaultAnswer, Answer::No);
    EXPECT_TRUE(boxes.asked()[0].text.contains(
        QString::fromUtf16(u"überschreibt die erste Änderung daran die Sicherheitskopie; was nur in der "
                           u"Sicherheitskopie steht, geht dann verloren.")))
        << boxes.asked()[0].text.toStdString();
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 2u);

    // As said: the first change writes the copy of the older file's entries.
    const QByteArray declined = readFileBytes(file("a.nhb"));
    window->Settings().Autobackup = true;
    window->CardIndex().AppendEntry(sampleEntry(9));
    window->WriteBackupCopy();
    ASSERT_TRUE(window->Backups().WaitForWrites());
    EXPECT_NE(readFileBytes(file("a.nhb")), declined);
}

TEST_F(MainWindowFiles, AFileOpenedOrSavedIsRememberedBeforeTheClose)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    writtenAt(file("a.nhn"), QDateTime::currentDateTime().addSecs(-600));
    start();
    answers << file("a.nhn");
    trigger(MainCommand::Open);
    // A change, its backup copy, and a crash: the window goes without its close.
    window->Settings().Autobackup = true;
    window->CardIndex().AppendEntry(sampleEntry(3));
    window->WriteBackupCopy();
    ASSERT_TRUE(window->Backups().WaitForWrites());
    window.reset();

    boxes.queue(Answer::No);  // load the backup copy
    boxes.queue(Answer::No);  // and overwrite the data file with it
    start();
    ASSERT_EQ(boxes.asked().size(), 2);
    EXPECT_EQ(boxes.asked()[0].title, "Backup-Daten");
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 3u);
    EXPECT_EQ(window->Settings().Datenpfad, file("a.nhn"));

    // Saved under another name, that name is the one the next start opens.
    answers << file("b.nhn");
    ASSERT_TRUE(window->SaveAsCommand());
    window.reset();
    boxes.clear();
    start();
    EXPECT_TRUE(boxes.asked().isEmpty());
    EXPECT_EQ(window->Settings().Datenpfad, file("b.nhn"));
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 3u);
}

TEST_F(MainWindowFiles, BackupCopyGoesBesideTheDataFileOnlyWhenAsked)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    start({file("a.nhn")});
    window->Settings().Autobackup = false;
    window->WriteBackupCopy();
    EXPECT_TRUE(window->Backups().WaitForWrites());
    EXPECT_FALSE(QFile::exists(file("a.nhb")));
    window->Settings().Autobackup = true;
    window->CardIndex().AppendEntry(sampleEntry(3));
    window->WriteBackupCopy();
    EXPECT_TRUE(window->Backups().WaitForWrites());
    WDaten copy;
    copy.SetFilePath(file("a.nhb"));
    const bool failed = copy.LoadDataFile();
    ASSERT_FALSE(failed);
    EXPECT_EQ(copy.GetEntryCount(), 3u);
}

TEST_F(MainWindowFiles, ExtraBackupCopiesOnCloseOrWarnsWithoutAFolder)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    QDir().mkpath(file("backup"));
    start({file("a.nhn")});
    window->Settings().MajorBackup = true;
    window->Settings().Backuppfad = file("backup");
    ASSERT_TRUE(closeWindow());
    EXPECT_TRUE(QFile::exists(file("backup/a.nhn")));

    start({file("a.nhn")});
    window->Settings().MajorBackup = true;
    window->Settings().Backupabfrage = false;
    window->Settings().Backuppfad.clear();
    EXPECT_TRUE(window->MakeExtraBackup());
    EXPECT_EQ(backupWarning(), "Warnung! Extra-Backup konnte nicht erstellt werden!");

    // The backup folder holding the data file itself: skipped with the same warning.
    window->Settings().Backuppfad = dir.path();
    window->Settings().Backupabfrage = true;
    EXPECT_TRUE(window->MakeExtraBackup());
    EXPECT_EQ(backupWarning(), "Warnung! Extra-Backup konnte nicht erstellt werden!");

    // With the question on, Cancel abandons the caller's action.
    window->Settings().Backuppfad.clear();
    boxes.queue(Answer::Cancel);
    EXPECT_FALSE(window->MakeExtraBackup());
    EXPECT_EQ(boxes.lastTitle(), "Extra-Backup: Fehler");
}

// The extra backup as this program left it (the data file's size and time) is taken at every close,
// opening, switch and combine without reading it or the data file: here its bytes differ only to
// show that they are not read. Written later, the same target is compared and refused.
TEST_F(MainWindowFiles, TheExtraBackupAsTheProgramLeftItIsTakenUnread)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    QDir().mkpath(file("backup"));
    start({file("a.nhn")});
    window->Settings().MajorBackup = true;
    window->Settings().Backuppfad = file("backup");
    ASSERT_TRUE(window->MakeExtraBackup());
    const QString target = file("backup/a.nhn");
    ASSERT_EQ(readFileBytes(target), readFileBytes(file("a.nhn")));
    const QByteArray unread = changedKeepingItsTime(target);

    EXPECT_TRUE(window->MakeExtraBackup());
    EXPECT_TRUE(boxes.asked().isEmpty());
    EXPECT_TRUE(backupWarning().isEmpty());
    EXPECT_EQ(readFileBytes(target), unread);

    touchAfter(target, file("a.nhn"), 10);
    EXPECT_TRUE(window->MakeExtraBackup());
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Extra-Backup: Fehler");
    EXPECT_EQ(readFileBytes(target), unread);
}

// A backup stick keeps times cut down (FAT to 2 s, exFAT through FUSE to 1 s): the extra backup made
// once is still taken at the next close, unread, though the data file's own time is finer; a later
// save is copied again. So also for a user who may not read the stick's device.
struct StickBackupCase {
    std::string name;
    FatImage::Kind kind;
    bool deviceReadable;
};

const StickBackupCase kStickBackupCases[] = {
    {"Fat", FatImage::Kind::Fat, true},
    {"ExFat", FatImage::Kind::ExFat, true},
    {"ExFatForAUserWhoMayNotReadItsDevice", FatImage::Kind::ExFat, false},
};

class MainWindowExtraBackupOnAStick : public MainWindowTest, public ::testing::WithParamInterface<StickBackupCase>
{};

TEST_P(MainWindowExtraBackupOnAStick, IsMadeOnceAndTakenAtTheNextClose)
{
    FatImage stick(dir.path(), GetParam().kind);
    if (!stick.unavailable().isEmpty())
        GTEST_SKIP() << stick.unavailable().toStdString();
    ASSERT_TRUE(stick.failure().isEmpty()) << stick.failure().toStdString();
    ASSERT_TRUE(GetParam().deviceReadable || stick.lockDevice());
    std::optional<UnprivilegedFiles> unprivileged;
    if (!GetParam().deviceReadable) {
        ASSERT_TRUE(unprivileged.emplace().holds());
    }
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    const QDateTime saved(QDate(2026, 3, 14), QTime(10, 0, 1, 567));
    writtenAt(file("a.nhn"), saved);
    start({file("a.nhn")});
    window->Settings().MajorBackup = true;
    window->Settings().Backuppfad = stick.folder();
    ASSERT_TRUE(window->MakeExtraBackup());
    const QString target = stick.filePath("a.nhn");
    ASSERT_EQ(readFileBytes(target), readFileBytes(file("a.nhn")));

    // Its bytes changed, only to show that no second copy is made.
    const QByteArray unread = changedKeepingItsTime(target);
    EXPECT_TRUE(window->MakeExtraBackup());
    EXPECT_EQ(readFileBytes(target), unread);
    EXPECT_TRUE(boxes.asked().isEmpty());
    EXPECT_TRUE(backupWarning().isEmpty());

    writtenAt(file("a.nhn"), saved.addSecs(3));
    EXPECT_TRUE(window->MakeExtraBackup());
    EXPECT_EQ(readFileBytes(target), readFileBytes(file("a.nhn")));
    EXPECT_TRUE(boxes.asked().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(MainWindowFiles, MainWindowExtraBackupOnAStick, ::testing::ValuesIn(kStickBackupCases),
                         fixtures::RowName());

// A file in the backup folder as new as the data file is its extra backup only when it holds the data
// file's bytes. Another card index of the same file name saved later, or the backup changed by hand,
// stays as it is; the user is told that this card index has no extra backup there, and the warning
// stands.
TEST_F(MainWindowFiles, ANewerFileInTheBackupFolderThatIsNoCopyIsKeptAndTold)
{
    const struct {
        const char* what;
        std::function<void(const QString& target)> make;
        bool ours;
    } rows[] = {
        {"the copy of the last extra backup",
         [this](const QString& target) {
             ASSERT_TRUE(QFile::copy(file("a.nhn"), target));
             touchAfter(target, file("a.nhn"), 0);
         },
         true},
        {"another card index of the same file name, saved later",
         [this](const QString& target) {
             ASSERT_TRUE(writeDataFile(target, 5));
             touchAfter(target, file("a.nhn"), 10);
         },
         false},
        {"the copy changed by hand",
         [this](const QString& target) {
             QByteArray bytes = readFileBytes(file("a.nhn"));
             bytes[bytes.size() - 2] = 'X';
             writeFileBytes(target, bytes);
             touchAfter(target, file("a.nhn"), 10);
         },
         false},
    };
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    start({file("a.nhn")});
    window->Settings().MajorBackup = true;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const QString folder = file(QStringLiteral("backup-%1").arg(&row - rows));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString target = QDir(folder).filePath("a.nhn");
        row.make(target);
        const QByteArray before = readFileBytes(target);
        // A warning from before stands until an extra backup is made.
        window->Settings().Backupabfrage = false;
        window->Settings().Backuppfad.clear();
        ASSERT_TRUE(window->MakeExtraBackup());
        ASSERT_FALSE(backupWarning().isEmpty());
        window->Settings().Backupabfrage = true;
        window->Settings().Backuppfad = folder;
        boxes.clear();

        EXPECT_TRUE(window->MakeExtraBackup());
        EXPECT_EQ(readFileBytes(target), before);
        EXPECT_EQ(backupWarning().isEmpty(), row.ours);
        ASSERT_EQ(boxes.asked().size(), row.ours ? 0 : 1);
        if (!row.ours) {
            EXPECT_EQ(boxes.lastTitle(), "Extra-Backup: Fehler");
            EXPECT_TRUE(boxes.lastText().contains(target)) << boxes.lastText().toStdString();
            EXPECT_TRUE(boxes.lastText().contains(QString::fromUtf16(u"Sie wird nicht überschrieben.")));
        }
    }
}

// With "Backupabfrage" off the status bar is all that tells of an extra backup that was not made:
// the warning stays while the user works on, beside a failed backup copy's, until an extra backup
// is made.
TEST_F(MainWindowFiles, AFailedExtraBackupStaysToldUntilOneIsMade)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    ASSERT_TRUE(writeDataFile(file("b.nhn"), 3));
    start({file("a.nhn")});
    window->Settings().MajorBackup = true;
    window->Settings().Backupabfrage = false;
    window->Settings().Backuppfad.clear();
    const QString warning = "Warnung! Extra-Backup konnte nicht erstellt werden!";
    window->OpenPath(file("b.nhn"));  // a.nhn is left without its extra backup
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 3u);
    EXPECT_EQ(backupWarning(), warning);
    trigger(MainCommand::NextEntry);
    EXPECT_EQ(current(), 2u);
    EXPECT_EQ(backupWarning(), warning);
    EXPECT_EQ(pane(0), " aktiv: Eintrag 2 von 3") << "the entry's pane keeps its text";

    // A backup copy that fails meanwhile is told first: the work it misses is lost at a crash.
    window->Settings().Autobackup = true;
    ASSERT_TRUE(QDir().mkpath(file("b.nhb")));  // no copy takes the place of a folder
    window->CardIndex().AppendEntry(sampleEntry(4));
    window->RecordChange();
    QString copyFailure;
    ASSERT_FALSE(window->Backups().WaitForWrites(&copyFailure));
    const QString copyWarning = "Warnung! Backup konnte nicht erstellt werden: " + copyFailure;
    EXPECT_EQ(backupWarning(), copyWarning + " " + warning);

    // The next extra backup made takes its warning away; the copy's stays.
    ASSERT_TRUE(QDir().mkpath(file("backup")));
    window->Settings().Backuppfad = file("backup");
    boxes.queue(Answer::No);  // the change not saved
    window->OpenPath(file("a.nhn"));
    EXPECT_TRUE(QFile::exists(file("backup/b.nhn")));
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 2u);
    EXPECT_EQ(backupWarning(), copyWarning);
}

TEST_F(MainWindowFiles, YesInTheExtraBackupQuestionOpensTheSettingsAndChecksAgain)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    ASSERT_TRUE(QDir().mkpath(file("backup")));
    start({file("a.nhn")});
    DesktopFolders desktop;
    window->Children().SettingsDialog().SetDesktopIntegration(
        std::make_shared<DesktopIntegration>(desktop.integration()));
    window->Settings().MajorBackup = true;
    window->Settings().Backupabfrage = true;
    window->Settings().Backuppfad.clear();
    const QString settingsFile = QDir(userFolder()).filePath("notizenhorst.ini");
    QFile::remove(settingsFile);

    // First round: the settings opened and closed unchanged, so the same check asks again; then
    // the folder is typed in and every check passes.
    int opened = 0;
    const std::function<void(QDialog*)> typeFolder = [&](QDialog* dialog) {
        ++opened;
        EXPECT_EQ(dialog->objectName(), "ID_FormSettings");
        dialog->findChild<QLineEdit*>("textb_backup")->setText(file("backup"));
        dialog->findChild<QAbstractButton*>("cb_apply")->click();
    };
    whenModal([&](QDialog* dialog) {
        ++opened;
        dialog->close();
        whenModal(typeFolder);
    });
    boxes.queue(Answer::Yes);
    boxes.queue(Answer::Yes);
    EXPECT_TRUE(window->MakeExtraBackup());
    EXPECT_EQ(opened, 2);
    ASSERT_EQ(boxes.asked().size(), 2);
    EXPECT_EQ(boxes.asked()[1].title, "Extra-Backup: Fehler");
    EXPECT_EQ(window->Settings().Backuppfad, file("backup"));
    EXPECT_TRUE(QFile::exists(file("backup/a.nhn")));
    EXPECT_EQ(IniFile::read(settingsFile, u"Einstellungen", u"Backuppfad", QString()), file("backup"));
}

TEST_F(MainWindowFiles, CloseQuestionWithEachAnswer)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    const QString settingsFile = QDir(userFolder()).filePath("notizenhorst.ini");

    start({file("a.nhn")});
    window->CardIndex().AppendEntry(sampleEntry(3));
    window->Settings().dataChanged = true;
    boxes.queue(Answer::Cancel);
    EXPECT_FALSE(closeWindow());
    EXPECT_EQ(boxes.lastTitle(), "Beenden");

    // Yes with a save that fails keeps the window and its changes.
    window->Settings().Datenpfad = file("missing/a.nhn");
    boxes.queue(Answer::Yes);
    EXPECT_FALSE(closeWindow());
    EXPECT_TRUE(window->Settings().dataChanged);

    // Yes and a cancelled name dialog keep them too.
    window->Settings().Datenpfad.clear();
    boxes.queue(Answer::Yes);
    EXPECT_FALSE(closeWindow());
    EXPECT_EQ(dialogs.size(), 1);

    // No closes without saving the card index, but writes the settings.
    QFile::remove(settingsFile);
    boxes.queue(Answer::No);
    EXPECT_TRUE(closeWindow());
    EXPECT_TRUE(QFile::exists(settingsFile));

    // Yes saves and closes.
    start({file("a.nhn")});
    window->CardIndex().AppendEntry(sampleEntry(3));
    window->Settings().dataChanged = true;
    boxes.queue(Answer::Yes);
    EXPECT_TRUE(closeWindow());
    WDaten reread;
    reread.SetFilePath(file("a.nhn"));
    const bool failed = reread.LoadDataFile();
    ASSERT_FALSE(failed);
    EXPECT_EQ(reread.GetEntryCount(), 3u);
}

}  // namespace
