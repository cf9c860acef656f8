#pragma once

#include "exchange/FormExportType.h"
#include "exchange/FormExport_Base.h"

class WDaten;

// "Einträge exportieren": which entries the exchange or CSV export writes; the export format
// dialog then asks for the format and writes them.
class FormExport : public FormExport_Base
{
    Q_OBJECT
public:
    FormExport() = default;

    // `dataFile` names the open card index's data file.
    void SetData(WDaten* data, const QString& dataFile)
    {
        data_ = data;
        dataFile_ = dataFile;
    }

    // The export format dialog it runs (tests answer it).
    FormExportType& ExportTypeDialog() { return formExportType_; }

protected:
    void OnCreate() override;
    void OnOption(int option) override;
    void OnExportClicked() override;
    void OnCancel() override;

private:
    WDaten* data_ = nullptr;
    QString dataFile_;
    FormExportType formExportType_;
};
