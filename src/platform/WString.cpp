#include "platform/WString.h"

#include "platform/TextRules.h"

namespace {

constexpr char16_t kDoubleQuote = u'"';
constexpr char16_t kSingleQuote = u'\'';
constexpr char16_t kBackslash = u'\\';

bool isQuote(QChar c)
{
    return c == kDoubleQuote || c == kSingleQuote;
}

WArray<WString> splitQuoted(const QString& text, QStringView separators)
{
    WArray<WString> pieces;
    QString piece;
    char16_t openQuote = 0;
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        if (openQuote) {
            if (c == kBackslash && i + 1 < length && (text.at(i + 1) == openQuote || text.at(i + 1) == kBackslash)) {
                piece += text.at(++i);
            } else if (c == openQuote) {
                openQuote = 0;
            } else {
                piece += c;
            }
            continue;
        }
        if (separators.contains(c)) {
            if (!piece.isEmpty())
                pieces.append(WString(piece));
            piece.clear();
            continue;
        }
        if (c == kBackslash && i + 1 < length && isQuote(text.at(i + 1))) {
            // A quote right after a backslash opens no quoted part; both stay as they are.
            piece += c;
            piece += text.at(++i);
            continue;
        }
        if (isQuote(c)) {
            openQuote = c.unicode();
            continue;
        }
        piece += c;
    }
    if (!piece.isEmpty())
        pieces.append(WString(piece));
    return pieces;
}

}  // namespace

WArray<WString> WString::Split(QStringView separators) const
{
    return splitQuoted(*this, separators);
}

WString WString::Trim() const
{
    qsizetype begin = 0;
    qsizetype end = size();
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
        const bool needsQuotes =
            item.contains(separator) || item.contains(QChar(kDoubleQuote)) || item.contains(QChar(kSingleQuote));
        if (!needsQuotes) {
            joined += item;
            continue;
        }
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
