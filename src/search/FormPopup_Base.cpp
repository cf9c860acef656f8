/*
 * Wires the popup's two single-shot timers, and a mouse release on its label, to the subclass's
 * virtual handlers; the label filter exists only once SetupWindow has run.
 */
#include "search/FormPopup_Base.h"

#include "platform/widgets/WindowTemplate.h"

#include <QEvent>

FormPopup_Base::FormPopup_Base(QWidget* owner) : WModelessDialog(owner)
{
    hideTimer_.setSingleShot(true);
    clickTimer_.setSingleShot(true);
    connect(&hideTimer_, &QTimer::timeout, this, [this] { OnHideTimer(); });
    connect(&clickTimer_, &QTimer::timeout, this, [this] { OnClickTimer(); });
}

void FormPopup_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    // A tool tip: no caption, never takes the focus from the main window.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    label_1->installEventFilter(this);
}

bool FormPopup_Base::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched == label_1)
        OnLabelClick();
    // The release is passed on to the base filter after the handler has run, not swallowed.
    return WModelessDialog::eventFilter(watched, event);
}
