#include "services/DataJobs.h"

#include "data/ProgressSinkScope.h"
#include "data/WDaten.h"
#include "services/JobRunner.h"

namespace {

// A file loaded in part keeps what was read and asks to save it under a new name (a damaged one
// says that not every entry could be read); a file that gave no entries changed nothing, and
// saying it was damaged would mislead. Bytes after the last entry lost no entry: a warning that
// says what was found, not an error.
JobMessage loadMessage(const WDaten& data, const QString& caption, const QString& damageLead, const QString& partTail)
{
    if (!data.LoadedInPart())
        return {caption, data.GetLoadErrorText()};
    if (data.GetLoadResult() == WDaten::LoadResult::ExtraBytes)
        return {QStringLiteral("Weitere Daten hinter dem letzten Eintrag"), data.GetLoadErrorText() + partTail,
                JobMessage::Severity::Warning};
    const QString lead = data.GetLoadResult() == WDaten::LoadResult::Damaged ? damageLead : QString();
    return {caption, lead + data.GetLoadErrorText() + partTail};
}

JobStep load(JobContext& context)
{
    WDaten& data = *context.parameters.cardIndex;
    // The card index reports through the job's queued sink only while the body runs.
    ProgressSinkScope scope(data, &context.progress);
    data.SetFilePath(context.parameters.filePath);
    if (const bool failed = data.LoadDataFile(); !failed)
        return JobStep::Done;
    context.message =
        loadMessage(data, QStringLiteral("Fehler beim Laden!"),
                    QStringLiteral("Die Datendatei ist beschädigt! Es konnten nicht alle Einträge des Notizenhorsts "
                                   "geladen werden!\r\n\r\n"),
                    QStringLiteral("\r\n\r\nBitte speichern Sie diese Datei unter einem neuen Namen ab!"));
    return JobStep::Failed;
}

JobStep import(JobContext& context)
{
    WDaten& data = *context.parameters.cardIndex;
    ProgressSinkScope scope(data, &context.progress);
    // The card index keeps the name of its own file: the file read here is only merged into it.
    const WString ownPath = data.GetFilePath();
    data.SetFilePath(context.parameters.filePath);
    data.SetImportKeyword(context.parameters.importKeyword);
    const bool failed = data.ImportDataFile();
    if (failed) {  // the message names the file read
        const bool combining = context.parameters.merge == JobParameters::Merge::Combine;
        const QString caption =
            combining ? QStringLiteral("Fehler beim Kombinieren!") : QStringLiteral("Fehler beim Importieren!");
        const QString done = combining ? QStringLiteral("zusammengefügt") : QStringLiteral("importiert");
        context.message = loadMessage(data, caption,
                                      QStringLiteral("Die Datendatei ist beschädigt! Es konnten nicht alle Einträge "
                                                     "des Notizenhorsts %1 werden!\r\n\r\n")
                                          .arg(done),
                                      QString());
    }
    data.SetFilePath(ownPath);
    return failed ? JobStep::Failed : JobStep::Done;
}

JobStep merge(JobContext& context)
{
    WDaten& data = *context.parameters.cardIndex;
    ProgressSinkScope scope(data, &context.progress);
    // How many were appended is shown nowhere: the status bar shows the new entry count.
    (void)data.MergeImportBuffer();
    return JobStep::Done;
}

JobStep insert(JobContext& context)
{
    WDaten& data = *context.parameters.cardIndex;
    ProgressSinkScope scope(data, &context.progress);
    data.InsertBufferedEntry();
    return JobStep::Done;
}

JobStep move(JobContext& context)
{
    WDaten& data = *context.parameters.cardIndex;
    ProgressSinkScope scope(data, &context.progress);
    data.MoveEntry(context.parameters.from, context.parameters.to);
    return JobStep::Done;
}

// A CSV file that cannot be read changes nothing; the merge step then finds nothing to merge.
JobStep importCsv(JobContext& context)
{
    WDaten& data = *context.parameters.cardIndex;
    ProgressSinkScope scope(data, &context.progress);
    const JobParameters& p = context.parameters;
    data.SetImportKeyword(p.importKeyword);
    QString error;
    const bool failed = data.ImportCsv(p.filePath, p.csvAdd, p.csvSeparator, p.csvFieldFlags, p.csvColumnCodes, &error);
    if (!failed)
        return JobStep::Done;
    context.message = {QStringLiteral("Fehler beim Importieren!"), error};
    return JobStep::Failed;
}

}  // namespace

void DataJobs::Install(JobRunner& runner)
{
    runner.SetBodies(JobLoad, {load});
    runner.SetBodies(JobImport, {import, merge});
    runner.SetBodies(JobInsert, {insert});
    runner.SetBodies(JobMove, {move});
    runner.SetBodies(JobCsvImport, {importCsv, merge});
}
