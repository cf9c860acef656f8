/*
 * Builds the foreign-word editor from its generated form; OK goes to the subclass's check, while
 * cancel ends with result 0 without any check.
 */
#include "editor/FormEditFWort_Base.h"

#include "platform/widgets/WindowTemplate.h"

FormEditFWort_Base::FormEditFWort_Base(QWidget* owner) : WModalDialog(owner) {}

void FormEditFWort_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cb_cancel, &QPushButton::clicked, this, [this] { EndDialog(0); });
}
