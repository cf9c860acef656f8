/*
 * Builds the quick author window from its generated form and connects the search box, the list and
 * the OK button to the subclass's handlers.
 */
#include "editor/FormAutor_Base.h"

#include "platform/widgets/WindowTemplate.h"

FormAutor_Base::FormAutor_Base(QWidget* owner) : WModalDialog(owner) {}

void FormAutor_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(textb_1, &QLineEdit::textChanged, this, [this] { OnSearchChange(); });
    connect(lb_autor, &QListWidget::itemSelectionChanged, this, [this] { OnListSelect(); });
    // A double-click and the OK button both accept, so both go through the same empty-preview
    // check.
    connect(lb_autor, &QListWidget::itemDoubleClicked, this, [this] { OnAccept(); });
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnAccept(); });
}
