/*
 * Builds the uic controls, applies the window template with the owner, and routes OK and Cancel to
 * the subclass handlers.
 */
#include "mainwindow/FormGlobalStich_Base.h"

#include "platform/widgets/WindowTemplate.h"

FormGlobalStich_Base::FormGlobalStich_Base(QWidget* owner) : WModalDialog(owner) {}

void FormGlobalStich_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cb_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}
