// The far end of an ICE connection, as a session manager holds it: listens, prints the network ids
// to connect to on one line, accepts one connection (a bare one, or a session client's, whose
// registration it answers), says "verbunden" once it is set up, and serves it. A line on its
// standard input sends an error: "ice-fehler" one of ICE itself, fatal to the connection,
// "xsmp-fehler" one of the session management, fatal to its protocol, "ice-hinweis" one of ICE that
// the connection goes on after. It goes away when its standard input closes, its end of the
// connection closing with it.
#include <X11/ICE/ICElib.h>
#include <X11/ICE/ICEmsg.h>
#include <X11/ICE/ICEproto.h>
#include <X11/SM/SMlib.h>
#include <X11/SM/SMproto.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <poll.h>
#include <unistd.h>

namespace {

char kClientId[] = "1notizenhorst-test";

Bool acceptEveryHost(char* /*hostName*/)
{
    return True;
}

// The client that goes (or breaks) ends the serving, not this process: it waits for its input.
void quietIoError(IceConn /*connection*/) {}

Status registerClient(SmsConn client, SmPointer /*managerData*/, char* previousId)
{
    std::free(previousId);
    return SmsRegisterClientReply(client, kClientId);
}

void interactRequest(SmsConn, SmPointer, int) {}
void interactDone(SmsConn, SmPointer, Bool) {}
void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void saveYourselfPhase2Request(SmsConn, SmPointer) {}
void saveYourselfDone(SmsConn, SmPointer, Bool) {}
void closeConnection(SmsConn, SmPointer, int count, char** reasons)
{
    SmFreeReasons(count, reasons);
}
void setProperties(SmsConn, SmPointer, int count, SmProp** properties)
{
    for (int k = 0; k < count; ++k)
        SmFreeProperty(properties[k]);
    std::free(properties);
}
void deleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int k = 0; k < count; ++k)
        std::free(names[k]);
    std::free(names);
}
void getProperties(SmsConn client, SmPointer)
{
    (void)SmsReturnProperties(client, 0, nullptr);
}

Status newClient(SmsConn /*client*/, SmPointer /*managerData*/, unsigned long* mask, SmsCallbacks* callbacks,
                 char** /*failureReason*/)
{
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    *callbacks = {};
    callbacks->register_client.callback = registerClient;
    callbacks->interact_request.callback = interactRequest;
    callbacks->interact_done.callback = interactDone;
    callbacks->save_yourself_request.callback = saveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = saveYourselfDone;
    callbacks->close_connection.callback = closeConnection;
    callbacks->set_properties.callback = setProperties;
    callbacks->delete_properties.callback = deleteProperties;
    callbacks->get_properties.callback = getProperties;
    return 1;
}

IceConn acceptOne(int count, IceListenObj* listening)
{
    std::vector<pollfd> sockets;
    for (int k = 0; k < count; ++k)
        sockets.push_back({IceGetListenConnectionNumber(listening[k]), POLLIN, 0});
    if (::poll(sockets.data(), sockets.size(), 20000) <= 0)
        return nullptr;
    for (int k = 0; k < count; ++k) {
        if (!(sockets[size_t(k)].revents & POLLIN))
            continue;
        IceAcceptStatus status = IceAcceptSuccess;
        IceConn connection = IceAcceptConnection(listening[k], &status);
        if (!connection || status != IceAcceptSuccess)
            return nullptr;
        while (IceConnectionStatus(connection) == IceConnectPending)
            if (IceProcessMessages(connection, nullptr, nullptr) != IceProcessMessagesSuccess)
                return nullptr;
        return IceConnectionStatus(connection) == IceConnectAccepted ? connection : nullptr;
    }
    return nullptr;
}

// An error about the last message received, under `majorOpcode`: 0 for ICE itself, else the
// opcode of the protocol it ends.
void sendError(IceConn connection, int majorOpcode, int minorOpcode, int severity)
{
    IceErrorHeader(connection, majorOpcode, minorOpcode, IceLastReceivedSequenceNumber(connection), severity,
                   IceBadState, 0);
    IceFlush(connection);
}

void act(IceConn connection, const std::string& line)
{
    if (line == "ice-fehler") {
        sendError(connection, 0, ICE_Ping, IceFatalToConnection);
    } else if (line == "ice-hinweis") {
        sendError(connection, 0, ICE_Ping, IceCanContinue);
    } else if (line == "xsmp-fehler") {
        // Registered already (SmsInitialize): the call answers the opcode it has here.
        const int xsmp = IceRegisterForProtocolReply("XSMP", "", "", 0, nullptr, 0, nullptr, nullptr, nullptr,
                                                     nullptr, nullptr, nullptr);
        sendError(connection, xsmp, SM_SetProperties, IceFatalToProtocol);
    }
}

// Serves the connection and reads the input until the input closes.
void serve(IceConn connection)
{
    std::string input;
    bool connected = true;
    for (;;) {
        pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {connected ? IceConnectionNumber(connection) : -1, POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0)
            return;
        if (watched[1].revents)
            connected = IceProcessMessages(connection, nullptr, nullptr) == IceProcessMessagesSuccess;
        if (!watched[0].revents)
            continue;
        char bytes[256];
        const ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (got <= 0)
            return;
        input.append(bytes, size_t(got));
        for (size_t end = input.find('\n'); end != std::string::npos; end = input.find('\n')) {
            if (connected)
                act(connection, input.substr(0, end));
            input.erase(0, end + 1);
        }
    }
}

}  // namespace

int main()
{
    IceSetIOErrorHandler(quietIoError);
    char error[256] = {};
    if (!SmsInitialize("notizenhorst-test", "1.0", newClient, nullptr, acceptEveryHost, sizeof error, error)) {
        std::fprintf(stderr, "ice_peer: %s\n", error);
        return 2;
    }
    int count = 0;
    IceListenObj* listening = nullptr;
    if (!IceListenForConnections(&count, &listening, sizeof error, error)) {
        std::fprintf(stderr, "ice_peer: %s\n", error);
        return 2;
    }
    for (int k = 0; k < count; ++k)
        IceSetHostBasedAuthProc(listening[k], acceptEveryHost);
    char* ids = IceComposeNetworkIdList(count, listening);
    std::printf("%s\n", ids);
    std::fflush(stdout);
    IceConn connection = acceptOne(count, listening);
    if (!connection)
        return 3;
    std::printf("verbunden\n");
    std::fflush(stdout);
    serve(connection);
    // The connection ends with the process, unannounced, as a manager that was killed leaves it.
    ::_exit(0);
}
