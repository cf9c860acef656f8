/*
 * Builds the uic controls, applies the window template, and routes OK and both option buttons to
 * the subclass handlers.
 */
#include "mainwindow/FormDubletten_Base.h"

#include "platform/widgets/WindowTemplate.h"

FormDubletten_Base::FormDubletten_Base(QWidget* owner) : WModalDialog(owner) {}

void FormDubletten_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(optb_1, &QRadioButton::clicked, this, [this] { OnAllowDuplicates(); });
    connect(optb_2, &QRadioButton::clicked, this, [this] { OnFilterDuplicates(); });
}
