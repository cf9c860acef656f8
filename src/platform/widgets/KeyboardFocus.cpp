#include "platform/widgets/KeyboardFocus.h"

#include "platform/widgets/AttentionRequest.h"
#include "platform/widgets/UserActTime.h"
#include "platform/widgets/WorkEndWhileAway.h"
#include "platform/widgets/XConnection.h"
#include "platform/widgets/XServerGrab.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// The X window that has the input focus; none when the server does not answer.
std::optional<xcb_window_t> focusedWindow(xcb_connection_t* x)
{
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr), &std::free);
    if (!reply)
        return std::nullopt;
    return reply->focus;
}

// What the X server, the window manager and its window rules tell about a window.
struct Desktop {
    xcb_window_t root = XCB_WINDOW_NONE;
    // The window manager's own window (EWMH's check window); none without a window manager that
    // takes EWMH's requests.
    xcb_window_t windowManagers = XCB_WINDOW_NONE;

    static Desktop Of(xcb_connection_t* x) { return {XConnection::Root(x), XConnection::WindowManagersWindow(x)}; }
};

using Holder = KeyboardFocus::Holder;

// Whether `window` is the window manager's frame around a window of ours: an ancestor of one below the
// root. As a window of ours closes the X server puts the keyboard there until the window manager moves
// it on.
bool isFrameOfOurs(xcb_connection_t* x, xcb_window_t window, xcb_window_t root)
{
    constexpr int kDeepestFrame = 16;
    for (const QWindow* ours : QGuiApplication::topLevelWindows()) {
        if (ours->handle() == nullptr)
            continue;
        auto below = xcb_window_t(ours->winId());
        for (int depth = 0; depth < kDeepestFrame; ++depth) {
            const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
                xcb_query_tree_reply(x, xcb_query_tree(x, below), nullptr), &std::free);
            if (!tree || tree->parent == root || tree->parent == XCB_WINDOW_NONE)
                break;
            if (tree->parent == window)
                return true;
            below = tree->parent;
        }
    }
    return false;
}

// Whose the X input focus `focus` is. No program's only where nobody types: no window, the root, the
// window manager's check window, or the frame around a window of ours; any other window is another
// program's (an override-redirect window, a compositor's own window, a window the window manager does
// not manage), as keys typed there go to that program.
Holder holderOf(xcb_connection_t* x, xcb_window_t focus, const Desktop& desktop)
{
    if (focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT || focus == desktop.root
        || focus == desktop.windowManagers)
        return Holder::NoProgram;
    if (XConnection::OurWindow(focus) != nullptr)
        return Holder::ThisProgram;
    return isFrameOfOurs(x, focus, desktop.root) ? Holder::NoProgram : Holder::AnotherProgram;
}

// Whether the keyboard is in this program, from the holder of the X input focus: Qt's state while no
// program has it, and without X11.
bool inThisProgram(std::optional<Holder> holder)
{
    if (holder && *holder != Holder::NoProgram)
        return *holder == Holder::ThisProgram;
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

// Moves the X input focus into `window` at `time`, the X server held; true when it is there now. A move
// the server refused (BadMatch: the window is not viewable yet) or ignored (a focus change came after
// `time`) leaves it where it was.
bool moveFocus(xcb_connection_t* x, xcb_window_t window, std::uint32_t time)
{
    const xcb_void_cookie_t move = xcb_set_input_focus_checked(x, XCB_INPUT_FOCUS_PARENT, window, time);
    if (const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(xcb_request_check(x, move), &std::free);
        error)
        return false;
    return focusedWindow(x) == window;
}

// Decides for `window` once it is on the screen, as the window system maps it some time after the show.
class DecideOnceShown : public QObject
{
public:
    // The request for `window`, which is not on the screen yet; a later one replaces an earlier one.
    static void Ask(QWidget* window, KeyboardFocus::Asked asked)
    {
        QWindow* handle = window->windowHandle();
        if (handle == nullptr)
            return;
        // Not a Q_OBJECT class: Qt's findChild would take any child for it.
        for (QObject* child : handle->children())
            if (auto* waiting = dynamic_cast<DecideOnceShown*>(child)) {
                // The user's request from outside wins over the program's own.
                if (asked == KeyboardFocus::Asked::FromOutside)
                    waiting->asked_ = asked;
                return;
            }
        new DecideOnceShown(window, handle, asked);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool shown = event->type() == QEvent::Expose && handle_->isExposed();
        if (watched == handle_ && (shown || event->type() == QEvent::Hide)) {
            handle_->removeEventFilter(this);
            deleteLater();
            // Decided once every filter of the show has run: the window's hold from the keyboard until
            // now (WorkEndWhileAway) ends in its own.
            if (shown && window_)
                QMetaObject::invokeMethod(
                    window_, [window = window_, asked = asked_] { (void)KeyboardFocus::Give(window, asked); },
                    Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    DecideOnceShown(QWidget* window, QWindow* handle, KeyboardFocus::Asked asked)
        : QObject(handle),
          window_(window),
          handle_(handle),
          asked_(asked)
    {
        handle->installEventFilter(this);
    }

    QPointer<QWidget> window_;
    QWindow* handle_;
    KeyboardFocus::Asked asked_;
};

// Whether Qt's window for `window` is on the screen and may take the keyboard now.
bool isOnScreen(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle && handle->isExposed() && !(handle->flags() & Qt::WindowDoesNotAcceptFocus);
}

// What became of a window that was to take the keyboard.
enum class Outcome {
    Moved,               // it has the keyboard
    WindowManagerAsked,  // the window manager decides
    AskForAttention,     // it stays without the keyboard and is to ask for attention
};

// Without X11 (offscreen) Qt's application state decides, and Qt activates.
Outcome giveByQt(QWidget* window, bool noted, KeyboardFocus::Asked asked)
{
    switch (KeyboardFocus::Decide(noted, inThisProgram(std::nullopt), asked)) {
    case KeyboardFocus::Decision::Move: window->activateWindow(); return Outcome::Moved;
    case KeyboardFocus::Decision::AskWindowManager: window->activateWindow(); return Outcome::WindowManagerAsked;
    case KeyboardFocus::Decision::AskForAttention: break;
    }
    return Outcome::AskForAttention;
}

// Whether `window` is on the screen as the X server has it (mapped, and its ancestors too).
bool isViewable(xcb_connection_t* x, xcb_window_t window)
{
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
        xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, window), nullptr), &std::free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Asks the window manager to activate `window` for the user's act at `userTime` (EWMH's
// _NET_ACTIVE_WINDOW from an application): its rules against stolen focus decide, after whatever it
// does before, so a switch the user made after the act wins. A window minimised meanwhile (the window
// manager moving the keyboard on from it) stays so: the request would bring it back.
Outcome askWindowManagerToActivate(xcb_connection_t* x, xcb_window_t window, std::uint32_t userTime)
{
    if (!isViewable(x, window))
        return Outcome::AskForAttention;
    XConnection::AskWindowManager(x, window, XConnection::ActiveWindowAtom(),
                                  {XConnection::kFromAnApplication, userTime, XCB_NONE, 0, 0});
    return Outcome::WindowManagerAsked;
}

// For the request from outside made by the user's act at `actTime`, with the focus's owner as found:
// the window manager is asked with that time; without one the X server moves the focus at it, so a
// switch made after the act wins. A user who pressed a key or a button since while another program
// has the keyboard went on working there.
Outcome answerRequestFromOutside(xcb_connection_t* x, xcb_window_t target, std::optional<std::uint32_t> actTime,
                                 Holder holder, const Desktop& desktop)
{
    if (!actTime || (holder == Holder::AnotherProgram && UserActTime::PressedAnywhereAfter(*actTime)))
        return Outcome::AskForAttention;
    if (desktop.windowManagers != XCB_WINDOW_NONE)
        return askWindowManagerToActivate(x, target, *actTime);
    const XServerGrab grab(x);
    return moveFocus(x, target, *actTime) ? Outcome::Moved : Outcome::AskForAttention;
}

// Under X11, for a window that is to take the keyboard: the user is in the program. Where the keyboard
// is elsewhere now (the window manager's fallback as a window of ours went: another program's window,
// or its own on the way) the window manager is asked, with the act's time. Else the X server is held
// from a look that finds the focus unchanged to the move; one that moved meanwhile is looked at again.
Outcome moveUnderX11(xcb_connection_t* x, xcb_window_t target)
{
    const Desktop desktop = Desktop::Of(x);
    const bool windowManager = desktop.windowManagers != XCB_WINDOW_NONE;
    const std::uint32_t userTime = UserActTime::Latest(KeyboardFocus::ActiveWindowIsOurs(x));
    constexpr int kLooks = 3;
    for (int look = 0; look < kLooks; ++look) {
        const std::optional<xcb_window_t> focus = focusedWindow(x);
        const Holder holder = focus ? holderOf(x, *focus, desktop) : Holder::NoProgram;
        if (holder != Holder::ThisProgram && windowManager)
            return askWindowManagerToActivate(x, target, userTime);
        {
            const XServerGrab grab(x);
            if (focusedWindow(x) != focus)
                continue;
            // Without a window manager nobody else moves the keyboard on from no window, where the X
            // server put it as a window of ours went after the act: from there at the current time.
            if (moveFocus(x, target, holder == Holder::NoProgram ? std::uint32_t(XCB_CURRENT_TIME) : userTime))
                return Outcome::Moved;
        }
        // Ignored as older than the last focus change, the focus in a window of ours: the window manager
        // moved it within this program after the act, or a switch of the user's is on its way. The
        // window manager, asked with the act's time, tells the two apart.
        return holder == Holder::ThisProgram && windowManager ? askWindowManagerToActivate(x, target, userTime)
                                                              : Outcome::AskForAttention;
    }
    // The focus kept moving while it was looked at: the user is busy elsewhere.
    return Outcome::AskForAttention;
}

Outcome giveUnderX11(xcb_connection_t* x, QWidget* window, bool noted, KeyboardFocus::Asked asked)
{
    switch (KeyboardFocus::Decide(noted, KeyboardFocus::UserIsInThisProgram(), asked)) {
    case KeyboardFocus::Decision::AskForAttention: return Outcome::AskForAttention;
    case KeyboardFocus::Decision::AskWindowManager:
        if (const auto* request = KeyboardFocus::RequestFromOutside::Answered()) {
            const Desktop desktop = Desktop::Of(x);
            const std::optional<xcb_window_t> focus = focusedWindow(x);
            return answerRequestFromOutside(x, xcb_window_t(window->winId()), request->actTime(),
                                            focus ? holderOf(x, *focus, desktop) : Holder::NoProgram, desktop);
        }
        window->activateWindow();
        return Outcome::WindowManagerAsked;
    case KeyboardFocus::Decision::Move: break;
    }
    return moveUnderX11(x, xcb_window_t(window->winId()));
}

}  // namespace

bool KeyboardFocus::IsInThisProgram()
{
    xcb_connection_t* x = XConnection::Get();
    if (x == nullptr)
        return inThisProgram(std::nullopt);
    return inThisProgram(HolderOfFocus(x));
}

bool KeyboardFocus::CommandsWindowMayTakeIt()
{
    return Decide(WorkEndWhileAway::Holds(), UserIsInThisProgram(), Asked::InThisProgram) == Decision::Move;
}

bool KeyboardFocus::UserIsInThisProgram()
{
    return XConnection::Get() != nullptr ? !UserActTime::UserHasLeft() : inThisProgram(std::nullopt);
}

std::optional<KeyboardFocus::Holder> KeyboardFocus::HolderOfFocus(xcb_connection_t* x)
{
    const std::optional<xcb_window_t> focus = focusedWindow(x);
    return focus ? std::optional(holderOf(x, *focus, Desktop::Of(x))) : std::nullopt;
}

bool KeyboardFocus::ActiveWindowIsOurs(xcb_connection_t* x)
{
    const std::optional<std::uint32_t> active =
        XConnection::Value(x, XConnection::Root(x), XConnection::ActiveWindowAtom(), XCB_ATOM_WINDOW);
    return active && XConnection::OurWindow(*active) != nullptr;
}

void KeyboardFocus::GiveOnceShown(QWidget* window, Asked asked)
{
    window->window()->winId();  // the native window, whose show is watched
    DecideOnceShown::Ask(window->window(), asked);
}

KeyboardFocus::Decision KeyboardFocus::Decide(bool userAwayNoted, bool userInThisProgram, Asked asked)
{
    if (userAwayNoted)
        return Decision::AskForAttention;
    if (asked == Asked::FromOutside)
        return Decision::AskWindowManager;
    return userInThisProgram ? Decision::Move : Decision::AskForAttention;
}

KeyboardFocus::RequestFromOutside::RequestFromOutside(std::optional<std::uint32_t> actTime)
    : actTime_(actTime),
      pressesAtRequest_(UserActTime::Presses())
{
    current_ = this;
}

KeyboardFocus::RequestFromOutside::~RequestFromOutside()
{
    if (current_ == this)
        current_ = nullptr;
}

const KeyboardFocus::RequestFromOutside* KeyboardFocus::RequestFromOutside::Answered()
{
    return current_ && UserActTime::Presses() == current_->pressesAtRequest_ ? current_ : nullptr;
}

bool KeyboardFocus::Give(QWidget* widget, Asked asked)
{
    QWidget* window = widget->window();
    if (!window->isVisible())
        return false;
    // A window for the request from outside still being answered comes as that request.
    const bool forRequest = RequestFromOutside::Answered() != nullptr;
    if (forRequest)
        asked = Asked::FromOutside;
    const bool noted = WorkEndWhileAway::Holds();
    if (!isOnScreen(window)) {
        // The window manager decides for a window it has yet to map, as Qt asks it once mapped; one
        // for a request's act is decided for at its time once on the screen.
        const QWindow* handle = window->windowHandle();
        if (asked == Asked::FromOutside && !forRequest && !noted && handle
            && !(handle->flags() & Qt::WindowDoesNotAcceptFocus)) {
            window->activateWindow();
            return true;
        }
        GiveOnceShown(window, asked);
        return false;
    }
    xcb_connection_t* x = XConnection::Get();
    const Outcome outcome = x ? giveUnderX11(x, window, noted, asked) : giveByQt(window, noted, asked);
    if (outcome == Outcome::AskForAttention)
        AttentionRequest::Ask(window);
    return outcome != Outcome::AskForAttention;
}
