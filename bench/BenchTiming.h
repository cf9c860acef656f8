#pragma once

#include "platform/HeapPolicy.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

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
    return bestSeconds(
        runs, [] {}, run);
}

// First in a benchmark's main: the heap keeps freed memory as the program's does, and windows go
// offscreen unless the caller chose a platform.
inline void prepareBenchProcess()
{
    HeapPolicy::Apply();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// A benchmark whose work went wrong measures nothing: it stops.
[[noreturn]] inline void wrong(const char* what)
{
    std::fprintf(stderr, "wrong result: %s\n", what);
    std::exit(1);
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline double secondsOf(const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e9;
}

// Medians over pairs run by turns (program, baseline, program, ...), so both sides meet the machine
// in the same state. `ratio` is the median of the pairs' own ratios: a pair disturbed by the rest of
// the machine moves it less than it moves a best-of figure.
struct PairedFigures {
    double program = 0;   // median seconds
    double baseline = 0;  // median seconds
    double ratio = 0;     // median of program / baseline per pair
};

constexpr int kLeastPairs = 7;

// The figures of pairs already run: seconds of the program and of the baseline, pair by pair.
inline PairedFigures pairedFrom(const std::vector<double>& programSeconds, const std::vector<double>& baselineSeconds)
{
    std::vector<double> ratios;
    for (size_t pair = 0; pair < programSeconds.size() && pair < baselineSeconds.size(); ++pair)
        ratios.push_back(baselineSeconds[pair] > 0 ? programSeconds[pair] / baselineSeconds[pair] : 0);
    return {median(programSeconds), median(baselineSeconds), median(ratios)};
}

// Each callback does its own timing and returns seconds, so it can leave out its untimed set-up or
// start a new process and read the time that process reports.
inline PairedFigures timedPairs(int pairs, const std::function<double()>& program,
                                const std::function<double()>& baseline)
{
    std::vector<double> programSeconds, baselineSeconds;
    for (int pair = 0; pair < std::max(pairs, kLeastPairs); ++pair) {
        programSeconds.push_back(program());
        baselineSeconds.push_back(baseline());
    }
    return pairedFrom(programSeconds, baselineSeconds);
}

inline PairedFigures interleavedPairs(int pairs, const std::function<void()>& program,
                                      const std::function<void()>& baseline)
{
    return timedPairs(
        pairs, [&] { return secondsOf(program); }, [&] { return secondsOf(baseline); });
}

// Collects each figure beside its goal, prints a verdict line per figure and gives the exit code:
// a benchmark whose goal was missed exits non-zero.
class Verdicts
{
public:
    // `value` must stay at or below `goal` (ratios, seconds, milliseconds: lower is better).
    void atMost(const std::string& what, double value, double goal, const char* unit = "x")
    {
        const bool met = value <= goal;
        missed_ += met ? 0 : 1;
        std::printf("%-7s %s: %.3g%s (goal <= %.3g%s)\n", met ? "MET" : "MISSED", what.c_str(), value, unit, goal,
                    unit);
        std::fflush(stdout);
    }

    [[nodiscard]] int missed() const { return missed_; }

    [[nodiscard]] int exitCode() const
    {
        std::printf("%s: %d goal(s) missed\n", missed_ ? "VERDICT MISSED" : "VERDICT MET", missed_);
        return missed_ ? 1 : 0;
    }

private:
    int missed_ = 0;
};
