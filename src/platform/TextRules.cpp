/*
 * Compares, searches and judges words by the shared text rules: case folding touches only A-Z, and
 * whole words are judged by a delimiter test that each caller chooses.
 */
#include "platform/TextRules.h"

#include <algorithm>

QString TextRules::foldedAZ(QStringView text)
{
    QString folded(text.size(), Qt::Uninitialized);
    std::transform(text.begin(), text.end(), folded.begin(), toLowerAZ);
    return folded;
}

bool TextRules::equalsFoldingAZ(QStringView a, QStringView b)
{
    // The four-iterator std::equal is false for views of different lengths before any character is
    // compared.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](QChar x, QChar y) { return foldAZ(x) == foldAZ(y); });
}

bool TextRules::startsWithFoldingAZ(QStringView text, QStringView prefix)
{
    // The length check comes first because first() needs a count no larger than the text.
    return text.size() >= prefix.size() && equalsFoldingAZ(text.first(prefix.size()), prefix);
}

qsizetype TextRules::findFoldingAZ(QStringView text, QStringView needle, qsizetype from)
{
    from = std::max<qsizetype>(from, 0);
    if (needle.isEmpty())
        return from <= text.size() ? from : -1;
    // The searches run this over every entry of the card index: compare the first character
    // before looking further, and never build a string.
    const char16_t* hay = text.utf16();
    const char16_t* pattern = needle.utf16();
    const char16_t first = foldAZ(pattern[0]);
    // This is negative when the needle is longer than the text, so the loop is skipped and -1 is
    // returned.
    const qsizetype last = text.size() - needle.size();
    // Finding "bC" in "Abc": the first folded character is 'b', which matches at i = 1, then 'c'
    // equals folded 'C', so the result is 1.
    for (qsizetype i = from; i <= last; ++i) {
        if (foldAZ(hay[i]) != first)
            continue;
        qsizetype j = 1;
        while (j < needle.size() && foldAZ(hay[i + j]) == foldAZ(pattern[j]))
            ++j;
        if (j == needle.size())
            return i;
    }
    return -1;
}

qsizetype TextRules::find(QStringView text, QStringView needle, qsizetype from, bool ignoreCase)
{
    // Clamped here too, so both branches start a negative `from` at 0.
    from = std::max<qsizetype>(from, 0);
    return ignoreCase ? findFoldingAZ(text, needle, from) : text.indexOf(needle, from, Qt::CaseSensitive);
}

bool TextRules::isListDelimiter(QChar c)
{
    switch (c.unicode()) {
    case u' ':
    case u'!':
    case u'"':
    case u'\'':
    case u'(':
    case u')':
    case u',':
    case u'-':
    case u'.':
    case u'/':
    case u':':
    case u';':
    case u'=':
    case u'?':
    case u'_': return true;
    default: return false;
    }
}

bool TextRules::isSearchDelimiter(QChar c)
{
    return isListDelimiter(c) || c == u'\t' || c == u'\n' || c == u'\r';
}

bool TextRules::isKeywordDelimiter(QChar c)
{
    return c == u',';
}

bool TextRules::isTextBoxDelimiter(QChar c)
{
    return !c.isLetterOrNumber() && c != u'_';
}

bool TextRules::isAutocorrectWordBreak(QChar c)
{
    return c == u' ' || c == QChar::LineSeparator;
}

bool TextRules::isWholeWordAt(QStringView text, qsizetype start, qsizetype length, DelimiterTest isDelimiter)
{
    const qsizetype end = start + length;
    // A start at or before 0 counts as the text's edge, so no character before it is read.
    const bool startsWord = start <= 0 || isDelimiter(text[start - 1]);
    const bool endsWord = end >= text.size() || isDelimiter(text[end]);
    return startsWord && endsWord;
}

qsizetype TextRules::findWholeWord(QStringView text, QStringView word, qsizetype from, bool matchCase,
                                   DelimiterTest isDelimiter)
{
    if (word.isEmpty())
        return -1;
    // Each retry starts one past the last hit: in "xab ab" the "ab" at 1 follows 'x', so with the
    // list delimiters the search goes on and returns 4.
    for (qsizetype at = find(text, word, from, !matchCase); at >= 0; at = find(text, word, at + 1, !matchCase)) {
        if (isWholeWordAt(text, at, word.size(), isDelimiter))
            return at;
    }
    return -1;
}
