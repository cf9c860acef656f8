// The main window's speed on a card index of 100,000 entries.
//
// What a user waits for: from the start of a new process to the first paint of the main window
// showing the file, set up as src/main.cpp sets it up (offscreen unless a display is asked for),
// against a new process that only loads the file. Then, in this process: start-up to the first
// display against loading the same file alone, and paging to the next entry (display with
// rendering, keyword highlighting and the reference list), averaged. Every timed run checks the
// entries loaded and stops the benchmark when they are wrong. The heap keeps freed memory as
// the program's does (HeapPolicy).
//
//   mainwindow_bench                                   runs every measure
//   mainwindow_bench --first-paint FILE STARTED_NS     (internal) the program's start-up on FILE; prints the
//                                                      nanoseconds from STARTED_NS to the first paint and the entries
//   mainwindow_bench --load FILE STARTED_NS            (internal) loads FILE; prints the nanoseconds from
//                                                      STARTED_NS to the end of the load and the entries
#include "data/WDaten.h"
#include "mainwindow/ApplicationClass.h"
#include "mainwindow/Notizenhorst.h"
#include "platform/AppPaths.h"
#include "platform/ApplicationSetUp.h"
#include "platform/HeapPolicy.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>

namespace {

constexpr int kEntries = 100000;
constexpr int kRuns = 3;
constexpr int kFreshRuns = 5;
constexpr int kPages = 500;

QString word(std::mt19937& random)
{
    static const char16_t* parts[] = {u"ge",   u"ber", u"schä", u"lun", u"ter", u"mö",   u"gen",  u"haus",
                                      u"stra", u"ße",  u"für",  u"ung", u"kon", u"zept", u"über", u"wei"};
    QString w;
    for (int i = 0, n = 2 + int(random() % 3); i < n; ++i)
        w += QString::fromUtf16(parts[random() % std::size(parts)]);
    return w;
}

SDaten makeEntry(std::mt19937& random)
{
    SDaten entry;
    QString text;
    while (text.size() < 760) {
        const QString w = word(random);
        text += random() % 9 == 0 ? QStringLiteral("<f>") + w + QStringLiteral("</f> ") : w + QLatin1Char(' ');
        if (random() % 40 == 0)
            text += QStringLiteral("\r\n");
    }
    QStringList keywords;
    for (int i = 0; i < 5; ++i)
        keywords << word(random);
    QStringList references;
    for (int i = 0; i < 6; ++i)
        references << QString::number(random() % kEntries);
    entry[SDaten::Text] = WString(text);
    entry[SDaten::Keywords] = WString(keywords.join(QLatin1Char(',')));
    entry[SDaten::Author] = WString(word(random) + QStringLiteral(", ") + word(random));
    entry[SDaten::References] = WString(references.join(QLatin1Char(' ')));
    entry[SDaten::Title] = WString(word(random) + QLatin1Char(' ') + word(random));
    return entry;
}

// The monotonic clock, which every process on the machine shares.
qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A timed run that got a wrong result measured the wrong thing: the benchmark stops.
void checkEntries(long long entries, const char* where)
{
    if (entries == kEntries)
        return;
    std::fprintf(stderr, "%s: %lld entries instead of %d\n", where, entries, kEntries);
    std::exit(2);
}

double bestMsecs(const std::function<void()>& run)
{
    double best = 1e18;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

// Ends the process at the first paint of the main window, printing the time since `startedNs`
// and the entries it shows.
class FirstPaintWatch : public QObject
{
public:
    explicit FirstPaintWatch(qint64 startedNs) : startedNs_(startedNs) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && MainForm && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == MainForm) {
            std::printf("%lld %u\n", static_cast<long long>(monotonicNs() - startedNs_),
                        MainForm->CardIndex().GetEntryCount());
            std::fflush(stdout);
            std::_Exit(0);
        }
        return false;
    }

private:
    qint64 startedNs_;
};

// The program's start-up as src/main.cpp does it, on `dataPath`.
int runToFirstPaint(int argc, char** argv, const QString& dataPath, qint64 startedNs)
{
    QApplication app(argc, argv);
    const ApplicationSetUp setUp;
    FirstPaintWatch watch(startedNs);
    app.installEventFilter(&watch);
    ApplicationClass application(AppPaths().userFolder(), CommandLine::FromArguments({dataPath}));
    return application.Run();
}

int loadOnly(const QString& dataPath, qint64 startedNs)
{
    WDaten data;
    data.SetFilePath(dataPath);
    const bool failed = data.LoadDataFile();
    std::printf("%lld %u\n", static_cast<long long>(monotonicNs() - startedNs), failed ? 0u : data.GetEntryCount());
    return 0;
}

// This program started anew with `option` on `dataPath`: the time from just before the start to
// what the child reports, its entries checked.
double freshMsecs(const char* option, const QString& dataPath, const QString& configHome)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);  // never the developer's settings
    QProcess child;
    child.setProcessEnvironment(environment);
    const qint64 started = monotonicNs();
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(option), dataPath, QString::number(started)});
    child.waitForFinished(-1);
    const QList<QByteArray> answer = child.readAllStandardOutput().trimmed().split(' ');
    checkEntries(answer.size() == 2 ? answer[1].toLongLong() : -1, option);
    return answer[0].toDouble() / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    HeapPolicy::Apply();  // as the program does
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && std::strcmp(argv[1], "--first-paint") == 0)
        return runToFirstPaint(argc, argv, QString::fromLocal8Bit(argv[2]), std::atoll(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "--load") == 0)
        return loadOnly(QString::fromLocal8Bit(argv[2]), std::atoll(argv[3]));

    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString dataPath = dir.filePath(QStringLiteral("bench.nhn"));
    {
        std::mt19937 random(4711);
        WDaten data;
        for (int i = 0; i < kEntries; ++i)
            data.AppendEntry(makeEntry(random));
        if (!data.SaveDataFile(dataPath)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(dataPath));
            return 1;
        }
    }

    const QString configHome = dir.filePath(QStringLiteral("config"));
    QDir().mkpath(configHome);
    // By turns, so both meet the machine in the same state.
    double freshLoad = 1e18;
    double firstPaint = 1e18;
    for (int i = 0; i < kFreshRuns; ++i) {
        freshLoad = std::min(freshLoad, freshMsecs("--load", dataPath, configHome));
        firstPaint = std::min(firstPaint, freshMsecs("--first-paint", dataPath, configHome));
    }

    const double load = bestMsecs([&] {
        WDaten data;
        data.SetFilePath(dataPath);
        const bool failed = data.LoadDataFile();
        checkEntries(failed ? 0 : data.GetEntryCount(), "load alone");
    });

    const QString userFolder = dir.filePath(QStringLiteral("user"));
    QDir().mkpath(userFolder);
    std::unique_ptr<Notizenhorst> window;
    const double startUp = bestMsecs([&] {
        window.reset();
        window = std::make_unique<Notizenhorst>(userFolder);
        if (!window->Create(CommandLine::FromArguments({dataPath})))
            checkEntries(0, "start-up");
        checkEntries(window->CardIndex().GetEntryCount(), "start-up");
    });

    window->Settings().EmphStich = true;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kPages; ++i) {
        window->NextEntry();
        QApplication::processEvents();
    }
    const double paging = double(timer.nsecsElapsed()) / 1e6 / kPages;

    std::printf("entries                                %d\n", kEntries);
    std::printf("new process: start to first paint      %8.1f ms  (%.2fx a new process's load; goal 1.5x)\n",
                firstPaint, firstPaint / freshLoad);
    std::printf("new process: start to loaded file      %8.1f ms\n", freshLoad);
    std::printf("in this process: load alone            %8.1f ms\n", load);
    std::printf("in this process: start-up to display   %8.1f ms  (%.2fx the load; goal 1.5x)\n", startUp,
                startUp / load);
    std::printf("paging to the next entry               %8.2f ms  (average of %d; goal under 20 ms)\n", paging, kPages);
    window->Settings().dataChanged = false;
    return 0;
}
