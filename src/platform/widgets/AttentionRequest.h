#pragma once

class QWidget;

// Asks the window manager to show that `window` wants the user: its entry in the task bar flashes
// until the user comes to it. Qt's own request (QApplication::alert) goes only for a window that Qt
// counts inactive, with the window it stands over, and only to a window mapped on the user's desktop;
// while the user is in another program Qt may count it active still, its event loop not having seen
// the switch (KeyboardFocus). So while another program has the keyboard the request goes to the window
// system directly (X11), also for a window not on the screen (not yet mapped, or on another virtual
// desktop): the urgency hint (ICCCM), which the window ends as it gets the keyboard or is hidden, and
// the window manager's "demands attention" state (EWMH), which the window manager ends as it activates
// the window. Otherwise, and without X11, Qt asks.
class AttentionRequest
{
public:
    static void Ask(QWidget* window);
};
