/*
 * Turns typed entry lists into checked numbers. Parse splits the text at commas, reads each part
 * or range through numberOf, and tests every value with inRange before appending it. IsValid
 * applies the same test to a finished list, and Expand builds the ascending run that a range
 * stands for.
 */
#include "exchange/EntryNumberList.h"

#include "platform/LeadingNumber.h"
#include "platform/WString.h"

namespace {

// Far above any entry count, so a long number stays out of range instead of wrapping.
constexpr qint64 kNumberLimit = qint64(1) << 40;

qint64 numberOf(const WArray<WString>& pieces, qsizetype index)
{
    // An index past the pieces counts as 0, so a range without an end piece gets end 0, which lies
    // below any valid start and appends nothing.
    return index < pieces.size() ? LeadingNumber::read(pieces.at(index), kNumberLimit) : 0;
}

bool inRange(qint64 number, unsigned count)
{
    return number >= 1 && number <= qint64(count);
}

}  // namespace

bool EntryNumberList::Parse(const QString& text, unsigned count, WArray<long>& numbers)
{
    numbers.clear();
    for (const WString& part : WString(text).Split(u",")) {
        if (!part.contains(u'-')) {
            const qint64 number = numberOf({part}, 0);
            if (!inRange(number, count))
                return false;
            numbers.append(long(number));
            continue;
        }
        const WArray<WString> pieces = part.Split(u"-");
        const qint64 start = numberOf(pieces, 0);
        const qint64 end = numberOf(pieces, 1);
        // A reversed range such as "5-3" is skipped without refusing the rest of the list.
        if (end < start)
            continue;
        if (!inRange(start, count) || !inRange(end, count))
            return false;
        for (qint64 number = start; number <= end; ++number)
            numbers.append(long(number));
    }
    return true;
}

bool EntryNumberList::IsValid(const WArray<long>& numbers, unsigned count)
{
    return std::all_of(numbers.begin(), numbers.end(), [count](long number) { return inRange(number, count); });
}

WArray<long> EntryNumberList::Expand(long first, long last)
{
    WArray<long> numbers;
    if (first <= last)
        numbers.reserve(qsizetype(last - first + 1));
    for (long number = first; number <= last; ++number)
        numbers.append(number);
    return numbers;
}
