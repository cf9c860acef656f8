// An action that waits until no modal window is open, with a modal window shown as the program shows
// one (its event loop left out: the test's own loop runs meanwhile).
#include "platform/widgets/WhenNoModalWindow.h"

#include <QDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// An action with its count of runs, and how often its wait came due.
struct Waiting {
    Waiting()
    {
        wait = new WhenNoModalWindow(
            &owner, 10ms, [this] { ++runs; }, QStringLiteral("wait"));
        QObject::connect(owner.findChild<QTimer*>(QStringLiteral("wait")), &QTimer::timeout, &owner, [this] { ++due; });
    }
    QObject owner;
    WhenNoModalWindow* wait;
    int runs = 0;
    int due = 0;
};

TEST(WhenNoModalWindow, RunsAtOnceWhileNoModalWindowIsOpen)
{
    Waiting waiting;
    waiting.wait->Run();
    EXPECT_EQ(waiting.runs, 1);
}

TEST(WhenNoModalWindow, WaitsForTheModalWindowToClose)
{
    Waiting waiting;
    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    waiting.wait->Run();
    ASSERT_TRUE(QTest::qWaitFor([&waiting] { return waiting.due >= 2; }));
    EXPECT_EQ(waiting.runs, 0) << "ran while the modal window was open";
    modal.hide();
    EXPECT_TRUE(QTest::qWaitFor([&waiting] { return waiting.runs == 1; }));
    EXPECT_EQ(waiting.runs, 1);
}

TEST(WhenNoModalWindow, RunsLaterAfterOneInterval)
{
    Waiting waiting;
    waiting.wait->RunLater();
    EXPECT_EQ(waiting.runs, 0);
    EXPECT_TRUE(QTest::qWaitFor([&waiting] { return waiting.runs == 1; }));
    EXPECT_EQ(waiting.due, 1);
}

}  // namespace
