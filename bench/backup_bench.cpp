// What the user waits for around the backup copy and the card index's memory, at 10,000, 100,000
// and 1,000,000 entries (`--sizes 10000,100000` for a quick run, `--pairs N` for more pairs).
//
// - OK in the entry editor changing the shown entry of the real main window, with automatic
//   backup copies on, against the same OK with them off: the time the user-interface thread
//   takes from the click to the main window showing the entry again. Once with no copy being
//   written, once right after another OK whose copy is still being written. Goal: 20 ms.
// - Opening another (small) file while a card index of the size is open, against opening it
//   into an empty card index: what replacing the card index adds to the user's wait. Goal: 20 ms.
// - Save (Ctrl+S, the menu's command) of the real main window after a change: the time until the
//   window answers again while the writer thread writes the file, against the same save waited
//   for until the file is written (what the user waited for when the window wrote it itself).
//   Goal: 20 ms.
// - Closing, whole process: from the close of the program's main window (started as src/main.cpp
//   starts it, on the file) to the end of the process, against a process that loads the same file
//   and ends with _exit. Goal: at most 0.1 s more (the close writes the settings files durably).
//
// Figures are medians of interleaved pairs; each run checks the entries it worked on.
//
//   backup_bench --close-child FILE     (internal) the program on FILE, closed once shown
//   backup_bench --exit-child FILE      (internal) loads FILE and ends with _exit
//   backup_bench --write FILE ENTRIES   writes the benchmark's card index of that size, to try by hand
#include "BenchCorpus.h"
#include "BenchTiming.h"

#include "data/WDaten.h"
#include "editor/FormNeueingabe.h"
#include "mainwindow/ApplicationClass.h"
#include "mainwindow/Notizenhorst.h"
#include "platform/AppPaths.h"
#include "platform/ApplicationSetUp.h"
#include "platform/ReleaseThread.h"
#include "platform/widgets/ApplicationRules.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

using namespace Qt::StringLiterals;

constexpr double kUiGoalSeconds = 0.020;
constexpr double kCloseGoalSeconds = 0.100;
constexpr int kSmallFileEntries = 10;

// The monotonic clock, which every process on the machine shares.
qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void checkCount(qint64 found, qint64 expected, const char* where)
{
    if (found != expected) {
        std::fprintf(stderr, "%s: %lld entries instead of %lld\n", where, static_cast<long long>(found),
                     static_cast<long long>(expected));
        wrong(where);
    }
}

// --- the child processes -------------------------------------------------------------------------

// The program as src/main.cpp starts it; once its window shows the file, the time and the entries
// are printed and the window is closed as the user closes it. The process then ends as the
// program's does.
int closeChild(int argc, char** argv, const QString& dataPath)
{
    QApplication app(argc, argv);
    const ApplicationSetUp setUp;
    ApplicationRules::Install();
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&closer] {
        if (!MainForm || !MainForm->isVisible())
            return;
        closer.stop();
        std::printf("%lld %u\n", static_cast<long long>(monotonicNs()), MainForm->CardIndex().GetEntryCount());
        std::fflush(stdout);
        MainForm->close();
    });
    closer.start(0);
    ApplicationClass application(AppPaths().userFolder(), CommandLine::FromArguments({dataPath}));
    return application.Run();
}

// The raw baseline: loads the file and ends at once, nothing freed.
int exitChild(const QString& dataPath)
{
    WDaten data;
    data.SetFilePath(dataPath);
    const bool failed = data.LoadDataFile();
    std::printf("%lld %u\n", static_cast<long long>(monotonicNs()), failed ? 0u : data.GetEntryCount());
    std::fflush(stdout);
    _exit(0);
}

// Starts this program with `option` on `dataPath`: the seconds from the moment the child reports
// to the end of the child process.
double secondsToExit(const char* option, const QString& dataPath, const QString& configHome, int entries)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_CONFIG_HOME"_s, configHome);  // never the developer's settings
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(option), dataPath});
    child.waitForFinished(-1);
    const qint64 ended = monotonicNs();
    const QList<QByteArray> answer = child.readAllStandardOutput().trimmed().split(' ');
    if (answer.size() != 2 || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        wrong(option);
    checkCount(answer[1].toLongLong(), entries, option);
    return double(ended - answer[0].toLongLong()) / 1e9;
}

// --- in this process -------------------------------------------------------------------------------

// OK in the editor changing the shown entry: from the click to the main window showing it again.
double okSeconds(Notizenhorst& window)
{
    QElapsedTimer timer;
    bool clicked = false;
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<FormNeueingabe*>(QApplication::activeModalWidget());
        auto* ok = editor ? editor->findChild<QPushButton*>(u"cb_ok"_s) : nullptr;
        if (!ok)
            wrong("the editor did not open");
        clicked = true;
        timer.start();
        ok->click();
    });
    window.EditEntryCommand();
    if (!clicked)
        wrong("OK was not clicked");
    return double(timer.nsecsElapsed()) / 1e9;
}

struct Files {
    QString data;
    QString small;
};

void measureOk(Notizenhorst& window, int pairs, int entries, Verdicts& verdicts)
{
    CardIndexWriter& backups = window.Backups();
    const auto okWith = [&](bool automatic, bool whileWriting) {
        window.Settings().Autobackup = automatic;
        if (whileWriting) {
            window.Settings().Autobackup = true;
            (void)okSeconds(window);  // its copy is being written as the next OK comes
            window.Settings().Autobackup = automatic;
        }
        const double seconds = okSeconds(window);
        (void)backups.Finish(window.CardIndex(), window.Settings());  // untimed: the next pair starts idle
        checkCount(window.CardIndex().GetEntryCount(), entries, "OK in the editor");
        return seconds;
    };
    const PairedFigures idle = timedPairs(
        pairs, [&] { return okWith(true, false); }, [&] { return okWith(false, false); });
    const PairedFigures busy = timedPairs(
        pairs, [&] { return okWith(true, true); }, [&] { return okWith(false, false); });
    std::printf("OK in the editor, backups on %8.2f ms, off %8.2f ms (%.2fx)\n", idle.program * 1e3,
                idle.baseline * 1e3, idle.ratio);
    std::printf("OK while a copy is written   %8.2f ms, off %8.2f ms (%.2fx)\n", busy.program * 1e3,
                busy.baseline * 1e3, busy.ratio);
    verdicts.atMost(QString::asprintf("%d entries: OK in the editor with backups on", entries).toStdString(),
                    idle.program * 1e3, kUiGoalSeconds * 1e3, " ms");
    verdicts.atMost(QString::asprintf("%d entries: OK while the last copy is written", entries).toStdString(),
                    busy.program * 1e3, kUiGoalSeconds * 1e3, " ms");
}

void measureSave(Notizenhorst& window, int pairs, int entries, Verdicts& verdicts)
{
    window.Settings().Autobackup = false;
    QAction* save = window.CommandAction(MainCommands::Id(MainCommands::MainCommand::Save));
    const QString path = window.Settings().Datenpfad;
    // Untimed: what the card index holds now (the editor's runs may have stamped entries).
    if (!window.SaveCommand())
        wrong("the first save failed");
    const qint64 size = QFileInfo(path).size();
    const auto changeAndSave = [&](const std::function<void()>& command) {
        window.Settings().dataChanged = true;
        window.ShowCurrentEntry();  // enables Save, as a change does
        const double seconds = secondsOf(command);
        if (!window.WaitForSave() || window.Settings().dataChanged || QFileInfo(path).size() != size)
            wrong("the save did not write the card index");
        checkCount(window.CardIndex().GetEntryCount(), entries, "saving");
        return seconds;
    };
    const PairedFigures figures = timedPairs(
        pairs, [&] { return changeAndSave([&] { save->trigger(); }); },
        [&] { return changeAndSave([&] { (void)window.SaveCommand(); }); });
    std::printf("Ctrl+S returns after         %8.2f ms, the save waited for %8.2f ms\n", figures.program * 1e3,
                figures.baseline * 1e3);
    verdicts.atMost(QString::asprintf("%d entries: Ctrl+S returns after", entries).toStdString(), figures.program * 1e3,
                    kUiGoalSeconds * 1e3, " ms");
}

void measureReplace(Notizenhorst& window, const Files& files, int pairs, int entries, Verdicts& verdicts)
{
    const auto openSmall = [&](bool replacing) {
        window.Settings().dataChanged = false;  // no question before opening
        if (replacing) {
            window.OpenPath(files.data);
            checkCount(window.CardIndex().GetEntryCount(), entries, "reopening the file");
        } else {
            window.NewCardIndexCommand();
        }
        ReleaseThread::WaitUntilIdle();  // what was replaced before is gone: every run starts alike
        const double seconds = secondsOf([&] { window.OpenPath(files.small); });
        checkCount(window.CardIndex().GetEntryCount(), kSmallFileEntries, "opening another file");
        return seconds;
    };
    const PairedFigures replace = timedPairs(
        pairs, [&] { return openSmall(true); }, [&] { return openSmall(false); });
    const double added = replace.program - replace.baseline;
    std::printf("open another file            %8.2f ms, into an empty card index %8.2f ms (+%.2f ms)\n",
                replace.program * 1e3, replace.baseline * 1e3, added * 1e3);
    verdicts.atMost(QString::asprintf("%d entries: replacing the card index adds", entries).toStdString(), added * 1e3,
                    kUiGoalSeconds * 1e3, " ms");
}

void measureClose(const Files& files, const QString& configHome, int pairs, int entries, Verdicts& verdicts)
{
    const PairedFigures close = timedPairs(
        pairs, [&] { return secondsToExit("--close-child", files.data, configHome, entries); },
        [&] { return secondsToExit("--exit-child", files.data, configHome, entries); });
    const double added = close.program - close.baseline;
    std::printf("close to process end         %8.2f ms, load and _exit %8.2f ms (+%.2f ms)\n", close.program * 1e3,
                close.baseline * 1e3, added * 1e3);
    verdicts.atMost(QString::asprintf("%d entries: close to process end, more than _exit", entries).toStdString(),
                    added, kCloseGoalSeconds, " s");
}

int pairsFrom(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(u"--pairs"_s);
    return at >= 0 && at + 1 < arguments.size() ? std::max(arguments[at + 1].toInt(), kLeastPairs) : kLeastPairs;
}

}  // namespace

int main(int argc, char** argv)
{
    prepareBenchProcess();
    if (argc == 3 && std::strcmp(argv[1], "--close-child") == 0)
        return closeChild(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && std::strcmp(argv[1], "--exit-child") == 0)
        return exitChild(QString::fromLocal8Bit(argv[2]));
    if (argc == 4 && std::strcmp(argv[1], "--write") == 0) {
        if (!benchcorpus::writeCardIndex(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3])))
            wrong("cannot write the benchmark file");
        return 0;
    }

    QApplication app(argc, argv);
    const ApplicationSetUp setUp;
    ApplicationRules::Install();
    const int pairs = pairsFrom(QApplication::arguments());
    QTemporaryDir dir;
    const QString configHome = dir.filePath(u"config"_s);
    const QString userFolder = dir.filePath(u"user"_s);
    QDir().mkpath(configHome);
    QDir().mkpath(userFolder);
    Files files{dir.filePath(u"karten.nhn"_s), dir.filePath(u"klein.nhn"_s)};
    if (!benchcorpus::writeCardIndex(files.small, kSmallFileEntries))
        wrong("cannot write the benchmark file");

    Verdicts verdicts;
    for (const int entries : benchcorpus::sizesFrom(QApplication::arguments())) {
        if (!benchcorpus::writeCardIndex(files.data, entries))
            wrong("cannot write the benchmark file");
        std::printf("--- %d entries, %lld MB\n", entries, static_cast<long long>(QFileInfo(files.data).size() >> 20));
        {
            Notizenhorst window(userFolder);
            if (!window.Create(CommandLine::FromArguments({files.data})))
                wrong("the main window did not start");
            checkCount(window.CardIndex().GetEntryCount(), entries, "start-up");
            measureOk(window, pairs, entries, verdicts);
            measureSave(window, pairs, entries, verdicts);
            // A copy newer than its data file would be offered at the next opening.
            QFile::remove(QFileInfo(files.data).path() + u"/karten.nhb"_s);
            measureReplace(window, files, pairs, entries, verdicts);
            window.Settings().dataChanged = false;
            window.NewCardIndexCommand();
            ReleaseThread::WaitUntilIdle();
        }
        measureClose(files, configHome, pairs, entries, verdicts);
        QFile::remove(files.data);
        QFile::remove(QFileInfo(files.data).path() + u"/karten.nhb"_s);
    }
    return verdicts.exitCode();
}
