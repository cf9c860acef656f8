/*
 * Builds the filter dialog's generated controls, applies the window template with its owner, and
 * sends cb_ok and cb_cancel to the subclass's OnOk and OnCancel.
 */
#include "lists/__FormStichlistFilter_Base.h"

#include "platform/widgets/WindowTemplate.h"

__FormStichlistFilter_Base::__FormStichlistFilter_Base(QWidget* owner) : WModalDialog(owner) {}

void __FormStichlistFilter_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cb_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}
