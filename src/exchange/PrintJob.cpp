#include "exchange/PrintJob.h"

#include "data/WDaten.h"
#include "platform/ProgressLoop.h"
#include "platform/ProgressSink.h"

#include <QPainter>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const QString kProgressText = QStringLiteral("Verarbeite Eintrag %1 von %2... Restdauer noch ca. %3");

JobStep printerFailed(JobContext& context)
{
    context.message = {QStringLiteral("Fehler beim Drucken"),
                       QStringLiteral("Der Drucker hat einen Fehler gemeldet. Es wurden nicht alle Einträge "
                                      "gedruckt.")};
    return JobStep::Failed;
}

}  // namespace

void PrintJob::Install(JobRunner& runner, PrintJob& job)
{
    runner.SetBodies(JobPrint, {[&job](JobContext& context) { return job.Run(context); }});
}

qint32 PrintJob::MillimetresToTwips(int millimetres)
{
    return qint32(qRound(millimetres * 1440.0 / 25.4));
}

JobStep PrintJob::Run(JobContext& context) const
{
    const qsizetype count = numbers.size();
    if (count < 1 || data == nullptr || printer == nullptr)
        return JobStep::Done;
    ProgressLoop loop(&context.progress, count, ProgressLoop::BarRange::Scaled);
    QTextDocument document;
    document.setDefaultFont(font);
    QTextCursor cursor(&document);
    QPainter painter;
    bool begun = false;
    for (qsizetype i = 0; i < count; ++i) {
        if (context.stopRequested)
            return JobStep::Stopped;
        const long number = numbers.at(i);
        const SDaten entry = data->GetEntry(number - 1);
        EntryLayout::AppendEntry(cursor, EntryLayout::Heading(number, entry), entry, layout);
        loop.itemDone(i + 1, count, kProgressText);
        if (layout.continuous)
            continue;
        WDaten::RenderMarkup(&document);
        if (!begun && !painter.begin(printer))
            return printerFailed(context);
        if (!ExtendedRTB::PrintPages(document, *printer, painter, margins, begun))
            return printerFailed(context);
        begun = true;
        document.clear();
        document.setDefaultFont(font);
        cursor = QTextCursor(&document);
    }
    if (layout.continuous) {
        context.progress.setText(
            QStringLiteral("Formatierung wird durchgeführt. Bitte haben Sie etwas Geduld..."));
        WDaten::RenderMarkup(&document);
        return ExtendedRTB::PrintDocument(document, *printer, margins) ? JobStep::Done : printerFailed(context);
    }
    return painter.end() && printer->printerState() != QPrinter::Error ? JobStep::Done : printerFailed(context);
}
