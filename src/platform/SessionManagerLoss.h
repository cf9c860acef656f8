#pragma once

// The connection to the session manager may break while the program runs: the manager crashed, was
// killed, or went before its clients; or the manager reports an error after which the protocol or
// the connection cannot go on. libICE and libSM then end the whole process with exit() from inside
// whatever runs at the time (a job's worker among it), and an unsaved change is lost unasked. As a
// session client should, the program drops the connection and goes on without a manager. An error
// the connection survives is still reported as libICE and libSM report it.
class SessionManagerLoss
{
public:
    // From now on a broken connection, and one whose manager reported a fatal error, is dropped
    // instead of ending the process; for the whole process, as the connection itself (Qt's)
    // outlives every window.
    static void GoOnWithout();
    // How many connections were dropped.
    [[nodiscard]] static int Dropped();
};
