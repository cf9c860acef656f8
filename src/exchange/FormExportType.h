#pragma once

#include "exchange/FormExportType_Base.h"
#include "platform/WArray.h"

#include <functional>

class WDaten;

// "Format der zu exportierenden Daten": writes the given entries as an exchange file (".nhx")
// or as CSV with the chosen columns, asking for the file and before overwriting one.
class FormExportType : public FormExportType_Base
{
    Q_OBJECT
public:
    FormExportType() = default;

    // `numbers`: 1-based, in the order they are written.
    void SetData(WDaten* data, const WArray<long>& numbers);

    // A CSV separator must hold something and no double quote, CR or LF: those would make
    // values that no reader can split again. Several characters each separate.
    [[nodiscard]] static bool IsUsableSeparator(const QString& separator);

protected:
    void OnFormatChanged() override;
    void ExportEntries() override;
    void OnCancel() override;
    // While the entries are written the window stays, and its buttons start nothing.
    bool OnCloseQuery() override;

private:
    bool isCsv() const;
    // The chosen path (extension added), asked until it may be written; empty when cancelled.
    [[nodiscard]] QString AskTargetFile();
    [[nodiscard]] bool WriteCsv(const QString& path, QString* error);
    // Runs `write` on a worker thread and waits with the events running; its result.
    [[nodiscard]] bool RunWriter(const std::function<bool()>& write);

    WDaten* data_ = nullptr;
    WArray<long> numbers_;
    WArray<bool> options_;
    bool writing_ = false;
};
