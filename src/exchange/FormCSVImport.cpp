/*
 * Runs the two-step CSV import dialog. Create refuses a header line with no "Anmerkung/Text"
 * column. OnCreate pre-fills the separator guessed from the character after that column.
 * AnalyseCsvHeader splits the header with the confirmed separator and maps each cell to a column
 * code, and StartCsvImport passes the chosen fields with those codes to the job window. SetData
 * must come before Create, since every later step reads the stored header, path and settings.
 * codes_ is cleared on opening, filled by the analysis and read by the import.
 */
#include "exchange/FormCSVImport.h"

#include "data/CsvReader.h"
#include "data/WDaten.h"
#include "exchange/FormExportType.h"
#include "services/FormStarthinweis.h"
#include "platform/widgets/MessageBox.h"

namespace {

// The one column every import needs; its name also anchors the separator guess.
const QString kTextColumn = QStringLiteral("Anmerkung/Text");

// One known header cell: its exact name, the code stored for it, and its report line. The line is
// null for the text column because the report always lists that column first.
struct Column {
    const char16_t* name;
    int code;
    const char16_t* reportLine;
};

// Header names, their codes and the report's lines.
constexpr Column kColumns[] = {
    {u"Überschrift", 0, u"- Überschrift\r\n"},   {u"Anmerkung/Text", 1, nullptr},
    {u"Autor/Quelle", 2, u"- Autor/Quelle\r\n"}, {u"Stichwort", 3, u"- Stichworteinträge\r\n"},
    {u"Vermerk", 4, u"- Vermerk\r\n"},           {u"Verknüpfungen", 5, u"- Verknüpfungen\r\n"},
    {u"Zeitstempel", 6, u"- Zeitstempel\r\n"},
};

}  // namespace

FormCSVImport::FormCSVImport() : jobWindow_(std::make_unique<FormStarthinweis>()) {}

FormCSVImport::~FormCSVImport() = default;

void FormCSVImport::SetData(WDaten* data, const QString& path, const WString& keyword, WSettings* settings, bool add,
                            const WString& headerLine)
{
    data_ = data;
    path_ = path;
    keyword_ = keyword;
    settings_ = settings;
    add_ = add;
    header_ = headerLine;
}

int FormCSVImport::ColumnCode(const QString& cell)
{
    for (const Column& column : kColumns) {
        // Names must match exactly, case and umlauts included; anything else, such as a misspelt
        // header cell, is skipped.
        if (cell == QStringView(column.name))
            return column.code;
    }
    return CsvReader::CodeSkipped;
}

std::optional<QString> FormCSVImport::GuessCsvDelimiter(const QString& headerLine)
{
    const qsizetype found = headerLine.indexOf(kTextColumn);
    if (found < 0)
        return std::nullopt;
    // One closing quote is stepped over, so both Anmerkung/Text;X and "Anmerkung/Text";X guess
    // ";". A header ending with the column gives an empty string rather than nothing.
    qsizetype next = found + kTextColumn.size();
    if (next < headerLine.size() && headerLine.at(next) == u'"')
        ++next;
    return next < headerLine.size() ? QString(headerLine.at(next)) : QString();
}

WArray<int> FormCSVImport::ColumnCodes(const QString& headerLine, const QString& separator)
{
    WArray<int> codes;
    for (const WString& cell : CsvReader::SplitFirstRow(headerLine, separator))
        codes.append(ColumnCode(cell));
    return codes;
}

QString FormCSVImport::AnalysisReport(const WArray<int>& codes)
{
    QString report = QStringLiteral("Die Datei wurde analysiert und folgende importierbaren Felder gefunden:")
                     + QStringLiteral("\r\n- Anmerkung/Text\r\n");
    for (int code : codes) {
        for (const Column& column : kColumns) {
            if (column.code == code && column.reportLine)
                report += QString::fromUtf16(column.reportLine);
        }
    }
    return report + QStringLiteral("\r\nBitte wählen Sie jetzt, welche von diesen Feldern eingelesen werden sollen.");
}

int FormCSVImport::Create(QWidget* owner)
{
    // Without the text column the dialog is never shown: the result is set to 0 and returned at
    // once, as for a cancel.
    if (!GuessCsvDelimiter(header_)) {
        MessageBox::warning(owner, QStringLiteral("Fehler"),
                            QStringLiteral("Das Feld \"Anmerkung/Text\" konnte nicht gefunden werden. Dieses Feld ist "
                                           "jedoch obligatorisch. Weitere Informationen über den Import von "
                                           "CSV-Dateien finden Sie in der Hilfedatei."));
        setResult(0);
        return 0;
    }
    return WModalDialog::Create(owner);
}

void FormCSVImport::OnCreate()
{
    setWindowTitle(add_ ? QStringLiteral("CSV-Daten importieren") : QStringLiteral("CSV-Daten einlesen"));
    codes_.clear();
    // Create has already found the column, so a guess is present here; value_or only unwraps it.
    const QString guess = GuessCsvDelimiter(header_).value_or(QString());
    textb_1->setText(guess);
    MessageBox::information(this, QStringLiteral("Trennzeichen"),
                            QStringLiteral("Bitte geben Sie im ersten Schritt das Trennzeichen der CSV-Daten an und "
                                           "klicken Sie anschließend auf \"Weiter\". Das Trennzeichen ist vermutlich "
                                           "ein \"")
                                + guess
                                + QStringLiteral("\". Bitte prüfen Sie, ob diese Analyse richtig ist."));
    label_2->setText(QStringLiteral("Hinweis!\r\nDas Feld \"Anmerkung/Text\" wird immer importiert."));
}

void FormCSVImport::AnalyseCsvHeader()
{
    const QString separator = textb_1->text();
    // A separator that no reader can split by, or one that leaves the text column unfound,
    // would import every row into the wrong fields.
    if (!FormExportType::IsUsableSeparator(separator)) {
        MessageBox::information(this, QStringLiteral("Fehler"),
                                QStringLiteral("Bitte geben Sie ein Trennzeichen an (keine Anführungszeichen und "
                                               "keine Zeilenumbrüche)."));
        return;
    }
    const WArray<int> codes = ColumnCodes(header_, separator);
    // The typed separator may differ from the guess, so the header is split again and must still
    // yield the text column.
    if (!codes.contains(CsvReader::CodeText)) {
        MessageBox::information(this, QStringLiteral("Fehler"),
                                QStringLiteral("Mit diesem Trennzeichen enthält die erste Zeile kein Feld "
                                               "\"Anmerkung/Text\". Bitte prüfen Sie das Trennzeichen."));
        return;
    }
    separator_ = separator;
    codes_ = codes;
    textb_1->setEnabled(false);
    cb_weiter->setEnabled(false);
    groupb_1->setEnabled(true);
    cb_import->setEnabled(true);
    // Return goes on in this step too, as "Weiter" did in the first.
    cb_import->setDefault(true);
    // Indexed by column code. Code 1, the text column, has no box because it is always imported,
    // and codes 5 and 6 map to checkbox_6 and checkbox_5.
    QCheckBox* const boxes[] = {checkbox_1, nullptr, checkbox_2, checkbox_3, checkbox_4, checkbox_6, checkbox_5};
    for (int code : codes_) {
        // The bounds check keeps codes outside 0..6 from indexing the array, so only boxes for
        // recognised columns are enabled and ticked.
        if (code >= 0 && code < 7 && boxes[code]) {
            boxes[code]->setEnabled(true);
            boxes[code]->setChecked(true);
        }
    }
    MessageBox::information(this, QStringLiteral("CSV-Import"), AnalysisReport(codes_));
}

void FormCSVImport::StartCsvImport()
{
    // Built in the same code order as the boxes above, with index 1 always true for the text
    // column.
    const WArray<bool> fields = {checkbox_1->isChecked(), true,
                                 checkbox_2->isChecked(), checkbox_3->isChecked(),
                                 checkbox_4->isChecked(), checkbox_6->isChecked(),
                                 checkbox_5->isChecked()};
    // The job window made in the constructor is reused for every run of this dialog.
    jobWindow_->SetDataForCsvImport(data_, JobCsvImport, path_, keyword_, settings_, add_, separator_, fields, codes_);
    // The dialog closes with 1 only when the job's report says it completed; any other outcome
    // closes it with 0.
    jobWindow_->Create(this);
    // The job window has shown the job's own message when it did not complete.
    EndDialog(jobWindow_->GetReport().outcome == JobOutcome::Completed ? 1 : 0);
}
