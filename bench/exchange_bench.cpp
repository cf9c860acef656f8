// Speed of the exports and the CSV import on the benchmark card index (100,000 entries, and
// 200,000 for the growth), as ratios to loading the same data file in the same run: continuous
// text and RTF export of every section, the CSV and exchange exports, and the CSV import of the
// CSV export (job 9's bodies, adding). Each export is set beside writing its bytes alone as every
// file is written (one write, fsync, replacing the file): the least any export of them costs.
// Load and import each fill an empty card index (the last run's result is freed untimed). The
// peak memory of the continuous exports is measured from a reset high-water mark, beyond what the
// card index holds already. Every run checks what it wrote or read and stops the benchmark when
// it is wrong.
//
// The heap keeps freed memory as the program's does (HeapPolicy).
//
// Arguments for profiling one measure: `--only txt|rtf|csv|nhx|import` runs that measure alone
// (the CSV import writes its CSV file first), `--once` measures 100,000 entries only.
#include "BenchCorpus.h"
#include "BenchTiming.h"

#include "data/WDaten.h"
#include "exchange/EntryExport.h"
#include "platform/AtomicFile.h"
#include "platform/HeapPolicy.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

constexpr int kRuns = 3;

void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "wrong result: %s\n", what);
        std::exit(1);
    }
}

// The peak resident memory in KiB since the last reset.
long peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

long currentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

struct Figures {
    double load = 0;
    // Writing each export's bytes alone as every file is written (one write, fsync, replacing
    // the file): what no export of those bytes can go below.
    double txtRaw = 0;
    double rtfRaw = 0;
    double csvRaw = 0;
    double exchangeRaw = 0;
    double txt = 0;
    double rtf = 0;
    double csv = 0;
    double exchange = 0;
    double import = 0;
    long txtExtraKiB = 0;
    long rtfExtraKiB = 0;
};

// The best time of writing `file`'s bytes again through AtomicFile, over the file itself.
double durableWriteSeconds(const QString& file)
{
    QFile in(file);
    check(in.open(QIODevice::ReadOnly), "read back");
    const QByteArray bytes = in.readAll();
    return bestSeconds(kRuns, [&] { check(AtomicFile::write(file, bytes), "durable write"); });
}

// The measure named after --only, or every measure.
QString only;

bool wanted(const char* measure)
{
    return only.isEmpty() || only == QLatin1String(measure);
}

Figures measure(int entries, const QString& folder)
{
    std::mt19937 random(20260101);
    benchcorpus::WordMaker maker(random);
    const benchcorpus::Corpus corpus = benchcorpus::makeCorpus(random);
    const QString dataFile = folder + QStringLiteral("/bench.nhn");
    {
        WDaten data;
        for (int n = 0; n < entries; ++n)
            data.AppendEntry(benchcorpus::makeEntry(n, random, maker, corpus));
        check(data.SaveDataFile(dataFile), "save");
    }
    Figures f;
    WDaten data;
    // Into an empty card index: freeing the last run's entries is not counted.
    f.load = bestSeconds(
        kRuns, [&] { data.Reset(); },
        [&] {
            data.SetFilePath(dataFile);
            check(!data.LoadDataFile() && data.GetEntryCount() == unsigned(entries), "load");
        });
    WArray<long> all;
    for (long n = 1; n <= entries; ++n)
        all.append(n);

    for (bool rtf : {false, true}) {
        if (!wanted(rtf ? "rtf" : "txt"))
            continue;
        EntryExport::Settings settings;
        settings.layout.scheme = EntryLayout::Scheme::Export;
        std::fill(std::begin(settings.layout.sections), std::end(settings.layout.sections), true);
        settings.layout.continuous = true;
        settings.rtf = rtf;
        settings.font = QFont(QStringLiteral("Arial"), 10);
        const EntryExport::Target target{folder + u'/', QString(), dataFile};
        const long before = currentKiB();
        resetPeak();
        const double seconds =
            bestSeconds(kRuns, [&] { check(EntryExport(data, settings).Run(all, target, nullptr).ok, "text export"); });
        const long extra = peakKiB() - before;
        check(QFileInfo(EntryExport::ContinuousFilePath(target, rtf)).size() > entries * 500, "export size");
        (rtf ? f.rtf : f.txt) = seconds;
        (rtf ? f.rtfRaw : f.txtRaw) = durableWriteSeconds(EntryExport::ContinuousFilePath(target, rtf));
        (rtf ? f.rtfExtraKiB : f.txtExtraKiB) = extra;
    }

    const QString csvFile = folder + QStringLiteral("/bench.csv");
    WArray<bool> options(8, false);
    for (int slot : {0, 4, 5, 6})
        options[slot] = true;
    if (wanted("csv") || wanted("import"))
        f.csv = bestSeconds(wanted("csv") ? kRuns : 1, [&] {
            check(data.ExportCsv(csvFile, all, options, QStringLiteral(";"), false, false), "csv");
        });
    if (wanted("csv"))
        f.csvRaw = durableWriteSeconds(csvFile);
    if (wanted("nhx")) {
        const QString exchangeFile = folder + QStringLiteral("/bench.nhx");
        f.exchange = bestSeconds(kRuns, [&] { check(data.ExportExchangeFile(exchangeFile, all, true), "nhx"); });
        f.exchangeRaw = durableWriteSeconds(exchangeFile);
    }
    if (wanted("import")) {
        // Into an empty card index, as the load is measured: the last run's result is freed
        // before the timing, so its memory is there to reuse but its teardown is not counted.
        std::unique_ptr<WDaten> target;
        f.import = bestSeconds(
            kRuns, [&] { target = std::make_unique<WDaten>(); },
            [&] {
                check(!target->ImportCsv(csvFile, true, QStringLiteral(";"), {true, true, true, true, true, true, true},
                                         {1, 0, 2, 3, 4, 6, 5}),
                      "csv import");
                check(target->MergeImportBuffer() == unsigned(entries), "csv merge");
            });
    }
    return f;
}

void report(int entries, const Figures& f)
{
    std::printf("%d entries: load %.3f s\n", entries, f.load);
    const auto line = [&](const char* name, double seconds, const char* goal, double rawSeconds, long extraKiB) {
        if (seconds <= 0)
            return;
        std::printf("  %-24s %7.3f s  %5.2fx load  (goal %s)", name, seconds, seconds / f.load, goal);
        if (rawSeconds > 0)
            std::printf("  its bytes written alone %.3f s, %.2fx load", rawSeconds, rawSeconds / f.load);
        if (extraKiB >= 0)
            std::printf("  peak +%ld KiB", extraKiB);
        std::printf("\n");
    };
    line("text export, continuous", f.txt, "2x", f.txtRaw, f.txtExtraKiB);
    line("RTF export, continuous", f.rtf, "3x", f.rtfRaw, f.rtfExtraKiB);
    line("CSV export", wanted("csv") ? f.csv : 0, "1x", f.csvRaw, -1);
    line("exchange export", f.exchange, "1x", f.exchangeRaw, -1);
    line("CSV import (add)", f.import, "2x", 0, -1);
}

}  // namespace

int main(int argc, char** argv)
{
    HeapPolicy::Apply();  // as the program does
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const qsizetype onlyAt = arguments.indexOf(QStringLiteral("--only"));
    if (onlyAt > 0 && onlyAt + 1 < arguments.size())
        only = arguments.at(onlyAt + 1);
    QTemporaryDir dir;
    const Figures hundred = measure(benchcorpus::kEntries, dir.path());
    report(benchcorpus::kEntries, hundred);
    if (arguments.contains(QStringLiteral("--once")))
        return 0;
    const Figures twoHundred = measure(2 * benchcorpus::kEntries, dir.path());
    report(2 * benchcorpus::kEntries, twoHundred);
    std::printf("growth 200,000 / 100,000 (goal at most 2.2): text %.2f, RTF %.2f, CSV %.2f, exchange %.2f, "
                "import %.2f\n",
                twoHundred.txt / hundred.txt, twoHundred.rtf / hundred.rtf, twoHundred.csv / hundred.csv,
                twoHundred.exchange / hundred.exchange, twoHundred.import / hundred.import);
    return 0;
}
