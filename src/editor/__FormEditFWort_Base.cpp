/*
 * Sets up the dialog from its form and connects its two buttons: OK calls OnOk, and Cancel ends
 * the dialog with result 0.
 */
#include "editor/__FormEditFWort_Base.h"

#include "platform/widgets/WindowTemplate.h"

__FormEditFWort_Base::__FormEditFWort_Base(QWidget* owner) : WModalDialog(owner) {}

void __FormEditFWort_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cb_cancel, &QPushButton::clicked, this, [this] { EndDialog(0); });
}
