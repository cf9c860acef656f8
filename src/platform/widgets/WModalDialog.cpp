#include "platform/widgets/WModalDialog.h"

#include "platform/widgets/FocusReturn.h"

int WModalDialog::Create(QWidget* owner)
{
    BuildWindow(owner);
    setModal(true);
    // Shown as every window is (FocusReturn prepares it: WorkEndWhileAway, KeyboardFocus), so it takes
    // the keyboard only while the user is still in the program that asked for it.
    FocusReturn::PlaceOver(this, owner);
    return exec();
}
