#include "platform/StringPieces.h"

#include <QString>

namespace {

constexpr char16_t kDoubleQuote = u'"';
constexpr char16_t kSingleQuote = u'\'';
constexpr char16_t kBackslash = u'\\';

bool isQuote(QChar c)
{
    return c == kDoubleQuote || c == kSingleQuote;
}

}  // namespace

void StringPieces::ForEach(QStringView text, QStringView separators, const std::function<void(QStringView)>& visit)
{
    // Fields are mostly cut at one separator: that one is compared directly.
    const bool oneSeparator = separators.size() == 1;
    const char16_t only = oneSeparator ? separators.front().unicode() : 0;
    const auto isSeparator = [&](QChar c) { return oneSeparator ? c.unicode() == only : separators.contains(c); };
    // Most pieces are one run of the text and are cut out in one piece. A quote that goes and a
    // backslash that goes end a run: the piece is then built from its runs.
    const QStringView view = text;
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
            visit(isBuilt ? QStringView(built) : run);
        built.truncate(0);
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
}
