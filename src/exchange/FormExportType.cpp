#include "exchange/FormExportType.h"

#include "data/CsvWriter.h"
#include "data/ProgressSinkScope.h"
#include "data/WDaten.h"
#include "exchange/ExchangeDialogs.h"
#include "exchange/ProgressBarSink.h"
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
    ProgressBarSink sink(progb_1);
    // The card index reports to the dialog's bar only while the writer runs.
    ProgressSinkScope scope(*data_, &sink);
    const bool written = data_->ExportCsv(path, numbers_, options_, textb_1->text(), checkbox_6->isChecked(),
                                          !checkbox_8->isChecked(), error);
    progb_1->hide();
    return written;
}

void FormExportType::ExportEntries()
{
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
    const bool written = isCsv() ? WriteCsv(path, &error)
                                 : data_->ExportExchangeFile(path, numbers_, checkbox_1->isChecked(), &error);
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
    EndDialog(0);
}
