#include "services/FormStarthinweis_Base.h"

#include "platform/widgets/WindowTemplate.h"

FormStarthinweis_Base::FormStarthinweis_Base(QWidget* owner) : WModalDialog(owner) {}

void FormStarthinweis_Base::SetupWindow()
{
    setupUi(this);

    // A caption without the system menu: the window closes itself when the job has ended.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint)
                   & ~(Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint));
    progb_1->setAlignment(Qt::AlignCenter);
    WindowTemplate::setUp(this, Owner());
    connect(cb_cancel, &QPushButton::clicked, this, [this] { CancelJob(); });
}
