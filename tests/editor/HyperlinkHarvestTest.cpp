/*
 * These table-driven tests cover HyperlinkHarvest::Find, which scans text for addresses and
 * returns only those not already in the known list. Each result item is preceded by a semicolon
 * and quoted when it holds a semicolon itself. IsInItemList checks membership by whole items of
 * such a list.
 */
#include "editor/HyperlinkHarvest.h"

#include <gtest/gtest.h>

namespace {

struct HarvestCase {
    const char* name;
    const char16_t* text;
    const char16_t* known;
    const char16_t* found;
};

// In "prefixes in their order" the ftp address comes before the https address even though it
// appears later in the text. In "known items are not offered" the known list has a quoted item
// first, and only the mailto address is returned.
const HarvestCase kHarvestCases[] = {
    {"one link ending at a blank", u"siehe http://a.de/x und mehr", u"", u";http://a.de/x"},
    {"twice offered once", u"http://a.de/x http://a.de/x", u"", u";http://a.de/x"},
    {"each delimiter ends it", u"<http://a.de/1>\n\"http://a.de/2\"", u"", u";http://a.de/1;http://a.de/2"},
    {"at the very end", u"Ende: HTTP://A.DE/ende", u"", u";HTTP://A.DE/ende"},
    {"too short is skipped, the next found", u"http://a b\nc\nhttp://b.de/x", u"", u";http://b.de/x"},
    {"known items are not offered", u"http://a.de/x mailto:ich@a.de", u"\"x;y\";http://a.de/x", u";mailto:ich@a.de"},
    {"a link with a semicolon is quoted", u"http://a.de/x;y", u"", u";\"http://a.de/x;y\""},
    {"prefixes in their order", u"https://s.de/x ftp://f.de/x", u"", u";ftp://f.de/x;https://s.de/x"},
    {"nothing", u"kein Link", u"", u""},
};

TEST(HyperlinkHarvest, FindsNewAddresses)
{
    for (const HarvestCase& harvest : kHarvestCases)
        EXPECT_EQ(HyperlinkHarvest::Find(QString::fromUtf16(harvest.text), {WString(harvest.known)}),
                  QString::fromUtf16(harvest.found))
            << harvest.name;
}

TEST(HyperlinkHarvest, ItemListComparesWholeItems)
{
    // The quoted "b;c" counts as one item, while "a" is not found because it is only part of the
    // item "ab".
    EXPECT_TRUE(HyperlinkHarvest::IsInItemList(WString(u"a;\"b;c\""), WString(u"b;c")));
    EXPECT_FALSE(HyperlinkHarvest::IsInItemList(WString(u"ab;c"), WString(u"a")));
}

}  // namespace
