/*
 * Tests RowOrder's two entry points: CompareNumbers, whose result sign is checked for pairs of
 * cell texts, and Sorted, which returns row indices in sorted order for a list of cells. Sorted
 * takes a flag selecting numeric comparison and a direction. The helpers reduce any comparison
 * result to -1, 0 or 1 and map an index list back to cell texts, so expectations can be written as
 * plain values.
 */
#include "controls/RowOrder.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

// Maps any int to -1, 0 or 1, so only the sign of CompareNumbers is tested, not its size.
int sign(int value)
{
    return (value > 0) - (value < 0);
}

QList<QString> inOrder(const QList<QString>& cells, const QList<int>& order)
{
    QList<QString> sorted;
    for (int row : order)
        sorted.append(cells[row]);
    return sorted;
}

}  // namespace

TEST(RowOrderTest, NumbersCompareByWholeValueWithoutOverflow)
{
    struct Case {
        const char16_t* text;
        const char16_t* other;
        int expected;
    };
    // Values beyond 64 bits must still compare correctly, so numbers are compared by their digits
    // and not by a fixed-width integer.
    const Case cases[] = {
        {u"9", u"10", -1},
        {u"10", u"9", 1},
        {u"abc", u"0", 0},  // no digits read as 0
        {u"", u"-0", 0},
        {u"  42", u"42", 0},  // leading blanks
        {u"\t-5", u"-4", -1},
        {u"+7", u"7", 0},
        {u"007", u"7", 0},
        {u"12abc", u"12", 0},  // digits up to the first other character
        {u"3.9", u"3", 0},
        {u"4294967296", u"1", 1},                                     // beyond 32 bits
        {u"99999999999999999999999", u"99999999999999999999998", 1},  // beyond 64 bits
        {u"-99999999999999999999999", u"-1", -1},
        {u"-2147483648", u"2147483647", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(RowOrder::CompareNumbers(QStringView(c.text), QStringView(c.other))), c.expected)
            << QString::fromUtf16(c.text).toStdString() << " vs " << QString::fromUtf16(c.other).toStdString();
    }
}

TEST(RowOrderTest, EqualCellsKeepTheirOrderInBothDirections)
{
    // Numeric values are 2, 1, 2, 1, 2. Ascending gives the 1s (rows 1, 3) then the 2s (rows 0, 2,
    // 4). Descending lists the 2s first, still in input order 0, 2, 4, so ties are not reversed.
    const QList<QString> cells{"2", "1", "02", "1", "2"};
    EXPECT_EQ(RowOrder::Sorted(cells, true, true), (QList<int>{1, 3, 0, 2, 4}));
    EXPECT_EQ(RowOrder::Sorted(cells, true, false), (QList<int>{0, 2, 4, 1, 3}));
}

TEST(RowOrderTest, TextFollowsTheLocaleAndKeepsCaseApart)
{
    const QLocale previous;
    // The default locale is switched to German for the two sorts and restored right after, so
    // other tests are unaffected.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QList<QString> cells{"Birne", "Äpfel", "10", "9", "apfel", "Apfel", "birne"};
    const QList<QString> sorted = inOrder(cells, RowOrder::Sorted(cells, false, true));
    const QList<QString> descending = inOrder(cells, RowOrder::Sorted(cells, false, false));
    QLocale::setDefault(previous);

    // In text order "10" precedes "9", because characters are compared rather than values.
    EXPECT_EQ(sorted.indexOf("10"), 0);
    EXPECT_EQ(sorted.indexOf("9"), 1);
    // Umlauts sort with their base letter, not after "z" as their code would.
    EXPECT_LT(sorted.indexOf("Äpfel"), sorted.indexOf("Birne"));
    EXPECT_LT(sorted.indexOf("Äpfel"), sorted.indexOf("birne"));
    EXPECT_EQ(sorted.size(), cells.size());
    // Descending is the exact reverse of ascending, which holds only because no two of these cells
    // compare equal; case keeps "Apfel" and "apfel" apart.
    EXPECT_EQ(descending, QList<QString>(sorted.rbegin(), sorted.rend()));
}

TEST(RowOrderTest, LetterCaseDecidesTheOrderOfOtherwiseEqualTexts)
{
    // Compared without case the two would be equal and keep their input order.
    const QList<QString> upperFirst{"Apfel", "apfel"};
    // The same two words in the opposite input order must come out identically sorted.
    const QList<QString> lowerFirst{"apfel", "Apfel"};
    EXPECT_EQ(inOrder(upperFirst, RowOrder::Sorted(upperFirst, false, true)),
              inOrder(lowerFirst, RowOrder::Sorted(lowerFirst, false, true)));
}
