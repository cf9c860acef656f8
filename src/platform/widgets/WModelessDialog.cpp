#include "platform/widgets/WModelessDialog.h"

bool WModelessDialog::Create(QWidget* owner)
{
    BuildWindow(owner);
    setModal(false);
    show();
    return true;
}
