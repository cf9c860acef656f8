/*
 * Creates the shortcut form's controls, applies the window template, routes checkbox_4 and OK
 * clicks to their handlers, lets cancel end the dialog with 0, then calls InitPaths.
 */
#include "preferences/__FormShortCut_Base.h"

#include "platform/widgets/WindowTemplate.h"

__FormShortCut_Base::__FormShortCut_Base(QWidget* owner) : WModalDialog(owner) {}

void __FormShortCut_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(checkbox_4, &QCheckBox::clicked, this, [this] { OnStartMenuClicked(); });
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cb_cancel, &QPushButton::clicked, this, [this] { EndDialog(0); });
    InitPaths();
}
