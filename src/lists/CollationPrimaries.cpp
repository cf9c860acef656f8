#include "lists/CollationPrimaries.h"

#include "lists/SortedList.h"

#include <QCollator>
#include <QString>

#include <algorithm>
#include <vector>

namespace {

// The Latin-1 letters from U+00C0 on and the base characters they may stand for; the collator
// confirms each before it counts (× and ÷ are no letters).
constexpr const char* kLatin1Bases[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   // U+00C0
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",  // U+00D0
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   // U+00E0
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",   // U+00F0
};

QString baseOf(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return QString(QChar(c + (u'a' - u'A')));
    if (c >= 0xC0 && c <= 0xFF)
        return QString::fromLatin1(kLatin1Bases[c - 0xC0]);
    return {};
}

QString text(char16_t c)
{
    return QString(QChar(c));
}

}  // namespace

CollationPrimaries::Ranks CollationPrimaries::BuildRanks()
{
    Ranks ranks{};
    const QCollator collator = SortedList::Collator();
    // The base characters: printable ASCII but the capitals, each its own rank in the
    // collator's order.
    std::vector<char16_t> bases;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        if (c < u'A' || c > u'Z')
            bases.push_back(c);
    std::stable_sort(bases.begin(), bases.end(),
                     [&](char16_t a, char16_t b) { return collator.compare(text(a), text(b)) < 0; });
    const QString lowest = text(bases.front());
    const QString highest = text(bases.back());
    // Neighbours must differ in the first level: what follows them then never matters.
    for (size_t i = 0; i < bases.size(); ++i) {
        const bool weighs = collator.compare(text(bases[i]), QString()) > 0;
        const bool differs = i == 0 || collator.compare(text(bases[i - 1]) + highest, text(bases[i]) + lowest) < 0;
        if (!weighs || !differs)
            return Ranks{};  // a collator unlike the one these ranks were made for: no keys at all
        ranks[bases[i]] = {char(i + 1), 0};
    }
    // A letter counts as its base characters when the first level cannot tell them apart.
    const auto samePrimaries = [&](const QString& letter, const QString& base) {
        return collator.compare(letter + lowest, base + highest) < 0
               && collator.compare(letter + highest, base + lowest) > 0 && collator.compare(letter + lowest, base) > 0
               && collator.compare(base + lowest, letter) > 0;
    };
    for (char16_t c = 0; c < 0x100; ++c) {
        const QString base = baseOf(c);
        if (base.isEmpty() || !samePrimaries(text(c), base))
            continue;
        ranks[c][0] = ranks[base[0].unicode()][0];
        ranks[c][1] = base.size() > 1 ? ranks[base[1].unicode()][0] : char(0);
    }
    return ranks;
}

bool CollationPrimaries::AppendKey(QStringView text, std::string& key)
{
    static const Ranks ranks = BuildRanks();
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit >= ranks.size() || ranks[unit][0] == 0)
            return false;
        key.push_back(ranks[unit][0]);
        if (ranks[unit][1] != 0)
            key.push_back(ranks[unit][1]);
    }
    return true;
}
