// The tray: with "Systray" on, a minimised window hides and waits behind an icon, where the
// desktop has a tray; without one it minimises as usual, or the user could not get it back.
#include "mainwindow/Notizenhorst.h"
#include "platform/widgets/BetweenCommands.h"
#include "platform/widgets/FocusReturn.h"
#include "platform/widgets/VirtualDesktop.h"
#include "platform/widgets/WindowTemplate.h"
#include "platform/widgets/WorkEndWhileAway.h"

#include "platform/TextRules.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QWindowStateChangeEvent>

namespace {

// While a modal window is open, minimising to the tray waits; this often it looks again.
constexpr std::chrono::milliseconds kTrayWait{250};

}  // namespace

void Notizenhorst::changeEvent(QEvent* event)
{
    Notizenhorst_Base::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (isMinimized())
        OnMinimize();
}

void Notizenhorst::OnMinimize()
{
    if (!settings_.Systray)
        return;
    // Off the screen on a desktop the user has left, which window managers that follow the ICCCM
    // report as minimised: the user asked for no minimise, and the window waits on its desktop.
    if (!VirtualDesktop::IsOnCurrent(this))
        return;
    // A modal window (the entry editor, a question, a job) would be hidden with this one, and it
    // blocks the clicks on the icon: the window stays minimised as usual until it has closed.
    if (!trayWait_)
        trayWait_ = new BetweenCommands(this, kTrayWait, [this] { HideInTray(); });
    trayWait_->Run();
}

void Notizenhorst::HideInTray()
{
    // Restored while it waited, or the tray switched off meanwhile: the window stays as it is.
    if (!settings_.Systray || !isMinimized() || !isVisible())
        return;
    if (!tray_.AddIcon(WindowTemplate::programIcon(), QStringLiteral("Notizenhorst")))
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
        ShowInFront(KeyboardFocus::Asked::FromOutside);
}

void Notizenhorst::OnTrayRightButtonUp()
{
    if (isVisible())
        return;
    ShowInFront(KeyboardFocus::Asked::FromOutside);
    (void)NewEntryFromClipboard();  // false only says that the editor was offered the text
}

bool Notizenhorst::NewEntryFromClipboard()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (!settings_.Autoclip || text.isEmpty())
        return true;
    // The editor or a job is busy: a second editor must not start over it.
    if (editorOpen_ || QApplication::activeModalWidget() != nullptr)
        return true;
    const unsigned count = daten_.GetEntryCount();
    if (count > 0 && TextRules::findFoldingAZ(daten_.GetEntries().at(count - 1)[SDaten::Text], text) >= 0)
        return false;   // the last entry already holds it
    NewEntryCommand();  // the editor takes the text from the clipboard
    return false;
}

void Notizenhorst::ShowInFront(KeyboardFocus::Asked asked)
{
    // The user's own command (the tray, a later start, a child window's request): what it shows
    // comes with the keyboard, also after work that ended while the user was away.
    WorkEndWhileAway::Forget();
    tray_.RemoveIcon();
    FocusReturn::ShowInFront(this, asked);
}
