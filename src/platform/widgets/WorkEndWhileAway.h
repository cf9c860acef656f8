#pragma once

class QWidget;

// Windows that come while the user is away, and the hold of every window from the keyboard until it is
// on the screen.
//
// The end of long work (a job, a print, an export, a list's build, a save) that finds the user in
// another program, and a request from outside the user's reach (a termination signal, the session
// manager), are noted: what comes next (its "Fertig.", an error, a question, the close's questions, a
// window brought forward) comes up without the keyboard and asks for attention, so keys meant for the
// other program, or typed on in this one, never answer a box of ours; the user finds it on coming back
// (a click, its entry in the task bar). The note holds until the user's own act in this program (a key
// or a button pressed in a window of ours, the window manager giving one of ours the keyboard) or a
// command of the user's from outside (the tray, a later start). KeyboardFocus decides with it.
//
// Every window the user works in (a dialog, a box, the main window) is prepared as it is shown
// (FocusReturn's rule): under X11, once the user has been in the program, it takes no keyboard until it
// is on the screen (Qt asks the window manager to activate every modal window it maps, whatever the
// window's wish, and the window manager may give a new window the keyboard), and then KeyboardFocus
// decides: a window that comes after the user went on to another program leaves the keyboard there.
class WorkEndWhileAway
{
public:
    // The program's main window starts: work that ends before the user was ever in the program (the
    // load of the card index it starts with, a small one done before the window manager gave its first
    // window the keyboard) finds the user waiting for it, not in another program they went on to.
    static void Start();
    // Where long work has ended, on the user-interface thread: notes whether the user is away now.
    static void Note();
    // A request from outside the user's reach is to be answered (a termination signal, the session
    // manager): noted whatever has the keyboard, until the user's own act in this program.
    static void NoteRequestFromOutside();
    // Whether the note holds: the user has not come back since.
    [[nodiscard]] static bool Holds();
    // For `window`, a window the user works in, about to be shown (its show event). One that comes
    // while the note holds, or while another program has the keyboard, asks for attention already
    // now: on a desktop the user has left it is not on the screen until the user goes there.
    static void Prepare(QWidget* window);
    // A command of the user's brings a window forward: the note ends.
    static void Forget();
};
