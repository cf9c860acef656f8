/*
 * Computes the keyword chooser's proposals from a KeywordNumbering. Collected turns ids into
 * texts, each at most once, and skips the excluded ones. FoldedElements and FoldedPairIndex answer
 * the same A-Z folded containment questions as FindContaining and TextRules::findFoldingAZ, but
 * from one prepared text or from a hash of character pairs, so many queries stay cheap. Step 1
 * checks the entry text word by word and then tests every keyword against that text. Steps 2 and 3
 * share OfRelatedEntries, and step 4 adds every id in number order.
 */
#include "lists/KeywordProposals.h"

#include "lists/KeywordNumbering.h"
#include "platform/ProgressLoop.h"
#include "platform/TextRules.h"

#include <QHash>

#include <algorithm>
#include <span>
#include <vector>

namespace {

// The chooser's bar shows its percentage, no text.
const QString kProgressText;

// Keywords in order of first appearance, each once (with case), none of those to avoid.
class Collected
{
public:
    Collected(const KeywordNumbering& numbering, const QList<const QStringList*>& excluded)
        : numbering_(numbering),
          taken_(size_t(numbering.Keywords().size()), 0)
    {
        // Excluded texts that are no keyword of any entry give -1 from Find and are skipped.
        for (const QStringList* array : excluded)
            for (const QString& keyword : *array)
                if (const int id = numbering.Find(keyword); id >= 0)
                    taken_[size_t(id)] = 1;
    }
    // The order of the add calls is the order of the result. A repeated id, or an excluded one,
    // adds nothing.
    void add(int id)
    {
        if (taken_[size_t(id)])
            return;
        taken_[size_t(id)] = 1;
        items_.append(numbering_.Keywords()[id]);
    }
    QStringList take() { return std::move(items_); }

private:
    const KeywordNumbering& numbering_;
    std::vector<char> taken_;  // per keyword: collected or to avoid
    QStringList items_;
};

// Finds which element of a list first contains a word, A-Z folded, for many words: the folded
// elements stand in one text, each after a NUL, so one search over that text finds the first
// element holding the word (a word without NUL never reaches over an element's end).
class FoldedElements
{
public:
    // Elements "ab" and "cd" give joined_ "\0ab\0cd" with starts 1 and 4; size counts each element
    // plus its NUL, so one reservation is enough.
    explicit FoldedElements(const QStringList& array) : array_(array)
    {
        qsizetype size = 0;
        for (const QString& element : array)
            size += element.size() + 1;
        joined_.reserve(size);
        starts_.reserve(size_t(array.size()));
        for (const QString& element : array) {
            joined_ += QChar(u'\0');
            starts_.push_back(joined_.size());
            joined_ += TextRules::foldedAZ(element);
        }
    }
    // As KeywordProposals::FindContaining(array, word).
    qsizetype findContaining(const QString& word) const
    {
        // An empty word, or one holding a NUL, could match at a separator or across elements in
        // the joined text, so it goes to the plain scan instead.
        if (word.isEmpty() || word.contains(QChar(u'\0')))
            return KeywordProposals::FindContaining(array_, word);
        // indexOf returns the earliest match, and elements stand in list order, so that match lies
        // in the first element holding the word.
        const qsizetype at = joined_.indexOf(TextRules::foldedAZ(word));
        if (at < 0)
            return -1;
        // upper_bound finds the first start past the match, and the start before it belongs to the
        // matching element. With starts 1, 4, a match at 5 gives position 2, so element 1. A match
        // never falls at 0, because the word holds no NUL.
        return qsizetype(std::upper_bound(starts_.cbegin(), starts_.cend(), at) - starts_.cbegin()) - 1;
    }

private:
    const QStringList& array_;
    QString joined_;
    std::vector<qsizetype> starts_;
};

// Tells whether one text contains many short needles, A-Z folded: only the places where a
// needle's first two characters stand are compared.
class FoldedPairIndex
{
public:
    explicit FoldedPairIndex(QStringView text) : text_(text)
    {
        // Each position i is keyed by the folded pair at i and i+1. A text of n characters has n-1
        // pairs, and none when n < 2.
        for (qsizetype i = 0; i + 1 < text.size(); ++i)
            at_[pairAt(text, i)].append(i);
    }
    // As TextRules::findFoldingAZ(text, needle) >= 0.
    bool contains(QStringView needle) const
    {
        // A needle shorter than two characters has no pair to look up, so it uses the plain
        // search.
        if (needle.size() < 2)
            return TextRules::findFoldingAZ(text_, needle) >= 0;
        const auto found = at_.constFind(pairAt(needle, 0));
        if (found == at_.cend())
            return false;
        // Each candidate start already matches the first two characters folded. The length check
        // keeps the slice inside the text before the full comparison.
        for (qsizetype start : *found)
            if (start + needle.size() <= text_.size()
                && TextRules::equalsFoldingAZ(text_.sliced(start, needle.size()), needle))
                return true;
        return false;
    }

private:
    static quint32 pairAt(QStringView text, qsizetype i)
    {
        // Two folded 16-bit characters packed into one key: the first in the high half, the second
        // in the low half.
        return quint32(TextRules::foldAZ(text[i])) << 16 | TextRules::foldAZ(text[i + 1]);
    }

    QStringView text_;
    QHash<quint32, QList<qsizetype>> at_;
};

}  // namespace

qsizetype KeywordProposals::FindContaining(const QStringList& array, const QString& text)
{
    if (text.isEmpty())
        return -1;
    // A linear scan in list order, so the lowest matching index wins.
    for (qsizetype i = 0; i < array.size(); ++i)
        if (TextRules::findFoldingAZ(array[i], text) >= 0)
            return i;
    return -1;
}

QStringList KeywordProposals::FromTextContext(const KeywordNumbering& numbering, QString& entryText, bool matchParts,
                                              ProgressSink* progress)
{
    const QStringList& all = numbering.Keywords();
    // These are stripped from the caller's string in place, so words compare without them and the
    // pair index below sees the same text.
    entryText.remove(QStringLiteral("\r\n"));
    entryText.remove(QLatin1Char('.'));
    entryText.remove(QLatin1Char(','));

    Collected proposed(numbering, {});
    const FoldedElements keywords(all);
    QHash<QString, qsizetype> foundFor;  // a word's first containing keyword, looked up once
    // First pass: each word proposes the first keyword that contains it.
    for (const WString& word : WString(entryText).Split(u" ")) {
        const WString trimmed = word.Trim();
        // Words of three characters or fewer after trimming propose nothing.
        if (trimmed.size() <= 3)
            continue;
        // The cache is keyed by the folded word, so differently cased spellings of one word share
        // a single lookup.
        const QString key = TextRules::foldedAZ(trimmed);
        auto found = foundFor.constFind(key);
        if (found == foundFor.cend())
            found = foundFor.insert(key, keywords.findContaining(trimmed));
        if (*found >= 0)
            proposed.add(int(*found));
    }

    // Second pass: every keyword, in number order, is tested against the stripped text; the pairs
    // are indexed once for all of them.
    const FoldedPairIndex text(entryText);
    ProgressLoop loop(progress, all.size(), ProgressLoop::BarRange::PerItem);
    for (qsizetype k = 0; k < all.size(); ++k) {
        const QString& keyword = all[k];
        loop.itemDone(k + 1, all.size(), kProgressText);
        // With matchParts, a keyword holding a space is proposed when any of its parts longer than
        // three characters stands in the text. The continue skips testing the whole keyword in
        // that case.
        if (matchParts && keyword.contains(QLatin1Char(' '))) {
            for (const WString& part : WString(keyword).Split(u" ")) {
                const WString trimmed = part.Trim();
                if (trimmed.size() > 3 && text.contains(trimmed)) {
                    proposed.add(int(k));
                    break;
                }
            }
            continue;
        }
        if (text.contains(keyword))
            proposed.add(int(k));
    }
    return proposed.take();
}

QStringList KeywordProposals::OfRelatedEntries(const KeywordNumbering& numbering, const QStringList& related,
                                               const QList<const QStringList*>& excluded, ProgressSink* progress)
{
    const qsizetype total = numbering.EntryCount();
    ProgressLoop loop(progress, total, ProgressLoop::BarRange::PerItem);
    Collected collected(numbering, excluded);
    // Each keyword's test, made once.
    const QStringList& keywords = numbering.Keywords();
    // relates[id] tells whether keyword id stands inside some element of `related`. It is worked
    // out once per keyword, so the entry loop only reads it.
    std::vector<char> relates(size_t(keywords.size()));
    for (qsizetype id = 0; id < keywords.size(); ++id)
        relates[size_t(id)] = FindContaining(related, keywords[id]) >= 0;
    for (qsizetype i = 0; i < total; ++i) {
        const std::span<const int> ids = numbering.KeywordsOf(i);
        loop.itemDone(i + 1, total, kProgressText);
        // An entry with at least one related keyword contributes all of its keywords, in field
        // order. Collected drops the excluded ones and repeats.
        if (std::any_of(ids.begin(), ids.end(), [&](int id) { return relates[size_t(id)] != 0; }))
            for (const int id : ids)
                collected.add(id);
    }
    return collected.take();
}

QStringList KeywordProposals::FromSelection(const KeywordNumbering& numbering, const QStringList& chosenStep1,
                                            const QStringList& proposedStep1, ProgressSink* progress)
{
    // Relates to the keywords chosen in step 1 and excludes what step 1 proposed.
    return OfRelatedEntries(numbering, chosenStep1, {&proposedStep1}, progress);
}

QStringList KeywordProposals::FromOtherEntries(const KeywordNumbering& numbering, const QStringList& proposedStep1,
                                               const QStringList& proposedStep2, ProgressSink* progress)
{
    // Relates to step 1's proposals and excludes the proposals of both earlier steps.
    return OfRelatedEntries(numbering, proposedStep1, {&proposedStep1, &proposedStep2}, progress);
}

QStringList KeywordProposals::Remaining(const KeywordNumbering& numbering,
                                        const QList<const QStringList*>& proposedBefore, ProgressSink* progress)
{
    // Numbers go in order of first appearance: in their order, the keywords are as met.
    const qsizetype total = numbering.Keywords().size();
    ProgressLoop loop(progress, total, ProgressLoop::BarRange::PerItem);
    Collected collected(numbering, proposedBefore);
    // Adding every id leaves all keywords minus the earlier proposals, in order of first
    // appearance.
    for (qsizetype id = 0; id < total; ++id) {
        collected.add(int(id));
        loop.itemDone(id + 1, total, kProgressText);
    }
    return collected.take();
}
