// The main window's printing, export, CSV import and file-properties commands.
#include "mainwindow/Notizenhorst.h"

#include "data/CsvHeaderLine.h"
#include "data/WFileInfo.h"
#include "exchange/FormCSVImport.h"
#include "exchange/FormDatinfo.h"
#include "exchange/FormDrucken.h"
#include "exchange/FormExport.h"
#include "exchange/FormExportType.h"
#include "exchange/FormTHExport.h"
#include "exchange/ExchangeDialogs.h"
#include "platform/widgets/MessageBox.h"

#include <QFileInfo>
#include <QPrinter>

#include <algorithm>

namespace {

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
    formDrucken_->SetSettingsFile(settings_.FilePath());
    formDrucken_->SetData(&daten_, printer_.get(), false);
    formDrucken_->Create(this);
}

void Notizenhorst::PrinterSetupCommand()
{
    // What is chosen here stays in the printer that the print dialog starts from.
    (void)ExchangeDialogs::AskPrinter(this, *printer_, QStringLiteral("Drucker einrichten"));
}

void Notizenhorst::ExportCommand()
{
    formExport_->SetData(&daten_);
    formExport_->Create(this);
}

void Notizenhorst::TextExportCommand()
{
    formTHExport_->SetSettingsFile(settings_.FilePath());
    formTHExport_->SetData(&daten_, false, settings_.Datenpfad, settings_.MainSchrift);
    formTHExport_->Create(this);
}

void Notizenhorst::ExportBookmarkedEntries()
{
    WArray<long> numbers = asNumbers(bookmarks_.EntriesWithin(daten_.GetEntryCount()));
    std::sort(numbers.begin(), numbers.end());
    formExportType_->SetData(&daten_, numbers);
    formExportType_->Create(this);
}

void Notizenhorst::ExportBookmarkedText()
{
    formTHExport_->SetEntryList(asNumbers(bookmarks_.EntriesWithin(daten_.GetEntryCount())));
    formTHExport_->SetSettingsFile(settings_.FilePath());
    formTHExport_->SetData(&daten_, true, settings_.Datenpfad, settings_.MainSchrift);
    formTHExport_->Create(this);
}

void Notizenhorst::FilePropertiesCommand()
{
    const QString path = settings_.Datenpfad;
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        MessageBox::information(this, QStringLiteral("Dateieigenschaften"),
                                QStringLiteral("Die Datei wurde noch nicht gespeichert und/oder existiert noch nicht "
                                               "auf einem Datenträger."));
        return;
    }
    WFileInfo info;
    info.SetFile(path);
    formDatinfo_->SetSettingsFile(settings_.FilePath());
    formDatinfo_->SetData(&info, &daten_);
    formDatinfo_->Create(this);
    if (formDatinfo_->descriptionChanged) {
        settings_.dataChanged = true;
        UpdateStatusBar();
    }
}

bool Notizenhorst::CsvImportCommand(const QString& path, const WString& keyword, bool add)
{
    QString header;
    if (!CsvHeaderLine::read(path, &header)) {
        MessageBox::warning(this, QStringLiteral("Fehler"),
                            QStringLiteral("Die Datei ") + path + QStringLiteral(" konnte nicht geöffnet werden!"));
        return false;
    }
    formCSVImport_->SetData(&daten_, path, keyword, &settings_, add, header);
    if (formCSVImport_->Create(this) != 1)
        return false;
    if (add) {
        UpdateStatusBar();
        MessageBox::information(this, QStringLiteral("CSV-Daten importieren"),
                                QStringLiteral("Die Daten wurden erfolgreich importiert."));
        return true;
    }
    // The CSV rows have no data file yet, and the old file's bookmarks name entries they do not have.
    settings_.Datenpfad.clear();
    bookmarks_.ClearBookmarks();
    SyncBookmarkWindow();
    ShowCurrentEntry();
    UpdateCommandStates();
    MessageBox::information(this, QStringLiteral("CSV-Daten einlesen"),
                            QStringLiteral("Die Daten wurden erfolgreich eingelesen."));
    return true;
}
