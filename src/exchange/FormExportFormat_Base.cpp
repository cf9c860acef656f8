/*
 * Sets up the layout dialog, restricts the four count boxes to digits and sends each box's text
 * changes to OnCountChanged along with its index, then connects OK and cancel.
 */
#include "exchange/FormExportFormat_Base.h"

#include "platform/widgets/WindowTemplate.h"

#include <QRegularExpressionValidator>

FormExportFormat_Base::FormExportFormat_Base(QWidget* owner) : WModalDialog(owner) {}

void FormExportFormat_Base::SetupWindow()
{
    setupUi(this);
    const QLineEdit* boxes[] = {textb_1, textb_2, textb_3, textb_4};
    for (int i = 0; i < 4; ++i) {
        // The array holds const pointers, so each box is cast back before it is modified; each
        // gets a validator parented to it.
        QLineEdit* box = const_cast<QLineEdit*>(boxes[i]);
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
        connect(box, &QLineEdit::textChanged, this, [this, i] { OnCountChanged(i); });
    }
    WindowTemplate::setUp(this, Owner());
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cb_abbruch, &QPushButton::clicked, this, [this] { OnCancel(); });
}
