// The main window at 10,000, 100,000 and 1,000,000 entries (`--sizes 10000,100000` for a quick
// run), each measure the median of interleaved pairs against its baseline, with a verdict:
//   start-up to the first painted main window, new process   <= 1.3x a new process loading the file
//   memory of the running program, main window shown, idle   <  2.5x the file's size
//   paging to the next entry and its repaint                 <  20 ms a page
// and beside them without a goal: both new processes timed whole (start to exit, the window closed
// and the card index freed), the start-up to the display in this process against the load in this
// process, and the paging against the entry's text shown in a bare text box. The start-up runs as
// src/main.cpp sets it up, on the X display when one is there (DISPLAY set, QT_QPA_PLATFORM unset),
// else offscreen, which the benchmark says. Every timed run checks the entries shown and stops the
// benchmark when they are wrong. The heap keeps freed memory as the program's does (HeapPolicy).
//
//   mainwindow_bench [--sizes N,N]        runs every measure
//   (internal) --write FILE ENTRIES, --first-paint FILE STARTED_NS, --idle-memory FILE STARTED_NS,
//   --closed FILE STARTED_NS, --load FILE STARTED_NS: one piece of work in a new process
#include "BenchCorpus.h"
#include "BenchProcess.h"
#include "BenchTiming.h"
#include "controls/ExtendedRTB.h"
#include "data/WDaten.h"
#include "mainwindow/ApplicationClass.h"
#include "mainwindow/Notizenhorst.h"
#include "platform/AppPaths.h"
#include "platform/ApplicationSetUp.h"
#include "platform/HeapPolicy.h"
#include "platform/widgets/ApplicationRules.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QThreadPool>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr double kStartUpGoal = 1.3;
constexpr double kMemoryGoal = 2.5;
constexpr double kPageGoalMs = 20;
constexpr int kPagesAPair = 20;
// Long enough for work the start-up leaves to the event loop to have run.
constexpr int kSettleMs = 500;

using benchprocess::monotonicNs;

void check(bool right, const char* what)
{
    if (!right)
        wrong(what);
}

// What happens at the main window's first paint in the new process.
enum class AtFirstPaint {
    Exit,    // prints the nanoseconds since the start and the entries shown, ends at once
    Settle,  // lets the program settle, prints the entries and the memory held, ends at once
    Close,   // closes the main window: the program ends as it does for the user
};

class FirstPaintWatch : public QObject
{
public:
    FirstPaintWatch(qint64 startedNs, AtFirstPaint then) : startedNs_(startedNs), then_(then) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (seen_ || event->type() != QEvent::Paint || !MainForm || !watched->isWidgetType()
            || static_cast<QWidget*>(watched)->window() != MainForm)
            return false;
        seen_ = true;
        const unsigned entries = MainForm->CardIndex().GetEntryCount();
        switch (then_) {
        case AtFirstPaint::Exit:
            std::printf("%u %lld\n", entries, static_cast<long long>(monotonicNs() - startedNs_));
            std::fflush(stdout);
            std::_Exit(0);
        case AtFirstPaint::Settle:
            QTimer::singleShot(kSettleMs, [entries] {
                QThreadPool::globalInstance()->waitForDone();
                QApplication::processEvents();
                std::printf("%u %.0f %.0f %.0f\n", entries, benchprocess::statusBytes("VmRSS"),
                            benchprocess::statusBytes("VmHWM"), benchprocess::statusBytes("RssAnon"));
                std::fflush(stdout);
                std::_Exit(0);
            });
            break;
        case AtFirstPaint::Close:
            std::printf("%u\n", entries);
            std::fflush(stdout);
            QTimer::singleShot(0, [] { MainForm->close(); });
            break;
        }
        return false;
    }

private:
    qint64 startedNs_;
    AtFirstPaint then_;
    bool seen_ = false;
};

// The program's start-up as src/main.cpp does it, on `dataPath`, in a settings folder of its own.
int runProgram(int argc, char** argv, const QString& dataPath, qint64 startedNs, AtFirstPaint then)
{
    QApplication app(argc, argv);
    const ApplicationSetUp setUp;
    ApplicationRules::Install();
    FirstPaintWatch watch(startedNs, then);
    app.installEventFilter(&watch);
    ApplicationClass application(AppPaths().userFolder(), CommandLine::FromArguments({dataPath}));
    return application.Run();
}

// The load alone in a new process: the entries and the nanoseconds since the start; the card
// index is freed before the exit.
int loadOnly(int argc, char** argv, const QString& dataPath, qint64 startedNs)
{
    QCoreApplication app(argc, argv);  // the program has an application object too
    WDaten data;
    data.SetFilePath(dataPath);
    const bool failed = data.LoadDataFile();
    std::printf("%u %lld\n", failed ? 0u : data.GetEntryCount(), static_cast<long long>(monotonicNs() - startedNs));
    return 0;
}

struct Bench {
    QString dataPath;
    int entries = 0;
    QProcessEnvironment environment;
    QString userFolder;
};

benchprocess::Answer runAnew(const Bench& bench, const QString& option)
{
    const benchprocess::Answer answer = benchprocess::runAnew({option, bench.dataPath}, bench.environment);
    check(answer.words.value(0).toInt() == bench.entries, qPrintable(option + u": entries shown"_s));
    return answer;
}

void printPair(const char* what, const PairedFigures& figures, const char* baseline, double unit = 1e3,
               const char* unitName = "ms")
{
    std::printf("        %-40s %9.2f %s   %s %9.2f %s   median ratio %.2f\n", what, figures.program * unit, unitName,
                baseline, figures.baseline * unit, unitName, figures.ratio);
}

std::string named(int entries, const char* what)
{
    return QStringLiteral("%1 entries: %2").arg(entries).arg(QLatin1String(what)).toStdString();
}

void measureNewProcesses(const Bench& bench, Verdicts& verdicts)
{
    std::vector<double> wholeProgram, wholeLoad;
    const PairedFigures startUp = timedPairs(
        kLeastPairs, [&] { return runAnew(bench, u"--first-paint"_s).words.value(1).toDouble() / 1e9; },
        [&] { return runAnew(bench, u"--load"_s).words.value(1).toDouble() / 1e9; });
    printPair("start to first paint, new process", startUp, "load alone");
    verdicts.atMost(named(bench.entries, "start-up to the first paint"), startUp.ratio, kStartUpGoal);

    const PairedFigures whole = timedPairs(
        kLeastPairs, [&] { return runAnew(bench, u"--closed"_s).wholeSeconds; },
        [&] { return runAnew(bench, u"--load"_s).wholeSeconds; });
    printPair("whole process: start, paint, close, exit", whole, "load alone");

    std::vector<double> resident, peak, anonymous;
    for (int run = 0; run < 3; ++run) {
        const benchprocess::Answer answer = runAnew(bench, u"--idle-memory"_s);
        resident.push_back(answer.words.value(1).toDouble());
        peak.push_back(answer.words.value(2).toDouble());
        anonymous.push_back(answer.words.value(3).toDouble());
    }
    const double fileBytes = double(QFileInfo(bench.dataPath).size());
    // The rest of what the process holds are the pages of its libraries, shared with other programs.
    std::printf("        running program, shown and idle: %.1f MB held (peak %.1f MB; its own heap and stacks %.1f MB, "
                "%.2fx), the file %.1f MB\n",
                median(resident) / 1e6, median(peak) / 1e6, median(anonymous) / 1e6, median(anonymous) / fileBytes,
                fileBytes / 1e6);
    verdicts.atMost(named(bench.entries, "memory of the running program"), median(resident) / fileBytes, kMemoryGoal);
}

// One page forward and its repaint.
void pageAndPaint(Notizenhorst& window)
{
    window.NextEntry();
    QApplication::processEvents();
}

void measureThisProcess(const Bench& bench, Verdicts& verdicts)
{
    std::unique_ptr<Notizenhorst> window;
    const PairedFigures startUp = timedPairs(
        kLeastPairs,
        [&] {
            window.reset();
            return secondsOf([&] {
                window = std::make_unique<Notizenhorst>(bench.userFolder);
                check(window->Create(CommandLine::FromArguments({bench.dataPath})), "start-up");
                QApplication::processEvents();
                check(window->CardIndex().GetEntryCount() == unsigned(bench.entries), "start-up: entries");
            });
        },
        [&] {
            WDaten data;
            data.SetFilePath(bench.dataPath);
            return secondsOf(
                [&] { check(!data.LoadDataFile() && data.GetEntryCount() == unsigned(bench.entries), "load alone"); });
        });
    printPair("start-up to display, this process (no goal)", startUp, "load alone");

    // Paging with the keyword emphasis on, against the same entries' texts in a bare text box.
    window->Settings().EmphStich = true;
    QTextEdit bare;
    bare.resize(window->size());
    bare.show();
    long shown = 0;
    const PairedFigures paging = timedPairs(
        kLeastPairs,
        [&] {
            return secondsOf([&] {
                       for (int page = 0; page < kPagesAPair; ++page)
                           pageAndPaint(*window);
                   })
                   / kPagesAPair;
        },
        [&] {
            return secondsOf([&] {
                       for (int page = 0; page < kPagesAPair; ++page) {
                           bare.setPlainText(window->CardIndex().GetEntry(shown++ % bench.entries)[SDaten::Text]);
                           QApplication::processEvents();
                       }
                   })
                   / kPagesAPair;
        });
    printPair("a page forward with its repaint", paging, "bare text box");
    verdicts.atMost(named(bench.entries, "paging to the next entry"), paging.program * 1e3, kPageGoalMs, " ms");
    window->Settings().dataChanged = false;
}

}  // namespace

int main(int argc, char** argv)
{
    HeapPolicy::Apply();  // as the program does
    const bool display = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", display ? "xcb" : "offscreen");
    if (argc == 4 || argc == 5) {
        const QString option = QString::fromLocal8Bit(argv[1]);
        const QString path = QString::fromLocal8Bit(argv[2]);
        const qint64 startedNs = std::atoll(argv[argc - 1]);
        if (option == u"--write")
            return benchcorpus::writeCardIndex(path, std::atoi(argv[3])) ? 0 : 1;
        if (option == u"--load")
            return loadOnly(argc, argv, path, startedNs);
        if (option == u"--first-paint")
            return runProgram(argc, argv, path, startedNs, AtFirstPaint::Exit);
        if (option == u"--idle-memory")
            return runProgram(argc, argv, path, startedNs, AtFirstPaint::Settle);
        if (option == u"--closed")
            return runProgram(argc, argv, path, startedNs, AtFirstPaint::Close);
    }

    QApplication app(argc, argv);
    std::printf("main window: medians of %d interleaved pairs, %s\n", kLeastPairs,
                display ? "on the X display" : "offscreen (no X display: start-up figures without one)");
    QTemporaryDir dir;
    Verdicts verdicts;
    for (const int entries : benchcorpus::sizesFrom(app.arguments())) {
        Bench bench;
        bench.entries = entries;
        bench.dataPath = dir.filePath(QStringLiteral("bench%1.nhn").arg(entries));
        // Written by a process of its own, so this one starts with a clean heap.
        (void)benchprocess::runAnew({u"--write"_s, bench.dataPath, QString::number(entries)});
        std::printf("\n%d entries: %.1f MB\n", entries, double(QFileInfo(bench.dataPath).size()) / 1e6);
        bench.environment = QProcessEnvironment::systemEnvironment();
        const QString configHome = dir.filePath(QStringLiteral("config"));
        QDir().mkpath(configHome);
        bench.environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);  // never the developer's settings
        const QString runtime = dir.filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        bench.environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        bench.userFolder = dir.filePath(QStringLiteral("user"));
        QDir().mkpath(bench.userFolder);
        measureNewProcesses(bench, verdicts);
        measureThisProcess(bench, verdicts);
        QFile::remove(bench.dataPath);
    }
    return verdicts.exitCode();
}
