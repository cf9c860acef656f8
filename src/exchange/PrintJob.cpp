#include "exchange/PrintJob.h"

#include "data/WDaten.h"
#include "platform/ProgressLoop.h"
#include "platform/ProgressSink.h"

#include <QPainter>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <optional>

namespace {

const QString kProgressText = QStringLiteral("Verarbeite Eintrag %1 von %2... Restdauer noch ca. %3");
const QString kPageProgressText = QStringLiteral("Drucke Seite %1 von %2... Restdauer noch ca. %3");

JobStep printerFailed(JobContext& context)
{
    context.message = {QStringLiteral("Fehler beim Drucken"),
                       QStringLiteral("Der Drucker hat einen Fehler gemeldet. Es wurden nicht alle Einträge "
                                      "gedruckt.")};
    return JobStep::Failed;
}

// Passes a loop's texts on and leaves the bar alone.
class TextOnlySink : public ProgressSink
{
public:
    explicit TextOnlySink(ProgressSink& sink) : sink_(sink) {}
    void setRange(int, int) override {}
    void setPosition(int) override {}
    void setText(const QString& text) override { sink_.setText(text); }

private:
    ProgressSink& sink_;
};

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
    // Continuous, the entries are laid out quickly and the pages take the time: the bar waits for them.
    TextOnlySink entryText(context.progress);
    ProgressLoop loop(layout.continuous ? static_cast<ProgressSink*>(&entryText) : &context.progress, count,
                      ProgressLoop::BarRange::Scaled);
    // Each entry gets a document of its own: one that was laid out for the printer would lay
    // itself out again at every edit of the next entry.
    std::unique_ptr<QTextDocument> document;
    std::optional<QTextCursor> cursor;
    const auto newDocument = [&] {
        document = std::make_unique<QTextDocument>();
        document->setDefaultFont(font);
        cursor.emplace(document.get());
    };
    newDocument();
    QPainter painter;
    bool begun = false;
    const auto stopBetweenPages = [&context](int, int) { return !context.stopRequested; };
    for (qsizetype i = 0; i < count; ++i) {
        if (context.stopRequested)
            return JobStep::Stopped;
        const long number = numbers.at(i);
        const SDaten entry = data->GetEntry(number - 1);
        EntryLayout::AppendEntry(*cursor, EntryLayout::Heading(number, entry), entry, layout);
        if (layout.continuous) {
            loop.itemDone(i + 1, count, kProgressText);
            continue;
        }
        WDaten::RenderMarkup(document.get());
        if (!begun && !painter.begin(printer))
            return printerFailed(context);
        if (!ExtendedRTB::PrintPages(*document, *printer, painter, margins, begun, stopBetweenPages))
            return context.stopRequested ? JobStep::Stopped : printerFailed(context);
        begun = true;
        // The bar follows what has gone to the printer.
        loop.itemDone(i + 1, count, kProgressText);
        newDocument();
    }
    if (layout.continuous)
        return PrintContinuous(*document, context);
    return painter.end() && printer->printerState() != QPrinter::Error ? JobStep::Done : printerFailed(context);
}

JobStep PrintJob::PrintContinuous(QTextDocument& document, JobContext& context) const
{
    context.progress.setText(QStringLiteral("Formatierung wird durchgeführt. Bitte haben Sie etwas Geduld..."));
    WDaten::RenderMarkup(&document);
    std::optional<ProgressLoop> pages;
    const bool printed = ExtendedRTB::PrintDocumentInPlace(document, *printer, margins, [&](int page, int pageCount) {
        if (!pages)
            pages.emplace(&context.progress, pageCount, ProgressLoop::BarRange::Scaled);
        pages->itemDone(page, pageCount, kPageProgressText);
        return !context.stopRequested;
    });
    if (printed)
        return JobStep::Done;
    return context.stopRequested ? JobStep::Stopped : printerFailed(context);
}
