/*
 * Builds the autocorrect editor's window from its generated form and connects its edit boxes, list
 * selection and buttons to the handlers a subclass supplies.
 */
#include "editor/FormAutoKorrekt_Base.h"

#include "platform/widgets/WindowTemplate.h"

#include <QItemSelectionModel>

FormAutoKorrekt_Base::FormAutoKorrekt_Base(QWidget* owner) : WModalDialog(owner) {}

void FormAutoKorrekt_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    // Both edit boxes feed the same handler, so one place reacts to a change in either form.
    connect(textb_falsch, &QLineEdit::textChanged, this, [this] { OnTextChange(); });
    connect(textb_richtig, &QLineEdit::textChanged, this, [this] { OnTextChange(); });
    // A row chosen by mouse or keys counts as the list's click.
    connect(lv_1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { OnListClick(); });
    connect(cb_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(cb_del, &QPushButton::clicked, this, [this] { OnDelete(); });
    // The button named cb_cancel runs OnDone rather than ending the dialog directly.
    connect(cb_cancel, &QPushButton::clicked, this, [this] { OnDone(); });
}
