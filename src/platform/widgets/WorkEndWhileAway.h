#pragma once

class QWidget;

// The end of long work (a job, a print, an export, a list's build, a save) that finds the user in
// another program. What the work shows next (its "Fertig.", an error, a question, the window of its
// result or of the next step) comes up without the keyboard and asks for attention, so keys meant
// for the other program never answer a box of ours; the user finds it on coming back (a click, its
// entry in the task bar). A modal window takes no keyboard at all until it is on the screen: Qt
// asks the window manager to activate every modal window it maps, whatever the window's wish. The
// note holds until this program is the active application again, or until a command of the user's
// brings the main window forward (the tray, a later start): what that command opens comes with the
// keyboard as always. Boxes (MessageBox), modal windows (WModalDialog) and windows brought forward
// (FocusReturn::ShowInFront) ask it. The window of work that starts (a job's) is held to the same
// while the user is away, whatever ended before, and decides only once it is on the screen.
class WorkEndWhileAway
{
public:
    // The program's main window starts: work that ends before the user was ever in the program (the
    // load of the card index it starts with, a small one done before the window manager gave its first
    // window the keyboard) finds the user waiting for it, not in another program they went on to.
    static void Start();
    // Where long work has ended, or a request from outside the program (a termination signal) is to
    // be answered, on the user-interface thread: notes whether the user is away now.
    static void Note();
    // Whether work ended while the user was away, and the user is away still.
    [[nodiscard]] static bool Holds();
    // For `window`, about to be shown: while the note holds it comes without the keyboard and asks
    // for attention as it is shown and once it is up; otherwise it comes as any window does (also
    // one that came behind before: the program's windows are used again).
    static void Prepare(QWidget* window);
    // For the window of work that is about to run (a job's progress window), about to be shown: the
    // work was asked for before, and the user may have gone on to another program since, or go on
    // before the window system has the window on the screen. It comes without the keyboard and takes
    // it once on the screen only if the user is in this program still; otherwise it asks for
    // attention, as Prepare's windows do, though no work has ended yet.
    static void PrepareForWork(QWidget* window);
    // For `window`, on the screen or about to be shown: asks for attention.
    static void AskForAttention(QWidget* window);
    // A command of the user's brings a window forward: the note ends.
    static void Forget();
};
