#include "platform/WString.h"

#include "platform/TextRules.h"

#include <algorithm>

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
    // Fields are mostly cut at one separator: that one is compared directly.
    const bool oneSeparator = separators.size() == 1;
    const char16_t only = oneSeparator ? separators.front().unicode() : 0;
    const auto isSeparator = [&](QChar c) { return oneSeparator ? c.unicode() == only : separators.contains(c); };
    WArray<WString> pieces;
    if (oneSeparator)
        pieces.reserve(std::count(text.cbegin(), text.cend(), QChar(only)) + 1);
    // Most pieces are one run of the text and are cut out in one piece. A quote that goes and a
    // backslash that goes end a run: the piece is then built from its runs.
    const QStringView view(text);
    QString built;
    bool isBuilt = false;
    qsizetype runStart = 0;
    const auto skip = [&](qsizetype at) {
        built.append(view.sliced(runStart, at - runStart));
        isBuilt = true;
        runStart = at + 1;
    };
    const auto endPiece = [&](qsizetype at) {
        const QStringView run = view.sliced(runStart, at - runStart);
        if (isBuilt)
            built.append(run);
        if (isBuilt ? !built.isEmpty() : !run.isEmpty())
            pieces.append(WString(isBuilt ? std::move(built) : run.toString()));
        built = QString();
        isBuilt = false;
        runStart = at + 1;
    };
    char16_t openQuote = 0;
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        if (openQuote) {
            if (c == kBackslash && i + 1 < length && (text.at(i + 1) == openQuote || text.at(i + 1) == kBackslash)) {
                skip(i);
                ++i;
            } else if (c == openQuote) {
                skip(i);
                openQuote = 0;
            }
            continue;
        }
        if (isSeparator(c)) {
            endPiece(i);
            continue;
        }
        if (c == kBackslash && i + 1 < length && isQuote(text.at(i + 1))) {
            // A quote right after a backslash opens no quoted part; both stay as they are.
            ++i;
            continue;
        }
        if (isQuote(c)) {
            skip(i);
            openQuote = c.unicode();
        }
    }
    endPiece(length);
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
