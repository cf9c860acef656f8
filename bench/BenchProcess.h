#pragma once

// Whole-process measures: this benchmark started anew for one piece of work, timed from just
// before the start (the clock every process shares), and the memory a process holds.
#include "BenchTiming.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <chrono>

namespace benchprocess {

inline qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A line of /proc/self/status in bytes ("VmRSS": memory held now, "VmHWM": its peak).
inline double statusBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toDouble() * 1024;
    }
    return -1;
}

struct Answer {
    QList<QByteArray> words;  // what the child printed, split at blanks
    double wholeSeconds = 0;  // from just before the start to the child's exit
};

// This program run anew with `arguments` (the started time in nanoseconds appended, so the
// child can time itself from its own start); a child that fails stops the benchmark.
inline Answer runAnew(QStringList arguments,
                      const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 started = monotonicNs();
    arguments << QString::number(started);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(-1);
    const double whole = double(monotonicNs() - started) / 1e9;
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        wrong(qPrintable(QStringLiteral("the child run %1 failed").arg(arguments.join(u' '))));
    return {child.readAllStandardOutput().trimmed().split(' '), whole};
}

}  // namespace benchprocess
