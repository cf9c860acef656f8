/*
 * Builds a synthetic card index that comes out the same on every run. One `std::mt19937` drives
 * every draw. `makeCorpus` draws the word list and author list first. `makeEntry` then takes each
 * entry's text, keywords, author and optional fields from that same generator. Any change to the
 * number or order of draws therefore changes every entry after it. `sizesFrom` picks the entry
 * counts a benchmark runs.
 */
#pragma once

// The benchmark card index: German-looking entries with format tags, keywords, authors,
// references, remarks, time stamps and attachments, the same for every run.
#include "data/SDaten.h"
#include "data/WDaten.h"

#include <QString>
#include <QStringList>

#include <random>
#include <vector>

namespace benchcorpus {

using namespace Qt::StringLiterals;

constexpr int kEntries = 100000;
constexpr int kVocabulary = 5000;
constexpr int kAuthors = 2000;

// Deterministic German-looking words with umlauts and ß; the texts add „quotes“, € and dashes.
class WordMaker
{
public:
    explicit WordMaker(std::mt19937& random) : random_(random) {}

    // Joins `syllables` parts, each picked by `random_() % 24`. For example, `word(2)` might give
    // "haus" + "ße".
    QString word(int syllables)
    {
        static const char16_t* parts[] = {u"ge",   u"ber", u"schä", u"lun", u"ter", u"mö",   u"gen",  u"haus",
                                          u"stra", u"ße",  u"für",  u"ung", u"kon", u"zept", u"über", u"wei",
                                          u"sen",  u"bü",  u"cher", u"tä",  u"tig", u"keit", u"an",   u"dern"};
        QString w;
        for (int i = 0; i < syllables; ++i)
            w += QString::fromUtf16(parts[random_() % std::size(parts)]);
        return w;
    }

private:
    // Held by reference, so the generator must outlive the maker, and draws made through either
    // one move the same sequence.
    std::mt19937& random_;
};

struct Corpus {
    QStringList vocabulary;
    QStringList authors;
};

inline Corpus makeCorpus(std::mt19937& random)
{
    WordMaker maker(random);
    Corpus corpus;
    for (int i = 0; i < kVocabulary; ++i)
        corpus.vocabulary << maker.word(2 + int(random() % 3)) + QString::number(i % 97);
    for (int i = 0; i < kAuthors; ++i)
        corpus.authors << maker.word(2) + u", "_s + maker.word(3);
    return corpus;
}

inline QString makeText(std::mt19937& random, WordMaker& maker)
{
    static const char16_t* tags[][2] = {{u"<f>", u"</f>"},
                                        {u"<k>", u"</k>"},
                                        {u"<u>", u"</u>"},
                                        {u"<color #a03020>", u"</color>"},
                                        {u"<font Arial,12>", u"</font>"}};
    QString text;
    text.reserve(900);
    // Stops once the text reaches 760 UTF-16 units. The last piece may overshoot, but the longest
    // piece, a colour tag around three syllables, adds under 40 units, so the reserve of 900
    // holds.
    while (text.size() < 760) {
        // Each roll from 0 to 3 has a 1-in-40 chance: a tag, a line break, a quote or a price. The
        // other 36 in 40 add a plain word.
        const int roll = int(random() % 40);
        if (roll == 0) {
            const auto& tag = tags[random() % std::size(tags)];
            text += QString::fromUtf16(tag[0]) + maker.word(3) + QString::fromUtf16(tag[1]) + u' ';
        } else if (roll == 1) {
            text += u".\r\n";
        } else if (roll == 2) {
            text += u'\u201E' + maker.word(2) + u' ' + maker.word(3) + u"\u201C "_s;
        } else if (roll == 3) {
            text += QString::number(random() % 1000) + u",50 \u20AC \u2013 "_s;
        } else {
            text += maker.word(1 + int(random() % 3)) + u' ';
        }
    }
    return text;
}

inline SDaten makeEntry(int n, std::mt19937& random, WordMaker& maker, const Corpus& corpus, int entries = kEntries)
{
    SDaten e;
    e[SDaten::Text] = makeText(random, maker);
    QStringList keywords;
    // Draws 3 to 8 keywords with replacement, so an entry may repeat one.
    const int keywordCount = 3 + int(random() % 6);
    for (int k = 0; k < keywordCount; ++k)
        keywords << corpus.vocabulary[int(random() % kVocabulary)];
    e[SDaten::Keywords] = keywords.join(u',');
    e[SDaten::Author] = corpus.authors[int(random() % kAuthors)];
    // About one entry in four gets two references. Both numbers are below `entries`, so they stay
    // inside the index being built.
    if (random() % 4 == 0)
        e[SDaten::References] = QString::number(random() % entries) + u' ' + QString::number(random() % entries);
    if (random() % 3 == 0)
        e[SDaten::Remark] = u"Vermerk: "_s + maker.word(4);
    e[SDaten::TimeStamps] = QString::fromUtf16(u"Erstellt am: Montag, 3. März 2003, 12:34:56;"
                                               u"Zuletzt geändert am: Freitag, 9. Mai 2008, 08:15:00;");
    // About one entry in five gets a path holding `n` and a web address, separated by ';'.
    if (random() % 5 == 0)
        e[SDaten::Attachments] = u"/home/nutzer/Dokumente/"_s + maker.word(2) + QString::number(n)
                                 + u".pdf;http://www.beispiel.de/"_s + maker.word(1);
    e[SDaten::Title] = maker.word(3) + u' ' + maker.word(2);
    return e;
}

// A card index of `entries` entries, the same for every run of that size.
inline void fillCardIndex(WDaten& daten, int entries)
{
    // A new generator on each call is what makes a given size produce the same index every time.
    std::mt19937 random(20260101);
    const Corpus corpus = makeCorpus(random);
    WordMaker maker(random);
    for (int n = 0; n < entries; ++n)
        daten.AppendEntry(makeEntry(n, random, maker, corpus, entries));
}

// Writes that card index of `entries` entries as the data file `path`; false when it cannot.
[[nodiscard]] inline bool writeCardIndex(const QString& path, int entries)
{
    WDaten daten;
    fillCardIndex(daten, entries);
    return daten.SaveDataFile(path);
}

// The card index sizes a benchmark measures: `--sizes 10000,100000` on the command line, else
// `otherwise`, by default 10,000, 100,000 and 1,000,000 entries (growth shows whether a measure
// stays near-linear).
inline std::vector<int> sizesFrom(const QStringList& arguments, std::vector<int> otherwise = {10000, 100000, 1000000})
{
    const qsizetype at = arguments.indexOf(u"--sizes"_s);
    // Without `--sizes`, or with nothing after it, the caller's defaults apply.
    if (at < 0 || at + 1 >= arguments.size())
        return otherwise;
    std::vector<int> sizes;
    for (const QString& size : arguments[at + 1].split(u','))
        if (const int entries = size.toInt(); entries > 0)
            sizes.push_back(entries);
    return sizes;
}

}  // namespace benchcorpus
