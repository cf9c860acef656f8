/*
 * Builds the go-to dialog from its UI form, kept in m_ui, copies the control pointers into the
 * fields the derived class uses, limits the box to digits and sends the button's click to OnOk.
 */
#include "search/__FormGoto_Base.h"

#include "platform/widgets/WindowTemplate.h"
#include "ui_FormGoto.h"

#include <QRegularExpressionValidator>

__FormGoto_Base::__FormGoto_Base(QWidget* owner) : WModalDialog(owner) {}

__FormGoto_Base::~__FormGoto_Base() = default;

void __FormGoto_Base::SetupWindow()
{
    m_ui = std::make_unique<Ui::ID_FormGoto>();
    m_ui->setupUi(this);
    // The widgets belong to the dialog, so these pointers stay valid as long as it does.
    label_1 = m_ui->label_1;
    textb_1 = m_ui->textb_1;
    updown_1 = m_ui->updown_1;
    cb_1 = m_ui->cb_1;

    // A digits-only box: typing or pasting anything else is refused.
    textb_1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), textb_1));

    WindowTemplate::setUp(this, Owner());
    connect(cb_1, &QPushButton::clicked, this, [this] { OnOk(); });
}
