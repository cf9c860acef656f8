/*
 * Builds the text export window: sets up its controls, hands the range controls to EntryRangeGroup
 * with OnOption as its callback, and routes the RTF box and the font, layout, cancel and export
 * buttons to FormTHExport's handlers.
 */
#include "exchange/FormTHExport_Base.h"

#include "platform/widgets/WindowTemplate.h"

FormTHExport_Base::FormTHExport_Base(QWidget* owner) : WModalDialog(owner) {}

EntryRangeGroup::Controls FormTHExport_Base::RangeControls() const
{
    // Aggregate order: the same order as EntryRangeGroup::Controls' members.
    return {optb_1, optb_2, optb_3, optb_4, textb_von, textb_bis, updown_1, updown_2, textb_1};
}

void FormTHExport_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    EntryRangeGroup::SetUp(RangeControls(), this, [this](int option) { OnOption(option); });
    // clicked fires only on user action, so a box checked from loaded settings does not call
    // OnRtfClicked; LoadExportSettings sets cb_font itself for that reason.
    connect(checkbox_6, &QCheckBox::clicked, this, [this] { OnRtfClicked(); });
    connect(cb_font, &QPushButton::clicked, this, [this] { OnFont(); });
    connect(cb_3, &QPushButton::clicked, this, [this] { OnLayout(); });
    connect(cb_2, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(cb_1, &QPushButton::clicked, this, [this] { RunTextExport(); });
}
