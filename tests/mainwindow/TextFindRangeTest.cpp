/*
 * Drives a TextFindRange over the fixed text "ab ab ab", checking the start of each match it
 * returns and -1 once nothing is left. Each walk starts either with no selection or with one, and
 * Begin can start an ended walk again.
 */
#include "mainwindow/TextFindRange.h"

#include <QList>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

struct WalkCase {
    const char* name;
    int selectionStart;  // -1: no selection
    int selectionEnd;
    QList<QString> terms;  // one search each
    QList<qsizetype> found;
};

// In "ab ab ab" the matches start at 0, 3 and 6. The selection 2..6 spans " ab " and holds only
// the one at 3, since the one at 6 reaches to 8. After the empty term, "ab" still finds nothing.
const WalkCase kWalks[] = {
    {"WholeTextUntilNoneIsLeft", -1, -1, {"ab", "ab", "ab", "ab", "ab"}, {0, 3, 6, -1, -1}},
    {"WithinTheSelection", 2, 6, {"ab", "ab", "ab"}, {3, -1, -1}},
    {"AnEmptyTermEndsTheWalk", -1, -1, {"", "ab"}, {-1, -1}},
};

class TextFindRangeWalk : public ::testing::TestWithParam<WalkCase>
{};

TEST_P(TextFindRangeWalk, FindsEachMatchOnceInOrder)
{
    const WalkCase& walk = GetParam();
    QTextDocument document(QStringLiteral("ab ab ab"));
    QTextCursor cursor(&document);
    if (walk.selectionStart >= 0) {
        cursor.setPosition(walk.selectionStart);
        cursor.setPosition(walk.selectionEnd, QTextCursor::KeepAnchor);
    }
    TextFindRange range;
    range.Begin(cursor);
    // Begin reads whether the cursor had a selection, so a set position alone counts as none.
    EXPECT_EQ(range.HasSelection(), walk.selectionStart >= 0);
    QList<qsizetype> found;
    for (const QString& term : walk.terms)
        found.append(range.FindNext(document, term, 0));
    EXPECT_EQ(found, walk.found);
}

INSTANTIATE_TEST_SUITE_P(Walks, TextFindRangeWalk, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// After a walk ends at -1, a fresh Begin on the same document returns the first match again rather
// than staying ended.
TEST(TextFindRange, BeginStartsAnEndedWalkAgain)
{
    QTextDocument document(QStringLiteral("ab"));
    TextFindRange range;
    range.Begin(QTextCursor(&document));
    EXPECT_EQ(range.FindNext(document, QStringLiteral("ab"), 0), 0);
    EXPECT_EQ(range.FindNext(document, QStringLiteral("ab"), 0), -1);
    range.Begin(QTextCursor(&document));
    EXPECT_EQ(range.FindNext(document, QStringLiteral("ab"), 0), 0);
}

}  // namespace
