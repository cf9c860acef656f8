/*
 * Adds tokenizing, trimming, searching and quoting joins to QString. Split hands its work to
 * StringPieces, Find hands its work to TextRules, and Join quotes items so that Split can cut them
 * apart again.
 */
#include "platform/WString.h"

#include "platform/StringPieces.h"
#include "platform/TextRules.h"

#include <algorithm>

namespace {

constexpr char16_t kDoubleQuote = u'"';
constexpr char16_t kSingleQuote = u'\'';
constexpr char16_t kBackslash = u'\\';

}  // namespace

WArray<WString> WString::Split(QStringView separators) const
{
    WArray<WString> pieces;
    if (separators.size() == 1)
        pieces.reserve(std::count(cbegin(), cend(), separators.front()) + 1);
    StringPieces::ForEach(*this, separators, [&](QStringView piece) { pieces.append(WString(piece.toString())); });
    return pieces;
}

WString WString::Trim() const
{
    qsizetype begin = 0;
    qsizetype end = size();
    // Only the blank character is stripped, so " \tx " becomes "\tx".
    while (begin < end && at(begin) == u' ')
        ++begin;
    while (end > begin && at(end - 1) == u' ')
        --end;
    return WString(mid(begin, end - begin));
}

qsizetype WString::Find(QStringView needle, qsizetype from, bool ignoreCase) const
{
    return TextRules::find(*this, needle, from, ignoreCase);
}

WString WString::Join(const WArray<WString>& items, QChar separator)
{
    QString joined;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            joined += separator;
        const WString& item = items.at(i);
        // An item holding only a backslash is written bare, because escaping happens only inside
        // quotes.
        const bool needsQuotes =
            item.contains(separator) || item.contains(QChar(kDoubleQuote)) || item.contains(QChar(kSingleQuote));
        if (!needsQuotes) {
            joined += item;
            continue;
        }
        // Example: with the separator ' ', the items "a b" and x"y become "a b" and "x\"y" in
        // quotes.
        joined += QChar(kDoubleQuote);
        for (QChar c : item) {
            if (c == kDoubleQuote || c == kBackslash)
                joined += QChar(kBackslash);
            joined += c;
        }
        joined += QChar(kDoubleQuote);
    }
    return WString(joined);
}
