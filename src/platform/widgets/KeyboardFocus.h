#pragma once

#include <cstdint>
#include <optional>

class QWidget;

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
// (a key, a click, a window closing that hands the keyboard back), while a window of ours still has it
// at that moment; or a request the user made from outside (the tray icon, a later start), which the
// window manager decides on. A window that comes for a request from outside the user's reach (a
// termination signal, the session manager) or at the end of work that found the user away
// (WorkEndWhileAway), or once the user has gone on to another program, comes without it and asks for
// attention (AttentionRequest); it takes the keyboard when the user comes to it.
class KeyboardFocus
{
public:
    [[nodiscard]] static bool IsInThisProgram();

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
    // no other program has the keyboard (it is in this program, or under X11 in no window at all), and
    // whose act asks.
    [[nodiscard]] static Decision Decide(bool userAwayNoted, bool noOtherProgramHasIt, Asked asked);

    // Gives `window` the keyboard as Decide says, else asks for attention; a window not yet on the
    // screen is decided for once it is. Under X11 the X server is held from the look at the focus to
    // the move, the move carries the time of the user's last act (UserActTime), and one the server
    // refused or ignored counts as not made. While no program's window has the focus (none, or the window
    // manager's own) the window manager, moving it on, is asked instead. Says whether the window has the keyboard now,
    // or the window manager was asked.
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
