// What the stamp of the bytes a backup copy's work began from costs, at 100,000 entries by default
// (`--sizes 10000,100000,1000000`, `--pairs N`):
//
// - The check at the opening of a copy whose record stamps the data file's bytes (WaitingCopy): where
//   the data file has the stamped size, it is read once and summed. Against reading the file into one
//   buffer and summing it: at most 1.5x (one read, no more).
// - The same check beside another data file of another size: its size tells, nothing is read. Goal:
//   at most 2 ms.
// - The load, which sums the bytes it reads (WDaten::LoadedFileStamp), against reading the file into
//   one buffer, in this process (its heap warm), and what summing those bytes alone takes: no goal
//   here; data_bench holds the load in a new process to 1.5x a raw read.
//
// Figures are medians of interleaved pairs; each run checks its answer.
#include "BenchCorpus.h"
#include "BenchOptions.h"
#include "BenchTiming.h"

#include "data/WDaten.h"
#include "platform/ApplicationSetUp.h"
#include "platform/BytesChecksum.h"
#include "services/CardIndexWriter.h"
#include "services/WLesezeichen.h"
#include "services/WaitingCopy.h"
#include "settings/WSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

using namespace Qt::StringLiterals;

constexpr double kCheckGoal = 1.5;
constexpr double kSizeCheckGoalMilliseconds = 2.0;

void check(bool right, const char* what)
{
    if (!right)
        wrong(what);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    check(file.open(QIODevice::ReadOnly), "raw read: open");
    QByteArray bytes(qsizetype(file.size()), Qt::Uninitialized);
    check(file.read(bytes.data(), bytes.size()) == bytes.size(), "raw read");
    return bytes;
}

std::unique_ptr<WDaten> load(const QString& path, int entries)
{
    auto daten = std::make_unique<WDaten>();
    daten->SetFilePath(path);
    check(!daten->LoadDataFile() && daten->GetEntryCount() == unsigned(entries), "entries loaded");
    check(daten->LoadedFileStamp().has_value(), "the load stamped the file");
    return daten;
}

// The program's copy of `dataPath` after one change, its record stamping the bytes it began from.
void writeWaitingCopy(const QString& dataPath, int entries)
{
    std::unique_ptr<WDaten> daten = load(dataPath, entries);
    CardIndexWriter writer;
    WLesezeichen bookmarks;
    writer.WatchBookmarks(bookmarks);
    writer.SetBase(dataPath, daten->LoadedFileStamp());
    daten->DeleteEntry(0);
    WSettings settings;
    settings.Autobackup = true;
    settings.Datenpfad = WString(dataPath);
    writer.WriteCopyOf(*daten, settings);
    check(writer.WaitForWrites(), "the copy written");
}

void measure(const QString& folder, int entries, int pairs, Verdicts& verdicts)
{
    const QString dataPath = folder + u"/karten.nhn"_s;
    const QString otherPath = folder + u"/andere.nhn"_s;
    check(benchcorpus::writeCardIndex(dataPath, entries), "cannot write the benchmark file");
    check(benchcorpus::writeCardIndex(otherPath, entries - 1), "cannot write the other file");
    writeWaitingCopy(dataPath, entries);
    const QString copyPath = CardIndexWriter::CopyPath(dataPath);
    const double megabytes = double(QFileInfo(dataPath).size()) / 1e6;
    std::printf("--- %d entries, %.1f MB\n", entries, megabytes);

    const PairedFigures matched = interleavedPairs(
        pairs, [&] { check(WaitingCopy::Of(copyPath, dataPath).Waits(), "the copy waits for its data file"); },
        [&] { check(BytesChecksum::of(readAll(dataPath)) != 0, "summed"); });
    std::printf("check of a copy of the data file's bytes %8.2f ms, raw read and sum %8.2f ms (%.3fx)\n",
                matched.program * 1e3, matched.baseline * 1e3, matched.ratio);
    verdicts.atMost(QString::asprintf("%d entries: check of a waiting copy", entries).toStdString(), matched.ratio,
                    kCheckGoal);

    const PairedFigures other = interleavedPairs(
        pairs, [&] { check(!WaitingCopy::Of(copyPath, otherPath).Waits(), "the copy is no work of the other's"); },
        [&] { (void)readAll(otherPath); });
    std::printf("check beside a file of another size %8.3f ms, raw read of it %8.2f ms\n", other.program * 1e3,
                other.baseline * 1e3);
    verdicts.atMost(QString::asprintf("%d entries: check beside another file", entries).toStdString(),
                    other.program * 1e3, kSizeCheckGoalMilliseconds, " ms");

    std::unique_ptr<WDaten> loaded;
    const PairedFigures loads = timedPairs(
        pairs,
        [&] {
            loaded.reset();
            return secondsOf([&] { loaded = load(dataPath, entries); });
        },
        [&] { return secondsOf([&] { check(readAll(dataPath).size() > 0, "raw read"); }); });
    std::printf("load with its stamp, this process (no goal) %8.2f ms, raw read %8.2f ms (%.3fx)\n",
                loads.program * 1e3, loads.baseline * 1e3, loads.ratio);
    const QByteArray bytes = readAll(dataPath);
    const double summing = bestSeconds(pairs, [&] { (void)BytesChecksum::of(bytes); });
    std::printf("summing the file's bytes alone (no goal) %8.2f ms, %.0f MB/s\n", summing * 1e3, megabytes / summing);
    QFile::remove(copyPath);
    QFile::remove(dataPath);
    QFile::remove(otherPath);
}

}  // namespace

int main(int argc, char** argv)
{
    prepareBenchProcess();
    QCoreApplication app(argc, argv);
    const ApplicationSetUp setUp;
    const QStringList arguments = QCoreApplication::arguments();
    const int pairs = benchoptions::pairsFrom(arguments);
    QTemporaryDir dir;
    Verdicts verdicts;
    for (const int entries : benchcorpus::sizesFrom(arguments, {100000}))
        measure(dir.path(), entries, pairs, verdicts);
    return verdicts.exitCode();
}
