// Printing the benchmark card index to a PDF file as the print dialog does (job 8's body on this
// thread, A4, margins of 20 mm, Times New Roman 12, text and author), each entry from a new page
// and continuous, at 10,000 and 100,000 entries (`--sizes` chooses; 1,000,000 entries take
// minutes a run). Each run is paired with writing the PDF's bytes alone durably (write, fsync,
// replace), the least a printout of those pages could cost. Figures: the median seconds of the
// printout, its time per entry (growth: near-linear keeps it flat) and its ratio to the write.
// Goal: 100,000 entries within 60 s; every size is held to the same time per entry. Exits
// non-zero when a goal is missed.
//
// `--mode pages|continuous` measures one mode; `--pairs N` takes more than seven pairs.
#include "BenchCorpus.h"
#include "BenchOptions.h"
#include "BenchTiming.h"

#include "data/WDaten.h"
#include "exchange/PrintJob.h"
#include "platform/AtomicFile.h"
#include "platform/ProgressLoop.h"
#include "platform/ProgressSink.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

using namespace Qt::StringLiterals;

constexpr double kSecondsPer100000 = 60.0;

// Counts what the bar was told, so a run shows that the bar moved with the pages.
class CountingSink : public ProgressSink
{
public:
    void setRange(int, int) override {}
    void setPosition(int position) override
    {
        ++positions;
        last = position;
    }
    void setText(const QString&) override { ++texts; }
    int positions = 0;
    int texts = 0;
    int last = -1;
};

struct Mode {
    const char* name;
    bool continuous;
};

const Mode kModes[] = {{"each entry from a new page", false}, {"continuous", true}};

// One printout to `pdf`; its seconds.
double printOnce(const WDaten& data, const WArray<long>& numbers, bool continuous, const QString& pdf)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    PrintJob job;
    job.entries = data.GetEntries();
    job.numbers = numbers;
    job.font = QFont(u"Times New Roman"_s, 12);
    job.layout.scheme = EntryLayout::Scheme::Print;
    job.layout.continuous = continuous;
    job.printer = &printer;
    job.margins = {PrintJob::MillimetresToTwips(20), PrintJob::MillimetresToTwips(20), PrintJob::MillimetresToTwips(20),
                   PrintJob::MillimetresToTwips(20)};
    JobParameters parameters;
    CountingSink progress;
    const std::atomic<bool> stop = false;
    JobMessage message;
    JobContext context{parameters, progress, stop, message};
    const double seconds = secondsOf([&] {
        if (job.Run(context) != JobStep::Done)
            wrong("print job");
    });
    if (progress.last != ProgressLoop::kScaledMaximum || progress.positions < 2)
        wrong("the bar did not reach its end");
    return seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    prepareBenchProcess();
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const std::vector<int> sizes = benchcorpus::sizesFrom(arguments, {10000, 100000});
    const QString onlyMode = benchoptions::valueOf(arguments, u"--mode"_s);
    const int pairs = benchoptions::pairsFrom(arguments);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"druck.pdf"_s);
    const QString raw = dir.filePath(u"roh.pdf"_s);
    Verdicts verdicts;
    for (const int entries : sizes) {
        WDaten data;
        benchcorpus::fillCardIndex(data, entries);
        WArray<long> numbers;
        for (long n = 1; n <= entries; ++n)
            numbers.append(n);
        for (const Mode& mode : kModes) {
            if (!onlyMode.isEmpty() && onlyMode != (mode.continuous ? u"continuous"_s : u"pages"_s))
                continue;
            QByteArray bytes;
            const PairedFigures figures = timedPairs(
                pairs, [&] { return printOnce(data, numbers, mode.continuous, pdf); },
                [&] {
                    QFile printed(pdf);
                    if (!printed.open(QIODevice::ReadOnly))
                        wrong("read the PDF");
                    bytes = printed.readAll();
                    return secondsOf([&] {
                        if (!AtomicFile::write(raw, bytes))
                            wrong("durable write");
                    });
                });
            // Every entry's pages are there: a printout cut short shows in the count.
            const qsizetype pages = bytes.count("/Type /Page\n");
            if (pages < (mode.continuous ? entries / 8 : entries))
                wrong("too few pages printed");
            const double perEntryMs = 1000 * figures.program / entries;
            std::printf("%d entries, %s: %.2f s (%.3f ms an entry), %lld pages, PDF %.0f MB written alone %.3f s, "
                        "%.1fx\n",
                        entries, mode.name, figures.program, perEntryMs, static_cast<long long>(pages),
                        bytes.size() / 1e6, figures.baseline, figures.ratio);
            const double goal = kSecondsPer100000 * entries / 100000;
            verdicts.atMost(std::to_string(entries) + " entries printed, " + mode.name, figures.program, goal, " s");
        }
    }
    return verdicts.exitCode();
}
