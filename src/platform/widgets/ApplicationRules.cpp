#include "platform/widgets/ApplicationRules.h"

#include "platform/widgets/AltKeyText.h"
#include "platform/widgets/FocusReturn.h"
#include "platform/widgets/HeldKeys.h"
#include "platform/widgets/OneLinePaste.h"
#include "platform/widgets/TypeAhead.h"

#include <QCoreApplication>

void ApplicationRules::Install()
{
    if (qApp == nullptr || qApp->findChild<ApplicationRules*>(QString(), Qt::FindDirectChildrenOnly) != nullptr)
        return;
    new ApplicationRules(qApp);
}

ApplicationRules::ApplicationRules(QObject* application) : QObject(application)
{
    // Apart from TypeAhead, which comes first (below), no two rules take the same event, so the order
    // of their installation decides nothing. HeldKeys acts on a key as its window gets it, and Qt hands
    // the key to the box with the keyboard only after that: a key that belongs to another window is
    // taken before any rule of the boxes sees it, whatever the order. The rules of the boxes take keys
    // of their own (AltKeyText Alt combinations without Strg, OneLinePaste the paste keys), never the
    // same. FocusReturn only watches windows show, hide and activate and takes nothing. A new rule that
    // takes an event another one takes must come in its place: Qt asks the filter installed last first.
    // TypeAhead is asked before all of them: a key that waits for the window a command opens, which Qt
    // still hands to the window it was typed in, acts nowhere until it reaches that window.
    auto* typeAhead = new TypeAhead(this);
    auto* focusReturn = new FocusReturn(this);
    application->installEventFilter(focusReturn);
    UserActTime::WhenBackOnTheDesktop([focusReturn] { focusReturn->userCameBack(); });
    application->installEventFilter(new OneLinePaste(this));
    application->installEventFilter(new AltKeyText(this));
    application->installEventFilter(new HeldKeys(this));
    application->installEventFilter(typeAhead);
    // The platform's own events, before Qt reads them; a filter chain of its own, asked last installed
    // first: the others see a key before TypeAhead may take it to wait (UserActTime counts the user's
    // press as it comes).
    QCoreApplication::instance()->installNativeEventFilter(typeAhead);
    QCoreApplication::instance()->installNativeEventFilter(&blockedWindowFocus_);
    QCoreApplication::instance()->installNativeEventFilter(&userActTime_);
}
