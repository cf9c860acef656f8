#pragma once

class QWidget;

// Whether this program has the keyboard, asked of the window system at the moment it is asked. Qt's
// application state learns of a switch to another program only when the event loop runs again, and
// then after a wait of its own for the keyboard to come to another of the program's windows: a window
// shown meanwhile (the window of work the user started just before going on) would take the keyboard
// from the program the user is in. Under X11 the X input focus decides: in a window of this program,
// or in another program's. While no window has it (the window manager moving it on, or keeping it in
// a window of its own) and without X11 (offscreen), Qt's application state decides.
class KeyboardFocus
{
public:
    [[nodiscard]] static bool IsInThisProgram();
    // Gives `window` (on the screen) the keyboard if this program has it, and says whether it had. Under
    // X11 the X server is held from the look to the move, so a switch of the user's to another program
    // comes either before the look, and the keyboard stays there, or after the move. The program that
    // has the keyboard hands it on to a window of its own itself: a request to the window manager would
    // come late, and might be refused as one. Without X11 the window manager is asked to activate it.
    static bool MoveIntoIfInThisProgram(QWidget* window);
};
