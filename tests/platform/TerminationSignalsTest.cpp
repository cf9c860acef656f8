#include "platform/TerminationSignals.h"
#include "platform/SessionEnd.h"
#include "support/TerminationSignalRows.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using namespace fixtures;

// A handler of the test's own for the three signals while it lives, counting what reaches it.
class CountingHandler
{
public:
    CountingHandler()
    {
        count_ = 0;
        struct sigaction action = {};
        action.sa_handler = [](int) { count_ = count_ + 1; };
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < std::size(TerminationSignals::kSignals); ++i)
            ::sigaction(TerminationSignals::kSignals[i], &action, &previous_[i]);
    }
    ~CountingHandler()
    {
        for (size_t i = 0; i < std::size(TerminationSignals::kSignals); ++i)
            ::sigaction(TerminationSignals::kSignals[i], &previous_[i], nullptr);
    }
    static int count() { return count_; }

private:
    static inline volatile std::sig_atomic_t count_ = 0;
    struct sigaction previous_[std::size(TerminationSignals::kSignals)] = {};
};

TEST(TerminationSignals, EachSignalIsReportedInTheEventLoopAndTheProcessLives)
{
    const TerminationSignals caught;
    ASSERT_TRUE(caught.IsCatching());
    QSignalSpy received(&caught, &TerminationSignals::Received);
    for (const TerminationSignalRow& row : kTerminationSignals) {
        received.clear();
        sendToProcess(row.signalNumber);
        ASSERT_TRUE(received.wait(5000)) << row.name;
        EXPECT_EQ(received.size(), 1) << row.name;
        EXPECT_EQ(received.first().first().toInt(), row.signalNumber) << row.name;
    }
}

TEST(TerminationSignals, SignalsThatCameTogetherAreReportedOnce)
{
    const TerminationSignals caught;
    QSignalSpy received(&caught, &TerminationSignals::Received);
    std::raise(SIGTERM);
    std::raise(SIGINT);
    ASSERT_TRUE(received.wait(5000));
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first().first().toInt(), SIGTERM);
}

// The latest set gets the signals; each set's end hands them back to the handlers it found.
TEST(TerminationSignals, ItsEndGivesTheSignalsBackToTheHandlersBefore)
{
    const CountingHandler before;
    {
        const TerminationSignals outer;
        QSignalSpy outerReceived(&outer, &TerminationSignals::Received);
        {
            const TerminationSignals inner;
            QSignalSpy innerReceived(&inner, &TerminationSignals::Received);
            std::raise(SIGHUP);
            ASSERT_TRUE(innerReceived.wait(5000));
        }
        std::raise(SIGHUP);
        ASSERT_TRUE(outerReceived.wait(5000));
        EXPECT_EQ(outerReceived.size(), 1);
    }
    EXPECT_EQ(CountingHandler::count(), 0);
    for (const TerminationSignalRow& row : kTerminationSignals)
        std::raise(row.signalNumber);  // runs the handler before it returns
    EXPECT_EQ(CountingHandler::count(), 3);
}

// One signal ignored for the process while it lives, as nohup leaves SIGHUP.
class IgnoredSignal
{
public:
    explicit IgnoredSignal(int signalNumber) : signalNumber_(signalNumber)
    {
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(signalNumber_, &ignore, &previous_);
    }
    ~IgnoredSignal() { ::sigaction(signalNumber_, &previous_, nullptr); }
    IgnoredSignal(const IgnoredSignal&) = delete;
    IgnoredSignal& operator=(const IgnoredSignal&) = delete;

private:
    int signalNumber_;
    struct sigaction previous_ = {};
};

// Started with nohup, or in the background by a shell that is not interactive: the program outlives
// its terminal. The ignored signal is neither reported nor caught; the others are.
TEST(TerminationSignals, ASignalIgnoredAtTheStartStaysIgnored)
{
    for (const TerminationSignalRow& row : kTerminationSignals) {
        const IgnoredSignal ignored(row.signalNumber);
        const TerminationSignals caught;
        QSignalSpy received(&caught, &TerminationSignals::Received);
        const int other = row.signalNumber == SIGTERM ? SIGINT : SIGTERM;
        std::raise(row.signalNumber);  // both run their handler before raise returns, in this order
        std::raise(other);
        ASSERT_TRUE(received.wait(5000)) << row.name;
        EXPECT_EQ(received.size(), 1) << row.name;
        EXPECT_EQ(received.first().first().toInt(), other) << row.name;
        struct sigaction now = {};
        ::sigaction(row.signalNumber, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_IGN) << row.name;
    }
}

TEST(SessionEnd, ATerminationSignalAsksTheProgramToEnd)
{
    int requests = 0;
    const SessionEnd end({[&requests] { ++requests; }, [] { return false; }, [] {}});
    sendToProcess(SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([&requests] { return requests == 1; }));
}

}  // namespace
