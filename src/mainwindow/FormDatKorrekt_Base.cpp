/*
 * Builds the uic controls, applies the window template with the owner, and routes both buttons to
 * the subclass's OnOk and OnCancel.
 */
#include "mainwindow/FormDatKorrekt_Base.h"

#include "platform/widgets/WindowTemplate.h"

FormDatKorrekt_Base::FormDatKorrekt_Base(QWidget* owner) : WModalDialog(owner) {}

void FormDatKorrekt_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(cb_1, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cb_2, &QPushButton::clicked, this, [this] { OnCancel(); });
}
