#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// The desktop's startup notification (freedesktop.org's startup-notification protocol): a launcher
// shows a busy cursor or a task-bar entry for a program it started until the program says it is up.
// Qt says so for the first window of its own start; a later start hands its id to the running program,
// which says so in its place once it has brought its window forward. Under X11 only.
class StartupNotification
{
public:
    // Ends the launch feedback of the start `startupId` (a "remove" message on the root window, sent
    // from `window`'s native window); nothing for an empty id or without X11.
    static void Finish(QWidget* window, const QByteArray& startupId);

    // The message that ends it: "remove: ID=<id>", the id quoted where the protocol asks it to be.
    [[nodiscard]] static QByteArray RemoveMessage(const QByteArray& startupId);
};
