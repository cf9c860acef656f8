#pragma once

#include "data/WDaten.h"
#include "exchange/PrintJob.h"
#include "platform/ProgressSink.h"

#include <QPrinter>

#include <atomic>

// The print job over the entries of a card index into a PDF file, as the print dialog hands it over
// after the printer's dialog chose a file.
struct PrintIntoPdf {
    bool continuous = false;
    QPrinter::ColorMode colourMode = QPrinter::Color;
    int points = 12;

    // Prints the entries `numbers` of `data` into `path`.
    [[nodiscard]] JobStep Run(const WDaten& data, const WArray<long>& numbers, const QString& path) const
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setColorMode(colourMode);
        PrintJob job;
        job.entries = data.GetEntries();
        job.numbers = numbers;
        job.font = QFont(QStringLiteral("DejaVu Sans"), points);
        job.layout.continuous = continuous;
        job.printer = &printer;
        job.margins = {1134, 1134, 1134, 1134};
        JobParameters parameters;
        const std::atomic<bool> stop = false;
        JobMessage message;
        NoProgress progress;
        JobContext context{parameters, progress, stop, message};
        return job.Run(context);
    }

private:
    class NoProgress : public ProgressSink
    {
    public:
        void setRange(int, int) override {}
        void setPosition(int) override {}
        void setText(const QString&) override {}
    };
};
