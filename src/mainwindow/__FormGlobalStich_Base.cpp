/*
 * Loads the dialog's controls, sets up the window for its owner, and connects its OK and cancel
 * buttons to OnOk and OnCancel.
 */
#include "mainwindow/__FormGlobalStich_Base.h"

#include "platform/widgets/WindowTemplate.h"

__FormGlobalStich_Base::__FormGlobalStich_Base(QWidget* owner) : WModalDialog(owner) {}

void __FormGlobalStich_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cb_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}
