// Speed of the exports against writing their own bytes durably, at 10,000, 100,000 and 1,000,000
// entries of the benchmark card index (`--sizes` chooses): continuous text and RTF export of
// every section, the CSV export (text, keywords, author, remark) and the exchange file. Each
// export runs by turns with writing the bytes it wrote alone as every file is written (one
// write, fsync, replacing the file): the least any export of them costs. Figures are medians of
// at least seven interleaved pairs (`--pairs N` for more); the goal is each export within 2x its
// write, and the time per entry shows the growth. Every export's file is checked; a wrong one
// stops the benchmark. Each export is also timed over its earlier file against into a new file
// after removing the earlier one: replacing a file frees the old one's blocks and cached pages
// either way (tens of milliseconds for 100 MB), so the pair differs only in the writer's check of
// its target, which reads the target's start alone. The goal is no slower (at most 1.1x, the
// machine's noise); the removal's own time is shown beside. Exits non-zero when a goal is missed.
//
// The heap keeps freed memory as the program's does (HeapPolicy).
//
// For profiling one measure: `--only txt|rtf|csv|nhx`.
#include "BenchCorpus.h"
#include "BenchOptions.h"
#include "BenchTiming.h"

#include "data/CsvWriter.h"
#include "data/ExchangeFileWriter.h"
#include "data/WDaten.h"
#include "exchange/EntryExport.h"
#include "platform/AtomicFile.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

constexpr double kGoal = 2.0;
constexpr double kOverEarlierGoal = 1.1;

struct Export {
    const char* key;   // for --only
    const char* name;  // in the figures
    QString path;      // the file it writes
    std::function<bool()> run;
};

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        wrong("read back an export");
    return file.readAll();
}

EntryExport::Settings continuousSettings(bool rtf)
{
    EntryExport::Settings settings;
    settings.layout.scheme = EntryLayout::Scheme::Export;
    std::fill(std::begin(settings.layout.sections), std::end(settings.layout.sections), true);
    settings.layout.continuous = true;
    settings.rtf = rtf;
    settings.font = QFont(u"Arial"_s, 10);
    return settings;
}

std::vector<Export> exportsOf(const WDaten& data, const WArray<long>& all, const QString& folder)
{
    const EntryExport::Target target{folder + u'/', QString(), folder + u"/bench.nhn"_s};
    WArray<bool> csvColumns(8, false);
    for (int slot : {0, 4, 5, 6})
        csvColumns[slot] = true;
    const QString csvFile = folder + u"/bench.csv"_s;
    const QString exchangeFile = folder + u"/bench.nhx"_s;
    std::vector<Export> exports;
    for (const bool rtf : {false, true})
        exports.push_back({rtf ? "rtf" : "txt", rtf ? "RTF export, continuous" : "text export, continuous",
                           EntryExport::ContinuousFilePath(target, rtf), [&data, &all, target, rtf] {
                               return EntryExport(data, continuousSettings(rtf)).Run(all, target, nullptr).ok;
                           }});
    exports.push_back({"csv", "CSV export", csvFile, [&data, &all, csvFile, csvColumns] {
                           const WArray<SDaten> entries = data.GetEntries();  // the export dialog's copy
                           return CsvWriter(entries).Write(csvFile, all, {csvColumns, u";"_s});
                       }});
    exports.push_back({"nhx", "exchange file export", exchangeFile, [&data, &all, exchangeFile] {
                           const WArray<SDaten> entries = data.GetEntries();
                           return ExchangeFileWriter(entries).Write(exchangeFile, all, true);
                       }});
    return exports;
}

void runOrStop(const Export& measure)
{
    if (!measure.run())
        wrong(measure.name);
}

}  // namespace

int main(int argc, char** argv)
{
    prepareBenchProcess();
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString only = benchoptions::valueOf(arguments, u"--only"_s);
    const int pairs = benchoptions::pairsFrom(arguments);

    QTemporaryDir dir;
    const QString rawFile = dir.filePath(u"raw.bytes"_s);
    Verdicts verdicts;
    for (const int entries : benchcorpus::sizesFrom(arguments)) {
        WDaten data;
        benchcorpus::fillCardIndex(data, entries);
        WArray<long> all;
        for (long n = 1; n <= entries; ++n)
            all.append(n);
        for (const Export& measure : exportsOf(data, all, dir.path())) {
            if (!only.isEmpty() && only != QLatin1String(measure.key))
                continue;
            // The first run makes the bytes the baseline writes; each run must write them again.
            if (!measure.run())
                wrong(measure.name);
            const QByteArray bytes = fileBytes(measure.path);
            if (bytes.size() < qint64(entries) * 300)
                wrong("an export too small");
            const PairedFigures figures = interleavedPairs(
                pairs, [&] { runOrStop(measure); },
                [&] {
                    if (!AtomicFile::write(rawFile, bytes))
                        wrong("durable write");
                });
            if (QFile(measure.path).size() != bytes.size())
                wrong("an export that changed its size");
            std::printf("%d entries, %s: %.3f s (%.2f us an entry), its %.0f MB written alone %.3f s\n", entries,
                        measure.name, figures.program, 1e6 * figures.program / entries, bytes.size() / 1e6,
                        figures.baseline);
            verdicts.atMost(std::to_string(entries) + " entries, " + measure.name + " / its write+fsync", figures.ratio,
                            kGoal);
            std::vector<double> removals, intoNew;
            const PairedFigures over = timedPairs(
                pairs, [&] { return secondsOf([&] { runOrStop(measure); }); },
                [&] {
                    removals.push_back(secondsOf([&] { QFile::remove(measure.path); }));
                    intoNew.push_back(secondsOf([&] { runOrStop(measure); }));
                    return removals.back() + intoNew.back();
                });
            std::printf("%d entries, %s over its earlier file: %.3f s, into a new file %.3f s after removing the "
                        "earlier one %.3f s\n",
                        entries, measure.name, over.program, median(intoNew), median(removals));
            verdicts.atMost(std::to_string(entries) + " entries, " + measure.name
                                + " over its earlier file / removing it and into a new file",
                            over.ratio, kOverEarlierGoal);
            QFile::remove(measure.path);
        }
        QFile::remove(rawFile);
    }
    return verdicts.exitCode();
}
