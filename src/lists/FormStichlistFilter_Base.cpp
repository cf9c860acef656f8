/*
 * Sets up the filter dialog's controls and links its Ok and Cancel buttons to the handlers.
 */
#include "lists/FormStichlistFilter_Base.h"

#include "platform/widgets/WindowTemplate.h"

FormStichlistFilter_Base::FormStichlistFilter_Base(QWidget* owner) : WModalDialog(owner) {}

void FormStichlistFilter_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cb_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}
