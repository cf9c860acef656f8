// Speed of the jobs that walk the whole card index: building the cross-references (job 3) and
// finding duplicates (job 4) on 10,000 and 100,000 entries, each with a raw baseline: one pass
// that splits every entry's keywords (job 3) or hashes every entry's text (job 4). Entries carry
// one to three keywords drawn from 4,000 words, rank r with weight 1 / (r + q), and about 5% are
// copies of earlier entries. With q = 1 (steep) the commonest keywords stand in a large share of
// all entries, so the references themselves grow with the square of the entries and 100,000
// entries exceed the job's limit (it then refuses); q = 1000 flattens the head. Every timed run
// checks its result and stops the benchmark when it is wrong. Figures are medians of interleaved pairs
// (job, baseline); the verdicts check the near-linear growth the jobs are built for.
//
// The heap keeps freed memory as the program's does (HeapPolicy).
#include "BenchTiming.h"
#include "data/WDaten.h"
#include "services/CardIndexJobs.h"
#include "platform/HeapPolicy.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int kVocabulary = 4000;
// The jobs claim near-linear time: from 10,000 to 100,000 entries their time against the baseline's
// may grow by at most this factor.
constexpr double kGrowthGoal = 2;

// Rank r (0-based) is drawn with weight 1 / (r + 1).
class ZipfDraw
{
public:
    ZipfDraw(int size, double offset)
    {
        double sum = 0;
        for (int r = 0; r < size; ++r)
            cumulative_.push_back(sum += 1.0 / (r + offset));
    }
    int operator()(std::mt19937& random) const
    {
        const double x = std::uniform_real_distribution<double>(0, cumulative_.back())(random);
        return int(std::lower_bound(cumulative_.begin(), cumulative_.end(), x) - cumulative_.begin());
    }

private:
    std::vector<double> cumulative_;
};

QString keywordOf(int rank)
{
    static const char16_t* stems[] = {u"Geschichte", u"Straße",    u"Bücher",   u"Übersetzung", u"Konzept",
                                      u"Häuser",     u"Tätigkeit", u"Weisheit", u"Öl",          u"Maß"};
    return QString::fromUtf16(stems[rank % 10]) + QString::number(rank);
}

void fill(WDaten& data, int count, double offset)
{
    std::mt19937 random(4711);
    const ZipfDraw draw(kVocabulary, offset);
    for (int i = 0; i < count; ++i) {
        if (i > 0 && random() % 20 == 0) {
            data.AppendEntry(data.GetEntry(long(random() % unsigned(i))));
            continue;
        }
        SDaten entry;
        QStringList keywords;
        for (int k = 1 + int(random() % 3); k > 0; --k)
            keywords << keywordOf(draw(random));
        entry[SDaten::Keywords] = keywords.join(u',');
        entry[SDaten::Text] =
            QStringLiteral("Eintrag %1: Über die Straße und die Bücher, Teil %2").arg(i).arg(random());
        entry[SDaten::Author] = QStringLiteral("Autor %1").arg(random() % 3000);
        data.AppendEntry(entry);
    }
}

struct JobFigures {
    qint64 referenceCharacters = 0;  // what job 3 wrote
    PairedFigures references;        // job 3 against its split baseline
    PairedFigures duplicates;        // job 4 against its hash baseline
    bool refused = false;
};

JobFigures measure(int count, double offset)
{
    WDaten data;
    fill(data, count, offset);
    const std::atomic<bool> stop = false;
    qint64 referenceCharacters = 0;
    JobFigures figures;

    figures.references = interleavedPairs(
        kLeastPairs,
        [&] {
            const CardIndexJobs::ReferencesResult result = CardIndexJobs::BuildReferences(data, nullptr, stop);
            figures.refused = result == CardIndexJobs::ReferencesResult::TooLarge;
            if (figures.refused)
                return;
            if (result != CardIndexJobs::ReferencesResult::Built)
                wrong("job 3 did not build");
            referenceCharacters = 0;
            for (const SDaten& entry : data.GetEntries())
                referenceCharacters += entry[SDaten::References].size();
            // Every copy shares its keywords with its original.
            if (data.GetEntry(0)[SDaten::References].isEmpty() || referenceCharacters == 0)
                wrong("job 3 references");
        },
        [&] {
            qsizetype keywords = 0;
            for (const SDaten& entry : data.GetEntries())
                keywords += entry[SDaten::Keywords].Split(u",").size();
            if (keywords < count)
                wrong("baseline split");
        });
    qsizetype pairs = 0;
    figures.duplicates = interleavedPairs(
        kLeastPairs,
        [&] {
            const std::optional<WString> result = CardIndexJobs::FindDuplicates(data, 7, nullptr, stop);
            if (!result || result->isEmpty())
                wrong("job 4 found nothing");
            pairs = (result->count(u',') + 1) / 2;
            if (pairs < count / 40 || pairs > count / 10)
                wrong("job 4 pair count");
        },
        [&] {
            size_t hash = 0;
            for (const SDaten& entry : data.GetEntries())
                hash ^= qHash(static_cast<const QString&>(entry[SDaten::Text]));
            if (hash == 0)
                wrong("baseline hash");
        });
    std::printf("q = %4g, %6d entries: job 3 %7.3f s (split baseline %6.3f s, ratio %.2f, %s)\n", offset, count,
                figures.references.program, figures.references.baseline, figures.references.ratio,
                figures.refused ? "refused: over the limit"
                                : qPrintable(QStringLiteral("%1 reference characters").arg(referenceCharacters)));
    std::printf("q = %4g, %6d entries: job 4 %7.3f s (hash baseline  %6.3f s, ratio %.2f, %lld pairs)\n", offset, count,
                figures.duplicates.program, figures.duplicates.baseline, figures.duplicates.ratio,
                static_cast<long long>(pairs));
    figures.referenceCharacters = referenceCharacters;
    return figures;
}

// Near-linear: a tenth of the work takes about a tenth of the time, measured against the job's own
// baseline at each size (so the machine's state cancels out). `work` is how much larger the large
// run's work is than the entries alone say (job 3 writes references that grow faster than the entries).
void growth(Verdicts& verdicts, const char* what, const PairedFigures& small, const PairedFigures& large,
            double work = 1)
{
    verdicts.atMost(what, small.ratio > 0 ? large.ratio / small.ratio / work : 0, kGrowthGoal);
}

}  // namespace

int main(int argc, char** argv)
{
    HeapPolicy::Apply();  // as the program does
    QCoreApplication app(argc, argv);
    Verdicts verdicts;
    for (const double offset : {1.0, 1000.0}) {
        const JobFigures small = measure(10000, offset);
        const JobFigures large = measure(100000, offset);
        const QString q = QStringLiteral("q = %1: ").arg(offset);
        // The references grow faster than the entries by their nature (with q = 1 with their square,
        // and the job refuses): job 3 is linear in what it writes.
        if (!large.refused && small.referenceCharacters > 0)
            growth(verdicts,
                   (q + QStringLiteral("job 3 from 10,000 to 100,000 entries, growth beyond linear in its output"))
                       .toStdString()
                       .c_str(),
                   small.references, large.references,
                   double(large.referenceCharacters) / double(small.referenceCharacters) / 10);
        growth(verdicts,
               (q + QStringLiteral("job 4 from 10,000 to 100,000 entries, growth beyond linear")).toStdString().c_str(),
               small.duplicates, large.duplicates);
    }
    return verdicts.exitCode();
}
