#pragma once

#include <cstdint>
#include <optional>

class QWidget;
struct xcb_connection_t;

// Whether this program has the keyboard, and the one door through which a window of ours takes it.
//
// Whether it has, asked of the window system at the moment it is asked: Qt's application state learns
// of a switch to another program only when the event loop runs again, and then after a wait of its own
// for the keyboard to come to another of the program's windows. Under X11 the X input focus decides:
// in a window of this program, or in another program's. While no program's window has it (the window
// manager moving it on, or keeping it in a window of its own) and without X11 (offscreen), Qt's application
// state decides.
//
// A window takes the keyboard only as the answer to the user's own act: a command given in this program
// (a key, a click, a window closing that hands the keyboard back), while the user has not left the
// program by an act of their own since (UserActTime: the window manager's fallback as a window of ours
// closes is no such act); or a request the user made from outside (the tray icon, a later start), which the
// window manager decides on. A window that comes for a request from outside the user's reach (a
// termination signal, the session manager) or at the end of work that found the user away
// (WorkEndWhileAway), or once the user has gone on to another program, comes without it and asks for
// attention (AttentionRequest); it takes the keyboard when the user comes to it.
class KeyboardFocus
{
public:
    [[nodiscard]] static bool IsInThisProgram();
    // Whether the user is in this program: under X11 has not left it by an act of their own
    // (UserActTime), whoever's window the window manager has given the keyboard meanwhile; without X11
    // Qt's application state.
    [[nodiscard]] static bool UserIsInThisProgram();

    // Whose window has the X input focus.
    enum class Holder {
        ThisProgram,
        // None has it, or only the root, the window manager's check window or the frame around a window
        // of ours: nobody types there, and the window manager may be moving it on.
        NoProgram,
        AnotherProgram,
    };
    // Under X11, asked of the X server now; none when it does not answer.
    [[nodiscard]] static std::optional<Holder> HolderOfFocus(xcb_connection_t* x);
    // Whether the window manager's active window (EWMH's _NET_ACTIVE_WINDOW) is one of ours.
    [[nodiscard]] static bool ActiveWindowIsOurs(xcb_connection_t* x);

    // Whose act asks for the window.
    enum class Asked {
        // A command given in this program, or the program's own answer to one.
        InThisProgram,
        // The user's request from outside the program's windows that have the keyboard (the tray icon,
        // a later start): the window manager is asked, and its rules against stolen focus decide.
        FromOutside,
    };
    // What happens to the window.
    enum class Decision {
        Move,              // it takes the keyboard itself
        AskWindowManager,  // the window manager is asked to activate it
        AskForAttention,   // it stays without the keyboard and asks for attention
    };
    // The decision, from what holds at the moment: whether a request from outside or the end of work
    // while the user was away is noted and the user has not come back since (`userAwayNoted`), whether
    // the user is in this program (under X11 has not left it by an act of their own; without X11 Qt's
    // application state), and whose act asks.
    [[nodiscard]] static Decision Decide(bool userAwayNoted, bool userInThisProgram, Asked asked);

    // Whether a window of ours that a command of the user's brings would take the keyboard now.
    [[nodiscard]] static bool CommandsWindowMayTakeIt();
    // Gives `window` the keyboard as Decide says, else asks for attention; a window not yet on the
    // screen is decided for once it is. Under X11 the X server is held from the look at the focus to
    // the move, and the move carries the time of the user's last act (UserActTime). While the focus is
    // outside this program (the window manager's fallback as a window of ours went), or a move is
    // ignored as older than the last focus change, the window manager is asked with that time, so a
    // switch the user made since wins; without one a move refused or ignored counts as not made. Says
    // whether the window has the keyboard now, or the window manager was asked.
    static bool Give(QWidget* window, Asked asked = Asked::InThisProgram);
    // Decides for `window`, about to be shown, once it is on the screen (a later Give joins it).
    static void GiveOnceShown(QWidget* window, Asked asked = Asked::InThisProgram);

    // The user asked for this program from outside it by an act at the X server time `actTime` (a later
    // start: StartActivation; none when nothing tells it). While the request lives and until the user
    // next presses a key or a button in this program, every window given the keyboard is given it as
    // that request (Asked::FromOutside) and at that time, never a newer one: the window manager is
    // asked with it (without one, the X server moves the focus at it), unless another program has the
    // keyboard and the user has pressed a key or a button anywhere since (UserActTime): then the user
    // went on working there, and the window asks for attention, as it does for a request without a
    // time. So the window the request brings forward and the window it opens next (a question) are
    // decided alike. A later request replaces it.
    class RequestFromOutside
    {
    public:
        explicit RequestFromOutside(std::optional<std::uint32_t> actTime);
        ~RequestFromOutside();
        RequestFromOutside(const RequestFromOutside&) = delete;
        RequestFromOutside& operator=(const RequestFromOutside&) = delete;

        // The request being answered now; null when none lives or the user has acted in the program since.
        [[nodiscard]] static const RequestFromOutside* Answered();
        [[nodiscard]] std::optional<std::uint32_t> actTime() const { return actTime_; }

    private:
        static inline RequestFromOutside* current_ = nullptr;
        std::optional<std::uint32_t> actTime_;
        unsigned long pressesAtRequest_;
    };
};
