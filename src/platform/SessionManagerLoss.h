#pragma once

// The connection to the session manager may break while the program runs: the manager crashed, was
// killed, or went before its clients. libICE then ends the whole process with exit() from inside
// whatever runs at the time (a job's worker among it), and an unsaved change is lost unasked. As a
// session client should, the program drops the broken connection and goes on without a manager.
class SessionManagerLoss
{
public:
    // From now on a broken connection is dropped instead of ending the process; once for the
    // process, as the connection itself (Qt's) outlives every window.
    static void GoOnWithout();
    // How many broken connections were dropped.
    [[nodiscard]] static int Dropped();
};
