/*
 * Prints a PrintJob's entries through PrintIntoFile, which hands the body a device to paint on.
 * Run picks PrintEach or PrintContinuous by the layout's continuous flag. Both build fresh
 * documents with LayOut and paint them through ExtendedRTB. Progress goes through ProgressLoop to
 * the context's sink, and context.stopRequested is checked between entries, parts and pages. A
 * printer failure becomes printerFailed's message with JobStep::Failed; a print that went out but
 * whose file failed takes PrintIntoFile's reason instead.
 */
#include "exchange/PrintJob.h"

#include "controls/PrintIntoFile.h"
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

// Sets the message and returns Failed, so each failing path can return its call directly.
JobStep printerFailed(JobContext& context)
{
    context.message = {PrintIntoFile::kFailureCaption,
                       QStringLiteral("Der Drucker hat einen Fehler gemeldet. Es wurden nicht alle Einträge "
                                      "gedruckt.")};
    return JobStep::Failed;
}

// Passes a loop's texts on and leaves the bar alone.
class TextOnlySink : public ProgressSink
{
public:
    // Used when a continuous printout fits one document: the entry loop's texts pass through while
    // the page loop owns the bar.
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
    // A single body for JobPrint that captures `job` by reference.
    runner.SetBodies(JobPrint, {[&job](JobContext& context) { return job.Run(context); }});
}

qint32 PrintJob::MillimetresToTwips(int millimetres)
{
    // Example: 10 mm gives 10 × 1440 / 25.4 = 566.93, rounded to 567 twips; 25.4 mm gives exactly
    // 1440.
    return qint32(qRound(millimetres * 1440.0 / 25.4));
}

JobStep PrintJob::Run(JobContext& context) const
{
    // No numbers or no printer: Done, with nothing printed and no message.
    if (numbers.isEmpty() || printer == nullptr)
        return JobStep::Done;
    JobStep step = JobStep::Done;
    QString fileFailure;
    const bool printed = PrintIntoFile::Run(
        *printer,
        [&](QPagedPaintDevice& device) {
            // `step` carries the outcome out of the callback; the callback reports success only
            // for Done.
            step = layout.continuous ? PrintContinuous(context, device) : PrintEach(context, device);
            return step == JobStep::Done;
        },
        &fileFailure);
    // A Stopped or Failed step keeps its own outcome and message; the file's reason replaces it
    // only when the print went through.
    if (printed || fileFailure.isEmpty())
        return step;
    // Printed whole, but the file did not take it.
    context.message = {PrintIntoFile::kFailureCaption, fileFailure};
    return JobStep::Failed;
}

JobStep PrintJob::PrintEach(JobContext& context, QPagedPaintDevice& device) const
{
    const qsizetype count = numbers.size();
    ProgressLoop loop(&context.progress, count, ProgressLoop::BarRange::Scaled);
    QPainter painter;
    bool begun = false;
    // Stops between the pages of one document; the page numbers are not used.
    const auto stopBetweenPages = [&context](int, int) { return !context.stopRequested; };
    for (qsizetype i = 0; i < count; ++i) {
        if (context.stopRequested)
            return JobStep::Stopped;
        // A document of its own for each entry.
        const std::unique_ptr<QTextDocument> document = LayOut(i, i + 1);
        // The painter is begun once, before the first entry's pages; `begun` is false only for
        // that entry.
        if (!begun && !painter.begin(&device))
            return printerFailed(context);
        if (!ExtendedRTB::PrintPages(*document, device, painter, margins, begun, stopBetweenPages))
            return context.stopRequested ? JobStep::Stopped : printerFailed(context);
        begun = true;
        // The bar follows what has gone to the printer.
        loop.itemDone(i + 1, count, kProgressText);
    }
    // Both the painter's end and the device's state must be good for Done.
    return painter.end() && !PrintIntoFile::DeviceFailed(device) ? JobStep::Done : printerFailed(context);
}

std::unique_ptr<QTextDocument> PrintJob::LayOut(qsizetype from, qsizetype to, ProgressLoop* loop) const
{
    // A document of its own each time: one laid out for the printer would lay itself out again
    // at every edit.
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(font);
    QTextCursor cursor(document.get());
    for (qsizetype i = from; i < to; ++i) {
        const long number = numbers.at(i);
        static const SDaten kEmpty;
        // A number outside 1..entries.size() (0, or size + 1) lays out kEmpty, so only its heading
        // prints.
        const SDaten& entry = number >= 1 && number <= entries.size() ? entries.at(number - 1) : kEmpty;
        EntryLayout::AppendEntry(cursor, EntryLayout::Heading(number, entry), entry, layout);
        if (loop)
            loop->itemDone(i + 1, numbers.size(), kProgressText);
    }
    // Markup is rendered once, after all the part's entries are appended.
    WDaten::RenderMarkup(document.get());
    return document;
}

qsizetype PrintJob::PartEnd(qsizetype from) const
{
    qsizetype characters = 0;
    qsizetype to = from;
    // The first entry is always taken, however long. Example: from 0 with entries of 1,500,000 and
    // 700,000 characters, the second is still taken because 1.5M < 2M, giving 2.2M and to = from +
    // 2. Numbers outside the index count as entries with 0 characters.
    while (to < numbers.size() && (to == from || characters < kPartCharacters)) {
        if (const long index = numbers.at(to) - 1; index >= 0 && index < entries.size()) {
            for (const WString& field : entries.at(index).fields)
                characters += field.size();
        }
        ++to;
    }
    return to;
}

JobStep PrintJob::PrintContinuous(JobContext& context, QPagedPaintDevice& device) const
{
    // Checked before the painter begins, so a page without room fails at once.
    if (!ExtendedRTB::HasPrintRoom(device, margins))
        return printerFailed(context);
    const qsizetype count = numbers.size();
    qsizetype from = 0;
    qsizetype to = PartEnd(0);
    // One document when it fits, its bar following its pages; a longer printout in parts of
    // entries, each from a new page, its bar following the entries whose pages have gone out.
    const bool whole = to == count;
    TextOnlySink entryText(context.progress);
    // With a single document the entry loop only passes texts on, and the page loop built at the
    // first page drives the bar.
    ProgressLoop entries(whole ? static_cast<ProgressSink*>(&entryText) : &context.progress, count,
                         ProgressLoop::BarRange::Scaled);
    std::optional<ProgressLoop> pages;
    const auto pageDone = [&](int page, int pageCount) {
        if (whole) {
            if (!pages)
                pages.emplace(&context.progress, pageCount, ProgressLoop::BarRange::Scaled);
            pages->itemDone(page, pageCount, kPageProgressText);
        } else {
            // The part's entries in step with its pages.
            entries.itemDone(from + std::max<qsizetype>(1, (to - from) * page / pageCount), count, kProgressText);
        }
        // Returning false makes the printing stop.
        return !context.stopRequested;
    };
    const QString formatting = QStringLiteral("Formatierung wird durchgeführt. Bitte haben Sie etwas Geduld...");
    // In parts the formatting text is shown once here. With a single document it is shown after
    // LayOut, whose entry texts would otherwise replace it.
    if (!whole)
        context.progress.setText(formatting);
    QPainter painter;
    if (!painter.begin(&device))
        return printerFailed(context);
    // `from` moves to the old `to` first, and the next part's end is then computed from there.
    for (; from < count; from = to, to = to < count ? PartEnd(to) : count) {
        if (context.stopRequested)
            return JobStep::Stopped;
        std::unique_ptr<QTextDocument> document = LayOut(from, to, whole ? &entries : nullptr);
        if (whole)
            context.progress.setText(formatting);
        int pageCount = ExtendedRTB::LayOutForPrinter(*document, device, margins);
        // Too tall for one layout (large type): fewer entries, down to one.
        while (pageCount == 0 && to - from > 1) {
            to = from + (to - from) / 2;
            document = LayOut(from, to);
            pageCount = ExtendedRTB::LayOutForPrinter(*document, device, margins);
        }
        if (pageCount == 0)
            return printerFailed(context);
        // `from > 0` tells the printer that pages have already gone out, so each later part starts
        // on a new page.
        if (!ExtendedRTB::PrintLaidOutPages(*document, pageCount, device, painter, margins, from > 0, pageDone))
            return context.stopRequested ? JobStep::Stopped : printerFailed(context);
    }
    return painter.end() && !PrintIntoFile::DeviceFailed(device) ? JobStep::Done : printerFailed(context);
}
