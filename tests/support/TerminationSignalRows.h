#pragma once

#include <csignal>

#include <gtest/gtest.h>

#include <unistd.h>

namespace fixtures {

// The signals that ask the program to end, by name, for tests that send each.
struct TerminationSignalRow {
    const char* name;
    int signalNumber;
};

inline constexpr TerminationSignalRow kTerminationSignals[] = {
    {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}};

// Sends `signalNumber` to the whole process, as kill does: any of its threads may take it.
inline void sendToProcess(int signalNumber)
{
    ASSERT_EQ(::kill(::getpid(), signalNumber), 0);
}

}  // namespace fixtures
