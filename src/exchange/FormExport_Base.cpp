/*
 * Builds the export range dialog: sets up its controls, hands the range controls to
 * EntryRangeGroup with OnOption as its callback, and routes the two buttons to the derived
 * dialog's handlers.
 */
#include "exchange/FormExport_Base.h"

#include "platform/widgets/WindowTemplate.h"

FormExport_Base::FormExport_Base(QWidget* owner) : WModalDialog(owner) {}

EntryRangeGroup::Controls FormExport_Base::RangeControls() const
{
    // Aggregate order: these must stand in the order of EntryRangeGroup::Controls' members.
    return {optb_1, optb_2, optb_3, optb_4, textb_von, textb_bis, updown_1, updown_2, textb_1};
}

void FormExport_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    EntryRangeGroup::SetUp(RangeControls(), this, [this](int option) { OnOption(option); });
    connect(cb_1, &QPushButton::clicked, this, [this] { OnExportClicked(); });
    connect(cb_2, &QPushButton::clicked, this, [this] { OnCancel(); });
}
