/*
 * Sets up the file-information controls, shows the program icon at the picture box's size, and
 * connects the description box and both buttons to the derived dialog's handlers.
 */
#include "exchange/FormDatinfo_Base.h"

#include "platform/widgets/WindowTemplate.h"

FormDatinfo_Base::FormDatinfo_Base(QWidget* owner) : WModalDialog(owner) {}

void FormDatinfo_Base::SetupWindow()
{
    setupUi(this);
    pictb_1->setPixmap(WindowTemplate::programIcon().pixmap(pictb_1->size()));
    WindowTemplate::setUp(this, Owner());
    connect(rtb_1, &QTextEdit::textChanged, this, [this] { OnDescriptionChanged(); });
    connect(cb_apply, &QPushButton::clicked, this, [this] { ApplyDescription(); });
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnOk(); });
}
