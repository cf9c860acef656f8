/*
 * Tests of the main window's background jobs, rebuilding the references between entries and
 * checking attachment links, driven through the fixture's started window, its recorder of message
 * boxes (boxes) and its commands. A finished job is judged by the one box it shows or by the
 * report it sends to the full view. For cancelling, the job window's runner is given a body that
 * loops until a stop is requested, and a zero-interval timer clicks the cancel button only once
 * that body is really running. The test then checks that nothing was reported or changed.
 */
#include "MainWindowFixture.h"

#include "controls/ExtendedRTB.h"
#include "controls/WListViewEx.h"
#include "editor/FormBigView.h"
#include "services/FormStarthinweis.h"

#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <atomic>

#include <QFile>

namespace mainwindowtest {
namespace {

using MainWindowJobs = MainWindowTest;

TEST_F(MainWindowJobs, RebuildingTheReferencesFillsFieldThreeAndTheReferenceList)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 3));
    start({file("a.nhn"), "2"});
    ASSERT_TRUE(enabled(MainCommand::RebuildReferences));
    // The job itself must be what sets dataChanged, so it has to start out false.
    ASSERT_FALSE(window->Settings().dataChanged);

    button(ToolButton::RebuildReferences)->trigger();

    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Fertig");
    EXPECT_EQ(boxes.lastText(), "Die Verweise auf die Einträge wurden erstellt.");
    EXPECT_TRUE(window->Settings().dataChanged);
    EXPECT_EQ(window->CardIndex().GetEntry(0)[SDaten::References], "1 2");
    EXPECT_EQ(window->CardIndex().GetEntry(1)[SDaten::References], "0 2");
    const auto* references = window->findChild<WListViewEx*>(QStringLiteral("lv_verweise"));
    ASSERT_NE(references, nullptr);
    // Two rows, matching the two references expected for the entry started on.
    EXPECT_EQ(references->model()->rowCount(), 2);
}

TEST_F(MainWindowJobs, ACancelledJobReportsNothingAndChangesNothing)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 3));
    start({file("a.nhn")});
    const struct {
        MainCommand command;
        int code;
    } jobs[] = {{MainCommand::RebuildReferences, JobBuildReferences},
                {MainCommand::CheckAttachments, JobCheckAttachments}};
    for (const auto& job : jobs) {
        FormStarthinweis& jobWindow = window->Children().JobWindow();
        // Written by the job's worker thread and read by the timer on this thread, so it must be
        // atomic.
        std::atomic<bool> running = false;
        // A body that runs until it is told to stop, so the cancel button meets a running job.
        jobWindow.Runner().SetBodies(job.code, {[&running](JobContext& context) {
                                         while (!context.stopRequested) {
                                             running = true;
                                             QThread::yieldCurrentThread();
                                         }
                                         return JobStep::Stopped;
                                     }});
        // With interval zero the timer fires on every turn of the event loop that runs while the
        // job is under way; it waits for the body to be running, so the click never lands before
        // the job has begun.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!running)
                return;
            poll.stop();
            jobWindow.findChild<QPushButton*>(QStringLiteral("cb_cancel"))->click();
        });
        poll.start(0);
        trigger(job.command);
        EXPECT_EQ(jobWindow.GetReport().outcome, JobOutcome::Cancelled) << Id(job.command);
        EXPECT_TRUE(boxes.asked().isEmpty()) << "neither \"Fertig\" nor a \"none found\" box";
        EXPECT_FALSE(window->Settings().dataChanged) << Id(job.command);
        // Still empty: a cancelled rebuild writes nothing back into the entries.
        EXPECT_EQ(window->CardIndex().GetEntry(0)[SDaten::References], "") << Id(job.command);
    }
}

TEST_F(MainWindowJobs, CheckingAttachmentsReportsMissingFilesOrThatNoneAreMissing)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    QFile present(file("da.txt"));
    ASSERT_TRUE(present.open(QIODevice::WriteOnly));
    start({file("a.nhn")});
    // The attachment name "da.txt" is relative; with this folder as Nhnpfad it resolves to the
    // file created above, while the web address is not a file on a disk and raises no error.
    window->Settings().Nhnpfad = dir.path();
    WDaten& data = window->CardIndex();
    SDaten entry = data.GetEntry(1);
    entry[SDaten::Attachments] = QStringLiteral("da.txt;https://example.org");
    data.SetEntry(entry, 1);
    ASSERT_TRUE(enabled(MainCommand::CheckAttachments));

    trigger(MainCommand::CheckAttachments);
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Fehlerhafte Verknüpfungen");
    EXPECT_EQ(boxes.lastText(), "Es wurden keine fehlerhaften Verknüpfungen zu Dateien auf Datenträgern gefunden!");

    entry[SDaten::Attachments] = QStringLiteral("fehlt.txt");
    data.SetEntry(entry, 1);
    trigger(MainCommand::CheckAttachments);
    // Still one box, the one from the first run: a found error is reported in the full view
    // instead.
    EXPECT_EQ(boxes.asked().size(), 1) << "the report goes to the full view";
    ASSERT_TRUE(window->Children().FullViewWindow().IsOpen());
    EXPECT_TRUE(window->Children()
                    .FullViewWindow()
                    .findChild<ExtendedRTB*>("rtb_main")
                    ->GetText()
                    .startsWith("Fehlerhafte Verknüpfungen:\n\nFehler in Eintrag 2:\nfehlt.txt\n(Pfad: "));
    // A check only reads the entries, so the data stays unchanged.
    EXPECT_FALSE(window->Settings().dataChanged);
}

}  // namespace
}  // namespace mainwindowtest
