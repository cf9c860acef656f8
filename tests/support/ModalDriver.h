#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

// Runs `open` (which runs a modal dialog and returns its result) and, as soon as the dialog is
// up, `drive` on it. A dialog that `drive` leaves open is ended with -1, so a failing test
// never hangs waiting for input.
inline int driveModal(const std::function<int()>& open, const std::function<void(QDialog*)>& drive)
{
    QTimer::singleShot(0, [&drive] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        drive(dialog);
        if (dialog->isVisible())
            dialog->done(-1);
    });
    return open();
}
