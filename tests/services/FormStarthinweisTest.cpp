/*
 * Runs the progress dialog that carries a job. Create blocks until the job ends, while timers
 * started beforehand act on the open dialog from its event loop. One test loads a truncated file
 * and checks several things: that loading offers no cancel button, that the damage message box
 * comes after the worker, and that three of the four entries are kept. The other test swaps in a
 * spinning job body and checks that closing is refused while the cancel button stops the job.
 */
#include "services/FormStarthinweis.h"

#include "platform/widgets/MessageBoxHook.h"
#include "support/CardIndexFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace fixtures;

TEST(FormStarthinweis, LoadsWithoutACancelButtonAndReportsDamageAfterTheWorker)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeDataFile(dir.filePath("a.nhn"), 4));
    ASSERT_TRUE(truncateFile(dir.filePath("a.nhn"), 2));
    QWidget owner;
    WDaten data;
    FormStarthinweis form;
    MessageBoxHook boxes;
    QString title;
    bool cancelShown = true;
    QTimer::singleShot(0, [&] {
        title = form.windowTitle();
        cancelShown = form.findChild<QPushButton*>("cb_cancel")->isVisible();
        form.reject();  // Escape while loading changes nothing
    });
    // SetData comes before Create, which runs the job and returns only after it has ended, so the
    // checks below see the finished report.
    form.SetData(&data, JobLoad, dir.filePath("a.nhn"), WString(), nullptr);
    form.Create(&owner);
    EXPECT_EQ(title, "Daten werden geladen. Bitte etwas Geduld...");
    EXPECT_FALSE(cancelShown);
    EXPECT_EQ(form.GetReport().outcome, JobOutcome::Failed);
    // The message box hook caught the damage report after the job, with the load's caption.
    EXPECT_EQ(boxes.lastTitle(), "Fehler beim Laden!");
    EXPECT_EQ(data.GetEntryCount(), 3u);
    EXPECT_FALSE(form.IsBusy());
}

TEST(FormStarthinweis, TheCancelButtonStopsACancellableJob)
{
    QWidget owner;
    WDaten data;
    FormStarthinweis form;
    std::atomic<bool> running = false;
    // Replaces the body of the reference job through the form's own runner, so the dialog's cancel
    // button can stop it.
    form.Runner().SetBodies(JobBuildReferences, {[&running](JobContext& context) {
                                for (int i = 0; i < 2000000000 && !context.stopRequested; ++i) {
                                    running = true;
                                    QThread::yieldCurrentThread();
                                }
                                return context.stopRequested ? JobStep::Stopped : JobStep::Done;
                            }});
    QTimer poll;
    bool closeRefused = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Waits until the body is actually spinning, so the close and the click both reach a busy
        // dialog.
        if (!running)
            return;
        poll.stop();
        // Counts as refused only if close returns false and the dialog stays on screen.
        closeRefused = !form.close() && form.isVisible();
        QTest::mouseClick(form.findChild<QPushButton*>("cb_cancel"), Qt::LeftButton);
    });
    poll.start(0);
    form.SetData(&data, JobBuildReferences, QString(), WString(), nullptr);
    form.Create(&owner);
    EXPECT_TRUE(closeRefused);
    EXPECT_EQ(form.GetReport().outcome, JobOutcome::Cancelled);
    EXPECT_EQ(form.GetResult(), 0);
}

}  // namespace
