#pragma once

#include "platform/ProgressSink.h"
#include "platform/ThreadRelay.h"

#include <memory>
#include <mutex>
#include <optional>

// A ProgressSink for a worker thread that forwards to a sink of the user-interface thread
// (the widgets). Calls are merged: only the newest range, position and text reach the
// target, in one queued update, so a fast loop never floods the user-interface thread.
class QueuedProgressSink : public ProgressSink
{
public:
    // Construct on the user-interface thread; `target` is used only there.
    explicit QueuedProgressSink(ProgressSink& target);
    ~QueuedProgressSink() override;

    void setRange(int minimum, int maximum) override;
    void setPosition(int position) override;
    void setText(const QString& text) override;

    // User-interface thread: hands what is pending to the target now (after the worker ended).
    void flush();

private:
    struct Pending {
        std::optional<std::pair<int, int>> range;
        std::optional<int> position;
        std::optional<QString> text;
    };
    void scheduleLocked();

    ProgressSink& target_;
    // Tells the user-interface thread that an update is pending.
    std::unique_ptr<ThreadRelay> relay_;
    std::mutex mutex_;
    Pending pending_;
    bool scheduled_ = false;
};
