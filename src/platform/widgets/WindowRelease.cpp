/*
 * Reports a dialog's opening and its end to IdleHeapReturn, keyed by the dialog's address. The
 * release callback runs on each finish, before the end is reported.
 */
#include "platform/widgets/WindowRelease.h"

#include "platform/IdleHeapReturn.h"
#include "platform/widgets/WDialog.h"

void WindowRelease::Attach(WDialog* window, std::function<void()> release)
{
    const void* key = window;
    QObject::connect(window, &WDialog::opening, window, [key] { IdleHeapReturn::Opening(key); });
    QObject::connect(window, &QDialog::finished, window, [key, release = std::move(release)] {
        release();
        IdleHeapReturn::Ended(key);
    });
    // A window deleted while open (with its owner) ends without finishing.
    QObject::connect(window, &QObject::destroyed, [key] { IdleHeapReturn::Ended(key); });
}
