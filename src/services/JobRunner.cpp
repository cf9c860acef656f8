#include "services/JobRunner.h"

#include "data/WDaten.h"
#include "platform/QueuedProgressSink.h"
#include "platform/WThread.h"

#include <array>

namespace {

struct JobKind {
    const char16_t* title;
    bool cancellable;
    bool endsWithResult;
};

// Titles 1 to 5 end in three dots, 6 to 9 have none: the texts as the user knows them.
constexpr std::array<JobKind, 9> kJobKinds = {{
    {u"Daten werden geladen. Bitte etwas Geduld...", false, false},
    {u"Daten werden importiert. Bitte etwas Geduld...", false, false},
    {u"Verweise werden erstellt. Bitte etwas Geduld...", true, false},
    {u"Dubletten werden gesucht. Bitte etwas Geduld...", true, true},
    {u"Verknüpfungen werden geprüft. Bitte etwas Geduld...", true, true},
    {u"Eintrag wird eingefügt. Bitte etwas Geduld", false, false},
    {u"Eintrag wird verschoben. Bitte etwas Geduld", false, false},
    {u"Einträge werden gedruckt. Bitte etwas Geduld", true, false},
    {u"CSV-Daten werden importiert. Bitte etwas Geduld", false, false},
}};

const JobKind* kindOf(int code)
{
    return code >= 1 && code <= int(kJobKinds.size()) ? &kJobKinds[size_t(code - 1)] : nullptr;
}

class DiscardingSink : public ProgressSink
{
public:
    void setRange(int, int) override {}
    void setPosition(int) override {}
    void setText(const QString&) override {}
};

const QString kNotStartedCaption = QStringLiteral("Fehler");
const QString kNotStartedText =
    QStringLiteral("Der Vorgang konnte nicht gestartet werden. Es wurden keine Daten verändert.");

}  // namespace

JobRunner::JobRunner() : worker_(std::make_unique<WThread>()) {}

JobRunner::~JobRunner() = default;

QString JobRunner::Title(int code)
{
    const JobKind* kind = kindOf(code);
    return kind ? QString::fromUtf16(kind->title) : QString();
}

bool JobRunner::IsCancellable(int code)
{
    const JobKind* kind = kindOf(code);
    return kind && kind->cancellable;
}

bool JobRunner::EndsWithResult(int code)
{
    const JobKind* kind = kindOf(code);
    return kind && kind->endsWithResult;
}

void JobRunner::SetBodies(int code, WArray<JobBody> bodies)
{
    bodies_[code] = std::move(bodies);
}

bool JobRunner::HasBodies(int code) const
{
    const auto found = bodies_.find(code);
    return found != bodies_.end() && !found->second.isEmpty();
}

void JobRunner::SetThreadForTesting(std::unique_ptr<WThread> thread)
{
    worker_ = std::move(thread);
}

JobReport JobRunner::Run(JobParameters& parameters, ProgressSink* progress)
{
    JobReport report;
    if (busy_ || !HasBodies(parameters.code)) {
        report.message = {kNotStartedCaption, kNotStartedText};
        return report;
    }
    DiscardingSink discard;
    QueuedProgressSink queued(progress ? *progress : discard);
    stopRequested_ = false;
    busy_ = true;
    runningCode_ = parameters.code;
    // The one place every job of the card index passes: nothing on this thread reads it while the
    // worker changes it.
    if (parameters.cardIndex)
        parameters.cardIndex->ReadyForWorker();
    JobContext context{parameters, queued, stopRequested_, report.message};

    report.outcome = JobOutcome::Completed;
    const WArray<JobBody>& bodies = bodies_.at(parameters.code);
    for (qsizetype i = 0; i < bodies.size(); ++i) {
        bool started = false;
        const JobStep step = RunBody(bodies.at(i), context, started);
        queued.flush();
        if (!started) {
            report.outcome = JobOutcome::NotStarted;
            report.message = {kNotStartedCaption, kNotStartedText};
            break;
        }
        // A failed first step of an import still merges what it read: go on, but remember.
        if (step == JobStep::Failed)
            report.outcome = JobOutcome::Failed;
        // A stop that comes after the last body has done its work leaves it done (a print whose
        // file has taken its name is printed); before it, the bodies left are not run.
        const bool bodiesLeft = i + 1 < bodies.size();
        if (step == JobStep::Stopped || (bodiesLeft && IsCancellable(parameters.code) && stopRequested_)) {
            report.outcome = JobOutcome::Cancelled;
            break;
        }
    }
    busy_ = false;
    runningCode_ = 0;
    if (EndsWithResult(parameters.code))
        report.dialogResult = report.outcome == JobOutcome::Completed && !parameters.resultText.isEmpty() ? 1 : 0;
    return report;
}

JobStep JobRunner::RunBody(const JobBody& body, JobContext& context, bool& started)
{
    JobStep step = JobStep::Done;
    started = worker_->Start([&body, &context, &step] { step = body(context); });
    if (started)
        worker_->Wait();
    return step;
}

void JobRunner::RequestStop()
{
    if (busy_ && IsCancellable(runningCode_))
        stopRequested_ = true;
}
