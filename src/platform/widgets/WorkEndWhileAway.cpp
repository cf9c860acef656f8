#include "platform/widgets/WorkEndWhileAway.h"

#include "platform/widgets/AttentionRequest.h"
#include "platform/widgets/KeyboardFocus.h"
#include "platform/widgets/OwnActivationEcho.h"
#include "platform/widgets/XConnection.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

bool noted = false;
// Whether the user has been in this program since it started: until then no other program was left
// for it, whatever has the keyboard (the launcher, the terminal it was started from, nothing).
bool userHasBeenHere = false;

// Another program has the keyboard now, and the user came from this one to it.
bool userIsAway()
{
    return userHasBeenHere && !KeyboardFocus::IsInThisProgram();
}

// What a window held away from the keyboard does once it is on the screen.
enum class OnceShown {
    // Asks for attention, and takes the keyboard when the user comes to it.
    AskForAttention,
    // Takes the keyboard if the user is in this program still, and asks for attention otherwise.
    TakeKeyboardIfUserIsHere,
};

// Holds a window away from the keyboard until it is on the screen. Qt asks the window manager to
// activate every modal window it maps, whatever the window's wish; only a window that takes no
// keyboard is left where it is (the window manager never gives it one).
class TakesNoKeyboardUntilShown : public QObject
{
public:
    TakesNoKeyboardUntilShown(QWidget* window, QWindow* handle, OnceShown then)
        : QObject(handle),
          window_(window),
          handle_(handle),
          then_(then)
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
        if (shown && window_) {
            if (then_ == OnceShown::TakeKeyboardIfUserIsHere)
                takeKeyboardIfUserIsHere();
            else
                WorkEndWhileAway::AskForAttention(window_);
        }
        deleteLater();
    }

    void takeKeyboardIfUserIsHere()
    {
        if (!KeyboardFocus::MoveIntoIfInThisProgram(window_))
            WorkEndWhileAway::AskForAttention(window_);
    }

    QPointer<QWidget> window_;
    QWindow* handle_;
    OnceShown then_;
};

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

// Sets the window system's wish for `window`'s next show: without the keyboard, or as any window.
void showWithoutKeyboard(QWidget* window, bool without)
{
    window->setAttribute(Qt::WA_ShowWithoutActivating, without);
    // The window system reads the wish from the native window when there is one: the widget's
    // attribute alone reaches only a native window made after it was set.
    if (QWindow* handle = window->windowHandle())
        handle->setProperty("_q_showWithoutActivating", without);
}

// Holds `window`, about to be shown, away from the keyboard until it is on the screen, then lets it do
// as `then` says.
void holdUntilShown(QWidget* window, OnceShown then)
{
    window->winId();  // the native window, which carries the wishes to the window system
    QWindow* handle = window->windowHandle();
    if (handle && !window->isVisible()) {
        new TakesNoKeyboardUntilShown(window, handle, then);
        OwnActivationEcho::DropUntilHidden(handle);
    }
}

// Shows `window` without the keyboard, until it is on the screen, when `behind`; as any window otherwise.
void prepare(QWidget* window, bool behind)
{
    showWithoutKeyboard(window, behind);
    if (behind) {
        holdUntilShown(window, OnceShown::AskForAttention);
        // Already now: a window that comes on a desktop the user has left is not on the screen until
        // the user goes there.
        WorkEndWhileAway::AskForAttention(window);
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
    const bool away = userIsAway();
    prepare(window, away);
    // Under X11 the user may go on to another program before the window is on the screen, and the
    // window manager would take the keyboard from there for it: the window takes it itself once it is
    // up. (Elsewhere the window system has the last word anyway. Before the user was ever in the
    // program no other program was left for it: the window comes as any window does.)
    if (!away && userHasBeenHere && XConnection::Get())
        holdUntilShown(window, OnceShown::TakeKeyboardIfUserIsHere);
}

void WorkEndWhileAway::AskForAttention(QWidget* window)
{
    AttentionRequest::Ask(window);
}

void WorkEndWhileAway::Forget()
{
    noted = false;
}
