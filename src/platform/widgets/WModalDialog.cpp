#include "platform/widgets/WModalDialog.h"

#include "platform/widgets/FocusReturn.h"
#include "platform/widgets/WorkEndWhileAway.h"

int WModalDialog::Create(QWidget* owner)
{
    BuildWindow(owner);
    setModal(true);
    FocusReturn::PlaceOver(this, owner);
    // The window of a job's result or of its next step, while the user is in another program.
    WorkEndWhileAway::Prepare(this);
    return exec();
}
