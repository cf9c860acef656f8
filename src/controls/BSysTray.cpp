#include "controls/BSysTray.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

namespace {

std::function<bool()>& availabilityCheck()
{
    static std::function<bool()> check;
    return check;
}

QString cutTip(const QString& tip)
{
    return tip.left(BSysTray::kMaxTipLength);
}

}  // namespace

BSysTray::BSysTray(QObject* parent) : QObject(parent)
{
    connect(this, &BSysTray::LeftButtonDouble, this, &BSysTray::OnLeftButtonDouble);
}

BSysTray::~BSysTray() = default;

bool BSysTray::IsAvailable()
{
    if (availabilityCheck())
        return availabilityCheck()();
    return QSystemTrayIcon::isSystemTrayAvailable();
}

std::function<bool()> BSysTray::SetAvailabilityCheck(std::function<bool()> check)
{
    return std::exchange(availabilityCheck(), std::move(check));
}

bool BSysTray::AddIcon(const QIcon& icon, const QString& tip)
{
    if (!IsAvailable())
        return false;
    if (!icon_) {
        icon_ = std::make_unique<QSystemTrayIcon>(this);
        // Queued: the owner's handlers may remove the icon, and that deletes the icon's window,
        // which must not happen inside that window's own mouse handler.
        connect(icon_.get(), &QSystemTrayIcon::activated, this, &BSysTray::ProcessMessage, Qt::QueuedConnection);
    }
    icon_->setIcon(icon);
    icon_->setToolTip(cutTip(tip));
    icon_->show();
    return true;
}

bool BSysTray::ShowIcon(bool show)
{
    if (!show)
        return true;
    return AddIcon(QIcon(), QString());
}

void BSysTray::RemoveIcon()
{
    // Hidden and kept (AddIcon shows it again); the clicks reach the owner queued, so this never
    // runs inside the icon's own event handler.
    if (icon_)
        icon_->hide();
}

bool BSysTray::IsIconShown() const
{
    return icon_ && icon_->isVisible();
}

bool BSysTray::SetIcon(const QIcon& icon)
{
    if (!IsIconShown())
        return false;
    icon_->setIcon(icon);
    return true;
}

bool BSysTray::SetTip(const QString& text)
{
    if (!IsIconShown())
        return false;
    icon_->setToolTip(cutTip(text));
    return true;
}

QString BSysTray::GetTip() const
{
    return icon_ ? icon_->toolTip() : QString();
}

void BSysTray::SetPopupMenu(QMenu* menu)
{
    popupMenu_ = menu;
}

void BSysTray::ProcessMessage(QSystemTrayIcon::ActivationReason reason)
{
    const QPoint position = QCursor::pos();
    switch (reason) {
    case QSystemTrayIcon::Trigger: emit LeftButtonUp(position); break;
    case QSystemTrayIcon::Context: emit RightButtonUp(position); break;
    case QSystemTrayIcon::DoubleClick:
        // The second click of a double click also ends with the button going up.
        emit LeftButtonDouble(position);
        emit LeftButtonUp(position);
        break;
    default: break;
    }
}

void BSysTray::OnLeftButtonDouble()
{
    if (!popupMenu_)
        return;
    if (QAction* action = popupMenu_->defaultAction())
        action->trigger();
}
