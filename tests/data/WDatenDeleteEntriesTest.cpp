/*
 * Compares DeleteEntries with repeated DeleteEntry calls on twin card indexes, checking both the
 * entries left and the current entry number for spread, unsorted, repeated, out-of-range, complete
 * and empty index lists.
 */
#include "data/WDaten.h"

#include "support/CardIndexFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

void fillSample(WDaten& data, int count, unsigned current)
{
    for (int n = 1; n <= count; ++n)
        data.AppendEntry(fixtures::sampleEntry(n));
    data.SetCurrentEntry(current, true);
}

// One pass must leave what deleting one by one from the highest index down leaves.
TEST(WDatenDeleteEntries, MatchesSingleDeletionsFromTheHighestDown)
{
    struct Case {
        const char* name;
        int count;
        unsigned current;
        WArray<long> indexes;
    };
    for (const Case& c : {Case{"spread", 8, 3, {1, 4, 6}}, Case{"the last one while another is current", 5, 2, {4}},
                          Case{"the current one and after", 6, 6, {5, 3}},
                          Case{"unsorted, repeated and out of range", 6, 4, {3, -1, 0, 3, 9, 2}},
                          Case{"every entry", 3, 2, {0, 1, 2}}, Case{"none", 3, 2, {}}}) {
        WDaten batch;
        WDaten single;
        fillSample(batch, c.count, c.current);
        fillSample(single, c.count, c.current);
        // Builds the single-deletion order: out-of-range and repeated indexes are dropped and the
        // rest sorted downwards, so no deletion shifts an index still to come. {3, -1, 0, 3, 9, 2}
        // with 6 entries gives 3, 2, 0.
        WArray<long> valid;
        for (long index : c.indexes)
            if (index >= 0 && index < c.count && !valid.contains(index))
                valid.append(index);
        std::sort(valid.begin(), valid.end(), std::greater<>());
        for (long index : valid)
            single.DeleteEntry(index);
        batch.DeleteEntries(c.indexes);
        EXPECT_EQ(batch.GetEntries(), single.GetEntries()) << c.name;
        EXPECT_EQ(batch.GetCurrentEntry(), single.GetCurrentEntry()) << c.name;
    }
}

}  // namespace
