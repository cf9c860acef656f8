#include "platform/SessionManagerLoss.h"

#include <atomic>
#include <cstdio>

#include <fcntl.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <X11/ICE/ICElib.h>

namespace {

std::atomic<int> droppedConnections{0};

// libICE calls this once it has marked the connection broken: it reads and writes nothing more on
// it. It is not closed here: Qt's session management holds it and closes it with the application
// (a connection freed under it would be used afterwards). Qt still watches its socket, which reads
// as closed for ever and would wake the event loop at once every time: a descriptor that never
// becomes readable takes the socket's number instead, and goes with the connection at the end.
void dropBrokenConnection(IceConn connection)
{
    IceSetShutdownNegotiation(connection, False);
    const int socket = IceConnectionNumber(connection);
    const int quiet = ::eventfd(0, EFD_CLOEXEC);
    if (socket >= 0 && quiet >= 0) {
        (void)::dup3(quiet, socket, O_CLOEXEC);  // failing, the socket stays as it was: still no exit
        ::close(quiet);
    }
    droppedConnections.fetch_add(1);
    std::fputs("notizenhorst: Die Verbindung zur Sitzungsverwaltung ist abgebrochen; Notizenhorst läuft ohne "
               "sie weiter.\n",
               stderr);
}

}  // namespace

void SessionManagerLoss::GoOnWithout()
{
    IceSetIOErrorHandler(dropBrokenConnection);
}

int SessionManagerLoss::Dropped()
{
    return droppedConnections.load();
}
