// Speed and memory of the card index's data files at 10,000, 100,000 and 1,000,000 entries
// (`--sizes 10000,100000` for a quick run), each measure as the median of interleaved pairs
// against its raw baseline, with a verdict against its goal:
//   load in a new process      <= 1.5x a new process reading the same file into one buffer,
//                                  timed inside the process and as the whole process (start to
//                                  exit, freeing included)
//   memory of the load alone   <  2.5x the file's size (peak of that new process)
//   save                       <= 1.5x one write + fsync of the same bytes
//   merge of a second file     <= 3x a load of that file
// and, beside them without a goal, the new process's load against a raw read into a buffer that asks
// for huge pages (as the program's text does), and the load in this process (its heap warm) against
// reading the file into a new buffer. Every timed run checks what it loaded, read, saved or merged and stops
// the benchmark when it is wrong.
//
// Allocator: the program's heap policy (HeapPolicy, applied first in src/main.cpp), on both sides of
// every comparison.
//
//   data_bench [--sizes N,N]           runs every measure
//   data_bench --write FOLDER ENTRIES  only writes the two files (bench.nhn, second.nhn), for profiling
//   (internal) --load FILE STARTED_NS / --read-raw FILE STARTED_NS: one measure in a new process
#include "BenchCorpus.h"
#include "BenchProcess.h"
#include "BenchTiming.h"
#include "data/WDaten.h"
#include "platform/HeapPolicy.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

using namespace Qt::StringLiterals;

namespace {

using benchcorpus::Corpus;
using benchcorpus::makeCorpus;
using benchcorpus::makeEntry;
using benchcorpus::WordMaker;

constexpr double kLoadGoal = 1.5;
constexpr double kMemoryGoal = 2.5;
constexpr double kSaveGoal = 1.5;
constexpr double kMergeGoal = 3;

// The strings of a main file of `entries`: version, description, count, then eight fields an entry.
qsizetype stringsOf(int entries)
{
    return 3 + qsizetype(SDaten::kFieldCount) * entries;
}

void check(bool right, const char* what)
{
    if (!right)
        wrong(what);
}

// The raw read: the file into `bytes` (of the file's size), filled by read().
void readInto(const QString& path, QByteArray& bytes)
{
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
    QByteArray bytes(qsizetype(QFileInfo(path).size()), Qt::Uninitialized);
    readInto(path, bytes);
    return bytes;
}

// The raw write: the same bytes with one write, made as durable as the save makes them.
void writeSynced(const QString& path, const QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    check(fd >= 0, "raw write: open");
    check(::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size(), "raw write");
    check(::fsync(fd) == 0, "raw write: fsync");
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

std::unique_ptr<WDaten> load(const QString& path, int entries)
{
    auto daten = std::make_unique<WDaten>();
    daten->SetFilePath(path);
    check(!daten->LoadDataFile() && daten->GetEntryCount() == unsigned(entries), "entries loaded");
    return daten;
}

// In a new process: the seconds of the raw read and the strings it counted; with `hugePages` into a
// buffer that asks for huge pages as the program's text blocks do (TextArena).
int readRawAnew(const QString& path, bool hugePages)
{
    const double seconds = secondsOf([&] {
        QByteArray bytes(qsizetype(QFileInfo(path).size()), Qt::Uninitialized);
        if (hugePages)
            HeapPolicy::PreferHugePages(bytes.data(), size_t(bytes.size()));
        readInto(path, bytes);
        std::printf("%lld ", static_cast<long long>(countStrings(bytes)));
    });
    std::printf("%.6f\n", seconds);
    return 0;
}

// In a new process: the entries loaded, the seconds of the load and the peak memory; the card
// index is freed at the end, as a process that lets it go does.
int loadAnew(const QString& path)
{
    WDaten daten;
    daten.SetFilePath(path);
    const double seconds = secondsOf([&] { check(!daten.LoadDataFile(), "load in a new process"); });
    std::printf("%u %.6f %.0f\n", daten.GetEntryCount(), seconds, benchprocess::statusBytes("VmHWM"));
    return 0;
}

// The card index of `entries` and the second file to merge: every other entry of the second file
// is a duplicate of the first file's.
bool writeFiles(const QString& folder, int entries)
{
    std::mt19937 random(20240301);
    WordMaker maker(random);
    const Corpus corpus = makeCorpus(random);
    WDaten first;
    WDaten second;
    for (int n = 0; n < entries; ++n) {
        const SDaten e = makeEntry(n, random, maker, corpus, entries);
        first.AppendEntry(e);
        second.AppendEntry(n % 2 == 0 ? e : makeEntry(n, random, maker, corpus, entries));
    }
    first.SetDescription(u"Synthetischer Notizenhorst für Messungen");
    return first.SaveDataFile(folder + "/bench.nhn") && second.SaveDataFile(folder + "/second.nhn");
}

void printPair(const char* what, const PairedFigures& figures, const char* baseline)
{
    std::printf("        %-34s %8.3f s   %s %8.3f s   median ratio %.2f\n", what, figures.program, baseline,
                figures.baseline, figures.ratio);
}

void measure(int entries, int pairs, Verdicts& verdicts)
{
    QTemporaryDir dir;
    const QString mainPath = dir.filePath("bench.nhn");
    const QString secondPath = dir.filePath("second.nhn");
    // Written by a process of its own, so the measures start with a clean heap.
    (void)benchprocess::runAnew({u"--write"_s, dir.path(), QString::number(entries)});
    const QByteArray mainBytes = readAll(mainPath);
    check(countStrings(mainBytes) == stringsOf(entries), "the benchmark file");
    const double fileBytes = double(mainBytes.size());
    std::printf("\n%d entries: %.1f MB (%.0f bytes an entry)\n", entries, fileBytes / 1e6, fileBytes / entries);

    // New processes by turns: the load (freeing the card index before the exit) against reading the
    // file into one buffer, each timed inside its process and as the whole process.
    std::vector<double> peaks, wholeLoads, wholeReads, loads, hugePageReads;
    const PairedFigures anew = timedPairs(
        pairs,
        [&] {
            const benchprocess::Answer answer = benchprocess::runAnew({u"--load"_s, mainPath});
            check(answer.words.value(0).toInt() == entries, "entries loaded in a new process");
            peaks.push_back(answer.words.value(2).toDouble());
            wholeLoads.push_back(answer.wholeSeconds);
            loads.push_back(answer.words.value(1).toDouble());
            return loads.back();
        },
        [&] {
            const benchprocess::Answer huge = benchprocess::runAnew({u"--read-raw-huge"_s, mainPath});
            check(huge.words.value(0).toLongLong() == stringsOf(entries), "strings read in a new process");
            hugePageReads.push_back(huge.words.value(1).toDouble());
            const benchprocess::Answer answer = benchprocess::runAnew({u"--read-raw"_s, mainPath});
            check(answer.words.value(0).toLongLong() == stringsOf(entries), "strings read in a new process");
            wholeReads.push_back(answer.wholeSeconds);
            return answer.words.value(1).toDouble();
        });
    printPair("load, new process", anew, "read into one buffer");
    // The program's text takes huge pages where the system allows; a raw read may ask for them too.
    printPair("load, new process (no goal)", pairedFrom(loads, hugePageReads), "the same, huge pages");
    verdicts.atMost(QStringLiteral("%1 entries: load in a new process").arg(entries).toStdString(), anew.ratio,
                    kLoadGoal);
    const PairedFigures wholeProcess = pairedFrom(wholeLoads, wholeReads);
    printPair("whole process, start to exit", wholeProcess, "read into one buffer");
    verdicts.atMost(QStringLiteral("%1 entries: whole process of the load").arg(entries).toStdString(),
                    wholeProcess.ratio, kLoadGoal);
    const double peak = median(peaks);
    std::printf("        peak memory of the load %.1f MB, the file %.1f MB\n", peak / 1e6, fileBytes / 1e6);
    verdicts.atMost(QStringLiteral("%1 entries: memory of the load alone").arg(entries).toStdString(), peak / fileBytes,
                    kMemoryGoal);

    // In this process, its heap warm: the load (the card index freed after each, untimed) against
    // reading the file into a new buffer (freed after each as well).
    std::unique_ptr<WDaten> daten;
    const PairedFigures warm = timedPairs(
        pairs,
        [&] {
            daten.reset();
            return secondsOf([&] { daten = load(mainPath, entries); });
        },
        [&] {
            qsizetype strings = 0;
            const double seconds = secondsOf([&] { strings = countStrings(readAll(mainPath)); });
            check(strings == stringsOf(entries), "strings read");
            return seconds;
        });
    printPair("load, this process (no goal)", warm, "read into a new buffer");

    // Save against one write + fsync of the same bytes.
    const QString savePath = dir.filePath("saved.nhn");
    const QString rawPath = dir.filePath("raw.nhn");
    const PairedFigures save = interleavedPairs(
        pairs, [&] { check(daten->SaveDataFile(savePath), "saved"); }, [&] { writeSynced(rawPath, mainBytes); });
    check(readAll(savePath) == mainBytes, "saved file equal to the loaded one");
    printPair("save", save, "write + fsync");
    verdicts.atMost(QStringLiteral("%1 entries: save").arg(entries).toStdString(), save.ratio, kSaveGoal);

    // Merge of a second file (half duplicates; text, author and keywords checked) into the loaded
    // card index, against a load of that file; the load of the card index before each merge is set-up.
    std::unique_ptr<WDaten> second;
    const PairedFigures merge = timedPairs(
        pairs,
        [&] {
            daten = load(mainPath, entries);
            return secondsOf([&] {
                daten->SetFilePath(secondPath);
                daten->SetMergeCheck(WDaten::MergeText | WDaten::MergeAuthor | WDaten::MergeKeywords);
                check(!daten->ImportDataFile() && daten->GetImportCount() == unsigned(entries), "import");
                check(daten->MergeImportBuffer() == unsigned(entries / 2), "entries appended by the merge");
            });
        },
        [&] {
            second.reset();
            return secondsOf([&] { second = load(secondPath, entries); });
        });
    printPair("merge of a second file", merge, "load of it");
    verdicts.atMost(QStringLiteral("%1 entries: merge").arg(entries).toStdString(), merge.ratio, kMergeGoal);
}

}  // namespace

int main(int argc, char** argv)
{
    HeapPolicy::Apply();  // as the program does
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 4 && arguments[1] == u"--load")
        return loadAnew(arguments[2]);
    if (arguments.size() == 4 && arguments[1] == u"--read-raw")
        return readRawAnew(arguments[2], false);
    if (arguments.size() == 4 && arguments[1] == u"--read-raw-huge")
        return readRawAnew(arguments[2], true);
    if (arguments.size() >= 4 && arguments[1] == u"--write")
        return writeFiles(arguments[2], arguments[3].toInt()) ? 0 : 1;

    std::printf("data files: medians of %d interleaved pairs; the program's heap policy\n", kLeastPairs);
    Verdicts verdicts;
    for (const int entries : benchcorpus::sizesFrom(arguments))
        measure(entries, kLeastPairs, verdicts);
    return verdicts.exitCode();
}
