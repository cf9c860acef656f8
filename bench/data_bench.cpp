// Speed and memory of the card index's data files: load, save and merge of a synthetic card index
// of 100,000 entries, each against its own raw baseline, run in this process (warm: the heap has
// held a card index before), then the first load in a fresh process against the first raw read in
// one, with the peak memory of that load. Every timed run checks what it loaded, read or merged and
// stops the benchmark when it is wrong.
//
// Allocator: the program's heap policy (HeapPolicy, applied first in src/main.cpp), on both sides of
// every comparison.
//
//   data_bench                  runs every measure
//   data_bench --write FOLDER   only writes the two files (bench.nhn, second.nhn), for profiling
//   data_bench --load FILE      (internal) loads FILE and prints the time, the entries and the peak memory
//   data_bench --read-raw FILE  (internal) reads FILE raw and prints the time and the strings
#include "BenchCorpus.h"
#include "data/DataFileWriter.h"
#include "data/WDaten.h"
#include "platform/HeapPolicy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <random>

using namespace Qt::StringLiterals;

namespace {

using benchcorpus::Corpus;
using benchcorpus::kEntries;
using benchcorpus::makeCorpus;
using benchcorpus::makeEntry;
using benchcorpus::WordMaker;
// Each measure is the best of its runs, its baseline of as many: other work on the machine only
// ever adds time. Short measures get more runs.
constexpr int kRuns = 7;
constexpr int kShortRuns = 15;
constexpr int kFreshRuns = 3;
// The strings of the main file: version, description, count, then eight fields an entry.
constexpr qsizetype kStrings = 3 + qsizetype(SDaten::kFieldCount) * kEntries;

// The best time of `work` over the runs; `prepare` runs before each and `finish` after each,
// both untimed (freeing a whole card index is not part of loading one).
double seconds(const std::function<void()>& work, const std::function<void()>& prepare = {},
               const std::function<void()>& finish = {}, int runs = kRuns)
{
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e9);
        if (finish)
            finish();
    }
    return best;
}

// The best times of `work` and of `baseline`, run by turns (so both meet the machine in the same
// state); each returns the time it took.
std::pair<double, double> bestByTurns(const std::function<double()>& work, const std::function<double()>& baseline,
                                      int runs)
{
    double best = 1e9;
    double bestBaseline = 1e9;
    for (int run = 0; run < runs; ++run) {
        best = std::min(best, work());
        bestBaseline = std::min(bestBaseline, baseline());
    }
    return {best, bestBaseline};
}

// The same for work timed here; `finish` runs after each run of `work`, untimed.
std::pair<double, double> sideBySide(const std::function<void()>& work, const std::function<void()>& baseline,
                                     int runs = kRuns, const std::function<void()>& finish = {})
{
    return bestByTurns([&] { return seconds(work, {}, finish, 1); }, [&] { return seconds(baseline, {}, {}, 1); },
                       runs);
}

// A timed run that got a wrong result measured the wrong thing: the benchmark stops.
void check(bool right, const char* what, long long got, long long expected)
{
    if (right)
        return;
    std::fprintf(stderr, "%s: %lld instead of %lld\n", what, got, expected);
    std::exit(2);
}

// A device that takes every byte and keeps none.
class DiscardingDevice : public QIODevice
{
public:
    DiscardingDevice() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override { return size; }
};

// Every string of the card index through the data-file writer, without a file.
void encodeAll(const WDaten& daten)
{
    DiscardingDevice device;
    DataFileWriter writer(device);
    for (const SDaten& entry : daten.GetEntries()) {
        for (const WString& field : entry.fields)
            writer.append(field);
    }
    check(writer.finish(), "encoding without a file", 0, 1);
}

// Loads `path` into a fresh card index held by `daten` and checks that all entries came.
void loadInto(std::unique_ptr<WDaten>& daten, const QString& path)
{
    daten = std::make_unique<WDaten>();
    daten->SetFilePath(path);
    const bool failed = daten->LoadDataFile();
    check(!failed && daten->GetEntryCount() == kEntries, "entries loaded", daten->GetEntryCount(), kEntries);
}

void report(const char* measure, double value, const char* baseline, double raw, double goal)
{
    const double ratio = value / raw;
    std::printf("%-6s %7.3f s   raw %7.3f s (%s)   ratio %5.2f   goal <= %.1f   %s\n", measure, value, raw, baseline,
                ratio, goal, ratio <= goal ? "ok" : "MISSED");
}

// The raw read: `bytes` (made the file's size) filled by read().
void readInto(const QString& path, QByteArray& bytes)
{
    bytes.resize(qsizetype(QFileInfo(path).size()));
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    qsizetype done = 0;
    while (fd >= 0 && done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (got <= 0)
            break;
        done += got;
    }
    if (fd >= 0)
        ::close(fd);
    bytes.truncate(done);
}

QByteArray readAll(const QString& path)
{
    QByteArray bytes;
    readInto(path, bytes);
    return bytes;
}

// The raw write: the same bytes with one write, made durable as the save makes them.
void writeOnce(const QString& path, const QByteArray& bytes, bool sync)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    if (::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
        std::perror("write");
    if (sync)
        ::fsync(fd);
    ::close(fd);
}

qsizetype countStrings(const QByteArray& bytes)
{
    qsizetype count = 0;
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    while ((p = static_cast<const char*>(std::memchr(p, 0, size_t(end - p))))) {
        ++count;
        ++p;
    }
    return count;
}

long peakResidentKb()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// In a fresh process: the time of the raw read and the strings it counted.
int readRawFresh(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    const qsizetype strings = countStrings(readAll(path));
    std::printf("%.6f %lld\n", double(timer.nsecsElapsed()) / 1e9, static_cast<long long>(strings));
    return 0;
}

// In a fresh process: the time of a load, the entries it loaded and the peak memory after it.
int loadFresh(const QString& path)
{
    WDaten daten;
    daten.SetFilePath(path);
    QElapsedTimer timer;
    timer.start();
    const bool failed = daten.LoadDataFile();
    const double elapsed = double(timer.nsecsElapsed()) / 1e9;
    std::printf("%.6f %u %ld\n", elapsed, failed ? 0u : daten.GetEntryCount(), peakResidentKb());
    return 0;
}

// Runs this program with `option` on `path` in a new process; its answer split at blanks.
QList<QByteArray> runFresh(const char* option, const QString& path)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(option), path});
    child.waitForFinished(-1);
    const QList<QByteArray> answer = child.readAllStandardOutput().trimmed().split(' ');
    check(child.exitCode() == 0 && answer.size() >= 2, option, child.exitCode(), 0);
    return answer;
}

// The synthetic card index and the second file to merge: every other entry of the second file
// is a duplicate of the first file's.
bool writeFiles(const QString& mainPath, const QString& secondPath)
{
    std::mt19937 random(20240301);
    WordMaker maker(random);
    const Corpus corpus = makeCorpus(random);
    WDaten first;
    WDaten second;
    for (int n = 0; n < kEntries; ++n) {
        const SDaten e = makeEntry(n, random, maker, corpus);
        first.AppendEntry(e);
        second.AppendEntry(n % 2 == 0 ? e : makeEntry(n, random, maker, corpus));
    }
    first.SetDescription(u"Synthetischer Notizenhorst für Messungen");
    return first.SaveDataFile(mainPath) && second.SaveDataFile(secondPath);
}

}  // namespace

int main(int argc, char** argv)
{
    HeapPolicy::Apply();  // as the program does
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--load") == 0)
        return loadFresh(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--read-raw") == 0)
        return readRawFresh(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
        const QString folder = QString::fromLocal8Bit(argv[2]);
        return writeFiles(folder + "/bench.nhn", folder + "/second.nhn") ? 0 : 1;
    }

    QTemporaryDir dir;
    const QString mainPath = dir.filePath("bench.nhn");
    const QString secondPath = dir.filePath("second.nhn");

    // Built in a process of its own, so the measures start with a clean heap.
    QProcess writer;
    writer.start(QCoreApplication::applicationFilePath(), {"--write", dir.path()});
    writer.waitForFinished(-1);
    if (writer.exitCode() != 0 || !QFileInfo::exists(mainPath) || !QFileInfo::exists(secondPath)) {
        std::fprintf(stderr, "cannot write the benchmark files\n");
        return 1;
    }
    const QByteArray mainBytes = readAll(mainPath);
    std::printf("card index: %d entries, %.1f MB (%.0f bytes an entry); the program's heap policy\n",
                kEntries, double(mainBytes.size()) / 1e6, double(mainBytes.size()) / kEntries);

    // Load against reading the file and counting its strings, both into memory the process has
    // held before (the buffer stays; a card index is freed after each load).
    QByteArray raw;
    std::unique_ptr<WDaten> daten;
    const auto [load, rawLoad] = sideBySide([&] { loadInto(daten, mainPath); },
                                            [&] {
                                                readInto(mainPath, raw);
                                                const qsizetype strings = countStrings(raw);
                                                check(strings == kStrings, "strings read", strings, kStrings);
                                            },
                                            kShortRuns, [&] { daten.reset(); });
    report("load", load, "read the file, count its strings", rawLoad, 3);

    // Save against one write of the same bytes made as durable (fsync), by turns, so both meet the
    // disk in the same state.
    loadInto(daten, mainPath);
    const QString savePath = dir.filePath("saved.nhn");
    const QString rawPath = dir.filePath("raw.nhn");
    const auto [save, rawSyncedSave] = sideBySide(
        [&] {
            const bool saved = daten->SaveDataFile(savePath);
            check(saved, "saved", saved, true);
        },
        [&] { writeOnce(rawPath, mainBytes, true); });
    report("save", save, "one write + fsync of the same bytes", rawSyncedSave, 1.5);
    const double rawSave = seconds([&] { writeOnce(rawPath, mainBytes, false); });
    const double encode = seconds([&] { encodeAll(*daten); });
    std::printf("        (one write without fsync %.3f s; encoding alone %.3f s, %.1f GB of text a second)\n", rawSave,
                encode, double(mainBytes.size()) * 2 / encode / 1e9);
    check(readAll(savePath) == mainBytes, "saved file equal to the loaded one", 0, 1);
    daten.reset();

    // Merge of a second file (half duplicates, check text, author and keywords) against a load of it.
    const double loadSecond = seconds([&] { loadInto(daten, secondPath); }, {}, [&] { daten.reset(); }, kShortRuns);
    // Only the import and the merge count; the load of the card index before them is set-up.
    const double merge = seconds(
        [&] {
            daten->SetFilePath(secondPath);
            daten->SetMergeCheck(WDaten::MergeText | WDaten::MergeAuthor | WDaten::MergeKeywords);
            const bool importFailed = daten->ImportDataFile();
            check(!importFailed, "import of the second file", 0, 1);
            check(daten->GetImportCount() == kEntries, "entries imported", daten->GetImportCount(), kEntries);
            const unsigned appended = daten->MergeImportBuffer();
            check(appended == kEntries / 2, "entries appended by the merge", appended, kEntries / 2);
        },
        [&] { loadInto(daten, mainPath); }, [&] { daten.reset(); });
    report("merge", merge, "load of the second file", loadSecond, 3);

    // The first load in a fresh process, where every page of the heap is new, against the first raw
    // read in one; by turns. The peak memory is that of the load.
    long peakKb = 0;
    const auto [fresh, freshRaw] = bestByTurns(
        [&] {
            const QList<QByteArray> answer = runFresh("--load", mainPath);
            check(answer.value(1).toLongLong() == kEntries, "entries loaded in a fresh process",
                  answer.value(1).toLongLong(), kEntries);
            peakKb = answer.value(2).toLong();
            return answer.value(0).toDouble();
        },
        [&] {
            const QList<QByteArray> answer = runFresh("--read-raw", mainPath);
            check(answer.value(1).toLongLong() == kStrings, "strings read in a fresh process",
                  answer.value(1).toLongLong(), kStrings);
            return answer.value(0).toDouble();
        },
        kFreshRuns);
    report("fresh", fresh, "both as the first work of a new process", freshRaw, 3);
    const double peakBytes = double(peakKb) * 1024;
    const double multiple = peakBytes / double(mainBytes.size());
    std::printf("memory %7.1f MB peak after loading   file %7.1f MB   ratio %5.2f   goal < 3   %s\n", peakBytes / 1e6,
                double(mainBytes.size()) / 1e6, multiple, multiple < 3 ? "ok" : "MISSED");
    return 0;
}
