/*
 * Builds the delete question's controls from the form and connects cb_ok to OnOk and cb_cancel to
 * OnCancel.
 */
#include "lists/FormAutorenLoeschenFrage_Base.h"

#include "platform/widgets/WindowTemplate.h"

FormAutorenLoeschenFrage_Base::FormAutorenLoeschenFrage_Base(QWidget* owner) : WModalDialog(owner) {}

void FormAutorenLoeschenFrage_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cb_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}
