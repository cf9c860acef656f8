#pragma once

#include <QString>

// Where a long loop reports its progress: a bar and a text. The loop may run on a worker
// thread; an implementation that shows widgets must queue to the user-interface thread.
class ProgressSink
{
public:
    virtual ~ProgressSink() = default;
    virtual void setRange(int minimum, int maximum) = 0;
    virtual void setPosition(int position) = 0;
    virtual void setText(const QString& text) = 0;
};
