#include "lists/FormLinkListe_Base.h"

#include "platform/widgets/WindowTemplate.h"

#include <QKeyEvent>

FormLinkListe_Base::FormLinkListe_Base(QWidget* owner) : WModelessDialog(owner) {}

void FormLinkListe_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(cb_1, &QPushButton::clicked, this, [this] { OnFilterClick(); });
    connect(cb_2, &QPushButton::clicked, this, [this] { OnResetClick(); });
    connect(lb_1, &QAbstractItemView::doubleClicked, this, [this] { OnDoubleClick(); });
    lb_1->installEventFilter(this);
}

bool FormLinkListe_Base::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lb_1 && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter in the list opens the selected item; it never reaches the default button,
            // which would rebuild the list and lose the selection.
            if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat())
                OnKeyUp();
            return true;
        }
    }
    return WModelessDialog::eventFilter(watched, event);
}
