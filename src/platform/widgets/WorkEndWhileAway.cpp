#include "platform/widgets/WorkEndWhileAway.h"

#include "platform/widgets/AttentionRequest.h"
#include "platform/widgets/KeyboardFocus.h"
#include "platform/widgets/OwnActivationEcho.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// Holds a window that comes up behind away from the keyboard until it is on the screen, then lets it
// take the keyboard when the user comes to it, and asks for attention. Qt asks the window manager to
// activate every modal window it maps, whatever the window's wish; only a window that takes no
// keyboard is left where it is (the window manager never gives it one).
class TakesNoKeyboardUntilShown : public QObject
{
public:
    TakesNoKeyboardUntilShown(QWidget* window, QWindow* handle) : QObject(handle), window_(window), handle_(handle)
    {
        handle->setFlag(Qt::WindowDoesNotAcceptFocus, true);
        handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt has asked for the activation as it learnt of the mapping, before the window is exposed.
        // A window closed before it was exposed takes the keyboard again when it is next shown.
        const bool shown = event->type() == QEvent::Expose && handle_->isExposed();
        if (watched == handle_ && (shown || event->type() == QEvent::Hide))
            release(shown);
        return QObject::eventFilter(watched, event);
    }

private:
    void release(bool shown)
    {
        handle_->removeEventFilter(this);
        handle_->setFlag(Qt::WindowDoesNotAcceptFocus, false);
        if (shown && window_)
            WorkEndWhileAway::AskForAttention(window_);
        deleteLater();
    }

    QPointer<QWidget> window_;
    QWindow* handle_;
};

bool noted = false;
// Whether the user has been in this program since it started: until then no other program was left
// for it, whatever has the keyboard (the launcher, the terminal it was started from, nothing).
bool userHasBeenHere = false;

// Another program has the keyboard now, and the user came from this one to it.
bool userIsAway()
{
    return userHasBeenHere && !KeyboardFocus::IsInThisProgram();
}

// The user's coming counts from the program's start; a return ends the note, whatever brought the user.
void watchTheUser()
{
    static bool watching = false;
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (watching || !application)
        return;
    watching = true;
    QObject::connect(application, &QGuiApplication::applicationStateChanged, application,
                     [](Qt::ApplicationState state) {
                         if (state != Qt::ApplicationActive)
                             return;
                         userHasBeenHere = true;
                         WorkEndWhileAway::Forget();
                     });
}

// Shows `window` without the keyboard, until it is on the screen, when `behind`; as any window otherwise.
void prepare(QWidget* window, bool behind)
{
    window->setAttribute(Qt::WA_ShowWithoutActivating, behind);
    if (behind)
        window->winId();  // the native window, which carries the wishes to the window system
    // The window system reads the wish from the native window when there is one: the widget's
    // attribute alone reaches only a native window made after it was set.
    QWindow* handle = window->windowHandle();
    if (handle)
        handle->setProperty("_q_showWithoutActivating", behind);
    if (behind && handle && !window->isVisible()) {
        new TakesNoKeyboardUntilShown(window, handle);
        OwnActivationEcho::DropUntilHidden(handle);
    }
}

}  // namespace

void WorkEndWhileAway::Start()
{
    watchTheUser();
    userHasBeenHere = QGuiApplication::applicationState() == Qt::ApplicationActive;
    noted = false;
}

void WorkEndWhileAway::Note()
{
    watchTheUser();
    noted = userIsAway();
}

bool WorkEndWhileAway::Holds()
{
    // The user may be back before Qt has learnt of it: the note ends then too.
    if (noted && !userIsAway())
        noted = false;
    return noted;
}

void WorkEndWhileAway::Prepare(QWidget* window)
{
    prepare(window, Holds());
}

void WorkEndWhileAway::PrepareForWork(QWidget* window)
{
    watchTheUser();
    prepare(window, userIsAway());
}

void WorkEndWhileAway::AskForAttention(QWidget* window)
{
    AttentionRequest::Ask(window);
}

void WorkEndWhileAway::Forget()
{
    noted = false;
}
