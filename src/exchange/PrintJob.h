#pragma once

#include "controls/ExtendedRTB.h"
#include "exchange/EntryLayout.h"
#include "mainwindow/services/JobRunner.h"

#include <QFont>

class QPrinter;
class QTextDocument;
class WDaten;

// Job 8 of the job runner: lays the chosen entries out (EntryLayout, print scheme) and prints
// them as one print job on the worker thread, each entry from a new page or, continuous, all in
// one document. A stop request is honoured between entries and pages; a printer failure ends the
// job with its own message. The bar follows what has gone to the printer.
struct PrintJob {
    const WDaten* data = nullptr;
    WArray<long> numbers;  // 1-based, in print order; numbers outside the card index print a heading
    QFont font;
    EntryLayout::Options layout;  // `continuous` prints all entries as one document
    QPrinter* printer = nullptr;
    ExtendedRTB::Margins margins;

    // Installs Run as the body of job 8; `job` must outlive the runner's use of it.
    static void Install(JobRunner& runner, PrintJob& job);
    [[nodiscard]] JobStep Run(JobContext& context) const;
    // The continuous document laid out, printed with the bar following its pages.
    [[nodiscard]] JobStep PrintContinuous(QTextDocument& document, JobContext& context) const;

    // Millimetres to twips exactly (mm x 1440 / 25.4).
    [[nodiscard]] static qint32 MillimetresToTwips(int millimetres);
};
