// An action that waits until the program is between commands: with a modal window shown as the
// program shows one (its event loop left out: the test's own loop runs meanwhile), and with a
// command's local event loop still running after its window has gone.
#include "platform/widgets/BetweenCommands.h"

#include <QDialog>
#include <QEventLoop>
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
        wait = new BetweenCommands(
            &owner, 10ms, [this] { ++runs; }, QStringLiteral("wait"));
        QObject::connect(owner.findChild<QTimer*>(QStringLiteral("wait")), &QTimer::timeout, &owner, [this] { ++due; });
    }
    QObject owner;
    BetweenCommands* wait;
    int runs = 0;
    int due = 0;
};

TEST(BetweenCommands, RunsAtOnceWhileNoModalWindowIsOpen)
{
    Waiting waiting;
    waiting.wait->Run();
    EXPECT_EQ(waiting.runs, 1);
}

TEST(BetweenCommands, WaitsForTheModalWindowToClose)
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

TEST(BetweenCommands, RunsLaterAfterOneInterval)
{
    Waiting waiting;
    waiting.wait->RunLater();
    EXPECT_EQ(waiting.runs, 0);
    EXPECT_TRUE(QTest::qWaitFor([&waiting] { return waiting.runs == 1; }));
    EXPECT_EQ(waiting.due, 1);
}

// A box answered and hidden, its event loop not yet returned to the command that asked: the action
// waits until the command has gone on and returned.
TEST(BetweenCommands, WaitsForTheCommandBeneathToReturn)
{
    Waiting waiting;
    bool ranInside = true;
    QEventLoop question;
    QTimer::singleShot(0, &question, [&] {
        waiting.wait->Run();
        EXPECT_TRUE(QTest::qWaitFor([&waiting] { return waiting.due >= 2; }));
        ranInside = waiting.runs > 0;
        question.quit();
    });
    (void)question.exec();
    EXPECT_FALSE(ranInside) << "ran while the command's loop still ran";
    EXPECT_TRUE(QTest::qWaitFor([&waiting] { return waiting.runs == 1; }));
}

// The program's own event loop is where commands start: an action asked there runs at once.
TEST(BetweenCommands, RunsAtOnceInTheProgramsOwnLoop)
{
    Waiting waiting;
    QEventLoop program;
    QTimer::singleShot(0, &program, [&] {
        waiting.wait->Run();
        program.quit();
    });
    const BetweenCommands::ProgramLoop marked;
    (void)program.exec();
    EXPECT_EQ(waiting.runs, 1);
}

}  // namespace
