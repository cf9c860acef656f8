#include "search/FormReplace_Base.h"

#include "platform/widgets/WindowTemplate.h"

FormReplace_Base::FormReplace_Base(QWidget* owner) : WModalDialog(owner) {}

void FormReplace_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    // The progress bar lies in the status bar, as wide as it.
    statusb->addWidget(progb_1, 1);
    progb_1->hide();
    connect(cb_1, &QPushButton::clicked, this, [this] { OnStart(); });
    connect(cb_2, &QPushButton::clicked, this, [this] { reject(); });
}
