#pragma once

class QWidget;

// Asks the window manager to show that `window` (on the screen) wants the user: its entry in the task
// bar flashes until the user comes to it. Qt's own request (QApplication::alert) goes only for a
// window that Qt counts inactive, with the window it stands over; while the user is in another
// program Qt may count it active still, its event loop not having seen the switch (KeyboardFocus).
// So while another program has the keyboard the request goes to the window manager directly (X11),
// which ends it as the window is activated; otherwise, and without X11, Qt asks.
class AttentionRequest
{
public:
    static void Ask(QWidget* window);
};
