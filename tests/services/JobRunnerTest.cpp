/*
 * Checks JobRunner with bodies set per job code in place of the real jobs. It covers where bodies
 * run, how progress is passed on, and the order of card-index preparation and bodies. It also
 * covers how failures, cancellation and stops after the last body are reported, and what dialog
 * result the search jobs give. Run blocks the caller but keeps its event loop turning, so
 * zero-interval timers started before Run can request a stop while a body spins. Helpers build
 * bodies that either return a fixed step or loop until a stop request arrives.
 */
#include "services/JobRunner.h"

#include "data/WDaten.h"
#include "platform/ProgressSink.h"
#include "platform/WThread.h"
#include "support/ThreadRecordingSink.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A thread that refuses to start, so Run can be shown reporting NotStarted without running any
// body.
class FailingThread : public WThread
{
public:
    bool Start(std::function<void()>) override { return false; }
};

// Wraps optional work in a body that runs it and then returns the given step, whatever the work
// did.
JobBody step(JobStep result, std::function<void(JobContext&)> work = {})
{
    return [result, work](JobContext& context) {
        if (work)
            work(context);
        return result;
    };
}

// Spins until the stop request arrives; a generous bound keeps a broken runner from hanging.
JobBody untilStopped(std::atomic<bool>& running)
{
    // running is set before the loop so a polling timer knows the body has begun; the flag must
    // outlive the run.
    return [&running](JobContext& context) {
        running = true;
        for (int i = 0; i < 2000000000 && !context.stopRequested; ++i)
            QThread::yieldCurrentThread();
        return context.stopRequested ? JobStep::Stopped : JobStep::Done;
    };
}

TEST(JobRunner, BodiesRunOffTheUserInterfaceThreadAndProgressArrivesOnIt)
{
    JobRunner runner;
    QThread* bodyThread = nullptr;
    runner.SetBodies(JobLoad, {step(JobStep::Done, [&](JobContext& context) {
                         bodyThread = QThread::currentThread();
                         // A thousand position updates followed by one text. The sink must see
                         // fewer than a thousand lines, with the text last.
                         context.progress.setRange(0, 65000);
                         for (int i = 1; i <= 1000; ++i)
                             context.progress.setPosition(i);
                         context.progress.setText("Lade Eintrag 1000 von 1000");
                     })});
    ThreadRecordingSink sink;
    JobParameters parameters;
    parameters.code = JobLoad;
    const JobReport report = runner.Run(parameters, &sink);

    EXPECT_EQ(report.outcome, JobOutcome::Completed);
    EXPECT_TRUE(report.message.isEmpty());
    EXPECT_NE(bodyThread, QCoreApplication::instance()->thread());
    // offThread stays false only if every sink call arrived on the user-interface thread.
    EXPECT_FALSE(sink.offThread);
    ASSERT_FALSE(sink.lines.isEmpty());
    EXPECT_LT(sink.lines.size(), 1000);  // merged, not one update per call
    EXPECT_EQ(sink.lines.last(), "Lade Eintrag 1000 von 1000");
    // Merging drops intermediate positions but keeps the final one.
    EXPECT_TRUE(sink.lines.contains("pos 1000"));
    EXPECT_FALSE(runner.IsBusy());
}

// Whoever reads the card index on the user-interface thread (the end of a save) finishes before
// a worker is handed it, whichever job it is.
TEST(JobRunner, TheCardIndexIsReadiedForTheWorkerBeforeTheFirstBodyRuns)
{
    WDaten data;
    QStringList order;
    // The hook records when the card index is readied for the worker; this must happen once,
    // before either body.
    data.SetBeforeWorker([&order] { order << "readied"; });
    JobRunner runner;
    runner.SetBodies(JobMove, {step(JobStep::Done, [&order](JobContext&) { order << "body"; }),
                               step(JobStep::Done, [&order](JobContext&) { order << "body"; })});
    JobParameters parameters;
    parameters.code = JobMove;
    parameters.cardIndex = &data;
    EXPECT_EQ(runner.Run(parameters, nullptr).outcome, JobOutcome::Completed);
    EXPECT_EQ(order, QStringList({"readied", "body", "body"}));
}

TEST(JobRunner, AFailedBodyIsReportedWithItsMessageAndTheSecondBodyStillRuns)
{
    JobRunner runner;
    bool merged = false;
    // The import has two bodies. The first fails and sets the message, the second still runs, and
    // its Done does not clear the failure.
    runner.SetBodies(JobImport, {step(JobStep::Failed,
                                      [](JobContext& context) {
                                          context.message = {"Fehler beim Kombinieren!", "beschädigt"};
                                      }),
                                 step(JobStep::Done, [&](JobContext&) { merged = true; })});
    JobParameters parameters;
    parameters.code = JobImport;
    const JobReport report = runner.Run(parameters, nullptr);
    EXPECT_EQ(report.outcome, JobOutcome::Failed);
    EXPECT_EQ(report.message.caption, "Fehler beim Kombinieren!");
    EXPECT_TRUE(merged);
}

TEST(JobRunner, CancelStopsACancellableJobWithoutBlockingAndIsNoSuccess)
{
    JobRunner runner;
    std::atomic<bool> running = false;
    bool secondRan = false;
    runner.SetBodies(JobFindDuplicates,
                     {untilStopped(running), step(JobStep::Done, [&](JobContext&) { secondRan = true; })});
    JobParameters parameters;
    parameters.code = JobFindDuplicates;
    // A result text set before the run, to show that it does not turn a cancelled run into a
    // success.
    parameters.resultText = "1,2";
    // The click arrives while the user-interface thread waits in its event loop.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Stops only once the body is spinning, so the request lands mid-body rather than before
        // the first body starts.
        if (running)
            runner.RequestStop();
    });
    poll.start(0);
    const JobReport report = runner.Run(parameters, nullptr);
    EXPECT_EQ(report.outcome, JobOutcome::Cancelled);
    EXPECT_EQ(report.dialogResult, 0);  // a result text does not make a cancelled run a success
    EXPECT_FALSE(secondRan);

    // The next start clears the stop request.
    poll.stop();
    runner.SetBodies(JobFindDuplicates, {step(JobStep::Done)});
    // The earlier stop request does not carry over, so the same job now completes.
    EXPECT_EQ(runner.Run(parameters, nullptr).outcome, JobOutcome::Completed);
    // The body leaves the result text alone, so it is still what was passed in.
    EXPECT_EQ(parameters.resultText, "1,2");
}

// A stop that comes after the last body has done its work (a print whose file has taken its
// name) leaves the job completed: "Fertig.", not "Abbruch.". Between bodies it keeps the rest from
// running.
TEST(JobRunner, AStopAfterTheLastBodyHasDoneItsWorkLeavesTheJobCompleted)
{
    JobRunner runner;
    std::atomic<bool> workDone = false;
    // Done, whatever the flag says, once the stop request has come; a bound keeps a broken runner
    // from hanging.
    const JobBody doneWhenStopped = [&workDone](JobContext& context) {
        workDone = true;
        for (int i = 0; i < 2000000000 && !context.stopRequested; ++i)
            QThread::yieldCurrentThread();
        // Returns Done even after a stop, so the runner alone decides between Completed and
        // Cancelled.
        return JobStep::Done;
    };
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (workDone)
            runner.RequestStop();
    });
    poll.start(0);
    bool secondRan = false;
    const struct {
        const char* name;
        WArray<JobBody> bodies;
        JobOutcome outcome;
    } rows[] = {
        {"after the last body", {doneWhenStopped}, JobOutcome::Completed},
        {"between two bodies",
         {doneWhenStopped, step(JobStep::Done, [&](JobContext&) { secondRan = true; })},
         JobOutcome::Cancelled},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Reset for each row, so the timer waits for the new run's body before stopping.
        workDone = false;
        runner.SetBodies(JobPrint, row.bodies);
        JobParameters parameters;
        parameters.code = JobPrint;
        // With one body, a stop after its Done leaves the job Completed. With two bodies, the stop
        // falls between them, cancels the job and skips the second.
        EXPECT_EQ(runner.Run(parameters, nullptr).outcome, row.outcome);
    }
    EXPECT_FALSE(secondRan);
}

TEST(JobRunner, LoadingCannotBeCancelled)
{
    JobRunner runner;
    runner.SetBodies(JobLoad, {step(JobStep::Done, [&](JobContext&) {})});
    JobParameters parameters;
    parameters.code = JobLoad;
    // The stop request is delivered from Run's event loop while the load is under way, and a load
    // ignores it.
    QTimer::singleShot(0, [&] { runner.RequestStop(); });
    EXPECT_EQ(runner.Run(parameters, nullptr).outcome, JobOutcome::Completed);
}

TEST(JobRunner, DialogResultOfTheSearchJobs)
{
    JobRunner runner;
    JobParameters parameters;
    parameters.code = JobCheckAttachments;
    runner.SetBodies(JobCheckAttachments,
                     {step(JobStep::Done, [](JobContext& c) { c.parameters.resultText.clear(); })});
    // A search job gives 1 only when its body leaves a result text; an empty text gives 0.
    EXPECT_EQ(runner.Run(parameters, nullptr).dialogResult, 0);
    runner.SetBodies(JobCheckAttachments, {step(JobStep::Done, [](JobContext& c) { c.parameters.resultText = "x"; })});
    EXPECT_EQ(runner.Run(parameters, nullptr).dialogResult, 1);
    parameters.code = JobMove;
    runner.SetBodies(JobMove, {step(JobStep::Done)});
    // A job outside the search jobs gives 0 even when it completes.
    EXPECT_EQ(runner.Run(parameters, nullptr).dialogResult, 0);
}

TEST(JobRunner, AWorkerThatCannotStartOrAnUnknownJobIsReported)
{
    JobRunner runner;
    bool ran = false;
    runner.SetBodies(JobInsert, {step(JobStep::Done, [&](JobContext&) { ran = true; })});
    // Swaps in the refusing thread so the start fails before any body can run.
    runner.SetThreadForTesting(std::make_unique<FailingThread>());
    JobParameters parameters;
    parameters.code = JobInsert;
    JobReport report = runner.Run(parameters, nullptr);
    EXPECT_EQ(report.outcome, JobOutcome::NotStarted);
    EXPECT_FALSE(report.message.isEmpty());
    EXPECT_FALSE(ran);
    // A failed start leaves the runner idle, ready for the next job.
    EXPECT_FALSE(runner.IsBusy());

    parameters.code = 12;
    // A fresh runner has no bodies and no title for code 12, so it does not start it.
    report = JobRunner().Run(parameters, nullptr);
    EXPECT_EQ(report.outcome, JobOutcome::NotStarted);
    EXPECT_TRUE(JobRunner::Title(12).isEmpty());
}

TEST(JobRunner, TitlesOfTheJobs)
{
    EXPECT_EQ(JobRunner::Title(JobLoad), "Daten werden geladen. Bitte etwas Geduld...");
    EXPECT_EQ(JobRunner::Title(JobCsvImport), "CSV-Daten werden importiert. Bitte etwas Geduld");
    // The split is checked by raw number, so renumbering the job codes breaks this test.
    for (int code : {1, 2, 6, 7, 9})
        EXPECT_FALSE(JobRunner::IsCancellable(code)) << code;
    for (int code : {3, 4, 5, 8})
        EXPECT_TRUE(JobRunner::IsCancellable(code)) << code;
}

}  // namespace
