#pragma once

class QWidget;

// Asks the window manager to show that `window` wants the user: its entry in the task bar flashes
// until the user comes to it. Qt's own request (QApplication::alert) goes only for a window that Qt
// counts inactive, and with the window it stands over: a window that comes without the keyboard while
// the user works in this program (a signal's question) would ask nothing, and one the user left for
// another program may still count active, Qt's event loop not having seen the switch. So under X11 the
// request goes to the window system directly, wherever the user is, also for a window not on the
// screen (not yet mapped, or on another virtual desktop): the urgency hint (ICCCM), which the window
// ends as it gets the keyboard or is hidden, and the window manager's "demands attention" state (EWMH),
// which the window manager ends as it activates the window. Without X11 Qt asks.
class AttentionRequest
{
public:
    static void Ask(QWidget* window);
};
