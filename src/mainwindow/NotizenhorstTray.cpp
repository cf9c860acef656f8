// The tray: with "Systray" on, a minimised window hides and waits behind an icon, where the
// desktop has a tray; without one it minimises as usual, or the user could not get it back.
#include "mainwindow/Notizenhorst.h"
#include "platform/widgets/WindowTemplate.h"

#include <QEvent>
#include <QWindowStateChangeEvent>

void Notizenhorst::changeEvent(QEvent* event)
{
    __Notizenhorst_Base::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (isMinimized())
        OnMinimize();
    else
        restoreMaximized_ = isMaximized();
}

void Notizenhorst::OnMinimize()
{
    if (!settings_.Systray || !tray_.AddIcon(WindowTemplate::programIcon(), QStringLiteral("Notizenhorst")))
        return;
    // Hidden once the state change is through, so the window system sees a finished minimise.
    QTimer::singleShot(0, this, [this] {
        if (tray_.IsIconShown())
            hide();
    });
}

void Notizenhorst::OnTrayLeftButtonUp()
{
    if (!isVisible())
        RestoreFromTray();
}

void Notizenhorst::OnTrayRightButtonUp()
{
    OnTrayLeftButtonUp();
}

void Notizenhorst::RestoreFromTray()
{
    tray_.RemoveIcon();
    if (restoreMaximized_)
        showMaximized();
    else
        showNormal();
    raise();
    activateWindow();
}
