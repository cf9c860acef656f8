#pragma once

#include "services/JobParameters.h"

#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <memory>

class ProgressSink;
class WThread;

// The codes of the long operations.
enum JobCode : int {
    JobLoad = 1,
    JobImport = 2,
    JobBuildReferences = 3,
    JobFindDuplicates = 4,
    JobCheckAttachments = 5,
    JobInsert = 6,
    JobMove = 7,
    JobPrint = 8,
    JobCsvImport = 9,
};

// How a job ended. Only Completed is success.
enum class JobOutcome {
    Completed,
    Failed,      // a body reported an error (a damaged file): what it read stays
    Cancelled,   // the user stopped it
    NotStarted,  // no worker thread, or no job behind the code
};

// What a body hands back through its context.
enum class JobStep {
    Done,
    Failed,
    Stopped
};

// A message for the user, shown by the window after the worker has ended.
struct JobMessage {
    enum class Severity {
        Error,    // something was not done or not read
        Warning,  // the work was done, with something the user should know
    };
    QString caption;
    QString text;
    Severity severity = Severity::Error;
    bool isEmpty() const { return text.isEmpty(); }
};

struct JobContext {
    JobParameters& parameters;
    // Queued to the user-interface thread; never null.
    ProgressSink& progress;
    const std::atomic<bool>& stopRequested;
    JobMessage& message;
};

using JobBody = std::function<JobStep(JobContext&)>;

struct JobReport {
    JobOutcome outcome = JobOutcome::NotStarted;
    JobMessage message;
    // Jobs 4 and 5: 1 when they completed with a result text, else 0; 0 for the others.
    int dialogResult = 0;
};

// The job runner's logic without its window: runs the bodies of a job one after the other on
// a worker thread while the user-interface thread waits in a local event loop. The bodies
// never touch a widget: progress goes through a queued sink, and messages come back in the
// report for the window to show.
class JobRunner
{
public:
    JobRunner();
    ~JobRunner();

    // The window title of a code, empty for an unknown code.
    static QString Title(int code);
    // Whether the code shows the cancel button and its bodies stop when asked.
    static bool IsCancellable(int code);
    // Jobs 4 and 5 end their window with a result instead of a close request.
    static bool EndsWithResult(int code);

    // Installs the bodies of a code; the next runs use them.
    void SetBodies(int code, WArray<JobBody> bodies);
    bool HasBodies(int code) const;

    // Runs the job named by `parameters.code` to its end. `progress` is a sink of the
    // user-interface thread (may be null). Call on the user-interface thread.
    [[nodiscard]] JobReport Run(JobParameters& parameters, ProgressSink* progress);

    // The cancel button: stops a cancellable job at once. Loading, importing and the card
    // index's own operations cannot be interrupted; the request is ignored for them. A request
    // that comes after the last body has done its work leaves the job completed.
    void RequestStop();
    bool IsBusy() const { return busy_; }

    // Tests replace the thread to see a worker that cannot start.
    void SetThreadForTesting(std::unique_ptr<WThread> thread);

private:
    JobStep RunBody(const JobBody& body, JobContext& context, bool& started);

    std::map<int, WArray<JobBody>> bodies_;
    std::unique_ptr<WThread> worker_;
    std::atomic<bool> stopRequested_ = false;
    bool busy_ = false;
    int runningCode_ = 0;
};
