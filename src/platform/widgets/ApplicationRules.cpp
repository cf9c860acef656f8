#include "platform/widgets/ApplicationRules.h"

#include "platform/widgets/AltKeyText.h"
#include "platform/widgets/FocusReturn.h"
#include "platform/widgets/HeldKeys.h"
#include "platform/widgets/OneLinePaste.h"

#include <QCoreApplication>

void ApplicationRules::Install()
{
    if (qApp == nullptr || qApp->findChild<ApplicationRules*>(QString(), Qt::FindDirectChildrenOnly) != nullptr)
        return;
    new ApplicationRules(qApp);
}

ApplicationRules::ApplicationRules(QObject* application) : QObject(application)
{
    // Qt hands an event to the application's filters in the reverse order of their installation: the
    // one installed last sees it first. HeldKeys sees the keys first, at the window they come to, so a
    // key that belongs to another window is taken before any rule acts on it in a box. Then the rules
    // of the boxes, which take keys of their own (Alt combinations that nothing took, the paste keys)
    // and never the same. FocusReturn only watches windows show, hide and activate and takes no event:
    // it comes last, seeing them as the windows do.
    application->installEventFilter(new FocusReturn(this));
    application->installEventFilter(new OneLinePaste(this));
    application->installEventFilter(new AltKeyText(this));
    application->installEventFilter(new HeldKeys(this));
    // The platform's own events, before Qt reads them; a filter chain of its own.
    QCoreApplication::instance()->installNativeEventFilter(&blockedFocusOut_);
}
