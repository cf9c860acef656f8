#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

// The best of `runs` timed runs, in seconds: the least disturbed by the rest of the machine.
// `prepare` runs untimed before each (freeing what the last run made).
inline double bestSeconds(int runs, const std::function<void()>& prepare, const std::function<void()>& run)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e9);
    }
    return best;
}

inline double bestSeconds(int runs, const std::function<void()>& run)
{
    return bestSeconds(runs, [] {}, run);
}

// A benchmark whose work went wrong measures nothing: it stops.
[[noreturn]] inline void wrong(const char* what)
{
    std::fprintf(stderr, "wrong result: %s\n", what);
    std::exit(1);
}
