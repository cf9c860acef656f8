/*
 * Builds the search dialog from its generated form. Each option pair goes into an exclusive
 * QButtonGroup with its first button preset, and the window template is applied before the buttons
 * and the first combo box are wired to the handlers the derived class supplies.
 */
#include "search/FormSuchen_Base.h"

#include "platform/widgets/WindowTemplate.h"

#include <QButtonGroup>

FormSuchen_Base::FormSuchen_Base(QWidget* owner) : WModalDialog(owner) {}

void FormSuchen_Base::SetupWindow()
{
    setupUi(this);
    // Each block's "und"/"oder" pair is a group of its own.
    auto* firstGroup = new QButtonGroup(this);
    firstGroup->addButton(optb_und);
    firstGroup->addButton(optb_oder);
    auto* secondGroup = new QButtonGroup(this);
    secondGroup->addButton(optb_1);
    secondGroup->addButton(optb_2);
    optb_und->setChecked(true);
    optb_1->setChecked(true);

    WindowTemplate::setUp(this, Owner());
    connect(cb_sel, &QPushButton::clicked, this, [this] { OnKeywordChooser(); });
    connect(combo_1, &QComboBox::currentIndexChanged, this, [this] { OnFieldSelect(); });
    connect(cb_ext, &QPushButton::clicked, this, [this] { OnExtend(); });
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cb_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}
