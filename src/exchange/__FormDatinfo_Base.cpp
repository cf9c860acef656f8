/*
 * Sets up the dialog: shows the program icon scaled to pictb_1's size, and routes rtb_1's text
 * changes and the apply and OK buttons to the derived class's handlers.
 */
#include "exchange/__FormDatinfo_Base.h"

#include "platform/widgets/WindowTemplate.h"

__FormDatinfo_Base::__FormDatinfo_Base(QWidget* owner) : WModalDialog(owner) {}

void __FormDatinfo_Base::SetupWindow()
{
    setupUi(this);
    pictb_1->setPixmap(WindowTemplate::programIcon().pixmap(pictb_1->size()));
    WindowTemplate::setUp(this, Owner());
    // textChanged also fires when the text is set in code, not only on typing.
    connect(rtb_1, &QTextEdit::textChanged, this, [this] { OnDescriptionChanged(); });
    connect(cb_apply, &QPushButton::clicked, this, [this] { ApplyDescription(); });
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnOk(); });
}
