// The main window's speed on a card index of 100,000 entries: start-up to the first display
// against loading the same file alone, and paging to the next entry (display with rendering,
// keyword highlighting and the reference list), averaged.
//
//   mainwindow_bench            runs every measure (offscreen unless a display is asked for)
#include "data/WDaten.h"
#include "mainwindow/Notizenhorst.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

constexpr int kEntries = 100000;
constexpr int kRuns = 3;
constexpr int kPages = 500;

QString word(std::mt19937& random)
{
    static const char16_t* parts[] = {u"ge", u"ber", u"schä", u"lun", u"ter", u"mö", u"gen", u"haus",
                                      u"stra", u"ße", u"für", u"ung", u"kon", u"zept", u"über", u"wei"};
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

// A measure whose file did not load would time nothing: the run ends instead.
[[noreturn]] void giveUp(const char* step, const QString& path)
{
    std::fprintf(stderr, "cannot %s %s\n", step, qPrintable(path));
    std::exit(1);
}

template <typename F>
double bestMsecs(F&& run)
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

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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

    const double load = bestMsecs([&] {
        WDaten data;
        data.SetFilePath(dataPath);
        if (const bool failed = data.LoadDataFile(); failed)
            giveUp("load", dataPath);
    });

    const QString userFolder = dir.filePath(QStringLiteral("user"));
    QDir().mkpath(userFolder);
    std::unique_ptr<Notizenhorst> window;
    const double startUp = bestMsecs([&] {
        window.reset();
        window = std::make_unique<Notizenhorst>(userFolder);
        if (!window->Create(CommandLine::FromArguments({dataPath})))
            giveUp("start the window on", dataPath);
    });

    window->Settings().EmphStich = true;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kPages; ++i) {
        window->NextEntry();
        QApplication::processEvents();
    }
    const double paging = double(timer.nsecsElapsed()) / 1e6 / kPages;

    std::printf("entries                      %d\n", kEntries);
    std::printf("load alone                   %8.1f ms\n", load);
    std::printf("start-up to first display    %8.1f ms  (%.2fx the load; goal 1.5x)\n", startUp, startUp / load);
    std::printf("paging to the next entry     %8.2f ms  (average of %d; goal under 20 ms)\n", paging, kPages);
    window->Settings().dataChanged = false;
    return 0;
}
