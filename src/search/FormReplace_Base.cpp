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
    QPalette palette = progb_1->palette();
    palette.setColor(QPalette::Base, QColor(200, 196, 188));
    palette.setColor(QPalette::Highlight, QColor(60, 80, 120));
    progb_1->setPalette(palette);
    connect(cb_1, &QPushButton::clicked, this, [this] { OnStart(); });
    connect(cb_2, &QPushButton::clicked, this, [this] { reject(); });
}
