// Speed of the search over the card index, and of the result window opening on its hits, at
// 10,000, 100,000 and 1,000,000 entries (`--sizes 10000,100000` for a quick run; about 1 KB each: a
// 100,000-entry data file holds about 100 MB). Each search is the median of interleaved pairs with
// `grep -F -c` over the same data file's bytes as its baseline, each within 2x of grep:
//   one term in the text field, case off
//   three terms AND-linked over all fields
//   one term as a whole word in the text field
// and the result window opening with every entry listed, painted (goal: under a second at 100,000,
// the time growing with the entries from there). Every timed search checks its hits against a plain
// count made once before, and the window its rows; a wrong result stops the benchmark, a goal
// missed makes it exit non-zero.
//
// The heap keeps freed memory as the program's does (HeapPolicy).
#include "BenchCorpus.h"
#include "BenchTiming.h"
#include "data/WDaten.h"
#include "platform/TextRules.h"
#include "search/EntrySearch.h"
#include "search/FormShow.h"
#include "settings/WSettings.h"

#include <QApplication>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>

namespace {

constexpr double kGrepGoal = 2;
constexpr double kWindowSecondsPer100000 = 1;

const char16_t* const kSyllables[] = {u"kon", u"zept", u"haus", u"gar", u"ten", u"bü",  u"cher", u"stra",
                                      u"ße",  u"über", u"mö",   u"gen", u"lun", u"wei", u"sen",  u"tä",
                                      u"tig", u"keit", u"an",   u"der", u"ge",  u"ber", u"fen",  u"ster"};

QString wordFrom(std::mt19937& random, int syllables)
{
    QString word;
    for (int i = 0; i < syllables; ++i)
        word += QString::fromUtf16(kSyllables[random() % std::size(kSyllables)]);
    return word;
}

SDaten makeEntry(int n, std::mt19937& random)
{
    SDaten entry;
    QString text = QStringLiteral("Eintrag %1: ").arg(n);
    while (text.size() < 800)
        text += wordFrom(random, 1 + int(random() % 3))
                + (random() % 12 == 0 ? QStringLiteral(".\r\n") : QStringLiteral(" "));
    entry[SDaten::Text] = text;
    QStringList keywords;
    for (int k = 2 + int(random() % 4); k > 0; --k)
        keywords << wordFrom(random, 2);
    entry[SDaten::Keywords] = keywords.join(u',');
    entry[SDaten::Author] = wordFrom(random, 2) + QStringLiteral(", ") + wordFrom(random, 3);
    entry[SDaten::Remark] = random() % 3 == 0 ? QStringLiteral("Vermerk ") + wordFrom(random, 4) : QString();
    entry[SDaten::Title] = wordFrom(random, 3);
    entry[SDaten::TimeStamps] = QStringLiteral("Erstellt am: Montag, den 03. März 2003 12:34:56;");
    return entry;
}

void check(bool right, const char* what, long long got, long long expected)
{
    if (right)
        return;
    std::fprintf(stderr, "%s: %lld instead of %lld\n", what, got, expected);
    std::exit(2);
}

// `grep -F -c term file`, timed from start to end.
double grepSeconds(const QString& term, const QString& file)
{
    return secondsOf([&] {
        QProcess grep;
        grep.start(QStringLiteral("grep"), {QStringLiteral("-F"), QStringLiteral("-c"), term, file});
        grep.waitForFinished(-1);
        check(grep.exitStatus() == QProcess::NormalExit && grep.exitCode() <= 1, "grep", grep.exitCode(), 0);
    });
}

// The hits the search must give, counted plainly.
long long plainCount(const WArray<SDaten>& entries, const std::function<bool(const SDaten&)>& matches)
{
    long long count = 0;
    for (const SDaten& entry : entries)
        count += matches(entry) ? 1 : 0;
    return count;
}

void compare(const char* name, const WArray<SDaten>& entries, const SearchParameters& search, const QString& grepTerm,
             const QString& file, long long expected, Verdicts& verdicts)
{
    const EntrySearch engine(search);
    const PairedFigures figures = timedPairs(
        kLeastPairs,
        [&] {
            qsizetype hits = 0;
            const double seconds = secondsOf([&] { hits = engine.Run(entries).size(); });
            check(hits == expected, name, hits, expected);
            return seconds;
        },
        [&] { return grepSeconds(grepTerm, file); });
    std::printf("  %-44s %8.1f ms   grep -F -c %7.1f ms   %lld hits\n", name, figures.program * 1e3,
                figures.baseline * 1e3, expected);
    verdicts.atMost(QStringLiteral("%1 entries: %2").arg(entries.size()).arg(QLatin1String(name)).toStdString(),
                    figures.ratio, kGrepGoal);
}

void measure(int count, const QString& folder, Verdicts& verdicts)
{
    std::mt19937 random(4711);
    WDaten data;
    for (int n = 1; n <= count; ++n)
        data.AppendEntry(makeEntry(n, random));
    const QString file = folder + QStringLiteral("/bench%1.nhn").arg(count);
    check(data.SaveDataFile(file), "save", 0, 1);
    const WArray<SDaten>& entries = data.GetEntries();
    std::printf("%d entries, data file %.1f MB\n", count, double(QFileInfo(file).size()) / 1e6);

    SearchParameters one;
    one.searchTerm1 = QStringLiteral("KONZEPTHAUS");
    one.searchField1 = 1;
    compare("one term, text field, case off", entries, one, QStringLiteral("konzepthaus"), file,
            plainCount(entries,
                       [](const SDaten& e) { return TextRules::findFoldingAZ(e[SDaten::Text], u"konzepthaus") >= 0; }),
            verdicts);

    SearchParameters three;
    three.searchTerm1 = QStringLiteral("garten,wei,ster");
    three.searchField1 = 6;
    compare("three terms AND, all fields", entries, three, QStringLiteral("garten"), file,
            plainCount(entries,
                       [](const SDaten& e) {
                           const QString all = e[SDaten::Keywords] + u' ' + e[SDaten::Text] + u' ' + e[SDaten::Title]
                                               + u' ' + e[SDaten::Author] + u' ' + e[SDaten::Remark];
                           return all.contains(u"garten") && all.contains(u"wei") && all.contains(u"ster");
                       }),
            verdicts);

    SearchParameters whole;
    whole.searchTerm1 = QStringLiteral("haus");
    whole.searchField1 = 1;
    whole.wholeWord1 = true;
    compare("one term as a whole word, text field", entries, whole, QStringLiteral("haus"), file,
            plainCount(entries,
                       [](const SDaten& e) {
                           return TextRules::findWholeWord(e[SDaten::Text], u"haus", 0, false,
                                                           TextRules::isSearchDelimiter)
                                  >= 0;
                       }),
            verdicts);

    // The result window listing every entry: created, filled, sorted, first entry shown and painted.
    WSettings settings;
    settings.SetFilePath(folder + QStringLiteral("/notizenhorst.ini"));
    SearchParameters all;
    all.searchTerm1 = QStringLiteral("Eintrag");
    all.searchField1 = 1;
    // Against listing the same entries' titles in a bare list widget, as a plain window would.
    const PairedFigures window = timedPairs(
        kLeastPairs,
        [&] {
            FormShow form;
            form.SetData(&data, nullptr, &settings, all);
            const double seconds = secondsOf([&] {
                (void)form.Create(nullptr);
                QApplication::processEvents();
            });
            check(form.ListedEntries().size() == count, "result rows", form.ListedEntries().size(), count);
            form.hide();
            return seconds;
        },
        [&] {
            QListWidget bare;
            return secondsOf([&] {
                for (const SDaten& entry : entries)
                    bare.addItem(entry[SDaten::Title]);
                bare.show();
                QApplication::processEvents();
            });
        });
    std::printf("  %-44s %8.1f ms   bare list %7.1f ms\n", "result window with every entry listed",
                window.program * 1e3, window.baseline * 1e3);
    verdicts.atMost(QStringLiteral("%1 entries: result window with every entry").arg(count).toStdString(),
                    window.program, kWindowSecondsPer100000 * std::max(1.0, count / 100000.0), " s");
}

}  // namespace

int main(int argc, char** argv)
{
    prepareBenchProcess();
    QApplication application(argc, argv);
    QTemporaryDir folder;
    Verdicts verdicts;
    for (const int count : benchcorpus::sizesFrom(application.arguments()))
        measure(count, folder.path(), verdicts);
    return verdicts.exitCode();
}
