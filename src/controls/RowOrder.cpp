/*
 * Produces a row permutation from one column's texts. Each text is turned once into either a
 * decimal key or a collation key, and the row indexes are then stable-sorted by those keys.
 * Numbers compare by sign, then by the count of significant digits, then by the digit strings,
 * with a 64-bit shortcut when both are short.
 */
#include "controls/RowOrder.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// A decimal number as sign and digits without leading zeros, so any length compares exactly.
// Numbers that fit 64 bits also carry their value, which compares faster.
struct DecimalNumber {
    bool negative = false;
    QStringView digits;
    bool fits = false;
    qint64 value = 0;
};

// 18 digits always fit, because the largest such value, 10^18 - 1, is below the qint64 maximum of
// about 9.2 * 10^18, while 19 digits could overflow.
constexpr qsizetype kDigitsThatFit = 18;

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

DecimalNumber parseDecimal(QStringView text)
{
    qsizetype pos = 0;
    const qsizetype size = text.size();
    // Skips spaces and the ASCII controls from tab through carriage return.
    while (pos < size && (text[pos] == u' ' || (text[pos] >= u'\t' && text[pos] <= u'\r')))
        ++pos;
    DecimalNumber number;
    if (pos < size && (text[pos] == u'-' || text[pos] == u'+'))
        number.negative = text[pos++] == u'-';
    // Leading zeros are dropped so that length alone orders magnitudes; for example, "-007x"
    // yields negative, digits "7" and value -7.
    while (pos < size && text[pos] == u'0')
        ++pos;
    const qsizetype first = pos;
    while (pos < size && isAsciiDigit(text[pos]))
        ++pos;
    number.digits = text.sliced(first, pos - first);
    if (number.digits.isEmpty())
        number.negative = false;  // "-0" and "-" are plain zero
    number.fits = number.digits.size() <= kDigitsThatFit;
    if (number.fits) {
        for (QChar digit : number.digits)
            number.value = number.value * 10 + (digit.unicode() - u'0');
        if (number.negative)
            number.value = -number.value;
    }
    return number;
}

int compareDecimals(const DecimalNumber& a, const DecimalNumber& b)
{
    if (a.fits && b.fits)
        return (a.value > b.value) - (a.value < b.value);
    if (a.negative != b.negative)
        return a.negative ? -1 : 1;
    int magnitude = 0;
    // Without leading zeros, a longer digit string is the larger magnitude, and equal lengths
    // compare digit by digit.
    if (a.digits.size() != b.digits.size())
        magnitude = a.digits.size() < b.digits.size() ? -1 : 1;
    else
        magnitude = a.digits.compare(b.digits);
    return a.negative ? -magnitude : magnitude;
}

template <typename Key, typename Compare>
QList<int> sortedByKeys(const std::vector<Key>& keys, bool ascending, Compare compare)
{
    QList<int> order(static_cast<qsizetype>(keys.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int result = compare(keys[a], keys[b]);
        // Descending tests result > 0 rather than negating the ascending test, so equal keys keep
        // their original order in both directions.
        return ascending ? result < 0 : result > 0;
    });
    return order;
}

}  // namespace

int RowOrder::CompareNumbers(QStringView text, QStringView other)
{
    return compareDecimals(parseDecimal(text), parseDecimal(other));
}

QList<int> RowOrder::Sorted(const QList<QString>& cells, bool numeric, bool ascending)
{
    if (numeric) {
        std::vector<DecimalNumber> keys;
        keys.reserve(cells.size());
        for (const QString& cell : cells)
            keys.push_back(parseDecimal(cell));
        return sortedByKeys(keys, ascending, compareDecimals);
    }
    // Sort keys are computed once per row; comparing them is a plain byte compare.
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseSensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(cells.size());
    for (const QString& cell : cells)
        keys.push_back(collator.sortKey(cell));
    return sortedByKeys(keys, ascending,
                        [](const QCollatorSortKey& a, const QCollatorSortKey& b) { return a.compare(b); });
}
