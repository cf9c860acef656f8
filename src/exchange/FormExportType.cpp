#include "exchange/FormExportType.h"

#include "data/CsvWriter.h"
#include "data/ProgressSinkScope.h"
#include "data/WDaten.h"
#include "exchange/ExchangeDialogs.h"
#include "exchange/ProgressBarSink.h"
#include "platform/WThread.h"
#include "platform/widgets/MessageBox.h"


namespace {

const QString kExchangeFilter = QStringLiteral("Notizenhorst-Export-Dateien (*.nhx)");
const QString kCsvFilter = QStringLiteral("CSV-Dateien (*.csv)");
const QString kAllFilter = QStringLiteral("alle Dateien (*)");

}  // namespace

void FormExportType::SetData(WDaten* data, const WArray<long>& numbers)
{
    data_ = data;
    numbers_ = numbers;
}

bool FormExportType::IsUsableSeparator(const QString& separator)
{
    return !separator.isEmpty() && !separator.contains(u'"') && !separator.contains(u'\r')
           && !separator.contains(u'\n');
}

bool FormExportType::isCsv() const
{
    return combo_1->currentIndex() == 1;
}

void FormExportType::OnFormatChanged()
{
    const bool csv = isCsv();
    checkbox_1->setEnabled(true);
    for (QWidget* control : {static_cast<QWidget*>(checkbox_2), static_cast<QWidget*>(checkbox_3),
                             static_cast<QWidget*>(checkbox_4), static_cast<QWidget*>(checkbox_5),
                             static_cast<QWidget*>(checkbox_6), static_cast<QWidget*>(checkbox_7),
                             static_cast<QWidget*>(checkbox_8), static_cast<QWidget*>(textb_1)})
        control->setEnabled(csv);
}

QString FormExportType::AskTargetFile()
{
    const bool csv = isCsv();
    const QString dataFile = data_ ? QString(data_->GetFilePath()) : QString();
    const ExchangeDialogs::SaveRequest request{
        QStringLiteral("Einträge exportieren."), ExchangeDialogs::StartFolder(dataFile),
        csv ? QStringList{kCsvFilter, kExchangeFilter, kAllFilter} : QStringList{kExchangeFilter, kCsvFilter, kAllFilter}};
    return ExchangeDialogs::AskTargetFile(this, request, csv ? QStringLiteral(".csv") : QStringLiteral(".nhx"));
}

bool FormExportType::WriteCsv(const QString& path, QString* error)
{
    cb_1->hide();
    cb_2->hide();
    progb_1->show();
    options_ = WArray<bool>(CsvWriter::kOptionCount, false);
    options_[CsvWriter::OptionTitle] = checkbox_1->isChecked();
    options_[CsvWriter::OptionRemark] = checkbox_2->isChecked();
    options_[CsvWriter::OptionTimeStamps] = checkbox_3->isChecked();
    options_[CsvWriter::OptionAttachments] = checkbox_4->isChecked();
    options_[CsvWriter::OptionNumbersAndReferences] = checkbox_7->isChecked();
    const QString separator = textb_1->text();
    const bool quoteAll = checkbox_6->isChecked();
    const bool withoutHeader = !checkbox_8->isChecked();
    const bool written = RunWriter(
        [&] { return data_->ExportCsv(path, numbers_, options_, separator, quoteAll, withoutHeader, error); });
    progb_1->hide();
    return written;
}

bool FormExportType::RunWriter(const std::function<bool()>& write)
{
    // A worker writes while this window keeps painting and answering (a million entries take
    // seconds); the card index reports to the dialog's bar only while the writer runs.
    ProgressBarSink bar(progb_1);
    bool written = false;
    writing_ = true;
    WThread().RunReporting(
        [&](ProgressSink& progress) {
            ProgressSinkScope scope(*data_, &progress);
            written = write();
        },
        bar);
    writing_ = false;
    return written;
}

void FormExportType::ExportEntries()
{
    if (writing_)
        return;
    if (isCsv() && !IsUsableSeparator(textb_1->text())) {
        MessageBox::information(this, QStringLiteral("Fehler"),
                                QStringLiteral("Als Trennzeichen sind nur Zeichen außer Anführungszeichen und "
                                               "Zeilenumbrüchen zulässig. Bitte geben Sie ein Trennzeichen an."));
        return;
    }
    const QString path = AskTargetFile();
    if (path.isEmpty()) {
        MessageBox::information(this, QStringLiteral("Exportieren"), QStringLiteral("Der Vorgang wurde abgebrochen."));
        EndDialog(0);
        return;
    }
    QString error;
    const bool withTitles = checkbox_1->isChecked();
    const bool written = isCsv()
                             ? WriteCsv(path, &error)
                             : RunWriter([&] { return data_->ExportExchangeFile(path, numbers_, withTitles, &error); });
    cb_1->show();
    cb_2->show();
    if (!written) {
        MessageBox::error(this, QStringLiteral("Exportieren"),
                          QStringLiteral("Die Datei ") + path
                              + QStringLiteral(" konnte nicht geschrieben werden. Es wurden keine Daten exportiert.")
                              + (error.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + error));
        EndDialog(0);
        return;
    }
    MessageBox::information(this, QStringLiteral("Exportieren"), QStringLiteral("Die Daten wurden erfolgreich exportiert."));
    EndDialog(1);
}

void FormExportType::OnCancel()
{
    if (!writing_)
        EndDialog(0);
}

bool FormExportType::OnCloseQuery()
{
    return writing_;
}
