// Speed of the lists on a card index of 100,000 and 200,000 entries, each measure the median ratio
// of interleaved pairs with loading the same card index from its data file, against its goal (half
// a load; a tenth for the tree's steps), a goal missed making the benchmark exit non-zero: the keyword list
// (alphabetical and with frequencies), the author list, the literature text, the chooser's full list, the four proposal
// steps for a text of 2 KB, the keyword tree's roots and the attachment list; then expanding a root and listing a path
// three keywords deep. Entries carry one to four keywords of 20,000 words (small ranks far more often), an author of
// 5,000 and one or two attachments. Every timed run checks its result and stops the benchmark when it is wrong.
// Arguments for profiling: `--only TEXT` measures the rows whose name holds TEXT (the others run
// once untimed, as later rows build on them), `--once` measures 100,000 entries only.
#include "BenchTiming.h"
#include "data/WDaten.h"
#include "lists/FormLitListe.h"
#include "lists/KeywordCounts.h"
#include "lists/KeywordIndex.h"
#include "lists/KeywordNumbering.h"
#include "lists/KeywordProposals.h"
#include "lists/LinkItems.h"
#include "lists/SortedList.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kVocabulary = 20000;
// Runs of some 20 ms on a shared machine: medians of pairs, each measure after a warm-up run that
// is not counted (first touches of the card index, the heap growing).
constexpr int kPairs = 9;

// Rows whose name holds the text after --only, or every row.
QString only;

// A rank of the vocabulary, small ranks far more often: the commonest keywords stand in many
// entries, as in a real card index.
int skewedRank(std::mt19937& random)
{
    const double x = std::uniform_real_distribution<double>(0, 1)(random);
    return int(kVocabulary * x * x * x);
}

QString keywordOf(int rank)
{
    static const char16_t* stems[] = {u"Geschichte", u"Straße",    u"Bücher",   u"Übersetzung", u"Konzept",
                                      u"Häuser",     u"Tätigkeit", u"Weisheit", u"Öl",          u"Maß"};
    return QString::fromUtf16(stems[rank % 10]) + QString::number(rank);
}

void fill(WDaten& data, int count)
{
    std::mt19937 random(4711);
    for (int i = 0; i < count; ++i) {
        SDaten entry;
        QStringList keywords;
        for (int k = 1 + int(random() % 4); k > 0; --k)
            keywords << keywordOf(skewedRank(random));
        entry[SDaten::Keywords] = keywords.join(u',');
        entry[SDaten::Text] =
            QStringLiteral("Eintrag %1: Über die Straße und die Bücher, Teil %2").arg(i).arg(random());
        entry[SDaten::Author] = QStringLiteral("Autor %1").arg(random() % 5000);
        entry[SDaten::Attachments] = QStringLiteral("dokumente\\datei%1.pdf").arg(random() % 50000)
                                     + (random() % 2 ? QStringLiteral(";http://example.org/%1").arg(i) : QString());
        entry[SDaten::Title] = QStringLiteral("Titel %1").arg(i);
        data.AppendEntry(entry);
    }
}

QString twoKilobytesOfText()
{
    QString text;
    std::mt19937 random(17);
    while (text.size() < 2048)
        text += keywordOf(int(random() % kVocabulary)) + QStringLiteral(" und die Straße. ");
    return text;
}

struct Row {
    const char* name;
    PairedFigures figures;  // seconds of the row against the load
    double limit;           // most the median ratio may be; 0: no goal
};

std::vector<Row> measure(int count)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.nhn"));
    {
        WDaten data;
        fill(data, count);
        if (!data.SaveDataFile(path))
            wrong("bench file");
    }
    WDaten data;
    data.SetFilePath(path);
    if (data.LoadDataFile() || data.GetEntryCount() != unsigned(count))
        wrong("load");
    // The baseline of every row, run by turns with it: the load of the same file into a card index
    // of its own (freeing the last one's entries is not counted).
    std::unique_ptr<WDaten> loaded;
    const auto load = [&] {
        loaded.reset();
        return secondsOf([&] {
            loaded = std::make_unique<WDaten>();
            loaded->SetFilePath(path);
            if (loaded->LoadDataFile() || loaded->GetEntryCount() != unsigned(count))
                wrong("load");
        });
    };
    const double loadSeconds = median({load(), load(), load()});
    std::vector<Row> rows{{"load (baseline)", {loadSeconds, loadSeconds, 1}, 0}};
    const auto add = [&](const char* name, double limit, const std::function<void()>& run) {
        if (!only.isEmpty() && !QLatin1String(name).contains(only)) {
            run();  // later measures may build on its result
            return;
        }
        run();
        rows.push_back({name,
                        timedPairs(
                            kPairs, [&] { return secondsOf(run); }, load),
                        limit});
    };

    add("keyword list, alphabetical", 0.5, [&] {
        if (KeywordCounts::Collect(data.GetEntries(), KeywordCounts::Kind::Distinct, nullptr).sorted.size() < 1000)
            wrong("keywords");
    });
    add("keyword list, frequencies", 0.5, [&] {
        if (KeywordCounts::Collect(data.GetEntries(), KeywordCounts::Kind::Frequencies, nullptr).keywords.size() < 1000)
            wrong("frequencies");
    });
    add("author list", 0.5, [&] {
        if (SortedList::DistinctValues(data.GetEntries(), SDaten::Author).size() != 5000)
            wrong("authors");
    });
    add("literature text", 0.5, [&] {
        if (FormLitListe::JoinSorted(SortedList::DistinctValues(data.GetEntries(), SDaten::Author)).isEmpty())
            wrong("literature");
    });
    // The chooser's full list is the keyword list's.
    add("chooser, full list", 0.5, [&] {
        if (KeywordCounts::Collect(data.GetEntries(), KeywordCounts::Kind::Distinct, nullptr).sorted.size() < 1000)
            wrong("chooser");
    });
    const QString text = twoKilobytesOfText();
    QStringList step1;
    QStringList step2;
    QStringList step3;
    // Step 1 numbers the keywords for all four steps, as the chooser does.
    KeywordNumbering numbering;
    add("proposal step 1 (2 KB text)", 0.5, [&] {
        QString entryText = text;
        numbering = KeywordNumbering::Build(data.GetEntries(), nullptr, QString());
        step1 = KeywordProposals::FromTextContext(numbering, entryText, true, nullptr);
        if (step1.isEmpty())
            wrong("step 1");
    });
    add("proposal step 2", 0.5, [&] {
        step2 = KeywordProposals::FromSelection(numbering, step1.mid(0, 3), step1, nullptr);
        if (step2.isEmpty())
            wrong("step 2");
    });
    add("proposal step 3", 0.5, [&] { step3 = KeywordProposals::FromOtherEntries(numbering, step1, step2, nullptr); });
    add("proposal step 4", 0.5, [&] {
        if (KeywordProposals::Remaining(numbering, {&step1, &step2, &step3}, nullptr).isEmpty())
            wrong("step 4");
    });
    KeywordIndex index;
    add("tree roots", 0.5, [&] {
        index = KeywordIndex::Build(KeywordIndex::FieldsOf(data.GetEntries()), nullptr);
        if (index.Roots().size() < 1000)
            wrong("roots");
    });
    add("attachment list", 0.5, [&] {
        if (LinkItems::Collect(data.GetEntries(), QString()).size() < count)
            wrong("attachments");
    });
    const QString commonest = keywordOf(0);
    add("expanding the commonest root", 0.1, [&] {
        if (index.ChildrenOf({commonest}).isEmpty())
            wrong("children");
    });
    const QStringList deep{keywordOf(2), keywordOf(1), keywordOf(0)};
    add("entries of a path three deep", 0.1, [&] {
        if (index.EntriesOf(deep).size() > index.EntriesOf({keywordOf(0)}).size())
            wrong("path");
    });
    return rows;
}

}  // namespace

int main(int argc, char** argv)
{
    prepareBenchProcess();
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const qsizetype onlyAt = arguments.indexOf(QStringLiteral("--only"));
    if (onlyAt > 0 && onlyAt + 1 < arguments.size())
        only = arguments.at(onlyAt + 1);
    const bool once = arguments.contains(QStringLiteral("--once"));
    Verdicts verdicts;
    std::vector<Row> previous;
    for (const int count : {100000, 200000}) {
        if (once && count > 100000)
            break;
        const std::vector<Row> rows = measure(count);
        for (size_t i = 0; i < rows.size(); ++i) {
            std::printf("%6d entries: %-30s %8.3f s  load %7.3f s", count, rows[i].name, rows[i].figures.program,
                        rows[i].figures.baseline);
            if (!previous.empty())
                std::printf("  %4.2fx the time of 100,000", rows[i].figures.program / previous[i].figures.program);
            std::printf("\n");
            if (rows[i].limit > 0)
                verdicts.atMost(QStringLiteral("%1 entries: %2 against the load")
                                    .arg(count)
                                    .arg(QLatin1String(rows[i].name))
                                    .toStdString(),
                                rows[i].figures.ratio, rows[i].limit);
        }
        previous = rows;
    }
    return verdicts.exitCode();
}
