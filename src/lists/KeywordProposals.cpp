#include "lists/KeywordProposals.h"

#include "data/WDaten.h"
#include "platform/ProgressLoop.h"
#include "platform/TextRules.h"

#include <QHash>
#include <QSet>

namespace {

// The chooser's bar shows its percentage, no text.
const QString kProgressText;

WArray<WString> keywordsOf(const WDaten& data, long index)
{
    return data.GetEntry(index)[SDaten::Keywords].Split(u",");
}

// Keywords in order of first appearance, each once (with case), and the sets they must avoid.
class Collected
{
public:
    explicit Collected(const QList<const QStringList*>& excluded)
    {
        for (const QStringList* array : excluded)
            for (const QString& keyword : *array)
                excluded_.insert(keyword);
    }
    void add(const QString& keyword)
    {
        if (excluded_.contains(keyword) || seen_.contains(keyword))
            return;
        seen_.insert(keyword);
        items_.append(keyword);
    }
    QStringList take() { return std::move(items_); }

private:
    QSet<QString> excluded_;
    QSet<QString> seen_;
    QStringList items_;
};

}  // namespace

qsizetype KeywordProposals::FindContaining(const QStringList& array, const QString& text)
{
    if (text.isEmpty())
        return -1;
    for (qsizetype i = 0; i < array.size(); ++i)
        if (TextRules::findFoldingAZ(array[i], text) >= 0)
            return i;
    return -1;
}

QStringList KeywordProposals::FromTextContext(const WDaten& data, QString& entryText, bool matchParts,
                                              ProgressSink* progress)
{
    const qint64 total = data.GetEntryCount();
    QStringList all;
    {
        ProgressLoop loop(progress, total, ProgressLoop::BarRange::PerItem);
        QSet<QString> seen;
        for (qint64 i = 0; i < total; ++i) {
            const WArray<WString> keywords = keywordsOf(data, long(i));
            loop.itemDone(i + 1, total, kProgressText);
            for (const WString& keyword : keywords)
                if (!seen.contains(keyword)) {
                    seen.insert(keyword);
                    all.append(keyword);
                }
        }
    }
    entryText.remove(QStringLiteral("\r\n"));
    entryText.remove(QLatin1Char('.'));
    entryText.remove(QLatin1Char(','));

    Collected proposed({});
    QHash<QString, qsizetype> foundFor;  // a word's first containing keyword, looked up once
    for (const WString& word : WString(entryText).Split(u" ")) {
        const WString trimmed = word.Trim();
        if (trimmed.size() <= 3)
            continue;
        const QString key = TextRules::foldedAZ(trimmed);
        auto found = foundFor.constFind(key);
        if (found == foundFor.cend())
            found = foundFor.insert(key, FindContaining(all, trimmed));
        if (*found >= 0)
            proposed.add(all[*found]);
    }

    ProgressLoop loop(progress, all.size(), ProgressLoop::BarRange::PerItem);
    for (qsizetype k = 0; k < all.size(); ++k) {
        const QString& keyword = all[k];
        loop.itemDone(k + 1, all.size(), kProgressText);
        if (matchParts && keyword.contains(QLatin1Char(' '))) {
            for (const WString& part : WString(keyword).Split(u" ")) {
                const WString trimmed = part.Trim();
                if (trimmed.size() > 3 && TextRules::findFoldingAZ(entryText, trimmed) >= 0) {
                    proposed.add(keyword);
                    break;
                }
            }
            continue;
        }
        if (TextRules::findFoldingAZ(entryText, keyword) >= 0)
            proposed.add(keyword);
    }
    return proposed.take();
}

QStringList KeywordProposals::OfRelatedEntries(const WDaten& data, const QStringList& related,
                                               const QList<const QStringList*>& excluded, ProgressSink* progress)
{
    const qint64 total = data.GetEntryCount();
    ProgressLoop loop(progress, total, ProgressLoop::BarRange::PerItem);
    Collected collected(excluded);
    QHash<QString, bool> relates;  // each keyword's test, made once
    for (qint64 i = 0; i < total; ++i) {
        const WArray<WString> keywords = keywordsOf(data, long(i));
        loop.itemDone(i + 1, total, kProgressText);
        bool isRelated = false;
        for (const WString& keyword : keywords) {
            auto known = relates.constFind(keyword);
            if (known == relates.cend())
                known = relates.insert(keyword, FindContaining(related, keyword) >= 0);
            if (*known) {
                isRelated = true;
                break;
            }
        }
        if (isRelated)
            for (const WString& keyword : keywords)
                collected.add(keyword);
    }
    return collected.take();
}

QStringList KeywordProposals::FromSelection(const WDaten& data, const QStringList& chosenStep1,
                                            const QStringList& proposedStep1, ProgressSink* progress)
{
    return OfRelatedEntries(data, chosenStep1, {&proposedStep1}, progress);
}

QStringList KeywordProposals::FromOtherEntries(const WDaten& data, const QStringList& proposedStep1,
                                               const QStringList& proposedStep2, ProgressSink* progress)
{
    return OfRelatedEntries(data, proposedStep1, {&proposedStep1, &proposedStep2}, progress);
}

QStringList KeywordProposals::Remaining(const WDaten& data, const QList<const QStringList*>& proposedBefore,
                                        ProgressSink* progress)
{
    const qint64 total = data.GetEntryCount();
    ProgressLoop loop(progress, total, ProgressLoop::BarRange::PerItem);
    Collected collected(proposedBefore);
    for (qint64 i = 0; i < total; ++i) {
        const WArray<WString> keywords = keywordsOf(data, long(i));
        loop.itemDone(i + 1, total, kProgressText);
        for (const WString& keyword : keywords)
            collected.add(keyword);
    }
    return collected.take();
}
