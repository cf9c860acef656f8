// Other files beside the data file: switching, combining, importing, drops, file correction.
#include "mainwindow/Notizenhorst.h"

#include "data/FileKind.h"
#include "mainwindow/FileQuestions.h"
#include "mainwindow/FormDatKorrekt.h"
#include "mainwindow/FormDubletten.h"
#include "mainwindow/FormGlobalStich.h"
#include "mainwindow/FormNotizChange.h"
#include "platform/widgets/KeyboardFocus.h"
#include "platform/widgets/MessageBox.h"
#include "services/FormDropFrage.h"
#include "services/FormStarthinweis.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QProgressBar>
#include <QUrl>

using Answer = MessageBox::Answer;

namespace {

const QStringList kImportFilters{QStringLiteral("Alle importierbaren Dateien (*.nhx *.csv *.nhn)"),
                                 QStringLiteral("Notizenhorst-Import-Dateien (*.nhx)"),
                                 QStringLiteral("CSV-Dateien (*.csv)"), QStringLiteral("Notizenhorst-Dateien (*.nhn)")};
const QStringList kImportSaveFilters{QStringLiteral("Notizenhorst-Dateien (*.nhn)")};
const QStringList kCombineFilters{QStringLiteral("Notizenhorst-Dateien (*.nhn)"), QStringLiteral("alle Dateien (*)")};

const QString kNewFileCaption = QStringLiteral("Neuen Notizenhorst speichern");
const QString kCombineCaption = QStringLiteral("Notizenhorste kombinieren");

// What a dropped file is: 1 data, exchange or CSV file, 2 text or RTF file, 0 anything else. A
// folder counts as a data file: opening or adding it tells that it is a folder.
int dropKind(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return FormDropFrage::kDataFiles;
    switch (FileKind::Of(path)) {
    case FileKind::Kind::DataFile:
    case FileKind::Kind::BackupCopy:
    case FileKind::Kind::Exchange:
    case FileKind::Kind::Csv: return FormDropFrage::kDataFiles;
    case FileKind::Kind::Bookmarks:
    case FileKind::Kind::SavedResults:
    case FileKind::Kind::CopyBookmarks:
    case FileKind::Kind::Other: break;
    }
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("txt") || suffix == QLatin1String("rtf"))
        return FormDropFrage::kTextFiles;
    return 0;
}

// Keywords without blanks around the commas and without empty ones.
WString correctedKeywords(const WString& field)
{
    WArray<WString> keywords;
    for (const WString& keyword : field.Split(u",")) {
        const WString trimmed = keyword.Trim();
        if (!trimmed.isEmpty())
            keywords.append(trimmed);
    }
    return WString::Join(keywords, QLatin1Char(','));
}

// File items use this system's separator; addresses stay as they are.
WString correctedAttachments(const WString& field)
{
    static const QStringList kAddresses{QStringLiteral("http://"),  QStringLiteral("https://"),
                                        QStringLiteral("ftp://"),   QStringLiteral("news:"),
                                        QStringLiteral("outlook:"), QStringLiteral("telnet://")};
    WArray<WString> items;
    for (WString item : field.Split(u";")) {
        const bool address = std::any_of(kAddresses.begin(), kAddresses.end(), [&](const QString& prefix) {
            return item.contains(prefix, Qt::CaseInsensitive);
        });
        if (!address)
            item.replace(QLatin1Char('\\'), QLatin1Char('/'));
        items.append(item);
    }
    return WString::Join(items, QLatin1Char(';'));
}

}  // namespace

void Notizenhorst::SwitchFileCommand()
{
    if (!OfferToSaveChanges(QStringLiteral("Notizenhorst wechseln"),
                            QStringLiteral("Sollen die Änderungen vorm Wechsel gespeichert werden?")))
        return;
    if (settings_.MajorBackup && !MakeExtraBackup())
        return;
    FormNotizChange& chooser = children_.FileChooser();
    chooser.SetData(FormNotizChange::kSwitch, &settings_, settings_.Nhnpfad);
    if (chooser.Create(this) != 1) {
        // The changes have been offered to save and the extra backup made: the open dialog asks
        // neither again.
        if (chooser.FoundFiles().isEmpty())
            TellChooserFoundNothing(QStringLiteral("Notizenhorst wechseln"),
                                    QStringLiteral("Bitte wählen Sie die Datei im folgenden Dialog."));
        OpenChosenFile();
        return;
    }
    const QString chosen = chooser.chosenPath;
    if (!QFileInfo::exists(chosen))
        return;
    SaveBookmarksOfLeftFile();
    (void)OpenDataPath(chosen, FileQuestions::kLoadedBackupOpenText);
    (void)KeyboardFocus::Give(this);
    ShowCurrentEntry();
    UpdateCommandStates();
}

void Notizenhorst::TellChooserFoundNothing(const QString& caption, const QString& nextStep)
{
    MessageBox::information(this, caption,
                            children_.FileChooser().WhyNothingFound() + QStringLiteral("\r\n\r\n") + nextStep);
}

std::optional<unsigned> Notizenhorst::AskMergeCriteria()
{
    FormDubletten& question = children_.DuplicateCriteriaDialog();
    question.SetMode(FormDubletten::kAddingFiles);
    // The question has no cancel button: Escape and the close box cancel.
    if (question.Create(this) != 1)
        return std::nullopt;
    return unsigned(question.criteria);
}

bool Notizenhorst::MergeFile(const QString& path, const WString& keyword, bool import, bool report)
{
    const unsigned before = daten_.GetEntryCount();
    children_.JobWindow().SetDataForMerge(&daten_, path, keyword,
                                          import ? JobParameters::Merge::Import : JobParameters::Merge::Combine);
    children_.JobWindow().Create(this);
    if (daten_.GetEntryCount() != before)
        holdsOtherFilesEntries_ = true;
    // A file that could not be read whole has been reported by the job; what it gave is merged,
    // but that is no success.
    const bool whole = children_.JobWindow().GetReport().outcome == JobOutcome::Completed;
    // The boxes and the status bar show the same card index while further questions wait.
    ShowCurrentEntry();
    if (report && whole) {
        if (import)
            MessageBox::information(this, QStringLiteral("Daten importieren"),
                                    QStringLiteral("Die Daten wurden erfolgreich importiert."));
        else
            MessageBox::information(this, kCombineCaption,
                                    QStringLiteral("Die Notizenhorste wurden erfolgreich zusammengefügt."));
    }
    return whole;
}

void Notizenhorst::CombineFilesCommand()
{
    MessageBox::information(
        this, QStringLiteral("Hinweis"),
        QStringLiteral("Beim Kombinieren von Notizenhorsten wird der aktuell geöffnete Notizenhorst geschlossen. Die "
                       "Änderungen können gespeichert werden. Um dem aktuellen Notizenhorst weitere hinzuzufügen, muss "
                       "die Importieren-Funktion oder Drag&Drop-Funktion genutzt werden!"));
    if (!OfferToSaveChanges(kCombineCaption, QStringLiteral("Sollen die Änderungen in der aktuellen Datei vor der "
                                                            "nächsten Aktion gespeichert werden?")))
        return;
    if (settings_.MajorBackup && !MakeExtraBackup())
        return;
    const std::optional<unsigned> criteria = AskMergeCriteria();
    if (!criteria)
        return;
    SaveBookmarksOfLeftFile();
    // The combined card index has new entry numbers: the old file's bookmarks do not fit it.
    const auto startCombined = [&] {
        daten_.ClearData();
        holdsOtherFilesEntries_ = true;  // the old file's name stays until the combined card index is saved
        daten_.SetMergeCheck(*criteria);
        bookmarks_.ClearBookmarks();
        children_.CloseResults();  // its numbers named the old file's entries
    };
    QString lastAdded;
    FormNotizChange& chooser = children_.FileChooser();
    chooser.SetData(FormNotizChange::kCombine, &settings_, settings_.Nhnpfad);
    if (chooser.Create(this) == 1) {
        startCombined();
        for (const QString& path : std::as_const(chooser.chosenPaths)) {
            (void)MergeFile(path, WString(), false, false);  // a damaged file has been reported by its job
            lastAdded = path;
        }
    } else {
        if (chooser.FoundFiles().isEmpty())
            TellChooserFoundNothing(kCombineCaption,
                                    QStringLiteral("Bitte wählen Sie die Dateien im folgenden Dialog."));
        QStringList chosen =
            AskFiles({false, QStringLiteral("Dateien Öffnen"), DialogStartFolder(false), kCombineFilters, true});
        if (chosen.isEmpty())
            return;
        startCombined();
        while (!chosen.isEmpty()) {
            for (const QString& path : std::as_const(chosen)) {
                (void)MergeFile(path, WString(), false, true);  // a damaged file has been reported by its job
                lastAdded = path;
            }
            chosen.clear();
            while (chosen.isEmpty()
                   && MessageBox::yesNo(this, QStringLiteral("Weiteren Notizenhorst hinzufügen"),
                                        QStringLiteral("Sollen weitere Notizenhorste hinzugefügt werden?"), Answer::Yes)
                          == Answer::Yes)
                chosen = AskFiles({false, QStringLiteral("Dateien Öffnen"), lastAdded, kCombineFilters, true});
        }
    }
    const bool saved =
        MessageBox::yesNo(this, kNewFileCaption,
                          QStringLiteral("Soll der neue Notizenhorst jetzt unter neuem Namen gespeichert werden?\r\n"
                                         "(Bei \"Nein\" wird ein unbenannter Notizenhorst erstellt.)"),
                          Answer::Yes)
            == Answer::Yes
        && SaveUnderChosenName({true, kNewFileCaption, FolderOf(lastAdded), kCombineFilters}, false);
    const QString rebuildQuestion = QStringLiteral("Die Verweise müssen aktualisiert werden. Soll das jetzt geschehen?");
    if (saved) {
        // The combined entries are in their new file: nothing to record before the question.
        (void)ReferenceRebuild().Ask(LinkRebuildTexts(rebuildQuestion));
    } else {
        // Unnamed: Save asks for a name, so the combined entries never overwrite the old file, and
        // without a name the record writes no copy.
        settings_.Datenpfad.clear();
        setWindowTitle(initialCaption_);
        UpdateStatusBar();
        OfferLinkRebuild(rebuildQuestion);
    }
    // The combined file's bookmarks were cleared: the bookmark window follows.
    SyncBookmarkWindow();
    (void)KeyboardFocus::Give(this);
    ShowCurrentEntry();
    UpdateCommandStates();
}

void Notizenhorst::ImportCommand()
{
    const QString start = DialogStartFolder(false);
    const std::optional<unsigned> criteria = AskMergeCriteria();
    if (!criteria)
        return;
    const QStringList files = AskFiles({false, QStringLiteral("Import-Dateien Öffnen"), start, kImportFilters, true});
    if (files.isEmpty())
        return;
    WString keyword;
    if (MessageBox::yesNo(this, QStringLiteral("Globales Stichwort"),
                          QStringLiteral("Soll den importierten Daten jetzt ein globales Stichwort, also ein "
                                         "Stichwort, das allen importierten Einträgen der Stichwortliste hinzugefügt "
                                         "wird, hinzugefügt werden?"),
                          Answer::Yes)
            == Answer::Yes
        && children_.ImportKeywordDialog().Create(this) == 1)
        keyword = children_.ImportKeywordDialog().keyword;
    keyword = keyword.Trim();
    daten_.SetMergeCheck(*criteria);
    const unsigned before = daten_.GetEntryCount();
    for (const QString& path : files) {
        if (IsCsvPath(path))
            CsvImportCommand(path, keyword, true);
        else
            (void)MergeFile(path, keyword, true, true);  // a damaged file has been reported by its job
    }
    // An import that added nothing (failed, cancelled, only duplicates) leaves nothing to save.
    if (daten_.GetEntryCount() == before)
        return;
    FinishImport(QStringLiteral("Soll der veränderte Notizenhorst jetzt unter neuem Namen gespeichert "
                                "werden?\r\n(Bei \"Nein\" wird der alte Name beibehalten.)"),
                 {true, kNewFileCaption, FolderOf(files.last()), kImportSaveFilters},
                 QStringLiteral("Die Verweise müssen aktualisiert werden. Soll dies jetzt geschehen?"));
}

void Notizenhorst::ImportPath(const QString& path)
{
    if (IsCsvPath(path))
        CsvImportCommand(path, WString(), true);
    else
        (void)MergeFile(path, WString(), true, true);  // a damaged file has been reported by its job
}

void Notizenhorst::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void Notizenhorst::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    (void)OnDropFiles(paths);  // the drop has been handled; the result tells a window procedure only
}

bool Notizenhorst::OnDropFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return false;
    // The first file decides the question; a file of another kind is refused like an unknown one.
    const int kind = dropKind(paths.first());
    children_.DropQuestion().SetFileKind(kind);
    if (children_.DropQuestion().Create(this) != 1 || children_.DropQuestion().choice == FormDropFrage::kNoAction)
        return false;
    const int choice = children_.DropQuestion().choice;
    if (choice == FormDropFrage::kAdd) {
        const std::optional<unsigned> criteria = AskMergeCriteria();
        if (!criteria)
            return false;
        daten_.SetMergeCheck(*criteria);
    }
    const unsigned before = daten_.GetEntryCount();
    bool imported = false;
    for (const QString& path : paths) {
        if (kind == 0 || dropKind(path) != kind) {
            MessageBox::information(this, QStringLiteral("Falsche Datei"),
                                    QStringLiteral("Die Datei ") + path
                                        + QStringLiteral(" scheint keine gültige Notizenhorst-Datei zu sein."));
        } else if (kind == FormDropFrage::kTextFiles) {
            // One editor run a file, each starting with its own file's text.
            NewEntryCommand(path);
        } else if (choice == FormDropFrage::kOpen) {
            OpenPath(path);
            break;
        } else {
            ImportPath(path);
            imported = true;
        }
    }
    if (imported && daten_.GetEntryCount() != before)
        OfferSaveAfterImport();
    return false;
}

void Notizenhorst::OfferSaveAfterImport()
{
    FinishImport(QStringLiteral("Soll der veränderte Notizenhorst jetzt unter neuem Namen gespeichert "
                                "werden?\r\n(Bei \"Nein\" wird der alte Name beibehalten.)"),
                 {true, kNewFileCaption, DialogStartFolder(false), kCombineFilters},
                 QStringLiteral("Die Verweise müssen aktualisiert werden. Soll das jetzt geschehen?"));
}

void Notizenhorst::FinishImport(const QString& saveQuestion, const FileDialogRequest& saveRequest,
                                const QString& rebuildQuestion)
{
    if (MessageBox::yesNo(this, kNewFileCaption, saveQuestion, Answer::Yes) == Answer::Yes)
        (void)SaveUnderChosenName(saveRequest, false);  // a failure has been reported; the old name stays
    OfferLinkRebuild(rebuildQuestion);
    ShowCurrentEntry();
    UpdateCommandStates();
}

void Notizenhorst::CorrectFileCommand()
{
    if (children_.FileCorrectionDialog().Create(this) != 1)
        return;
    const bool keywords = children_.FileCorrectionDialog().fixKeywords;
    const QString what = keywords ? QStringLiteral("Stichworte") : QStringLiteral("Verknüpfungen");
    if (MessageBox::yesNo(
            this, QStringLiteral("Datei korrigieren"),
            QStringLiteral("Es sollen %1 korrigiert werden. Soll diese Aktion jetzt durchgeführt werden?").arg(what),
            Answer::Yes)
        != Answer::Yes)
        return;
    const long count = long(daten_.GetEntryCount());
    progb_1->setRange(0, int(std::max(0L, count - 1)));
    progb_1->setValue(0);
    progb_1->show();
    const int field = keywords ? SDaten::Keywords : SDaten::Attachments;
    for (long index = 0; index < count; ++index) {
        SDaten entry = daten_.GetEntry(index);
        entry[field] = keywords ? correctedKeywords(entry[field]) : correctedAttachments(entry[field]);
        daten_.SetEntry(entry, index);
        progb_1->setValue(int(index));
    }
    progb_1->hide();
    if (keywords) {
        // The references follow the keywords.
        OfferLinkRebuild(
            QStringLiteral("Die Stichworte wurden korrigiert. Sollen jetzt die Verweise aktualisiert werden?"),
            QStringLiteral("Datei korrigieren beendet"));
    } else {
        RecordChange();
        MessageBox::information(this, QStringLiteral("Fertig"),
                                QStringLiteral("Es wurden alle fehlerhaften Verknüpfungen korrigiert."));
    }
    ShowCurrentEntry();
}
