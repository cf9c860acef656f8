#include "platform/widgets/FocusReturn.h"

#include "platform/widgets/KeyboardFocus.h"
#include "platform/widgets/TypeAhead.h"
#include "platform/widgets/VirtualDesktop.h"
#include "platform/widgets/WorkEndWhileAway.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

constexpr qsizetype kRemembered = 16;

// A window the user works in: a dialog, a box or the main window; no menu, tool tip or the tray
// icon's window.
bool isKeyboardWindow(const QWidget* widget)
{
    if (!widget || !widget->isWindow()
        || !(qobject_cast<const QDialog*>(widget) || qobject_cast<const QMainWindow*>(widget)))
        return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

bool isShown(const QWidget* window)
{
    return window && window->isVisible() && !window->isMinimized();
}

QWidget* mainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(window) && isShown(window))
            return window;
    return nullptr;
}

}  // namespace

FocusReturn::FocusReturn(QObject* application) : QObject(application)
{
    installed_ = this;
}

FocusReturn* FocusReturn::instance()
{
    return installed_;
}

QWidget* FocusReturn::ParentFor(QWidget* owner)
{
    if (owner && isShown(owner->window()))
        return owner->window();
    if (QWidget* modal = QApplication::activeModalWidget(); isShown(modal))
        return modal;
    if (QWidget* active = QApplication::activeWindow(); isShown(active) && isKeyboardWindow(active))
        return active;
    if (FocusReturn* watcher = instance())
        for (const QPointer<QWidget>& window : std::as_const(watcher->recent_))
            if (isShown(window))
                return window;
    return mainWindow();
}

void FocusReturn::PlaceOver(QWidget* window, QWidget* owner)
{
    QWidget* parent = ParentFor(owner);
    if (!window || !parent || parent == window)
        return;
    window->winId();
    parent->winId();
    if (QWindow* handle = window->windowHandle())
        handle->setTransientParent(parent->windowHandle());
}

void FocusReturn::Activate(QWidget* window, KeyboardFocus::Asked asked)
{
    // Raised only where it takes the keyboard or the window manager decides: a window that asks for
    // attention stays where it is, so a click meant for the window in front never lands in it.
    if (KeyboardFocus::Give(window, asked))
        window->raise();
    if (FocusReturn* watcher = instance())
        watcher->broughtToFront(window);
}

void FocusReturn::ShowInFront(QWidget* window, KeyboardFocus::Asked asked)
{
    // Qt keeps the state a window had while it is minimised, also while it is hidden.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    // On another virtual desktop the window would come to the front where the user does not look.
    (void)VirtualDesktop::BringToCurrent(window);
    // In front; with the keyboard as KeyboardFocus decides, else asking for attention.
    Activate(window, asked);
}

void FocusReturn::RaiseWithoutKeyboard(QWidget* window)
{
    // Stacking alone: the window manager moves no keyboard for it.
    if (isShown(window))
        window->raise();
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: the filter sees every event of the application.
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowActivate || type == QEvent::Hide || type == QEvent::Show) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (isKeyboardWindow(widget)) {
            if (type == QEvent::WindowActivate) {
                remember(widget);
            } else if (!event->spontaneous()) {  // not the window manager minimising or restoring it
                if (type == QEvent::Hide) {
                    windowHidden(widget);
                } else {
                    // Before the window system shows it: it takes the keyboard only as KeyboardFocus decides.
                    WorkEndWhileAway::Prepare(widget);
                    if (!widget->testAttribute(Qt::WA_ShowWithoutActivating)) {
                        broughtToFront(widget);
                        TypeAhead::WindowComes(widget);
                    }
                }
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void FocusReturn::remember(QWidget* window)
{
    recent_.removeAll(window);
    recent_.removeAll(nullptr);
    recent_.prepend(window);
    if (recent_.size() > kRemembered)
        recent_.resize(kRemembered);
    if (window == asked_)
        asked_.clear();
}

void FocusReturn::windowHidden(QWidget* window)
{
    // Only a window that had the keyboard, or was about to get it from here, hands it on, or one that
    // closes while none of ours has it (the window manager may have given it to a window that closed
    // just before); a window closing in the background leaves the user where they are. While another
    // program has the keyboard a window of ours closing leaves it there.
    if (!KeyboardFocus::UserIsInThisProgram())
        return;
    const QWidget* active = QApplication::activeWindow();
    const bool hadKeyboard = window == active || window == asked_ || !active || !active->isVisible();
    if (!hadKeyboard || pending_)
        return;
    pending_ = true;
    // Once the code that closed it has run on: a box is often followed at once by the close of the
    // dialog it stood over.
    QTimer::singleShot(0, this, &FocusReturn::giveBack);
}

void FocusReturn::userCameBack()
{
    if (std::exchange(pending_, true))
        return;
    QTimer::singleShot(0, this, &FocusReturn::giveBack);
}

void FocusReturn::broughtToFront(QWidget* window)
{
    // Only while the keyboard is about to go back: the window the closing window's command opened.
    if (pending_)
        brought_ = window;
}

QWidget* FocusReturn::target() const
{
    if (QWidget* modal = QApplication::activeModalWidget(); isShown(modal))
        return modal;
    if (isShown(brought_))
        return brought_;
    for (const QPointer<QWidget>& window : recent_)
        if (isShown(window))
            return window;
    return mainWindow();
}

void FocusReturn::giveBack()
{
    pending_ = false;
    QWidget* window = target();
    brought_.clear();
    if (!window)
        return;
    asked_ = window;
    // Given even when Qt counts the window active still: the window manager may have given the
    // keyboard to a window that closed meanwhile, or to none.
    (void)KeyboardFocus::Give(window);
}
