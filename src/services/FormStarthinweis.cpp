/*
 * Runs one handed-over job in a modal window: the hand-over calls fill the parameters, OnCreate
 * titles the window and queues RunJob, and RunJob runs the job's bodies through the runner with
 * progress on the bar and label. It then shows any message and ends the dialog with the report's
 * result. While the job is busy, closing or cancelling only asks the runner to stop.
 */
#include "services/FormStarthinweis.h"

#include "platform/ProgressSink.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/WorkEndWhileAway.h"
#include "services/CardIndexJobs.h"
#include "services/DataJobs.h"

#include <QTimer>

namespace {

// The window's bar and text, on the user-interface thread.
class WidgetSink : public ProgressSink
{
public:
    WidgetSink(QProgressBar* bar, QLabel* label) : bar_(bar), label_(label) {}
    void setRange(int minimum, int maximum) override { bar_->setRange(minimum, maximum); }
    void setPosition(int position) override { bar_->setValue(position); }
    void setText(const QString& text) override { label_->setText(text); }

private:
    QProgressBar* bar_;
    QLabel* label_;
};

}  // namespace

FormStarthinweis::FormStarthinweis()
{
    // A code with no installed bodies cannot start: Run reports it as not started.
    DataJobs::Install(runner_);
    CardIndexJobs::Install(runner_);
}

FormStarthinweis::~FormStarthinweis() = default;

void FormStarthinweis::setCardIndex(WDaten* data, int code)
{
    parameters_.cardIndex = data;
    parameters_.code = code;
}

void FormStarthinweis::SetData(WDaten* data, int code, const QString& path, const WString& importKeyword,
                               void* ownerData)
{
    setCardIndex(data, code);
    parameters_.filePath = path;
    parameters_.importKeyword = importKeyword;
    parameters_.ownerData = ownerData;
    // SetData resets the merge kind to Import, so SetDataForMerge sets its own kind only after
    // calling it.
    parameters_.merge = JobParameters::Merge::Import;
}

void FormStarthinweis::SetDataForMerge(WDaten* data, const QString& path, const WString& importKeyword,
                                       JobParameters::Merge merge)
{
    SetData(data, JobImport, path, importKeyword, nullptr);
    parameters_.merge = merge;
}

void FormStarthinweis::SetDataForDuplicates(WDaten* data, int code, int criteria)
{
    setCardIndex(data, code);
    parameters_.duplicateCriteria = criteria;
}

void FormStarthinweis::SetDataForMove(WDaten* data, int code, int from, int to)
{
    setCardIndex(data, code);
    parameters_.from = from;
    parameters_.to = to;
}

void FormStarthinweis::SetDataForCsvImport(WDaten* data, int code, const QString& path, const WString& keyword,
                                           void* ownerData, bool add, const WString& separator,
                                           const WArray<bool>& fields, const WArray<int>& codes)
{
    SetData(data, code, path, keyword, ownerData);
    parameters_.csvAdd = add;
    parameters_.csvSeparator = separator;
    parameters_.csvFieldFlags = fields;
    parameters_.csvColumnCodes = codes;
}

void FormStarthinweis::OnCreate()
{
    // Clearing the flag and the report lets a window created again run its next job.
    started_ = false;
    report_ = {};
    setWindowTitle(JobRunner::Title(parameters_.code));
    cb_cancel->setVisible(JobRunner::IsCancellable(parameters_.code));
    // The job starts once the window runs its modal loop, so it is on the screen meanwhile.
    QTimer::singleShot(0, this, &FormStarthinweis::RunJob);
}

void FormStarthinweis::RunJob()
{
    // Keeps the same job from running twice before OnCreate resets the flag.
    if (started_)
        return;
    started_ = true;
    WidgetSink sink(progb_1, label_1);
    // Run blocks until every body has ended, so the stack sink outlives every report made to it.
    report_ = runner_.Run(parameters_, &sink);
    WorkEndWhileAway::Note();
    if (!report_.message.isEmpty()) {
        const JobMessage& message = report_.message;
        if (message.severity == JobMessage::Severity::Warning)
            MessageBox::warning(this, message.caption, message.text);
        else
            MessageBox::error(this, message.caption, message.text);
    }
    // For jobs that end with a result, this is 1 only when the job completed with a non-empty
    // result text.
    EndDialog(report_.dialogResult);
}

bool FormStarthinweis::OnCloseQuery()
{
    // Escape is the cancel button; the window itself closes only when the job has ended.
    if (runner_.IsBusy()) {
        // Returning true refuses the close while the job runs.
        CancelJob();
        return true;
    }
    return false;
}

void FormStarthinweis::CancelJob()
{
    // The runner ignores the request unless the running job's code is cancellable.
    runner_.RequestStop();
}
