// The commands that tie the card index to its data file: save, open, save as, new, backups.
#include "mainwindow/Notizenhorst.h"

#include "controls/ElidedLabel.h"
#include "data/FileKind.h"
#include "data/WFileInfo.h"
#include "mainwindow/FileQuestions.h"
#include "platform/AtomicFile.h"
#include "platform/FileExtension.h"
#include "platform/FilePlace.h"
#include "platform/widgets/KeyboardFocus.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/OverwriteQuestion.h"
#include "platform/widgets/WorkEndWhileAway.h"
#include "services/CardIndexFiles.h"
#include "services/CopyRecord.h"
#include "services/DataChange.h"
#include "services/FormStarthinweis.h"
#include "services/SideFileOwner.h"
#include "services/WLesezeichen.h"
#include "services/WaitingCopy.h"
#include "services/WriteTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <array>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

using Answer = MessageBox::Answer;

namespace {

const QStringList kOpenFilters{QStringLiteral("Notizenhorst-Dateien (*.nhn)"), QStringLiteral("CSV-Dateien (*.csv)"),
                               QStringLiteral("Notizenhorst-Backup-Dateien (*.nhb)"),
                               QStringLiteral("Notizenhorst-Export-Dateien (*.nhx)"),
                               QStringLiteral("alle zu öffnenden Dateien (*.nhn *.nhb *.nhx *.csv)")};
const QStringList kSaveFilters{QStringLiteral("Notizenhorst-Dateien (*.nhn)"), QStringLiteral("alle Dateien (*)")};

const QString kBackupCaption = QStringLiteral("Backup-Daten");
const QString kWarning = QStringLiteral("Warnung! ");
const QString kBackupWarning = kWarning + QStringLiteral("Backup konnte nicht erstellt werden: ");
const QString kBookmarksWarning = kWarning + QStringLiteral("Lesezeichen werden nicht gespeichert: ");
const QString kExtraBackupWarning = QStringLiteral("Warnung! Extra-Backup konnte nicht erstellt werden!");
const QString kCopyBookmarksUnknown =
    QStringLiteral("Die Lesezeichen der Sicherheitskopie konnten nicht ermittelt werden, daher sind keine "
                   "Lesezeichen gesetzt. Die Lesezeichen der Originaldatei bleiben bis zum nächsten Speichern "
                   "erhalten.");

// The copy keeps the original's time, so the extra backup is made again only after the next save.
// The access time is given with it: FAT's FUSE driver drops a modification time given alone.
[[nodiscard]] bool copyKeepingTime(const QString& from, const QString& to, QString* error)
{
    QByteArray bytes;
    if (!AtomicFile::read(from, bytes, error) || !AtomicFile::write(to, bytes, error))
        return false;
    struct stat original {};
    struct timespec times[2] = {};
    if (::stat(QFile::encodeName(from).constData(), &original) == 0
        && ::clock_gettime(CLOCK_REALTIME, &times[0]) == 0) {
        times[1] = original.st_mtim;
        (void)::utimensat(AT_FDCWD, QFile::encodeName(to).constData(), times, 0);
    }
    return true;
}

// Makes `target` the extra backup of `dataPath`: a copy, unless the target is one already. The copy
// this program made is known by its size and the time it was given, as the backup folder keeps it
// (a stick's FAT to 2 s), so a close reads no file; a target written later is one only when it holds
// the same bytes: another card index of the same file name saved later, or a file changed by hand, is
// no backup of this one. It stays (it may be the other card index's only extra backup), and false
// tells why no extra backup of this one is there.
[[nodiscard]] bool makeExtraBackupCopy(const QString& dataPath, const QString& target, QString* error)
{
    if (!QFileInfo::exists(target) || WFileInfo::IsNewerThanCopy(dataPath, target))
        return copyKeepingTime(dataPath, target, error);
    if (WFileInfo::IsKeptCopy(dataPath, target))
        return true;
    *error = QStringLiteral("Dort liegt eine neuere Datei dieses Namens, die sich von \"%1\" unterscheidet: ein "
                            "anderer Notizenhorst gleichen Namens oder eine von Hand geänderte Datei. Sie wird "
                            "nicht überschrieben.")
                 .arg(dataPath);
    return false;
}

struct ExtraBackupCheck {
    bool holds;
    const char16_t* text;
};

// The three reasons why no extra backup can be made, in the order they are asked.
std::array<ExtraBackupCheck, 3> extraBackupChecks(const QString& folder, const QString& dataPath)
{
    return {{
        {folder.isEmpty(),
         u"Beim Versuch, das Extra-Backup anzulegen, sind Probleme aufgetreten. Es wurde noch kein Backup-Pfad "
         u"angegeben! Ohne explizite Pfadangabe kann diese Funktion nicht ausgeführt werden. Möchten Sie die "
         u"Einstellungen zur Pfadangabe jetzt ändern?"},
        {!folder.isEmpty() && !QFileInfo::exists(folder),
         u"Beim Versuch, das Extra-Backup anzulegen, sind Probleme aufgetreten. Die Pfadangabe des Backup-Pfades "
         u"scheint nicht korrekt zu sein bzw. nicht zu existieren. Möchten Sie die Einstellungen zur Pfadangabe "
         u"jetzt überprüfen?"},
        {!QFileInfo::exists(dataPath),
         u"Beim Versuch, das Extra-Backup anzulegen, sind Probleme aufgetreten. Die Original-Datei, die gesichert "
         u"werden soll, konnte nicht gefunden werden. Möchten Sie die Einstellungen zur Pfadangabe jetzt "
         u"überprüfen?"},
    }};
}

// The system's reason for a failed save, as the last paragraph of its message.
QString withReason(const QString& reason)
{
    return reason.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + reason;
}

QString bookmarksNotSaved(const QString& dataPath, const QString& reason)
{
    return QStringLiteral("Die Lesezeichen zur Datei \"%1\" konnten nicht gespeichert werden.").arg(dataPath)
           + withReason(reason);
}

// The question after a backup copy was loaded, saying before its last paragraph (the question
// itself) when the copy's bookmarks could not be known.
QString withUnknownBookmarksSaid(const QString& question, bool unknown)
{
    if (!unknown)
        return question;
    const QString paragraphs = QStringLiteral("\r\n\r\n");
    const qsizetype last = question.lastIndexOf(paragraphs);
    return QString(question).insert(last < 0 ? question.size() : last, paragraphs + kCopyBookmarksUnknown);
}

// The path a card index named `nameUsed` is held under from now on: the file itself, symbolic links at
// the name followed once, here. Every side file (the backup copy, the bookmarks, the copy's record) is
// named after it, so they lie beside the file a desktop link leads to, and opening that file itself
// later finds them. Every door that gives the card index a file (each load, Save as) takes it here.
QString dataFilePath(const QString& nameUsed)
{
    return AtomicFile::writtenPath(nameUsed);
}

}  // namespace

QString Notizenhorst::FolderOf(const QString& path) const
{
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

QString Notizenhorst::DialogStartFolder(bool tryDataFolder) const
{
    if (!settings_.Datenpfad.isEmpty())
        return FolderOf(settings_.Datenpfad);
    // A data-file folder carried over from another machine may not exist here.
    if (tryDataFolder && !settings_.Nhnpfad.isEmpty() && QFileInfo(settings_.Nhnpfad).isDir())
        return settings_.Nhnpfad;
    // The program's own folder holds settings, not data files: the home folder takes its place.
    return QDir::homePath();
}

void Notizenhorst::ReportSaveFailure(const QString& path, const QString& reason)
{
    MessageBox::error(this, QStringLiteral("Fehler beim Speichern!"),
                      QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden. Die Änderungen sind "
                                     "nicht gesichert.")
                              .arg(path)
                          + withReason(reason));
}

void Notizenhorst::NoteSideFilesWithoutRoom()
{
    if (settings_.Datenpfad == sideFilesNotedFor_)
        return;
    sideFilesNotedFor_ = settings_.Datenpfad;
    // Another file's bookmarks are another matter: said again at its save.
    SetBackupWarning(BackupWarnings::Kind::Bookmarks, QString());
    const QList<CardIndexFiles::Role> without = CardIndexFiles(settings_.Datenpfad).SideFilesWithoutRoom();
    QString note;
    if (!without.isEmpty())
        note = (without.contains(CardIndexFiles::Role::BackupCopy) ? kBackupWarning : kWarning)
               + CardIndexFiles::WithoutRoomText(without);
    SetBackupWarning(BackupWarnings::Kind::SideFilesWithoutRoom, note);
}

bool Notizenhorst::SaveBookmarks(const WArray<unsigned>& bookmarks, bool fitDataFile, UnsavedBookmarks unsaved)
{
    // A side file that can never be there has been said once (NoteSideFilesWithoutRoom), not at
    // every save and at the end.
    const CardIndexFiles files(settings_.Datenpfad);
    if (!fitDataFile || files.SideFilesWithoutRoom().contains(CardIndexFiles::Role::Bookmarks))
        return true;
    // A side file this card index may not write (another card index's, a link to another of its
    // files) stays so: said once in the pane, as the copy's refusal is, not in a box at every save;
    // the close says it with the copy's failures (FinishBackupsAtClose), as the pane goes.
    if (const QString refusal = RefusalOfBookmarks(bookmarks, fitDataFile); !refusal.isEmpty()) {
        // Beside the copy's refusal, which names the owner, a short note leaves that name in sight.
        const bool copyRefusedToo =
            backupWarnings_.Stands(BackupWarnings::Kind::Copy)
            && !files.RefusalOf(CardIndexFiles::Role::BackupCopy, CardIndexFiles::Use::Write).isEmpty();
        SetBackupWarning(BackupWarnings::Kind::Bookmarks,
                         copyRefusedToo ? QStringLiteral("Die Lesezeichen ebenso.") : kBookmarksWarning + refusal);
        return true;
    }
    QString reason;
    if (bookmarks_.SaveBookmarks(settings_.Datenpfad, bookmarks, &reason)) {
        SetBackupWarning(BackupWarnings::Kind::Bookmarks, QString());
        return true;
    }
    const QString text = bookmarksNotSaved(settings_.Datenpfad, reason);
    const QString title = QStringLiteral("Fehler beim Speichern!");
    switch (unsaved) {
    case UnsavedBookmarks::Told: MessageBox::error(this, title, text); return false;
    case UnsavedBookmarks::AskBeforeQuit: break;
    }
    return MessageBox::yesNo(this, QStringLiteral("Beenden"),
                             text
                                 + QStringLiteral("\r\n\r\nSoll das Programm trotzdem beendet werden? Die Lesezeichen "
                                                  "gehen dann verloren."),
                             MessageBox::Answer::No)
           == MessageBox::Answer::Yes;
}

bool Notizenhorst::OfferToSaveChanges(const QString& caption, const QString& question)
{
    // A save still being written decides whether anything is left to save; a failed one has been
    // told, and its changes are offered again.
    (void)WaitForSave();
    if (!settings_.dataChanged)
        return true;
    const Answer answer = MessageBox::yesNoCancel(this, caption, question, Answer::Yes);
    // A save that was cancelled or failed keeps the changes where they are.
    return answer == Answer::No || (answer == Answer::Yes && SaveCommand());
}

bool Notizenhorst::SaveCommand(SaveWait wait)
{
    // One save at a time: this one starts from the stamp and path the last one left (a failure
    // has been told).
    (void)WaitForSave();
    if (settings_.Datenpfad.isEmpty())
        return SaveAsCommand(wait);
    // Another program may have written the file since it was read: its changes are not lost unasked,
    // nor by a key pressed in haste.
    if (dataFileStamp_.path() == settings_.Datenpfad && dataFileStamp_.changedOnDisk()) {
        const Answer answer = MessageBox::yesNoCancel(
            this, QStringLiteral("Datei speichern"),
            QStringLiteral("Die Datei \"%1\" wurde seit dem Laden von einem anderen Programm verändert. Soll sie "
                           "dennoch überschrieben werden (\"Ja\" wählen) oder soll der Notizenhorst unter einem "
                           "anderen Namen gespeichert werden (\"Nein\" wählen)? Um nichts zu speichern, bitte auf "
                           "\"Abbrechen\" klicken.")
                .arg(settings_.Datenpfad),
            Answer::No);
        if (answer == Answer::No)
            return SaveAsCommand(wait);
        if (answer == Answer::Cancel) {
            UpdateStatusBar();
            return false;
        }
    }
    WriteDataFile(settings_.Datenpfad, true);
    return wait == SaveWait::Started || WaitForSave();
}

void Notizenhorst::WriteDataFile(const WString& previousPath, bool withBookmarks)
{
    // The backup copies asked for before are written first: none of them lands after the data
    // file as if it were newer.
    backups_.CatchUp(daten_, settings_);
    const SaveStart save{settings_.Datenpfad, previousPath, daten_.ChangeCount(), withBookmarks,
                         bookmarks_.GetBookmarks()};
    // Saved under another name, the card index leaves its file: that file's copy holds work it no
    // longer gets.
    const QString left = previousPath == save.path ? QString() : QString(previousPath);
    backups_.WriteDataFile(
        daten_.Snapshot(), save.path,
        [this, save](const CardIndexWriter::SaveResult& result) { return FinishSave(save, result); }, left);
}

bool Notizenhorst::WaitForSave()
{
    return backups_.WaitForSave();
}

bool Notizenhorst::FinishSave(const SaveStart& save, const CardIndexWriter::SaveResult& result)
{
    // A large save takes a while: its failure box finds the user where they are.
    WorkEndWhileAway::Note();
    // Every command that names another file waits for the save first; should one not, the save
    // leaves that file's path, stamp and bookmarks alone (another stamp would let a save of that
    // file overwrite what another program wrote there unasked).
    const bool sameFile = FilePlace::SameFile(settings_.Datenpfad, save.path);
    if (!result.written) {
        ReportSaveFailure(save.path, result.reason);
        if (sameFile)
            settings_.Datenpfad = save.previousPath;
        UpdateStatusBar();
        return false;
    }
    if (sameFile)
        dataFileStamp_ = FileStamp::of(save.path);
    if (!partlyLoadedPath_.isEmpty() && FilePlace::SameFile(save.path, partlyLoadedPath_))
        partlyLoadedPath_.clear();  // it holds the whole card index now
    if (sameFile) {
        RememberDataFile();
        holdsOtherFilesEntries_ = false;  // the file holds what came in
    }
    SaveBookmarks(save.bookmarks, save.withBookmarks && sameFile);
    UpdateCaption();
    // A change made while the file was written is not in it. Without one, the file holds everything
    // a failed backup copy missed: nothing is left that a crash could take.
    // A copy this card index may not write (another card index's) is still missing: its warning stays.
    if (sameFile && daten_.ChangeCount() == save.changeCount) {
        settings_.dataChanged = false;
        if (CardIndexFiles(save.path).RefusalOf(CardIndexFiles::Role::BackupCopy, CardIndexFiles::Use::Write).isEmpty())
            SetBackupWarning(BackupWarnings::Kind::Copy, QString());
    }
    UpdateStatusBar();
    return true;
}

QString Notizenhorst::OverwriteText(const QString& path) const
{
    if (partlyLoadedPath_.isEmpty() || !FilePlace::SameFile(path, partlyLoadedPath_)) {
        // The open card index's own file holds what the save writes again: no entries of another
        // card index are lost there, unless a combine or an import put others in its place.
        if (!holdsOtherFilesEntries_
            && CardIndexFiles(settings_.Datenpfad).RoleOf(path) == CardIndexFiles::Role::DataFile)
            return OverwriteQuestion::Text();
        return WriteTarget::OverwriteText(path);
    }
    return QStringLiteral("Die Datei \"%1\" konnte beim Laden nicht vollständig gelesen werden. Wird sie jetzt "
                          "überschrieben, gehen alle Einträge verloren, die nicht geladen werden konnten.\r\n\r\n"
                          "Soll die vorhandene Datei dennoch überschrieben werden?")
        .arg(path);
}

bool Notizenhorst::SaveAsCommand(SaveWait wait)
{
    return SaveUnderChosenName({true, QStringLiteral("Datei speichern unter"), DialogStartFolder(false), kSaveFilters},
                               true, wait);
}

bool Notizenhorst::SaveUnderChosenName(FileDialogRequest request, bool withBookmarks, SaveWait wait)
{
    (void)WaitForSave();  // one save at a time; a failure has been told
    WriteTarget::Request target{QStringLiteral("Datei speichern"), QStringLiteral("Datei speichern"),
                                settings_.Datenpfad, CardIndexFiles::Writer::CardIndexSave};
    target.overwriteText = [this](const QString& path) { return OverwriteText(path); };
    const std::optional<QString> chosen = WriteTarget::Ask(this, target, [&]() -> std::optional<QString> {
        const QString path = AskFile(request);
        if (path.isEmpty())
            return std::nullopt;
        // A name the user keeps from replacing is asked for again from its folder.
        request.startPath = FolderOf(path);
        return DataFileName(path);
    });
    if (!chosen) {
        UpdateStatusBar();
        return false;
    }
    const WString remembered = settings_.Datenpfad;
    settings_.Datenpfad = dataFilePath(*chosen);
    WriteDataFile(remembered, withBookmarks);
    return wait == SaveWait::Started || WaitForSave();
}

void Notizenhorst::OpenCommand()
{
    if (!OfferToSaveChanges(QStringLiteral("Datei laden"),
                            QStringLiteral("Sollen die Änderungen vorher gespeichert werden?")))
        return;
    if (settings_.MajorBackup && !MakeExtraBackup())
        return;
    OpenChosenFile();
}

void Notizenhorst::OpenChosenFile()
{
    const QString start = DialogStartFolder(true);
    SaveBookmarksOfLeftFile();
    const QString chosen = AskFile({false, QStringLiteral("Datei Öffnen"), start, kOpenFilters});
    if (chosen.isEmpty()) {
        ShowCurrentEntry();
        UpdateCommandStates();
        return;
    }
    if (OpenedAsCsv(chosen))
        return;
    (void)OpenDataPath(chosen, FileQuestions::kLoadedBackupOpenText);
    SyncBookmarkWindow();
    (void)KeyboardFocus::Give(this);
    ShowCurrentEntry();
    UpdateCommandStates();
}

void Notizenhorst::OpenPath(const QString& path)
{
    if (!OfferToSaveChanges(QStringLiteral("Datei laden"),
                            QStringLiteral("Sollen die Änderungen vorher gespeichert werden?")))
        return;
    if (settings_.MajorBackup && !MakeExtraBackup())
        return;
    if (OpenedAsCsv(path))
        return;
    SaveBookmarksOfLeftFile();
    (void)OpenDataPath(path, FileQuestions::kLoadedBackupOpenText);
    SyncBookmarkWindow();
    ShowCurrentEntry();
    UpdateCommandStates();
}

bool Notizenhorst::IsCsvPath(const QString& path)
{
    // A folder of such a name goes to the load, which refuses it as a folder.
    return FileKind::Of(path) == FileKind::Kind::Csv && !QFileInfo(path).isDir();
}

QString Notizenhorst::DataFileName(const QString& chosen)
{
    // Another ending of the card index's own would make the file what it is not (its backup copy,
    // its bookmarks); an ending of the user's own stays.
    const FileKind::Kind kind = FileKind::Of(chosen);
    if (FileExtension::of(chosen).isEmpty() || (kind != FileKind::Kind::Other && kind != FileKind::Kind::DataFile))
        return FileExtension::replaced(chosen, FileKind::EndingOf(FileKind::Kind::DataFile));
    return chosen;
}

bool Notizenhorst::OpenedAsCsv(const QString& path)
{
    // A CSV file is never read as a data file; it replaces the card index through the CSV import.
    if (!IsCsvPath(path))
        return false;
    // Only a card index the CSV rows replaced counts as unmodified: after a cancelled or failed
    // wizard the old entries stay, and so does their modified flag.
    if (CsvImportCommand(path, WString(), false)) {
        settings_.dataChanged = false;
        children_.CloseResults();  // its numbers named the entries the CSV rows replaced
    }
    (void)KeyboardFocus::Give(this);
    ShowCurrentEntry();
    UpdateCommandStates();
    return true;
}

bool Notizenhorst::OpenDataPath(const QString& path, const QString& loadedBackupText)
{
    if (!LoadDataPath(path))
        return false;
    CheckLoadedBackup(loadedBackupText);
    RememberDataFile();
    return true;
}

bool Notizenhorst::LoadDataPath(const QString& path)
{
    const QString dataPath = dataFilePath(path);
    const WString previous = settings_.Datenpfad;
    settings_.Datenpfad = dataPath;
    const QString backup = CardIndexWriter::CopyPath(dataPath);
    // A copy of this file still being written is compared when it is complete.
    backups_.WaitForWritesTo(backup);
    // What saves killed before their rename left beside the files; a save still running (of
    // another instance) keeps its file locked, and it stays.
    for (const QString& written : {dataPath, backup, WLesezeichen::SidePath(dataPath), CopyRecord::PathOf(backup)})
        AtomicFile::removeLeftoversOf(written);
    offeredCopyLoaded_.reset();
    if (const WaitingCopy waiting = WaitingCopy::Of(backup, dataPath); waiting.Waits()) {
        // Return loads the newer work: the older file would overwrite the copy at the first change.
        const Answer answer =
            MessageBox::yesNoCancel(this, kBackupCaption, FileQuestions::kNewerBackupText, Answer::No);
        if (answer == Answer::Cancel) {
            settings_.Datenpfad = previous;
            return false;
        }
        if (answer == Answer::No) {
            settings_.Datenpfad = backup;
            offeredCopyLoaded_ = OfferedCopy{dataPath, waiting.Base()};
        }
    }
    // Taken before reading: a change made while the file is read is a change all the same.
    const FileStamp stamp = FileStamp::of(settings_.Datenpfad);
    children_.JobWindow().SetData(&daten_, JobLoad, settings_.Datenpfad, WString(), nullptr);
    children_.JobWindow().Create(this);
    const JobReport& report = children_.JobWindow().GetReport();
    const bool inPart = report.outcome == JobOutcome::Failed && daten_.LoadedInPart();
    if (report.outcome != JobOutcome::Completed && !inPart) {
        // Nothing was read: the previous card index and its path stay as they were.
        settings_.Datenpfad = previous;
        return false;
    }
    LoadBookmarksOfReadFile(stamp);
    children_.CloseResults();
    holdsOtherFilesEntries_ = false;
    if (inPart) {
        // What could be read stays, but it is no longer the file of that name (which holds more):
        // Save asks for a new one, and without a name no backup copy overwrites the good backup
        // of the file.
        partlyLoadedPath_ = settings_.Datenpfad;
        settings_.Datenpfad.clear();
        RecordChange();
        return false;
    }
    settings_.dataChanged = false;
    dataFileStamp_ = stamp;
    if (!partlyLoadedPath_.isEmpty() && FilePlace::SameFile(settings_.Datenpfad, partlyLoadedPath_))
        partlyLoadedPath_.clear();  // it reads whole now
    // A loaded copy's work begins from its data file's bytes, which CheckLoadedBackup finds.
    if (!DataFileIsBackupCopy())
        backups_.SetBase(settings_.Datenpfad, daten_.LoadedFileStamp());
    return true;
}

bool Notizenhorst::DataFileIsBackupCopy() const
{
    return FileKind::Of(settings_.Datenpfad) == FileKind::Kind::BackupCopy;
}

void Notizenhorst::LoadBookmarksOfReadFile(const FileStamp& read)
{
    // A backup copy numbers the entries as they were when it was written: the data file's
    // bookmarks would mark others once an entry was deleted, inserted or moved since its save.
    if (DataFileIsBackupCopy()) {
        copyBookmarksUnknown_ = !bookmarks_.LoadCopyBookmarks(settings_.Datenpfad, read);
    } else {
        bookmarks_.LoadBookmarks(settings_.Datenpfad);
        copyBookmarksUnknown_ = false;
    }
}

void Notizenhorst::CheckLoadedBackup(const QString& question)
{
    if (DataFileIsBackupCopy()) {
        // A copy offered to the file that was opened goes back to that file; one opened itself to the
        // data file it was written for, which its record names: a save never writes into the copy,
        // nor into another card index whose name gives the copy's name too.
        const std::optional<OfferedCopy> offered = std::exchange(offeredCopyLoaded_, std::nullopt);
        settings_.Datenpfad = offered ? offered->dataFile : SideFileOwner::DataFileOfCopy(settings_.Datenpfad);
        // The work from now on begins from that file's bytes, the copy's own work included.
        backups_.SetBase(settings_.Datenpfad,
                         offered && offered->base ? offered->base : BytesStamp::OfFile(settings_.Datenpfad));
        // The copy holds work that the data file lacks: until it is saved there, it is a change
        // like any other (Save enabled, asked about at the close), and the copy is written anew
        // with the bookmarks as they are, so a bookmark set from now on reaches it too.
        RecordChange();
        // A failed save has been reported; a cancelled one keeps the name ending in ".nhn".
        if (MessageBox::yesNo(this, kBackupCaption,
                              withUnknownBookmarksSaid(question.arg(settings_.Datenpfad), copyBookmarksUnknown_),
                              Answer::Yes)
            == Answer::Yes)
            (void)SaveAsCommand();
    }
    UpdateCaption();
}

void Notizenhorst::RememberDataFile()
{
    // A settings file that cannot be written is told at the close.
    if (!settings_.Datenpfad.isEmpty())
        (void)settings_.SaveDataFilePath();
}

void Notizenhorst::NewCardIndexCommand()
{
    if (!OfferToSaveChanges(
            QStringLiteral("Neuer Notizenhorst"),
            QStringLiteral("Sollen die Änderungen vorm Anlegen des neuen Notizenhorsts gespeichert werden?")))
        return;
    // Bookmarks set in a card index that holds no unsaved change are kept, as when another file is opened.
    SaveBookmarksOfLeftFile();
    settings_.dataChanged = false;
    settings_.Datenpfad.clear();
    holdsOtherFilesEntries_ = false;
    daten_.ClearData();
    bookmarks_.ClearBookmarks();
    SyncBookmarkWindow();
    children_.CloseResults();
    setWindowTitle(initialCaption_);
    ShowCurrentEntry();
    UpdateCommandStates();
}

void Notizenhorst::WriteBackupCopy()
{
    backups_.WriteCopyOf(daten_, settings_);
}

void Notizenhorst::RecordChange()
{
    DataChange::Record(daten_, settings_, &backups_);
}

DataChange::Recorder Notizenhorst::ChangeRecord()
{
    return [this] { RecordChange(); };
}

QString Notizenhorst::RefusalOfBookmarks(const WArray<unsigned>& bookmarks, bool fitDataFile) const
{
    const CardIndexFiles files(settings_.Datenpfad);
    if (bookmarks.isEmpty() || !fitDataFile || files.SideFilesWithoutRoom().contains(CardIndexFiles::Role::Bookmarks))
        return {};
    return files.RefusalOf(CardIndexFiles::Role::Bookmarks, CardIndexFiles::Use::Write);
}

void Notizenhorst::FinishBackupsAtClose()
{
    QStringList lost;
    if (QString reason; !backups_.Finish(daten_, settings_, &reason))
        lost << kBackupWarning + reason;
    if (const QString refusal = RefusalOfBookmarks(bookmarks_.GetBookmarks(), BookmarksFitDataFile());
        !refusal.isEmpty())
        lost << kBookmarksWarning + refusal;
    if (!lost.isEmpty())
        MessageBox::warning(this, QStringLiteral("Beenden"), lost.join(QStringLiteral("\r\n\r\n")));
}

void Notizenhorst::ConnectBackups()
{
    // A save nobody waits for ends in FinishSave once the event loop runs; a job that is handed
    // the card index waits for it first.
    backups_.Watch(daten_);
    backups_.WatchBookmarks(bookmarks_);
    // After a crash the recovered copy marks the entries the user marked last.
    bookmarks_.WhenChanged([this] { backups_.UpdateCopyBookmarks(daten_, settings_); });
    connect(&backups_, &CardIndexWriter::Failed, this,
            [this](const QString& reason) { SetBackupWarning(BackupWarnings::Kind::Copy, kBackupWarning + reason); });
    connect(&backups_, &CardIndexWriter::CopyWritten, this,
            [this] { SetBackupWarning(BackupWarnings::Kind::Copy, QString()); });
}

Notizenhorst::ExtraBackupPlace Notizenhorst::CheckExtraBackupPlace(const QString& dataPath, bool& settingsOpened)
{
    bool problem = false;
    for (bool checkAgain = true; checkAgain;) {
        checkAgain = false;
        problem = false;
        for (const ExtraBackupCheck& check : extraBackupChecks(settings_.Backuppfad, dataPath)) {
            if (!check.holds)
                continue;
            problem = true;
            if (!settings_.Backupabfrage)
                break;
            const Answer answer = MessageBox::yesNoCancel(this, QStringLiteral("Extra-Backup: Fehler"),
                                                          QString::fromUtf16(check.text), Answer::Yes);
            if (answer == Answer::Cancel)
                return ExtraBackupPlace::Cancelled;
            if (answer == Answer::Yes) {
                // The settings may now name the folder: every check runs again.
                SettingsCommand();
                settingsOpened = true;
                checkAgain = true;
                break;
            }
        }
    }
    return problem ? ExtraBackupPlace::Missing : ExtraBackupPlace::Ready;
}

bool Notizenhorst::MakeExtraBackup()
{
    if (settings_.Datenpfad.isEmpty())
        return true;
    const QString dataPath = settings_.Datenpfad;
    bool settingsOpened = false;
    const ExtraBackupPlace place = CheckExtraBackupPlace(dataPath, settingsOpened);
    // What was set in the settings is written now, also when the caller's action is abandoned.
    if (QString error; settingsOpened && !settings_.SaveSettings(&error))
        MessageBox::error(this, QStringLiteral("Fehler beim Speichern!"),
                          QStringLiteral("Die Einstellungen konnten nicht in \"%1\" gespeichert werden.\r\n\r\n%2")
                              .arg(settings_.FilePath(), error));
    if (place == ExtraBackupPlace::Cancelled)
        return false;
    const bool problem = place == ExtraBackupPlace::Missing;
    const QString folder = settings_.Backuppfad;
    const QString target = folder.isEmpty() ? QString() : QDir(folder).filePath(QFileInfo(dataPath).fileName());
    // A copy onto the data file itself (or the files beside it) would be no backup at all.
    const bool ontoItself = CardIndexFiles(dataPath).RoleOf(target) != CardIndexFiles::Role::None;
    // The warning stands until an extra backup is made: with "Backupabfrage" off it is all that
    // tells the user, and a box that told it is gone once answered.
    if (problem || ontoItself) {
        SetBackupWarning(BackupWarnings::Kind::ExtraBackup, kExtraBackupWarning);
        return true;
    }
    QString error;
    if (!makeExtraBackupCopy(dataPath, target, &error)) {
        MessageBox::error(
            this, QStringLiteral("Extra-Backup: Fehler"),
            QStringLiteral("Die Sicherheitskopie \"%1\" konnte nicht angelegt werden.\r\n\r\n%2").arg(target, error));
        SetBackupWarning(BackupWarnings::Kind::ExtraBackup, kExtraBackupWarning);
        return true;
    }
    SetBackupWarning(BackupWarnings::Kind::ExtraBackup, QString());
    return true;
}
