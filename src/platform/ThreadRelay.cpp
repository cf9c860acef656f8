/*
 * A queued self-connection: each Post runs call_ later on the relay's thread.
 */
#include "platform/ThreadRelay.h"

ThreadRelay::ThreadRelay(std::function<void()> call) : call_(std::move(call))
{
    connect(
        this, &ThreadRelay::posted, this, [this] { call_(); }, Qt::QueuedConnection);
}
