#pragma once

#include "data/SDaten.h"
#include "exchange/FormExportType_Base.h"
#include "platform/WArray.h"
#include "services/WindowWorker.h"

#include <functional>

class WDaten;

// "Format der zu exportierenden Daten": writes the given entries as an exchange file (".nhx")
// or as CSV with the chosen columns, asking for the file and before overwriting one.
class FormExportType : public FormExportType_Base
{
    Q_OBJECT
public:
    FormExportType() = default;

    // `numbers`: 1-based, in the order they are written; `dataFile` names the open card index's
    // data file.
    void SetData(WDaten* data, const WArray<long>& numbers, const QString& dataFile);

    // A CSV separator must hold something and no double quote, CR or LF: those would make
    // values that no reader can split again. Several characters each separate.
    [[nodiscard]] static bool IsUsableSeparator(const QString& separator);
    // While the entries are written.
    bool IsBusy() const { return worker_.IsBusy(); }

protected:
    void OnCreate() override;
    void OnFormatChanged() override;
    void ExportEntries() override;
    // While the entries are written "Abbrechen" stops the writing: the file is left as it was.
    void OnCancel() override;
    // While the entries are written the window stays.
    bool OnCloseQuery() override;

private:
    bool isCsv() const;
    // The chosen path (extension added), asked until it may be written; empty when cancelled.
    [[nodiscard]] QString AskTargetFile();
    // Writes `entries` (the card index as the export began) as the dialog's choice says, on the
    // worker; false with a reason when the file was not written.
    [[nodiscard]] bool Write(const WArray<SDaten>& entries, const QString& path, QString* error);

    WDaten* data_ = nullptr;
    WArray<long> numbers_;
    QString dataFile_;
    WindowWorker worker_;
};
