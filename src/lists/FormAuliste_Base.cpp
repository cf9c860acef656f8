/*
 * Builds the author list's controls from the form and wires them: typing searches, selection and
 * current-row changes of lb_1 update the author field, and double click, OK and delete reach their
 * handlers.
 */
#include "lists/FormAuliste_Base.h"

#include "platform/widgets/WindowTemplate.h"

FormAuliste_Base::FormAuliste_Base(QWidget* owner) : WModalDialog(owner) {}

void FormAuliste_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(textb_1, &QLineEdit::textChanged, this, [this] { OnSearchChange(); });
    connect(lb_1, &SortedListBox::SelectionChanged, this, [this] { OnListSelect(); });
    // Also needed because restricted mode works on the caret row, which can move without any
    // change in the selection.
    connect(lb_1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { OnListSelect(); });
    connect(lb_1, &QAbstractItemView::doubleClicked, this, [this] { OnDoubleClick(); });
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cb_del, &QPushButton::clicked, this, [this] { OnDelete(); });
}
