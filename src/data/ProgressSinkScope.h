#pragma once

#include "data/WDaten.h"

// Hands the card index a progress sink for one piece of work and gives back the one it had when
// the scope ends, so a job or dialog that reports never leaves the card index pointing at a sink
// that is gone.
class ProgressSinkScope
{
public:
    ProgressSinkScope(WDaten& data, ProgressSink* sink) : data_(data), previous_(data.GetProgressSink())
    {
        data_.SetProgressSink(sink);
    }
    ~ProgressSinkScope() { data_.SetProgressSink(previous_); }
    ProgressSinkScope(const ProgressSinkScope&) = delete;
    ProgressSinkScope& operator=(const ProgressSinkScope&) = delete;

private:
    WDaten& data_;
    ProgressSink* previous_;
};
