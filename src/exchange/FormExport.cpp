#include "exchange/FormExport.h"

#include "data/WDaten.h"
#include "platform/widgets/MessageBox.h"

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
    const EntryRangeGroup::Choice choice = EntryRangeGroup::Read(RangeControls(), *data_, false, {});
    if (choice.refused) {
        MessageBox::information(this, QStringLiteral("Fehler"),
                                QStringLiteral("Die Eingabe der Einträge enthält wahrscheinlich unzulässige Angaben. "
                                               "Bitte korrigieren Sie diese."));
        return;
    }
    formExportType_.SetData(data_, choice.Numbers());
    formExportType_.Create(this);
    EndDialog(1);
}

void FormExport::OnCancel()
{
    EndDialog(0);
}
