/*
 * Sets up the print dialog's controls, limits the four margin boxes to digits, hands the range
 * controls to EntryRangeGroup with an option callback, and connects the four buttons to the
 * derived dialog's handlers.
 */
#include "exchange/FormDrucken_Base.h"

#include "platform/widgets/WindowTemplate.h"

#include <QRegularExpressionValidator>

FormDrucken_Base::FormDrucken_Base(QWidget* owner) : WModalDialog(owner) {}

EntryRangeGroup::Controls FormDrucken_Base::RangeControls() const
{
    return {optb_1, optb_2, optb_3, optb_4, textb_von, textb_bis, updown_1, updown_2, textb_1};
}

void FormDrucken_Base::SetupWindow()
{
    setupUi(this);
    // Each validator is parented to its box and is deleted with it; the pattern also accepts an
    // empty box.
    for (QLineEdit* box : {textb_marginleft, textb_marginright, textb_margintop, textb_marginbottom})
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
    WindowTemplate::setUp(this, Owner());
    EntryRangeGroup::SetUp(RangeControls(), this, [this](int option) { OnOption(option); });
    connect(cb_font, &QPushButton::clicked, this, [this] { OnFont(); });
    connect(cb_3, &QPushButton::clicked, this, [this] { OnLayout(); });
    connect(cb_2, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(cb_1, &QPushButton::clicked, this, [this] { PrintEntries(); });
}
