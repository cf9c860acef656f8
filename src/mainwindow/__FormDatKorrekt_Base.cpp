/*
 * Loads the dialog's controls, sets up the window for its owner, and sends its two buttons to OnOk
 * and OnCancel.
 */
#include "mainwindow/__FormDatKorrekt_Base.h"

#include "platform/widgets/WindowTemplate.h"

__FormDatKorrekt_Base::__FormDatKorrekt_Base(QWidget* owner) : WModalDialog(owner) {}

void __FormDatKorrekt_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(cb_1, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cb_2, &QPushButton::clicked, this, [this] { OnCancel(); });
}
