#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

// Runs `drive` on the modal dialog as soon as one is up (it looks again on every turn of the
// event loop). A dialog that `drive` leaves open is ended with -1, so a failing test never
// hangs waiting for input. The watch ends with `context`: a watch for a dialog that may not come
// names a scope object that dies with the locals `drive` refers to.
inline void whenModal(const std::function<void(QDialog*)>& drive, QObject* context = qApp)
{
    QTimer::singleShot(0, context, [drive, context] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            whenModal(drive, context);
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

// Runs `create` (a window's Create over its owner) with `drive` acting on the open window; a window
// that `drive` leaves open is closed with its close box, as a user ends it.
inline int driveAndClose(const std::function<int()>& create, const std::function<void()>& drive)
{
    return driveModal(create, [&](QDialog* dialog) {
        drive();
        if (dialog->isVisible())
            dialog->close();
    });
}
