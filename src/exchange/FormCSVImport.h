#pragma once

#include "exchange/FormCSVImport_Base.h"
#include "platform/WArray.h"
#include "platform/WString.h"

#include <memory>
#include <optional>

class FormStarthinweis;
class WDaten;
class WSettings;

// "CSV-Daten importieren" / "CSV-Daten einlesen": guesses the separator from the header line,
// lets the user confirm it, offers the optional fields the header names and reads the file
// through job 9 of its own job runner (replacing the card index or adding to it).
class FormCSVImport : public FormCSVImport_Base
{
    Q_OBJECT
public:
    FormCSVImport();
    ~FormCSVImport() override;

    void SetData(WDaten* data, const QString& path, const WString& keyword, WSettings* settings, bool add,
                 const WString& headerLine);
    // Runs the wizard. 0 without the column "Anmerkung/Text" (after telling the user), when
    // closed, or when the import did not complete; 1 after a completed import.
    int Create(QWidget* owner);

    // The code of a header cell: 0 title, 1 text, 2 author, 3 keywords, 4 remark,
    // 5 attachments, 6 time stamps, 99 anything else.
    [[nodiscard]] static int ColumnCode(const QString& cell);
    // The character after "Anmerkung/Text" (after its closing quote when quoted); empty at the
    // end of the line; nothing when the name is missing.
    [[nodiscard]] static std::optional<QString> GuessCsvDelimiter(const QString& headerLine);
    // The header's cells split as the reader splits the rows, turned into codes.
    [[nodiscard]] static WArray<int> ColumnCodes(const QString& headerLine, const QString& separator);
    // The report after the analysis, one line per optional column found.
    [[nodiscard]] static QString AnalysisReport(const WArray<int>& codes);

    const WArray<int>& Codes() const { return codes_; }

protected:
    void OnCreate() override;
    void AnalyseCsvHeader() override;
    void StartCsvImport() override;

private:
    WDaten* data_ = nullptr;
    WSettings* settings_ = nullptr;
    QString path_;
    WString keyword_;
    bool add_ = false;
    WString header_;
    WString separator_;
    WArray<int> codes_;
    std::unique_ptr<FormStarthinweis> jobWindow_;
};
