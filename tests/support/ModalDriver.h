#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

// Runs `drive` on the modal dialog as soon as one is up (it looks again on every turn of the
// event loop). A dialog that `drive` leaves open is ended with -1, so a failing test never
// hangs waiting for input.
inline void whenModal(const std::function<void(QDialog*)>& drive)
{
    QTimer::singleShot(0, [drive] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            whenModal(drive);
            return;
        }
        drive(dialog);
        if (dialog->isVisible())
            dialog->done(-1);
    });
}

// Runs `open` (which runs a modal dialog and returns its result) with `drive` acting on it.
inline int driveModal(const std::function<int()>& open, const std::function<void(QDialog*)>& drive)
{
    whenModal(drive);
    return open();
}
