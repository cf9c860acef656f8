#include "platform/SessionManagerLoss.h"

#include <atomic>
#include <cstdio>

#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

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

// The handlers replaced; they still say what an error that lets the connection go on was.
IceErrorHandler previousIceError = nullptr;
SmcErrorHandler previousSmError = nullptr;

// An error that ends the protocol or the connection leaves the manager's connection useless. It is
// reported inside libICE's processing of a message, which still uses the connection and the message
// afterwards, and the caller (Qt's session management, libSM waiting for a reply) holds it: nothing
// is freed or replaced here. The connection reads as ended from now on instead, so libICE finishes
// this message, meets the end at its next read, marks the connection broken and hands it to
// dropBrokenConnection; what libICE writes meanwhile still reaches the manager.
void endAfterThisMessage(IceConn connection)
{
    std::fputs("notizenhorst: Die Sitzungsverwaltung meldet einen Fehler im Protokoll; Notizenhorst trennt die "
               "Verbindung.\n",
               stderr);
    (void)::shutdown(IceConnectionNumber(connection), SHUT_RD);
}

void onIceError(IceConn connection, Bool swap, int offendingMinorOpcode, unsigned long offendingSequence,
                int errorClass, int severity, IcePointer values)
{
    if (severity != IceCanContinue)
        endAfterThisMessage(connection);
    else if (previousIceError)
        previousIceError(connection, swap, offendingMinorOpcode, offendingSequence, errorClass, severity, values);
}

void onSmError(SmcConn connection, Bool swap, int offendingMinorOpcode, unsigned long offendingSequence,
               int errorClass, int severity, SmPointer values)
{
    if (severity != IceCanContinue)
        endAfterThisMessage(SmcGetIceConnection(connection));
    else if (previousSmError)
        previousSmError(connection, swap, offendingMinorOpcode, offendingSequence, errorClass, severity, values);
}

}  // namespace

void SessionManagerLoss::GoOnWithout()
{
    IceSetIOErrorHandler(dropBrokenConnection);
    // Once: a second time would keep this program's own handlers as the ones replaced.
    static const bool installed = [] {
        previousIceError = IceSetErrorHandler(onIceError);
        previousSmError = SmcSetErrorHandler(onSmError);
        return true;
    }();
    (void)installed;
}

int SessionManagerLoss::Dropped()
{
    return droppedConnections.load();
}
