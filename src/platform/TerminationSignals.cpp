#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The pipe's end the handler writes to; -1 while no TerminationSignals lives. Lock-free, so the
// handler may read it.
std::atomic<int> handlerWriteEnd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void onTerminationSignal(int signalNumber)
{
    const int savedErrno = errno;  // the interrupted code may be about to read it
    if (const int writeEnd = handlerWriteEnd.load(); writeEnd >= 0) {
        const auto byte = static_cast<unsigned char>(signalNumber);
        // A full pipe holds reports enough: the byte may be lost.
        [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    notifier_ = new QSocketNotifier(readEnd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::ReadPending);
    previousWriteEnd_ = handlerWriteEnd.exchange(writeEnd_);

    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // the other threads' reads and writes go on as if nothing came
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        ::sigaction(kSignals[i], nullptr, &previousActions_[i]);
        // Ignored at the start (nohup, a background start by a shell that is not interactive): the
        // one who started the program wants it to outlive its terminal, so the signal stays ignored.
        if (previousActions_[i].sa_handler != SIG_IGN)
            ::sigaction(kSignals[i], &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals()
{
    if (!IsCatching())
        return;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &previousActions_[i], nullptr);
    handlerWriteEnd.store(previousWriteEnd_);
    delete notifier_;
    ::close(readEnd_);
    ::close(writeEnd_);
}

void TerminationSignals::ReadPending()
{
    unsigned char bytes[64];
    int first = 0;
    for (;;) {
        const ssize_t count = ::read(readEnd_, bytes, sizeof bytes);
        if (count > 0 && first == 0)
            first = bytes[0];
        if (count < ssize_t(sizeof bytes) && !(count < 0 && errno == EINTR))
            break;
    }
    if (first != 0)
        emit Received(first);
}
