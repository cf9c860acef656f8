/*
 * Builds the dialog's generated controls, applies the window template with its owner, and routes
 * cb_2 to OnOk and cb_1 to OnCancel.
 */
#include "lists/__FormAddLinks_Base.h"

#include "platform/widgets/WindowTemplate.h"

__FormAddLinks_Base::__FormAddLinks_Base(QWidget* owner) : WModalDialog(owner) {}

void __FormAddLinks_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(cb_2, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cb_1, &QPushButton::clicked, this, [this] { OnCancel(); });
}
