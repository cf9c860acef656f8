#include "platform/QueuedProgressSink.h"

#include <QMetaObject>

QueuedProgressSink::QueuedProgressSink(ProgressSink& target) : target_(target), context_(std::make_unique<QObject>()) {}

// Destroying the context drops updates still queued for it.
QueuedProgressSink::~QueuedProgressSink() = default;

void QueuedProgressSink::setRange(int minimum, int maximum)
{
    QMutexLocker lock(&mutex_);
    pending_.range = std::make_pair(minimum, maximum);
    scheduleLocked();
}

void QueuedProgressSink::setPosition(int position)
{
    QMutexLocker lock(&mutex_);
    pending_.position = position;
    scheduleLocked();
}

void QueuedProgressSink::setText(const QString& text)
{
    QMutexLocker lock(&mutex_);
    pending_.text = text;
    scheduleLocked();
}

void QueuedProgressSink::scheduleLocked()
{
    if (scheduled_)
        return;
    scheduled_ = true;
    QMetaObject::invokeMethod(
        context_.get(), [this] { flush(); }, Qt::QueuedConnection);
}

void QueuedProgressSink::flush()
{
    Pending update;
    {
        QMutexLocker lock(&mutex_);
        update = std::move(pending_);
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
