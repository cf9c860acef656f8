// The main window's printing, export, CSV import and file-properties commands.
#include "mainwindow/Notizenhorst.h"

#include "data/CsvHeaderLine.h"
#include "data/WFileInfo.h"
#include "exchange/ExchangeDialogs.h"
#include "exchange/FormCSVImport.h"
#include "exchange/FormDatinfo.h"
#include "exchange/FormDrucken.h"
#include "exchange/FormExport.h"
#include "exchange/FormExportType.h"
#include "exchange/FormTHExport.h"
#include "platform/widgets/MessageBox.h"

#include <QFileInfo>
#include <QPrinter>

#include <algorithm>

namespace {

// Keeps the order of the unsigned entry numbers and converts each one to long, the type the export
// dialogs take.
WArray<long> asNumbers(const WArray<unsigned>& entries)
{
    WArray<long> numbers;
    numbers.reserve(entries.size());
    for (unsigned entry : entries)
        numbers.append(long(entry));
    return numbers;
}

}  // namespace

void Notizenhorst::PrintCommand()
{
    children_.PrintDialog().SetSettingsFile(settings_.FilePath());
    // The printer object held in children_ is shared, so the choices made in PrinterSetupCommand
    // are in place here.
    children_.PrintDialog().SetData(&daten_, &children_.Printer(), false, settings_.Datenpfad);
    children_.PrintDialog().Create(this);
}

void Notizenhorst::PrinterSetupCommand()
{
    // What is chosen here stays in the printer that the print dialog starts from.
    (void)ExchangeDialogs::AskPrinter(this, children_.Printer(), QStringLiteral("Drucker einrichten"),
                                      settings_.Datenpfad);
}

void Notizenhorst::ExportCommand()
{
    children_.ExportDialog().SetData(&daten_, settings_.Datenpfad);
    children_.ExportDialog().Create(this);
}

void Notizenhorst::TextExportCommand()
{
    children_.TextExportDialog().SetSettingsFile(settings_.FilePath());
    children_.TextExportDialog().SetData(&daten_, false, settings_.Datenpfad, settings_.MainSchrift);
    children_.TextExportDialog().Create(this);
}

void Notizenhorst::ExportBookmarkedEntries()
{
    // Only bookmarks within the current entry count are exported. Sorting puts them in card index
    // order; for example, bookmarks 7, 2, 5 give 2, 5, 7.
    WArray<long> numbers = asNumbers(bookmarks_.EntriesWithin(daten_.GetEntryCount()));
    std::sort(numbers.begin(), numbers.end());
    children_.ExportFormatDialog().SetData(&daten_, numbers, settings_.Datenpfad);
    children_.ExportFormatDialog().Create(this);
}

void Notizenhorst::ExportBookmarkedText()
{
    // The entry list is set before SetData, together with the settings file.
    children_.TextExportDialog().SetEntryList(asNumbers(bookmarks_.EntriesWithin(daten_.GetEntryCount())));
    children_.TextExportDialog().SetSettingsFile(settings_.FilePath());
    children_.TextExportDialog().SetData(&daten_, true, settings_.Datenpfad, settings_.MainSchrift);
    children_.TextExportDialog().Create(this);
}

void Notizenhorst::FilePropertiesCommand()
{
    const QString path = settings_.Datenpfad;
    // An unsaved card index (empty path) or a file no longer on disk gets the notice instead of
    // the dialog.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        MessageBox::information(this, QStringLiteral("Dateieigenschaften"),
                                QStringLiteral("Die Datei wurde noch nicht gespeichert und/oder existiert noch nicht "
                                               "auf einem Datenträger."));
        return;
    }
    // The dialog holds a pointer to this local object. That is only sound because the modal Create
    // returns before `info` goes out of scope.
    WFileInfo info;
    info.SetFile(path);
    children_.FilePropertiesDialog().SetSettingsFile(settings_.FilePath());
    children_.FilePropertiesDialog().SetData(&info, &daten_);
    children_.FilePropertiesDialog().Create(this);
    // Each description taken over has been recorded at once.
    if (children_.FilePropertiesDialog().descriptionChanged)
        UpdateStatusBar();
}

bool Notizenhorst::CsvImportCommand(const QString& path, const WString& keyword, bool add)
{
    QString header;
    // The header line is read before the wizard opens. A file that cannot be opened gives the
    // warning and returns false without touching the card index.
    if (!CsvHeaderLine::read(path, &header)) {
        MessageBox::warning(this, QStringLiteral("Fehler"),
                            QStringLiteral("Die Datei ") + path + QStringLiteral(" konnte nicht geöffnet werden!"));
        return false;
    }
    children_.CsvImportWizard().SetData(&daten_, path, keyword, &settings_, add, header);
    // Only an accepted wizard (Create returns 1) changes anything further. Otherwise false leaves
    // the path, the bookmarks and the display as they were.
    if (children_.CsvImportWizard().Create(this) != 1)
        return false;
    if (add) {
        // The rows join the open card index. The flag makes a later save onto its own file ask
        // before overwriting, through OverwriteText.
        holdsOtherFilesEntries_ = true;
        UpdateStatusBar();
        MessageBox::information(this, QStringLiteral("CSV-Daten importieren"),
                                QStringLiteral("Die Daten wurden erfolgreich importiert."));
        return true;
    }
    // The CSV rows have no data file yet, and the old file's bookmarks name entries they do not have.
    settings_.Datenpfad.clear();
    // There is no file yet, so there is no other file's entries to guard against.
    holdsOtherFilesEntries_ = false;
    bookmarks_.ClearBookmarks();
    SyncBookmarkWindow();
    ShowCurrentEntry();
    UpdateCommandStates();
    MessageBox::information(this, QStringLiteral("CSV-Daten einlesen"),
                            QStringLiteral("Die Daten wurden erfolgreich eingelesen."));
    return true;
}
