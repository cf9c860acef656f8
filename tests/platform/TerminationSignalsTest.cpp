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

// The session manager's side, as QSessionManager answers.
struct SessionManager {
    bool allowsInteraction() const { return interaction; }
    void release() { ++released; }
    void cancel() { ++cancelled; }

    bool interaction = false;
    int released = 0;
    int cancelled = 0;
};

TEST(SessionEnd, TheSessionManagersRequestClosesWhereItLetsTheProgramAsk)
{
    struct Row {
        const char* name;
        bool interaction;
        bool closes;  // the user's answers let the program end
        int closesRun;
        int released;
        int cancelled;
    };
    const Row rows[] = {
        {"no leave to ask: nothing asked", false, true, 0, 0, 0},
        {"the close ends the program", true, true, 1, 1, 0},
        {"\"Abbrechen\" at the close cancels the end of the session", true, false, 1, 0, 1},
    };
    for (const Row& row : rows) {
        int closesRun = 0;
        SessionEnd end([&] {
            ++closesRun;
            return row.closes;
        });
        SessionManager manager{row.interaction};
        end.AnswerCommitData(manager);
        EXPECT_EQ(closesRun, row.closesRun) << row.name;
        EXPECT_EQ(manager.released, row.released) << row.name;
        EXPECT_EQ(manager.cancelled, row.cancelled) << row.name;
    }
}

TEST(SessionEnd, ATerminationSignalCloses)
{
    int closesRun = 0;
    const SessionEnd end([&closesRun] {
        ++closesRun;
        return false;
    });
    sendToProcess(SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([&closesRun] { return closesRun == 1; }));
}

}  // namespace
