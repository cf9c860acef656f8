/*
 * Builds the chooser's controls from the form and sends cb_2 to OnOk and cb_1 to OnCancel.
 */
#include "lists/FormAddLinks_Base.h"

#include "platform/widgets/WindowTemplate.h"

FormAddLinks_Base::FormAddLinks_Base(QWidget* owner) : WModalDialog(owner) {}

void FormAddLinks_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(cb_2, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cb_1, &QPushButton::clicked, this, [this] { OnCancel(); });
}
