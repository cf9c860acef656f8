#pragma once

#include "controls/ExtendedRTB.h"
#include "exchange/EntryLayout.h"
#include "services/JobRunner.h"

#include <QFont>

#include <memory>

class ProgressLoop;
class QPagedPaintDevice;
class QPrinter;
class QTextDocument;

// Job 8 of the job runner: lays the chosen entries out (EntryLayout, print scheme) and prints
// them as one print job on the worker thread, each entry from a new page or, continuous, all in
// one flow (in parts when long, see kPartCharacters). Each document is laid out once, for the
// printer, and never copied. A stop request is honoured between entries and pages; a printer failure ends the
// job with its own message. The bar follows what has gone to the printer. A print into a file
// replaces the file only when it ended well and reached the disk whole; one that did not ends
// the job with a message naming the file and the reason (PrintIntoFile).
struct PrintJob {
    // The card index's entries as the job began: the worker never reads the live card index.
    WArray<SDaten> entries;
    WArray<long> numbers;  // 1-based, in print order; numbers outside the card index print a heading
    QFont font;
    EntryLayout::Options layout;  // `continuous` prints all entries as one flow
    QPrinter* printer = nullptr;
    ExtendedRTB::Margins margins;

    // Installs Run as the body of job 8; `job` must outlive the runner's use of it.
    static void Install(JobRunner& runner, PrintJob& job);
    [[nodiscard]] JobStep Run(JobContext& context) const;

    // A continuous printout of more characters than this goes out in parts of whole entries, each
    // from a new page: one layout places no more than some 2,600 pages, and a part's layout
    // stays quick and small.
    static constexpr qsizetype kPartCharacters = 2'000'000;

    // Millimetres to twips exactly (mm x 1440 / 25.4).
    [[nodiscard]] static qint32 MillimetresToTwips(int millimetres);

private:
    // The entries [from, to) of `numbers` in a new document, their markup rendered; `loop`
    // (may be null) is told after each entry.
    [[nodiscard]] std::unique_ptr<QTextDocument> LayOut(qsizetype from, qsizetype to,
                                                        ProgressLoop* loop = nullptr) const;
    // Where the continuous part starting at `from` ends: about kPartCharacters of fields, at
    // least one entry.
    [[nodiscard]] qsizetype PartEnd(qsizetype from) const;
    // Each entry from a new page onto `device` (the printer, or the PDF writer of a print into a
    // file); the bar follows the entries that have gone to the printer.
    [[nodiscard]] JobStep PrintEach(JobContext& context, QPagedPaintDevice& device) const;
    // All entries as one flow of text, in parts when it is long; the bar follows what has
    // gone to the printer.
    [[nodiscard]] JobStep PrintContinuous(JobContext& context, QPagedPaintDevice& device) const;
};
