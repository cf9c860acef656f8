/*
 * Lets the user pick which entries to export, then passes their numbers and the data file to the
 * export format dialog; once that dialog closes, this one ends with 1 whatever it returned.
 */
#include "exchange/FormExport.h"

#include "data/WDaten.h"

void FormExport::OnCreate()
{
    EntryRangeGroup::Open(RangeControls(), data_ ? data_->GetEntryCount() : 0, false);
}

void FormExport::OnOption(int option)
{
    EntryRangeGroup::OnOption(RangeControls(), option);
}

void FormExport::OnExportClicked()
{
    const auto range = EntryRangeGroup::ReadOrReport(this, RangeControls(), *data_, false, {});
    if (!range)
        return;
    formExportType_.SetData(data_, range->Numbers(), dataFile_);
    formExportType_.Create(this);
    EndDialog(1);
}

void FormExport::OnCancel()
{
    EndDialog(0);
}
