#pragma once

#include "platform/widgets/BlockedWindowFocus.h"
#include "platform/widgets/UserActTime.h"

#include <QObject>

// The rules that act on every window and box of the program, Qt's own dialogs among them: where the
// keyboard goes when a window closes (FocusReturn), held keys kept to their window (HeldKeys), Alt
// combinations that write nothing (AltKeyText), pastes into one-line boxes (OneLinePaste) and, on
// X11, a blocked window's loss of the keyboard (BlockedWindowFocus), the time of the user's last act
// (UserActTime) and the keys typed while a command's window comes (TypeAhead). A new rule for the whole
// application is made and installed here (ApplicationRules.cpp says when their order matters).
class ApplicationRules : public QObject
{
    Q_OBJECT
public:
    // Once the QApplication exists, before the first window opens (main, the test main, the benchmarks
    // that show windows); later calls do nothing.
    static void Install();

private:
    explicit ApplicationRules(QObject* application);

    BlockedWindowFocus blockedWindowFocus_;
    UserActTime userActTime_;
};
