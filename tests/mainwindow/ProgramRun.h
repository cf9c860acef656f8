#pragma once

#include "mainwindow/ApplicationClass.h"

#include <QCoreApplication>
#include <QTimer>

namespace mainwindowtest {

// Runs the program as main.cpp does, over the per-user folder `userFolder` with `arguments`, until
// it ends: its exit code, or -2 when it still ran after `limitMs` (then ended here), so a test
// never hangs.
inline int runProgramWithin(const QString& userFolder, const QStringList& arguments, int limitMs = 30000)
{
    bool timedOut = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(-2);
    });
    limit.start(limitMs);
    ApplicationClass application(userFolder, CommandLine::FromArguments(arguments));
    const int exitCode = application.Run();
    return timedOut ? -2 : exitCode;
}

}  // namespace mainwindowtest
