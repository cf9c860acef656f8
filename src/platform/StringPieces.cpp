#include "platform/StringPieces.h"

#include <QString>

#include <array>
#include <bit>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr char16_t kDoubleQuote = u'"';
constexpr char16_t kSingleQuote = u'\'';
constexpr char16_t kBackslash = u'\\';

bool isQuote(QChar c)
{
    return c == kDoubleQuote || c == kSingleQuote;
}

// The first position from `i` on holding `separator`, a quote or a backslash; `length` for none.
qsizetype nextSpecial(const char16_t* units, qsizetype i, qsizetype length, char16_t separator)
{
#ifdef __SSE2__
    // Eight characters at a time: keyword fields are mostly plain words.
    const __m128i separators = _mm_set1_epi16(short(separator));
    const __m128i doubleQuotes = _mm_set1_epi16(short(kDoubleQuote));
    const __m128i singleQuotes = _mm_set1_epi16(short(kSingleQuote));
    const __m128i backslashes = _mm_set1_epi16(short(kBackslash));
    for (; i + 8 <= length; i += 8) {
        const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
        const __m128i hits = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi16(eight, separators), _mm_cmpeq_epi16(eight, doubleQuotes)),
            _mm_or_si128(_mm_cmpeq_epi16(eight, singleQuotes), _mm_cmpeq_epi16(eight, backslashes)));
        if (const int mask = _mm_movemask_epi8(hits); mask != 0)
            return i + std::countr_zero(unsigned(mask)) / 2;
    }
#endif
    for (; i < length; ++i) {
        const char16_t c = units[i];
        if (c == separator || c == kDoubleQuote || c == kSingleQuote || c == kBackslash)
            return i;
    }
    return length;
}

}  // namespace

void StringPieces::ForEach(QStringView text, QStringView separators, const std::function<void(QStringView)>& visit)
{
    // Fields are mostly cut at one separator: that one is compared directly.
    const bool oneSeparator = separators.size() == 1;
    const char16_t only = oneSeparator ? separators.front().unicode() : 0;
    const auto isSeparator = [&](QChar c) { return oneSeparator ? c.unicode() == only : separators.contains(c); };
    // Most characters are none of the separators, quotes and backslash: with one separator they
    // are passed eight at a time, else by one look in a table each (a separator beyond ASCII is
    // looked for among the separators).
    std::array<bool, 128> special;
    bool wideSeparators = false;
    if (!oneSeparator) {
        special.fill(false);
        special[kDoubleQuote] = special[kSingleQuote] = special[kBackslash] = true;
        for (const QChar separator : separators) {
            if (separator.unicode() < special.size())
                special[separator.unicode()] = true;
            else
                wideSeparators = true;
        }
    }
    const auto isPlain = [&](char16_t c) { return c < special.size() ? !special[c] : !wideSeparators; };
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
        if (isBuilt)
            built.truncate(0);
        isBuilt = false;
        runStart = at + 1;
    };
    char16_t openQuote = 0;
    const qsizetype length = text.size();
    const char16_t* const units = text.utf16();
    for (qsizetype i = 0; i < length; ++i) {
        if (!openQuote) {
            if (oneSeparator) {
                i = nextSpecial(units, i, length, only);
            } else {
                while (i < length && isPlain(units[i]))
                    ++i;
            }
            if (i == length)
                break;
        }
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
