#pragma once

#include "platform/ProgressSink.h"

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

// What a window would show of a worker's progress, one line a call, and whether any of it came
// on another thread than the user-interface thread.
struct ThreadRecordingSink : ProgressSink {
    void setRange(int minimum, int maximum) override { record(QString("range %1-%2").arg(minimum).arg(maximum)); }
    void setPosition(int position) override { record(QString("pos %1").arg(position)); }
    void setText(const QString& text) override { record(text); }
    void record(const QString& line)
    {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            offThread = true;
        lines.append(line);
    }
    QStringList lines;
    bool offThread = false;
};
