#include "platform/widgets/WModalDialog.h"

int WModalDialog::Create(QWidget* owner)
{
    BuildWindow(owner);
    setModal(true);
    return exec();
}
