/*
 * Builds the dialog's generated controls and applies the window template with its owner. Each edit
 * of textb_1 then reaches OnSearchChange, and the four buttons reach the filter, early-OK, OK and
 * cancel handlers a subclass provides.
 */
#include "lists/__FormStichwahl_Base.h"

#include "platform/widgets/WindowTemplate.h"

__FormStichwahl_Base::__FormStichwahl_Base(QWidget* owner) : WModalDialog(owner) {}

void __FormStichwahl_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(textb_1, &QLineEdit::textChanged, this, [this] { OnSearchChange(); });
    connect(cb_filter, &QPushButton::clicked, this, [this] { OnFilterClick(); });
    connect(cb_vorzeitig, &QPushButton::clicked, this, [this] { OnEarlyOk(); });
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cb_abbrechen, &QPushButton::clicked, this, [this] { OnCancel(); });
}
