#include "platform/widgets/WModalDialog.h"

#include "platform/widgets/FocusReturn.h"
#include "platform/widgets/WorkEndWhileAway.h"

int WModalDialog::Create(QWidget* owner)
{
    BuildWindow(owner);
    setModal(true);
    FocusReturn::PlaceOver(this, owner);
    // The window of a job's result or of its next step, or a job's own, while the user is in another
    // program.
    if (ComesForWork())
        WorkEndWhileAway::PrepareForWork(this);
    else
        WorkEndWhileAway::Prepare(this);
    return exec();
}
