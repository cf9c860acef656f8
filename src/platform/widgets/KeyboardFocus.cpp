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

// Whether `id` is the native window of one of ours. Only windows that have their native window are
// asked: asking another for its id would make one.
bool isOurWindow(xcb_window_t id)
{
    for (const QWindow* window : QGuiApplication::allWindows())
        if (window->handle() && window->winId() == id)
            return true;
    return false;
}

// What the X server, the window manager and its window rules tell about a window.
struct Desktop {
    xcb_window_t root = XCB_WINDOW_NONE;
    // The window manager's own window (EWMH's check window); none without a window manager.
    xcb_window_t windowManagers = XCB_WINDOW_NONE;
    // ICCCM's WM_STATE, which the window manager puts on every program's window it manages.
    xcb_atom_t wmState = XCB_ATOM_NONE;

    static Desktop Of(xcb_connection_t* x)
    {
        return {XConnection::Root(x), XConnection::WindowManagersWindow(x),
                XConnection::Atom(x, "WM_STATE", XConnection::AtomIs::Existing)};
    }
};

// Whether `window` is the window manager's own: none of its ancestors up to the root (nor itself)
// carries WM_STATE, so it is no program's window (a frame, a decoration). The focus falls back to a
// frame for a moment when the program's window in it is withdrawn (a dialog closing), until the
// window manager moves it on. Without a window manager no window is.
bool isWindowManagers(xcb_connection_t* x, xcb_window_t window, const Desktop& desktop)
{
    if (desktop.windowManagers == XCB_WINDOW_NONE || desktop.wmState == XCB_ATOM_NONE)
        return false;
    constexpr int kDeepestFrame = 16;
    for (int depth = 0; depth < kDeepestFrame && window != desktop.root; ++depth) {
        const bool aProgramsWindow =
            !XConnection::Values(x, window, desktop.wmState, XCB_GET_PROPERTY_TYPE_ANY, 1).empty();
        const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
            xcb_query_tree_reply(x, xcb_query_tree(x, window), nullptr), &std::free);
        // A program's window, or gone meanwhile: not the window manager's.
        if (aProgramsWindow || !tree)
            return false;
        window = tree->parent;
    }
    return window == desktop.root;
}

// Whose the X input focus `focus` is.
enum class FocusOwner {
    ThisProgram,
    // No window has it, or the window manager's own: it is moving it on, or keeps it for none.
    NoProgram,
    AnotherProgram,
};

FocusOwner ownerOf(xcb_connection_t* x, xcb_window_t focus, const Desktop& desktop)
{
    if (focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT || focus == desktop.root
        || focus == desktop.windowManagers)
        return FocusOwner::NoProgram;
    if (isOurWindow(focus))
        return FocusOwner::ThisProgram;
    return isWindowManagers(x, focus, desktop) ? FocusOwner::NoProgram : FocusOwner::AnotherProgram;
}

// Whether the window manager's active window (EWMH's _NET_ACTIVE_WINDOW) is one of ours.
bool activeWindowIsOurs(xcb_connection_t* x, xcb_window_t root)
{
    const std::uint32_t atom = XConnection::Atom(x, "_NET_ACTIVE_WINDOW", XConnection::AtomIs::Existing);
    if (atom == XCB_ATOM_NONE)
        return false;
    const std::optional<std::uint32_t> active = XConnection::Value(x, root, atom, XCB_ATOM_WINDOW);
    return active && isOurWindow(*active);
}

// Whether the keyboard is in this program, from the owner of the X input focus: Qt's state while no
// program has it, and without X11.
bool inThisProgram(std::optional<FocusOwner> owner)
{
    if (owner && *owner != FocusOwner::NoProgram)
        return *owner == FocusOwner::ThisProgram;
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
// does before.
void askWindowManagerToActivate(xcb_connection_t* x, xcb_window_t window, std::uint32_t userTime)
{
    XConnection::AskWindowManager(x, window, "_NET_ACTIVE_WINDOW",
                                  {XConnection::kFromAnApplication, userTime, XCB_NONE, 0, 0});
}

// For the request from outside made by the user's act at `actTime`, with the focus's owner as found:
// the window manager is asked with that time; without one the X server moves the focus at it, so a
// switch made after the act wins. A user who pressed a key or a button since while another program
// has the keyboard went on working there.
Outcome answerRequestFromOutside(xcb_connection_t* x, xcb_window_t target, std::optional<std::uint32_t> actTime,
                                 FocusOwner owner, const Desktop& desktop)
{
    if (!actTime || (owner == FocusOwner::AnotherProgram && UserActTime::PressedAnywhereAfter(*actTime)))
        return Outcome::AskForAttention;
    if (desktop.windowManagers != XCB_WINDOW_NONE) {
        askWindowManagerToActivate(x, target, *actTime);
        return Outcome::WindowManagerAsked;
    }
    const XServerGrab grab(x);
    return moveFocus(x, target, *actTime) ? Outcome::Moved : Outcome::AskForAttention;
}

// Under X11. The focus is looked at, and where a window of ours is to take it, the X server is held
// from a look that finds it unchanged to the move; one that moved meanwhile is looked at again.
Outcome giveUnderX11(xcb_connection_t* x, QWidget* window, bool noted, KeyboardFocus::Asked asked)
{
    const Desktop desktop = Desktop::Of(x);
    const std::uint32_t userTime = UserActTime::Latest(activeWindowIsOurs(x, desktop.root));
    const auto target = xcb_window_t(window->winId());
    constexpr int kLooks = 3;
    for (int look = 0; look < kLooks; ++look) {
        const std::optional<xcb_window_t> focus = focusedWindow(x);
        const FocusOwner owner = focus ? ownerOf(x, *focus, desktop) : FocusOwner::NoProgram;
        switch (KeyboardFocus::Decide(noted, owner != FocusOwner::AnotherProgram, asked)) {
        case KeyboardFocus::Decision::AskForAttention: return Outcome::AskForAttention;
        case KeyboardFocus::Decision::AskWindowManager:
            if (const auto* request = KeyboardFocus::RequestFromOutside::Answered())
                return answerRequestFromOutside(x, target, request->actTime(), owner, desktop);
            window->activateWindow();
            return Outcome::WindowManagerAsked;
        case KeyboardFocus::Decision::Move: break;
        }
        // The window manager is moving it on (a window of ours closed) and would move it again after a
        // move of ours: it is asked instead, and decides after its own move.
        if (owner == FocusOwner::NoProgram && desktop.windowManagers != XCB_WINDOW_NONE) {
            // A window minimised meanwhile (the window manager moving the keyboard on from it) stays
            // so: the request would bring it back.
            if (!isViewable(x, target))
                return Outcome::AskForAttention;
            askWindowManagerToActivate(x, target, userTime);
            return Outcome::WindowManagerAsked;
        }
        const XServerGrab grab(x);
        if (focusedWindow(x) != focus)
            continue;
        // Without a window manager, from no window the move takes it at the current time.
        if (moveFocus(x, target, owner == FocusOwner::ThisProgram ? userTime : std::uint32_t(XCB_CURRENT_TIME)))
            return Outcome::Moved;
        // Ignored as older than the last focus change, with the focus still in a window of ours: the
        // window manager moved it within this program after the act (its own activation of one of
        // ours, a window closing), which no switch of the user's came after.
        const bool stillOurs = owner == FocusOwner::ThisProgram && focusedWindow(x) == focus;
        return stillOurs && moveFocus(x, target, XCB_CURRENT_TIME) ? Outcome::Moved : Outcome::AskForAttention;
    }
    // The focus kept moving while it was looked at: the user is busy elsewhere.
    return Outcome::AskForAttention;
}

}  // namespace

bool KeyboardFocus::IsInThisProgram()
{
    xcb_connection_t* x = XConnection::Get();
    if (x == nullptr)
        return inThisProgram(std::nullopt);
    const std::optional<xcb_window_t> focus = focusedWindow(x);
    return inThisProgram(focus ? std::optional(ownerOf(x, *focus, Desktop::Of(x))) : std::nullopt);
}

void KeyboardFocus::GiveOnceShown(QWidget* window, Asked asked)
{
    window->window()->winId();  // the native window, whose show is watched
    DecideOnceShown::Ask(window->window(), asked);
}

KeyboardFocus::Decision KeyboardFocus::Decide(bool userAwayNoted, bool noOtherProgramHasIt, Asked asked)
{
    if (userAwayNoted)
        return Decision::AskForAttention;
    if (asked == Asked::FromOutside)
        return Decision::AskWindowManager;
    return noOtherProgramHasIt ? Decision::Move : Decision::AskForAttention;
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
