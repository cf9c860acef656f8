#include "platform/widgets/WorkEndWhileAway.h"

#include "platform/widgets/AttentionRequest.h"
#include "platform/widgets/KeyboardFocus.h"
#include "platform/widgets/OwnActivationEcho.h"
#include "platform/widgets/UserActTime.h"
#include "platform/widgets/XConnection.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QWidget>
#include <QWindow>

namespace {

enum class Noted {
    Nothing,
    // Work ended while the user was in another program; the note ends too once the keyboard is found
    // back in this program.
    WorkEndWhileAway,
    // A request from outside the user's reach; the note ends only at the user's act.
    RequestFromOutside,
};

Noted noted = Noted::Nothing;
// The user's presses in this program and returns to it when the note was made: one more is the user's act.
unsigned long pressesAtNote = 0;
unsigned long returnsAtNote = 0;
// Whether the user has been in this program since it started (the window manager gave a window of
// ours the keyboard, or a key or button was pressed in one): until then no other program was left for
// it, whatever has the keyboard (the launcher, the terminal it was started from, nothing).
bool userCame = false;
unsigned long pressesAtStart = 0;

bool userHasBeenHere()
{
    return userCame || UserActTime::Presses() != pressesAtStart;
}

// The mark of a window that Prepare showed without the keyboard (not one that asks so itself).
constexpr char kHeldAway[] = "_nh_heldAway";
// The mark of a window shown before.
constexpr char kShownBefore[] = "_nh_shownBefore";

// Another program has the keyboard now, and the user came from this one to it.
bool userIsAway()
{
    return userHasBeenHere() && !KeyboardFocus::UserIsInThisProgram();
}

// Holds a window away from the keyboard until it is on the screen. Qt asks the window manager to
// activate every modal window it maps, whatever the window's wish; only a window that takes no
// keyboard is left where it is (the window manager never gives it one). KeyboardFocus decides then.
class TakesNoKeyboardUntilShown : public QObject
{
public:
    explicit TakesNoKeyboardUntilShown(QWindow* handle) : QObject(handle), handle_(handle)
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
        if (watched == handle_ && (shown || event->type() == QEvent::Hide)) {
            handle_->removeEventFilter(this);
            handle_->setFlag(Qt::WindowDoesNotAcceptFocus, false);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWindow* handle_;
};

// The user's coming back counts from the program's start. The window manager giving a window of ours
// the keyboard is the user's act: the program itself moves it only while no note holds (KeyboardFocus).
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
                         userCame = true;
                         WorkEndWhileAway::Forget();
                     });
}

// Sets the window system's wish for `window`'s next show: without the keyboard, or as any window.
void showWithoutKeyboard(QWidget* window, bool without)
{
    window->setAttribute(Qt::WA_ShowWithoutActivating, without);
    window->setProperty(kHeldAway, without);
    // The window system reads the wish from the native window when there is one: the widget's
    // attribute alone reaches only a native window made after it was set.
    if (QWindow* handle = window->windowHandle())
        handle->setProperty("_q_showWithoutActivating", without);
}

void note(Noted what)
{
    noted = what;
    pressesAtNote = UserActTime::Presses();
    returnsAtNote = UserActTime::Returns();
}

}  // namespace

void WorkEndWhileAway::Start()
{
    watchTheUser();
    // Counted from now: Qt's state may still be that of windows gone before (a test's).
    userCame = false;
    pressesAtStart = UserActTime::Presses();
    UserActTime::UserIsHere();
    noted = Noted::Nothing;
}

void WorkEndWhileAway::Note()
{
    watchTheUser();
    // A request from outside still unanswered stays noted.
    if (noted != Noted::RequestFromOutside || !Holds())
        note(userIsAway() ? Noted::WorkEndWhileAway : Noted::Nothing);
}

void WorkEndWhileAway::NoteRequestFromOutside()
{
    watchTheUser();
    note(Noted::RequestFromOutside);
}

bool WorkEndWhileAway::Holds()
{
    if (noted == Noted::Nothing)
        return false;
    // The user pressed a key or a button in this program since; or, after work's end, may be back
    // before Qt has learnt of it.
    if (UserActTime::Presses() != pressesAtNote || UserActTime::Returns() != returnsAtNote
        || (noted == Noted::WorkEndWhileAway && !userIsAway()))
        noted = Noted::Nothing;
    return noted != Noted::Nothing;
}

void WorkEndWhileAway::Prepare(QWidget* window)
{
    // A window that opens by itself without the keyboard (WModelessDialog's KeepFocus) stays so.
    if (window->testAttribute(Qt::WA_ShowWithoutActivating) && !window->property(kHeldAway).toBool())
        return;
    const bool held = Holds();
    showWithoutKeyboard(window, held);
    // A window of ours with the keyboard now: the user is here, whatever Qt has seen of it.
    if (!userHasBeenHere() && XConnection::Get() != nullptr && KeyboardFocus::IsInThisProgram())
        userCame = true;
    // Under X11 every window waits for the screen, then is decided for. Elsewhere the window system
    // has the last word anyway; before the user was ever in the program no other program was left
    // for it, and a window comes as any window does. The main window waits at its first show, after
    // the start's own question answered by the user (the window manager has handed the keyboard back
    // to the program the start came from meanwhile); later it is shown only for the user's request from
    // outside (the tray, a later start), where the window manager decides (KeyboardFocus::Asked::FromOutside).
    const bool laterMainWindow =
        qobject_cast<QMainWindow*>(window) != nullptr && window->property(kShownBefore).toBool();
    window->setProperty(kShownBefore, true);
    const bool waits = held || (!laterMainWindow && userHasBeenHere() && XConnection::Get() != nullptr);
    if (!waits)
        return;
    window->winId();  // the native window, which carries the wishes to the window system
    QWindow* handle = window->windowHandle();
    if (handle == nullptr)
        return;
    if (XConnection::Get() != nullptr) {
        new TakesNoKeyboardUntilShown(handle);
        OwnActivationEcho::DropUntilHidden(handle);
    }
    // Already now: a window that comes on a desktop the user has left is not on the screen until the
    // user goes there, and is decided for only then.
    if (held || userIsAway())
        AttentionRequest::Ask(window);
    KeyboardFocus::GiveOnceShown(window);
}

void WorkEndWhileAway::Forget()
{
    noted = Noted::Nothing;
}
