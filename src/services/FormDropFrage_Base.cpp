/*
 * Builds the form's controls, sets the window up for its owner, and routes both buttons to the
 * handlers a subclass supplies.
 */
#include "services/FormDropFrage_Base.h"

#include "platform/widgets/WindowTemplate.h"

FormDropFrage_Base::FormDropFrage_Base(QWidget* owner) : WModalDialog(owner) {}

void FormDropFrage_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cb_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}
