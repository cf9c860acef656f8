/*
 * Loads the dialog's controls, sets up the window for its owner, and sends the OK button and the
 * two radio buttons to their handlers.
 */
#include "mainwindow/__FormDubletten_Base.h"

#include "platform/widgets/WindowTemplate.h"

__FormDubletten_Base::__FormDubletten_Base(QWidget* owner) : WModalDialog(owner) {}

void __FormDubletten_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(optb_1, &QRadioButton::clicked, this, [this] { OnAllowDuplicates(); });
    connect(optb_2, &QRadioButton::clicked, this, [this] { OnFilterDuplicates(); });
}
