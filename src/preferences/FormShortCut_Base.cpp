/*
 * Loads the shortcut creator's controls, connects the menu check box, OK and Cancel (which ends
 * with 0), then lets InitPaths adjust the controls.
 */
#include "preferences/FormShortCut_Base.h"

#include "platform/widgets/WindowTemplate.h"

FormShortCut_Base::FormShortCut_Base(QWidget* owner) : WModalDialog(owner) {}

void FormShortCut_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(checkbox_4, &QCheckBox::clicked, this, [this] { OnStartMenuClicked(); });
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cb_cancel, &QPushButton::clicked, this, [this] { EndDialog(0); });
    InitPaths();
}
