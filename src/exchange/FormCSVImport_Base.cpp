/*
 * Builds the CSV import wizard's controls and sends its two buttons to the analysis and import
 * handlers that the derived dialog supplies.
 */
#include "exchange/FormCSVImport_Base.h"

#include "platform/widgets/WindowTemplate.h"

FormCSVImport_Base::FormCSVImport_Base(QWidget* owner) : WModalDialog(owner) {}

void FormCSVImport_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(cb_weiter, &QPushButton::clicked, this, [this] { AnalyseCsvHeader(); });
    connect(cb_import, &QPushButton::clicked, this, [this] { StartCsvImport(); });
}
