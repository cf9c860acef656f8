/*
 * Builds the duplicate window from its generated form and sends each list's selection change and
 * each button's click to a handler. The handler gets a side argument: 0 for the left controls and
 * 1 for the right. The close button rejects the dialog.
 */
#include "search/FormShowDubletten_Base.h"

#include "platform/widgets/WindowTemplate.h"

#include <QScrollBar>

FormShowDubletten_Base::FormShowDubletten_Base(QWidget* owner) : WModalDialog(owner) {}

void FormShowDubletten_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    // Adds minimize and maximize buttons to the flags the window template set.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    connect(lb_1, &QListWidget::itemSelectionChanged, this, [this] { OnSelect(0); });
    connect(lb_2, &QListWidget::itemSelectionChanged, this, [this] { OnSelect(1); });
    connect(cb_del1, &QPushButton::clicked, this, [this] { OnDelete(0); });
    connect(cb_del2, &QPushButton::clicked, this, [this] { OnDelete(1); });
    connect(cb_del_all_1, &QPushButton::clicked, this, [this] { OnDeleteAll(0); });
    connect(cb_del_all_2, &QPushButton::clicked, this, [this] { OnDeleteAll(1); });
    connect(cb_1, &QPushButton::clicked, this, [this] { reject(); });
    // The rows stay side by side: the left list, which has no scroll bar, follows the right one.
    connect(lb_2->verticalScrollBar(), &QScrollBar::valueChanged, lb_1->verticalScrollBar(), &QScrollBar::setValue);
}
