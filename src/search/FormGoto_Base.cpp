#include "search/FormGoto_Base.h"

#include "platform/widgets/WindowTemplate.h"

#include <QRegularExpressionValidator>

FormGoto_Base::FormGoto_Base(QWidget* owner) : WModalDialog(owner) {}

void FormGoto_Base::SetupWindow()
{
    setupUi(this);

    // A digits-only box: typing or pasting anything else is refused.
    textb_1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), textb_1));

    WindowTemplate::setUp(this, Owner());
    connect(cb_1, &QPushButton::clicked, this, [this] { OnOk(); });
}
