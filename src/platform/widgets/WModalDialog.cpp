#include "platform/widgets/WModalDialog.h"

#include "platform/widgets/FocusReturn.h"

int WModalDialog::Create(QWidget* owner)
{
    BuildWindow(owner);
    setModal(true);
    FocusReturn::PlaceOver(this, owner);
    return exec();
}
