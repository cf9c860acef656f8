#pragma once

#include "services/FormStarthinweis_Base.h"
#include "services/JobRunner.h"

// The job runner: a small modal progress window that runs one long operation on a worker
// thread, shows its progress, refuses to close while it runs and closes itself at its end.
// The caller hands the job over, runs Create and reads GetReport (and for jobs 4 and 5 the
// result text and GetResult).
class FormStarthinweis : public FormStarthinweis_Base
{
    Q_OBJECT
public:
    FormStarthinweis();
    ~FormStarthinweis() override;

    // Jobs 1, 2 (an import), 3, 5, 6.
    void SetData(WDaten* data, int code, const QString& path, const WString& importKeyword, void* ownerData);
    // Job 2, an import or one file of a combination.
    void SetDataForMerge(WDaten* data, const QString& path, const WString& importKeyword, JobParameters::Merge merge);
    // Job 4.
    void SetDataForDuplicates(WDaten* data, int code, int criteria);
    // Job 7.
    void SetDataForMove(WDaten* data, int code, int from, int to);
    // Job 9.
    void SetDataForCsvImport(WDaten* data, int code, const QString& path, const WString& keyword, void* ownerData,
                             bool add, const WString& separator, const WArray<bool>& fields, const WArray<int>& codes);

    // How the last job ended; only JobOutcome::Completed is success.
    const JobReport& GetReport() const { return report_; }
    const WString& GetResultText() const { return parameters_.resultText; }
    bool IsBusy() const { return runner_.IsBusy(); }

    // Where further job codes (8) plug in.
    JobRunner& Runner() { return runner_; }

protected:
    void OnCreate() override;
    bool OnCloseQuery() override;
    void CancelJob() override;

private:
    void RunJob();
    void setCardIndex(WDaten* data, int code);

    JobRunner runner_;
    JobParameters parameters_;
    JobReport report_;
    bool started_ = false;
};
