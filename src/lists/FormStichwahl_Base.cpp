/*
 * Builds the chooser's controls from the designer form, applies the shared window template and
 * routes the search field and the filter, early-end, OK and cancel buttons to the handlers of the
 * derived chooser.
 */
#include "lists/FormStichwahl_Base.h"

#include "platform/widgets/WindowTemplate.h"

FormStichwahl_Base::FormStichwahl_Base(QWidget* owner) : WModalDialog(owner) {}

void FormStichwahl_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(textb_1, &QLineEdit::textChanged, this, [this] { OnSearchChange(); });
    connect(cb_filter, &QPushButton::clicked, this, [this] { OnFilterClick(); });
    connect(cb_vorzeitig, &QPushButton::clicked, this, [this] { OnEarlyOk(); });
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cb_abbrechen, &QPushButton::clicked, this, [this] { OnCancel(); });
}
