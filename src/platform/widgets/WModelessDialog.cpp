#include "platform/widgets/WModelessDialog.h"

#include "platform/widgets/FocusReturn.h"

#include <QWindow>

bool WModelessDialog::Create(QWidget* owner, Activation activation)
{
    BuildWindow(owner);
    setModal(false);
    FocusReturn::PlaceOver(this, owner);
    // The window system reads the wish from the native window, which exists by now: the widget's
    // attribute alone reaches only a window made after it was set.
    const bool keepFocus = activation == Activation::KeepFocus;
    setAttribute(Qt::WA_ShowWithoutActivating, keepFocus);
    if (QWindow* handle = windowHandle())
        handle->setProperty("_q_showWithoutActivating", keepFocus);
    show();
    return true;
}

void WModelessDialog::showEvent(QShowEvent* event)
{
    WDialog::showEvent(event);
    // Over a modal owner (the entry editor) it stays the owner's child, which the modality lets through.
    if (QWindow* handle = windowHandle(); minimisesItself_ && handle && !(Owner() && Owner()->isModal()))
        handle->setTransientParent(nullptr);
}
