// The far end of an ICE connection, as a session manager holds it: listens, prints the network ids
// to connect to on one line, accepts one connection, says "verbunden" once it is set up, and goes
// away when its standard input closes, its end of the connection closing with it.
#include <X11/ICE/ICElib.h>

#include <cstdio>
#include <vector>

#include <poll.h>
#include <unistd.h>

namespace {

Bool acceptEveryHost(char* /*hostName*/)
{
    return True;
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

}  // namespace

int main()
{
    int count = 0;
    IceListenObj* listening = nullptr;
    char error[256] = {};
    if (!IceListenForConnections(&count, &listening, sizeof error, error)) {
        std::fprintf(stderr, "ice_peer: %s\n", error);
        return 2;
    }
    for (int k = 0; k < count; ++k)
        IceSetHostBasedAuthProc(listening[k], acceptEveryHost);
    char* ids = IceComposeNetworkIdList(count, listening);
    std::printf("%s\n", ids);
    std::fflush(stdout);
    if (!acceptOne(count, listening))
        return 3;
    std::printf("verbunden\n");
    std::fflush(stdout);
    char byte = 0;
    while (::read(STDIN_FILENO, &byte, 1) > 0) {
    }
    // The connection ends with the process, unannounced, as a manager that was killed leaves it.
    ::_exit(0);
}
