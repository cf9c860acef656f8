#include "search/ResultTabs.h"

#include "platform/LeadingNumber.h"

#include <algorithm>

namespace {

constexpr qsizetype kCaptionLength = 13;

}  // namespace

QString ResultTabs::Caption(qsizetype position, const QString& term1, bool cut)
{
    QString caption = QString::number(position) + QStringLiteral(": ") + term1;
    if (cut && caption.size() > kCaptionLength) {
        caption.truncate(kCaptionLength);
        caption += QStringLiteral("...");
    }
    return caption;
}

Ssearchtabs ResultTabs::SearchRecord(const SearchParameters& search)
{
    Ssearchtabs record;
    record.term1 = search.searchTerm1;
    record.term2 = search.searchTerm2;
    record.code1 = search.searchField1;
    record.code2 = search.SecondSetTakesPart() ? search.searchField2 : -1;
    record.andLinked = search.andLinked1;
    return record;
}

Ssearchtabs ResultTabs::ListRecord(const QString& caption, const SearchParameters& search)
{
    Ssearchtabs record;
    record.term1 = caption;
    record.term2 = search.searchTerm1;
    record.code1 = search.searchField1;
    record.code2 = search.SecondSetTakesPart() ? search.searchField2 : -1;
    record.andLinked = search.andLinked1;
    return record;
}

void ResultTabs::Remove(qsizetype k)
{
    if (k >= 0 && k < records.size())
        records.removeAt(k);
}

qsizetype ResultTabs::SelectionAfterClosing(qsizetype k, qsizetype selected) const
{
    if (records.isEmpty())
        return -1;
    if (k < selected)
        --selected;
    return std::clamp<qsizetype>(selected, 0, records.size() - 1);
}

void ResultTabs::RenumberResults(long n, bool inserted)
{
    for (Ssearchtabs& record : records) {
        if (inserted) {
            for (long& number : record.numbers) {
                if (number >= n)
                    ++number;
            }
            continue;
        }
        record.numbers.removeAll(n);
        for (long& number : record.numbers) {
            if (number > n)
                --number;
        }
    }
}

void ResultTabs::RenumberAfterMove(long from, long to)
{
    if (from == to)
        return;
    const long low = std::min(from, to);
    const long high = std::max(from, to);
    const long shift = from < to ? -1 : 1;
    for (Ssearchtabs& record : records) {
        for (long& number : record.numbers) {
            if (number < low || number > high)
                continue;
            number = number == from ? to : number + shift;
        }
    }
}

WArray<long> ResultTabs::NumbersIn(const QString& list, unsigned count)
{
    WArray<long> numbers;
    for (const WString& part : WString(list).Split(u",")) {
        const qint64 number = LeadingNumber::read(part, qint64(count) + 1);
        if (number >= 1 && number <= qint64(count))
            numbers.append(long(number));
    }
    return numbers;
}
