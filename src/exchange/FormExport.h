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

    void SetData(WDaten* data) { data_ = data; }

    // The export format dialog it runs (tests answer it).
    FormExportType& ExportTypeDialog() { return formExportType_; }

protected:
    void OnCreate() override;
    void OnOption(int option) override;
    void OnExportClicked() override;
    void OnCancel() override;

private:
    WDaten* data_ = nullptr;
    FormExportType formExportType_;
};
