/*
 * Builds the attachment editor from its generated form and connects its three buttons to OK,
 * cancel and browse.
 */
#include "editor/FormEditLink_Base.h"

#include "platform/widgets/WindowTemplate.h"

FormEditLink_Base::FormEditLink_Base(QWidget* owner) : WModalDialog(owner) {}

void FormEditLink_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(cb_1, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cb_2, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(cb_3, &QPushButton::clicked, this, [this] { OnBrowse(); });
}
