#pragma once

#include <QObject>

#include <functional>

// Runs a function on the thread that made the relay whenever another thread posts. The queued
// connection is made there, so the posting thread hands over the signal alone: what the function
// reads is handed over by the caller's own mutex or atomic, which tools that check threads see
// (ThreadSanitizer cannot see into Qt's queue of events, and a closure queued by the posting
// thread would be built on one thread and read on the other behind its back).
class ThreadRelay : public QObject
{
    Q_OBJECT
public:
    explicit ThreadRelay(std::function<void()> call);

    // Any thread: `call` runs once for this post, once the maker's events run; a relay that has
    // gone drops what is still queued.
    void Post() { emit posted(QPrivateSignal()); }

signals:
    void posted(QPrivateSignal);

private:
    std::function<void()> call_;
};
