/*
 * Asks for the export format and the target file, then writes the chosen entry numbers as an
 * exchange file or as CSV through a background worker, with a progress bar and a stop button.
 * SetData supplies the card index, the numbers and the data file. OnCreate gives the worker the
 * window, the bar and the cancel button. ExportEntries checks the separator, asks for the path,
 * copies the entries and runs Write; every outcome except success ends the dialog with 0 after a
 * message.
 */
#include "exchange/FormExportType.h"

#include "data/CsvWriter.h"
#include "data/ExchangeFileWriter.h"
#include "data/WDaten.h"
#include "exchange/ExchangeDialogs.h"
#include "platform/widgets/MessageBox.h"

namespace {

const QString kExchangeFilter = QStringLiteral("Notizenhorst-Export-Dateien (*.nhx)");
const QString kCsvFilter = QStringLiteral("CSV-Dateien (*.csv)");
const QString kAllFilter = QStringLiteral("alle Dateien (*)");

}  // namespace

void FormExportType::OnCreate()
{
    worker_.SetWindow(this, progb_1, cb_2);
}

void FormExportType::SetData(WDaten* data, const WArray<long>& numbers, const QString& dataFile)
{
    data_ = data;
    numbers_ = numbers;
    dataFile_ = dataFile;
}

bool FormExportType::IsUsableSeparator(const QString& separator)
{
    // A separator must be non-empty and contain no quote, carriage return or line feed, so ";" or
    // "||" pass while an empty box or "\t\n" does not.
    return !separator.isEmpty() && !separator.contains(u'"') && !separator.contains(u'\r')
           && !separator.contains(u'\n');
}

bool FormExportType::isCsv() const
{
    // Index 1 of the format box means CSV; any other index writes an exchange file.
    return combo_1->currentIndex() == 1;
}

void FormExportType::OnFormatChanged()
{
    const bool csv = isCsv();
    // Titles can be chosen for both formats; the other options and the separator are enabled only
    // for CSV.
    checkbox_1->setEnabled(true);
    for (QWidget* control :
         {static_cast<QWidget*>(checkbox_2), static_cast<QWidget*>(checkbox_3), static_cast<QWidget*>(checkbox_4),
          static_cast<QWidget*>(checkbox_5), static_cast<QWidget*>(checkbox_6), static_cast<QWidget*>(checkbox_7),
          static_cast<QWidget*>(checkbox_8), static_cast<QWidget*>(textb_1)})
        control->setEnabled(csv);
}

QString FormExportType::AskTargetFile()
{
    // The chosen format's file filter comes first in the list, and its extension is passed along
    // with the request.
    const bool csv = isCsv();
    // An exchange file is written as a card index is: an older one may be replaced, a card index not.
    const ExchangeDialogs::SaveRequest request{
        QStringLiteral("Einträge exportieren."), ExchangeDialogs::StartFolder(dataFile_),
        csv ? QStringList{kCsvFilter, kExchangeFilter, kAllFilter}
            : QStringList{kExchangeFilter, kCsvFilter, kAllFilter},
        dataFile_, csv ? CardIndexFiles::Writer::Other : CardIndexFiles::Writer::ExchangeExport};
    return ExchangeDialogs::AskTargetFile(this, request, csv ? QStringLiteral(".csv") : QStringLiteral(".nhx"));
}

bool FormExportType::Write(const WArray<SDaten>& entries, const QString& path, QString* error)
{
    // Every choice is read before the worker starts; the controls take no input meanwhile.
    const bool csv = isCsv();
    const bool withTitles = checkbox_1->isChecked();
    // Options not set below stay false.
    WArray<bool> options(CsvWriter::kOptionCount, false);
    options[CsvWriter::OptionTitle] = withTitles;
    options[CsvWriter::OptionRemark] = checkbox_2->isChecked();
    options[CsvWriter::OptionTimeStamps] = checkbox_3->isChecked();
    options[CsvWriter::OptionAttachments] = checkbox_4->isChecked();
    options[CsvWriter::OptionNumbersAndReferences] = checkbox_7->isChecked();
    // The format's last field is the inverse of checkbox_8.
    const CsvWriter::Format format{options, textb_1->text(), checkbox_6->isChecked(), !checkbox_8->isChecked()};
    // The bar stands in the place of "Exportieren"; "Abbrechen" beside it stops the writing.
    cb_1->hide();
    bool written = false;
    // The lambda writes through captured locals; written is read only after Run returns, and the
    // stop flag is handed to the writer so it can end early.
    worker_.Run([&](ProgressSink& progress) {
        const std::atomic<bool>* stop = &worker_.StopFlag();
        written = csv ? CsvWriter(entries, &progress).Write(path, numbers_, format, error, stop)
                      : ExchangeFileWriter(entries).Write(path, numbers_, withTitles, error, stop);
    });
    cb_1->show();
    return written;
}

void FormExportType::ExportEntries()
{
    // A second click while writing is ignored.
    if (worker_.IsBusy())
        return;
    if (isCsv() && !IsUsableSeparator(textb_1->text())) {
        MessageBox::information(this, QStringLiteral("Fehler"),
                                QStringLiteral("Als Trennzeichen sind nur Zeichen außer Anführungszeichen und "
                                               "Zeilenumbrüchen zulässig. Bitte geben Sie ein Trennzeichen an."));
        return;
    }
    const QString path = AskTargetFile();
    // An empty path is treated as cancelling, and the dialog ends with 0.
    if (path.isEmpty()) {
        MessageBox::information(this, QStringLiteral("Exportieren"), QStringLiteral("Der Vorgang wurde abgebrochen."));
        EndDialog(0);
        return;
    }
    QString error;
    // The worker writes its own copy of the entries, whatever the card index does meanwhile.
    const WArray<SDaten> entries = data_ ? data_->GetEntries() : WArray<SDaten>();
    const bool written = Write(entries, path, &error);
    // A failed write after a stop request counts as cancelled rather than as an error, so no error
    // text is shown.
    if (!written && worker_.StopRequested()) {
        MessageBox::information(this, QStringLiteral("Exportieren"), QStringLiteral("Der Vorgang wurde abgebrochen."));
        EndDialog(0);
        return;
    }
    if (!written) {
        // The writer's error text, when there is one, is appended after a blank line.
        MessageBox::error(this, QStringLiteral("Exportieren"),
                          QStringLiteral("Die Datei ") + path
                              + QStringLiteral(" konnte nicht geschrieben werden. Es wurden keine Daten exportiert.")
                              + (error.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + error));
        EndDialog(0);
        return;
    }
    MessageBox::information(this, QStringLiteral("Exportieren"),
                            QStringLiteral("Die Daten wurden erfolgreich exportiert."));
    EndDialog(1);
}

void FormExportType::OnCancel()
{
    // While writing, cancel only asks the worker to stop; the dialog stays open until
    // ExportEntries ends it.
    if (worker_.IsBusy())
        worker_.RequestStop();
    else
        EndDialog(0);
}

bool FormExportType::OnCloseQuery()
{
    return worker_.IsBusy();
}
