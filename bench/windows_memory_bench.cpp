// The memory the program holds while the user opens and closes every list window over one card
// index (100,000 entries; `--sizes N` for another size), three rounds, as an hour of use would:
// keyword list, keyword frequencies, author list, literature list, attachment list, keyword tree,
// title list, reference analysis, duplicate pairs, result window. Each window is opened through
// the main window's command, checked to show its list, and closed as the user closes it.
//
// The resident memory is read after the load, after each window has closed and once the program has
// rested after each round (the freed heap goes back once no list window has opened for a while:
// IdleHeapReturn; the benchmark cuts that wait short), in two new processes of the same walk: the
// program as it is, and with the C library's freed heap given back (malloc_trim) before each
// reading, which shows what the heap keeps beside what is still in use. Beside it, without a goal,
// each window's time from its command to its release (the program's pass).
// Goal: once the program has rested after every window has closed, in every round, it holds at
// most 10% more than after the load.
//
// Then, without a goal, the keyword list and the keyword tree are reopened right after they closed,
// in pairs by turns: as the program does it (the freed heap still there) against the freed heap
// given back as the window closed (as the program once did), whose pages the list then faults in
// again. How much that costs depends on the machine: little where page faults are cheap, most of
// a list's time on a virtual machine where they are dear.
//
//   windows_memory_bench [--sizes N,N]     runs the walk for each size
//   (internal) --write FILE ENTRIES STARTED_NS, --walk FILE TRIM STARTED_NS: one piece of work in
//   a new process
#include "BenchCorpus.h"
#include "BenchProcess.h"
#include "BenchTiming.h"
#include "controls/WListViewEx.h"
#include "data/WDaten.h"
#include "lists/FormAuliste.h"
#include "lists/FormLinkListe.h"
#include "lists/FormLitListe.h"
#include "lists/FormStichliste.h"
#include "lists/FormTreeview.h"
#include "lists/SortedListBox.h"
#include "mainwindow/ChildWindows.h"
#include "mainwindow/FormDubletten.h"
#include "mainwindow/Notizenhorst.h"
#include "platform/ApplicationSetUp.h"
#include "platform/HeapPolicy.h"
#include "platform/IdleHeapReturn.h"
#include "platform/widgets/ApplicationRules.h"
#include "platform/widgets/MessageBoxHook.h"
#include "search/FormShow.h"
#include "search/FormShowDubletten.h"
#include "search/FormShowTitles.h"
#include "search/FormVerweisAnalyse.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string_view>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

using namespace Qt::StringLiterals;

namespace {

constexpr double kMemoryGoal = 1.10;  // rested after closing every window, against after the load
constexpr int kRounds = 3;

void check(bool right, const char* what)
{
    if (!right)
        wrong(what);
}

// The events a closing leaves (deferred deletions, queued releases) are handled, as the idle
// program handles them.
void settle()
{
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    QThreadPool::globalInstance()->waitForDone();
}

// The modal windows closed by closeWhenReady so far: a command that ended without its window
// stops the benchmark.
int closedModalWindows = 0;

// Closes the modal window `Window` once `ready` says it is built, after `shows` has said that it
// shows its list; a window that shows nothing stops the benchmark.
template <typename Window>
void closeWhenReady(const char* what, std::function<bool(Window*)> ready, std::function<bool(Window*)> shows)
{
    QTimer::singleShot(1, [what, ready, shows] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (window == nullptr || !ready(window)) {
            closeWhenReady<Window>(what, ready, shows);
            return;
        }
        check(shows(window), what);
        window->close();
        ++closedModalWindows;
    });
}

// Runs `command`, which runs `windows` modal windows that closeWhenReady closes.
void runModal(const char* what, int windows, const std::function<void()>& command)
{
    const int before = closedModalWindows;
    command();
    check(closedModalWindows == before + windows, what);
}

template <typename Window>
void closeWhenUp(const char* what, std::function<bool(Window*)> shows)
{
    closeWhenReady<Window>(
        what, [](Window*) { return true; }, std::move(shows));
}

int rowsOf(QWidget* window, const char* list)
{
    auto* view = window->findChild<WListViewEx*>(QLatin1String(list));
    return view ? view->GetItemCount() : 0;
}

// Opens a window beside the main window through `command`, has `used` use it and say whether it
// shows its list, and closes it as the user does.
template <typename Window>
void openAndCloseBeside(const char* what, Notizenhorst& window, void (Notizenhorst::*command)(),
                        Window& (ChildWindows::*made)(), const std::function<bool(Window&)>& used)
{
    (window.*command)();
    Window& opened = (window.Children().*made)();
    check(used(opened), what);
    opened.close();
}

struct Step {
    const char* name;  // one word: the walk's output is split at blanks
    std::function<void(Notizenhorst&)> openAndClose;
};

void keywordList(Notizenhorst& window, int mode)
{
    closeWhenReady<FormStichliste>(
        "keyword list", [](FormStichliste* list) { return list->IsBuilt(); },
        [mode](FormStichliste* list) {
            return mode == 1 ? list->findChild<SortedListBox*>(u"lb_1"_s)->Count() > 0 : rowsOf(list, "lv_1") > 0;
        });
    runModal("keyword list", 1, [&] { window.KeywordListCommand(mode); });
}

void duplicatePairs(Notizenhorst& window)
{
    // Entries of one author count as duplicates: every author's entries come in pairs.
    closeWhenUp<FormDubletten>("duplicate criteria", [](FormDubletten* criteria) {
        criteria->findChild<QCheckBox*>(u"checkbox_1"_s)->setChecked(false);
        criteria->findChild<QCheckBox*>(u"checkbox_2"_s)->setChecked(true);
        criteria->findChild<QCheckBox*>(u"checkbox_3"_s)->setChecked(false);
        criteria->findChild<QPushButton*>(u"cb_ok"_s)->click();
        closeWhenUp<FormShowDubletten>("duplicate pairs",
                                       [](FormShowDubletten* pairs) { return pairs->Pairs().size() > 1000; });
        return true;
    });
    runModal("duplicate pairs", 2, [&] { window.FindDuplicatesCommand(); });
}

void resultWindow(Notizenhorst& window)
{
    // Two searches, two tabs: nearly every entry, then the entries of one syllable.
    for (const char16_t* term : {u"ge", u"haus"}) {
        SearchParameters search;
        search.searchTerm1 = WString(QString::fromUtf16(term));
        window.ShowSearch(search);
    }
    FormShow& results = window.Children().ResultWindow();
    check(results.isOpen && results.ListedEntries().size() > 1000, "result window");
    results.close();
}

const std::vector<Step>& steps()
{
    static const std::vector<Step> walk = {
        {"keyword-list", [](Notizenhorst& window) { keywordList(window, 1); }},
        {"keyword-frequencies", [](Notizenhorst& window) { keywordList(window, 2); }},
        {"author-list",
         [](Notizenhorst& window) {
             closeWhenUp<FormAuliste>("author list", [](FormAuliste* list) { return !list->Authors().isEmpty(); });
             runModal("author list", 1, [&] { window.AuthorListCommand(); });
         }},
        {"literature-list",
         [](Notizenhorst& window) {
             closeWhenUp<FormLitListe>("literature list",
                                       [](FormLitListe* list) { return !list->LiteratureText().isEmpty(); });
             runModal("literature list", 1, [&] { window.LiteratureListCommand(); });
         }},
        {"attachment-list",
         [](Notizenhorst& window) {
             openAndCloseBeside<FormLinkListe>(
                 "attachment list", window, &Notizenhorst::AttachmentListCommand, &ChildWindows::AttachmentListWindow,
                 [](FormLinkListe& list) { return list.IsOpen() && list.linkItems().size() > 1000; });
         }},
        {"keyword-tree",
         [](Notizenhorst& window) {
             openAndCloseBeside<FormTreeview>("keyword tree", window, &Notizenhorst::KeywordTreeCommand,
                                              &ChildWindows::KeywordTreeWindow, [](FormTreeview& tree) {
                                                  // The user opens a few keywords and reads their entries.
                                                  for (int root = 0; root < 50; ++root) {
                                                      const QModelIndex node = tree.Tree().index(root * 20, 0);
                                                      tree.ExpandKeywordNode(node);
                                                      tree.ListEntriesForPath(node);
                                                  }
                                                  return tree.isOpen && tree.Tree().rowCount() > 1000;
                                              });
         }},
        {"title-list",
         [](Notizenhorst& window) {
             openAndCloseBeside<FormShowTitles>(
                 "title list", window, &Notizenhorst::TitleListCommand, &ChildWindows::TitleListWindow,
                 [](FormShowTitles& titles) { return titles.isOpen && titles.EntryIndexes().size() > 1000; });
         }},
        {"reference-analysis",
         [](Notizenhorst& window) {
             openAndCloseBeside<FormVerweisAnalyse>(
                 "reference analysis", window, &Notizenhorst::ReferenceAnalysisCommand,
                 &ChildWindows::ReferenceAnalysisWindow,
                 [](FormVerweisAnalyse& analysis) { return analysis.isOpen && rowsOf(&analysis, "lv_1") > 1000; });
         }},
        {"duplicate-pairs", duplicatePairs},
        {"result-window", resultWindow},
    };
    return walk;
}

// What the program's heap has handed out and not had back, over every thread's heap: the rest of
// what the heap holds is freed memory it keeps.
double heapInUseBytes()
{
#if __has_include(<malloc.h>)
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd);
#else
    return 0;
#endif
}

double residentBytes(bool trim)
{
#if __has_include(<malloc.h>)
    if (trim)
        (void)malloc_trim(0);  // whether it gave anything back shows in the figure
#else
    (void)trim;
#endif
    return benchprocess::statusBytes("VmRSS");
}

// The program at rest: the return of the freed heap that waits for the idle time comes now.
void rest()
{
    const auto idle = IdleHeapReturn::SetIdleTime(std::chrono::milliseconds(0));
    while (IdleHeapReturn::IsPending())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    (void)IdleHeapReturn::SetIdleTime(idle);
}

// Reopens the list of `step` right after it closed, in pairs by turns: as the program does it,
// and with the freed heap given back as the window closed. Prints "reopen:name=ms
// reopen-returned:name=ms reopen-ratio:name=ratio" (medians).
void timeReopening(Notizenhorst& window, const Step& step)
{
    const auto reopen = [&](bool giveBack) {
        step.openAndClose(window);
        settle();
        if (giveBack)
            HeapPolicy::ReturnFreed();
        return secondsOf([&] {
            step.openAndClose(window);
            settle();
        });
    };
    const PairedFigures figures = timedPairs(
        kLeastPairs, [&] { return reopen(false); }, [&] { return reopen(true); });
    std::printf(" reopen:%s=%.1f reopen-returned:%s=%.1f reopen-ratio:%s=%.3f", step.name, figures.program * 1e3,
                step.name, figures.baseline * 1e3, step.name, figures.ratio);
}

const char* const kReopened[] = {"keyword-list", "keyword-tree"};

// The walk in this process: prints "label=bytes" for the load, for every window closed and for the
// program at rest after each round ("rested/round"), with "heap:label=bytes" in use on the heap,
// and "ms:label=milliseconds" for each window from its command to its release; then, unless
// `trim`, the reopened lists' times (timeReopening).
int walk(int argc, char** argv, const QString& dataPath, bool trim)
{
    QApplication app(argc, argv);
    const ApplicationSetUp setUp;
    ApplicationRules::Install();
    MessageBoxHook boxes;  // answers every question with its default: nothing is changed or saved
    QTemporaryDir user;
    Notizenhorst window(user.path());
    check(window.Create(CommandLine::FromArguments({dataPath})), "start-up");
    settle();
    check(window.CardIndex().GetEntryCount() > 0, "start-up: entries");
    std::printf("loaded=%.0f heap:loaded=%.0f", residentBytes(trim), heapInUseBytes());
    for (int round = 1; round <= kRounds; ++round) {
        for (const Step& step : steps()) {
            const double seconds = secondsOf([&] {
                step.openAndClose(window);
                settle();
            });
            const QByteArray label = QByteArray(step.name) + '/' + QByteArray::number(round);
            std::printf(" %s=%.0f heap:%s=%.0f ms:%s=%.1f", label.constData(), residentBytes(trim), label.constData(),
                        heapInUseBytes(), label.constData(), seconds * 1e3);
        }
        rest();
        std::printf(" rested/%d=%.0f heap:rested/%d=%.0f", round, residentBytes(trim), round, heapInUseBytes());
    }
    std::printf(" peak=%.0f", benchprocess::statusBytes("VmHWM"));
    if (!trim)
        for (const Step& step : steps())
            if (std::find(std::begin(kReopened), std::end(kReopened), std::string_view(step.name))
                != std::end(kReopened))
                timeReopening(window, step);
    std::printf("\n");
    std::fflush(stdout);
    window.Settings().dataChanged = false;
    std::_Exit(0);  // the figures are out; the program's own ending is not measured here
}

std::map<QByteArray, double> figures(const benchprocess::Answer& answer)
{
    std::map<QByteArray, double> byLabel;
    for (const QByteArray& word : answer.words) {
        const qsizetype at = word.indexOf('=');
        if (at > 0)
            byLabel[word.left(at).trimmed()] = word.mid(at + 1).toDouble();
    }
    return byLabel;
}

void measure(const QString& dataPath, int entries, const QProcessEnvironment& environment, Verdicts& verdicts)
{
    const auto held = figures(benchprocess::runAnew({u"--walk"_s, dataPath, u"0"_s}, environment));
    const auto trimmed = figures(benchprocess::runAnew({u"--walk"_s, dataPath, u"1"_s}, environment));
    const double loaded = held.at("loaded");
    check(loaded > 0 && trimmed.at("loaded") > 0, "resident memory after the load");
    // The time of a window is the program's own pass: opened, built, closed and released.
    std::printf("        %-26s %10s %10s %16s %12s %10s\n", "after", "held MB", "vs load", "heap trimmed MB",
                "in use MB", "window ms");
    const auto line = [&](const QByteArray& label) {
        const auto time = held.find("ms:" + label);
        std::printf("        %-26s %10.1f %9.2fx %16.1f %12.1f %10.0f\n", label.constData(), held.at(label) / 1e6,
                    held.at(label) / loaded, trimmed.at(label) / 1e6, held.at("heap:" + label) / 1e6,
                    time == held.end() ? 0.0 : time->second);
    };
    line("loaded");
    for (int round = 1; round <= kRounds; ++round) {
        for (const Step& step : steps())
            line(QByteArray(step.name) + '/' + QByteArray::number(round));
        line("rested/" + QByteArray::number(round));
    }
    std::printf("        peak %.1f MB\n", held.at("peak") / 1e6);
    std::printf("        %-26s %14s %22s %10s\n", "reopened at once", "program ms", "heap given back ms", "ratio");
    for (const char* name : kReopened)
        std::printf("        %-26s %14.1f %22.1f %9.2fx\n", name, held.at(QByteArray("reopen:") + name),
                    held.at(QByteArray("reopen-returned:") + name), held.at(QByteArray("reopen-ratio:") + name));
    for (int round = 1; round <= kRounds; ++round) {
        const QByteArray rested = "rested/" + QByteArray::number(round);
        verdicts.atMost(
            QStringLiteral("%1 entries: held at rest after round %2 of every list window against after the load")
                .arg(entries)
                .arg(round)
                .toStdString(),
            held.at(rested) / loaded, kMemoryGoal);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    prepareBenchProcess();
    if (argc == 5) {
        const QString option = QString::fromLocal8Bit(argv[1]);
        const QString path = QString::fromLocal8Bit(argv[2]);
        if (option == u"--write")
            return benchcorpus::writeCardIndex(path, std::atoi(argv[3])) ? 0 : 1;
        if (option == u"--walk")
            return walk(argc, argv, path, std::atoi(argv[3]) != 0);
    }
    QApplication app(argc, argv);
    std::printf("every list window opened and closed, %d rounds; resident memory of the program\n", kRounds);
    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString configHome = dir.filePath(u"config"_s);
    QDir().mkpath(configHome);
    environment.insert(u"XDG_CONFIG_HOME"_s, configHome);  // never the developer's settings
    const QString runtime = dir.filePath(u"runtime"_s);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime);
    Verdicts verdicts;
    for (const int entries : benchcorpus::sizesFrom(app.arguments(), {benchcorpus::kEntries})) {
        const QString dataPath = dir.filePath(u"bench%1.nhn"_s.arg(entries));
        (void)benchprocess::runAnew({u"--write"_s, dataPath, QString::number(entries)});
        std::printf("\n%d entries: %.1f MB\n", entries, double(QFileInfo(dataPath).size()) / 1e6);
        measure(dataPath, entries, environment, verdicts);
        QFile::remove(dataPath);
    }
    return verdicts.exitCode();
}
