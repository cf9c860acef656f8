#pragma once

#include <QAbstractNativeEventFilter>

// On X11, a window of ours that an application-modal window blocks keeps the loss of the keyboard to
// itself. Qt answers that loss by activating the modal window. Minimising the blocked window takes
// the keyboard from it: the window manager minimises the modal window along with it (openbox does)
// and, asked to activate that one, brings both back, so the window the user had just minimised came
// back on its own. A blocked window losing the keyboard has nothing else to pass on, so the event
// ends here; its gaining the keyboard still brings the modal window to the front. Made and installed
// by `ApplicationRules`.
class BlockedFocusOut : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    friend class ApplicationRules;
    BlockedFocusOut() = default;
};
