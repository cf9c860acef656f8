/*
 * Maps the indices 0 to 3 onto the four counts in the key order, and converts the counts to and
 * from the setting text, replacing each out-of-range count with its own reset value.
 */
#include "exchange/BlankLineCounts.h"

#include "platform/ProfileNumbers.h"

int& BlankLineCounts::at(int index)
{
    switch (index) {
    case 0: return afterHeading;
    case 1: return afterCaption;
    case 2: return betweenSections;
    // Any index other than 0, 1 or 2 reaches betweenEntries.
    default: return betweenEntries;
    }
}

int BlankLineCounts::at(int index) const
{
    return const_cast<BlankLineCounts*>(this)->at(index);
}

bool BlankLineCounts::IsAllowed(int index, int value)
{
    // index must lie in 0 to 3, the size of kRanges.
    return value >= kRanges[index].lowest && value <= kRanges[index].highest;
}

BlankLineCounts BlankLineCounts::FromSetting(const QString& value)
{
    const QList<int> numbers = ProfileNumbers::parse(value, 4);
    BlankLineCounts counts;
    for (int i = 0; i < 4; ++i)
        counts.at(i) = IsAllowed(i, numbers[i]) ? numbers[i] : kRanges[i].reset;
    return counts;
}

QString BlankLineCounts::ToSetting() const
{
    return ProfileNumbers::format({afterHeading, afterCaption, betweenSections, betweenEntries});
}
