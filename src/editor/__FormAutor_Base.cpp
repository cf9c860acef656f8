/*
 * Sets up the dialog from its form and wires its signals: edits to the search field and list
 * selection changes call their handlers, and both a double-click in the list and OK lead to
 * OnAccept.
 */
#include "editor/__FormAutor_Base.h"

#include "platform/widgets/WindowTemplate.h"

__FormAutor_Base::__FormAutor_Base(QWidget* owner) : WModalDialog(owner) {}

void __FormAutor_Base::SetupWindow()
{
    // setupUi has to run first, because it creates the widgets that the connections below use.
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(textb_1, &QLineEdit::textChanged, this, [this] { OnSearchChange(); });
    connect(lb_autor, &QListWidget::itemSelectionChanged, this, [this] { OnListSelect(); });
    connect(lb_autor, &QListWidget::itemDoubleClicked, this, [this] { OnAccept(); });
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnAccept(); });
}
