/*
 * Each setter stores its newest value under the mutex and posts the relay once. flush, run on the
 * user-interface thread, takes the pending values out and hands them to the target.
 */
#include "platform/QueuedProgressSink.h"

QueuedProgressSink::QueuedProgressSink(ProgressSink& target)
    : target_(target),
      relay_(std::make_unique<ThreadRelay>([this] { flush(); }))
{}

// Destroying the relay drops updates still queued for it.
QueuedProgressSink::~QueuedProgressSink() = default;

void QueuedProgressSink::setRange(int minimum, int maximum)
{
    const std::lock_guard lock(mutex_);
    pending_.range = std::make_pair(minimum, maximum);
    scheduleLocked();
}

void QueuedProgressSink::setPosition(int position)
{
    const std::lock_guard lock(mutex_);
    pending_.position = position;
    scheduleLocked();
}

void QueuedProgressSink::setText(const QString& text)
{
    const std::lock_guard lock(mutex_);
    pending_.text = text;
    scheduleLocked();
}

void QueuedProgressSink::scheduleLocked()
{
    // An update that is already posted will pick this value up as well, so at most one post is in
    // flight.
    if (scheduled_)
        return;
    scheduled_ = true;
    relay_->Post();  // the update itself is taken under the mutex
}

void QueuedProgressSink::flush()
{
    Pending update;
    {
        const std::lock_guard lock(mutex_);
        update = std::move(pending_);
        // A moved-from optional still holds a value, so the reset empties each one and the next
        // call posts anew.
        pending_ = {};
        scheduled_ = false;
    }
    if (update.range)
        target_.setRange(update.range->first, update.range->second);
    if (update.position)
        target_.setPosition(*update.position);
    if (update.text)
        target_.setText(*update.text);
}
