#pragma once

#include "platform/ProgressSink.h"

#include <QPointer>
#include <QProgressBar>

// A progress bar of a window as the sink of a loop on the user-interface thread.
class ProgressBarSink : public ProgressSink
{
public:
    explicit ProgressBarSink(QProgressBar* bar) : bar_(bar) {}
    void setRange(int minimum, int maximum) override
    {
        if (bar_)
            bar_->setRange(minimum, maximum);
    }
    void setPosition(int position) override
    {
        if (bar_)
            bar_->setValue(position);
    }
    void setText(const QString&) override {}

private:
    QPointer<QProgressBar> bar_;
};
