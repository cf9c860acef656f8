/*
 * A Horspool search: the constructor folds the term and fills a 256-slot shift table, and find
 * compares each window from its last character backward, then shifts by the slot of the window's
 * last character.
 */
#include "search/TermFinder.h"

#include "platform/TextRules.h"

#include <algorithm>

TermFinder::TermFinder(QStringView term, bool matchCase)
    : pattern_(matchCase ? term.toString() : TextRules::foldedAZ(term)),
      fold_(!matchCase)
{
    const qsizetype length = pattern_.size();
    skip_.fill(std::max<qsizetype>(length, 1));
    // Characters sharing a low byte share a slot; the smallest shift wins, so no match is skipped.
    for (qsizetype k = 0; k + 1 < length; ++k)
        skip_[pattern_.at(k).unicode() & 0xFF] = length - 1 - k;
}

char16_t TermFinder::prepared(char16_t c) const
{
    return fold_ ? TextRules::foldAZ(QChar(c)) : c;
}

qsizetype TermFinder::find(QStringView text, qsizetype from) const
{
    const qsizetype length = pattern_.size();
    if (length == 0)
        return -1;
    const char16_t* hay = text.utf16();
    const char16_t* pattern = QStringView(pattern_).utf16();
    const qsizetype last = text.size() - length;
    const char16_t lastOfPattern = pattern[length - 1];
    for (qsizetype i = std::max<qsizetype>(from, 0); i <= last;) {
        // Folded like the pattern before both the comparison and the table lookup.
        const char16_t tail = prepared(hay[i + length - 1]);
        if (tail == lastOfPattern) {
            qsizetype j = length - 2;
            while (j >= 0 && prepared(hay[i + j]) == pattern[j])
                --j;
            if (j < 0)
                return i;
        }
        i += skip_[tail & 0xFF];
    }
    return -1;
}
