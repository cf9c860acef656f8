#pragma once

#include <QAbstractNativeEventFilter>

// On X11, a window of ours that an application-modal window blocks loses the keyboard to Qt as the
// modal window would. Qt answers a blocked window's loss by activating the modal window. Minimising
// the blocked window takes the keyboard from it: the window manager minimises the modal window along
// with it (openbox does) and, asked to activate that one, brings both back, so the window the user had
// just minimised came back on its own. The loss still tells Qt what it tells for any window: unless a
// window of ours gains the keyboard at once (the modal window, as a rule), the user went to another
// program, and this one counts itself inactive (a window of ours closing then leaves the keyboard
// there: FocusReturn). A blocked window's gaining the keyboard still brings the modal window to the
// front, unless the modal window takes no keyboard yet (held until it is on the screen: WorkEndWhileAway):
// then the gain, and the window manager's offer of the keyboard, are taken from Qt, whose activation of
// the modal window would only be refused. Made and installed by `ApplicationRules`.
class BlockedWindowFocus : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    friend class ApplicationRules;
    BlockedWindowFocus() = default;
};
