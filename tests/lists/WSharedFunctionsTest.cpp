/*
 * Checks WSharedFunctions::IsWholeWord against a table of rows, each giving a text, a word,
 * whether case must match and the expected answer. Googletest runs one test per row and names it
 * after the row.
 */
#include "lists/WSharedFunctions.h"

#include <gtest/gtest.h>

namespace {

// One table row: `name` becomes the generated test's name, and `whole` is the result expected from
// IsWholeWord(text, word, matchCase).
struct WholeWordCase {
    const char* name;
    const char16_t* text;
    const char16_t* word;
    bool matchCase;
    bool whole;
};

class WholeWordTest : public ::testing::TestWithParam<WholeWordCase>
{};

TEST_P(WholeWordTest, TestsEveryOccurrenceWithTheListDelimiters)
{
    const WholeWordCase& row = GetParam();
    // Each row builds its own default-constructed WSharedFunctions, so no state carries over
    // between rows.
    EXPECT_EQ(WSharedFunctions().IsWholeWord(WString(row.text), WString(row.word), row.matchCase), row.whole);
}

// The rows expect several things. A later whole occurrence counts even when an earlier one sits
// inside a longer word. '=', '?', '_', parentheses and double quotes separate words, while '[',
// line breaks and tabs do not. Umlauts are not case-folded. An empty word or text never matches.
// The lambda turns `name` into the test name, so each name must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Rows, WholeWordTest,
    ::testing::Values(WholeWordCase{"LaterOccurrenceQualifies", u"Haushalt, Haus", u"Haus", false, true},
                      WholeWordCase{"LetterBefore", u"Gartenhaus", u"Haus", false, false},
                      WholeWordCase{"LetterBeforeMatchCase", u"Gartenhaus", u"Haus", true, false},
                      WholeWordCase{"EqualsAndQuestionMark", u"x=Haus?", u"Haus", false, true},
                      WholeWordCase{"Underscore", u"Haus_1", u"Haus", false, true},
                      WholeWordCase{"Parentheses", u"(Haus)", u"Haus", false, true},
                      WholeWordCase{"DoubleQuotes", u"\"Haus\"", u"Haus", false, true},
                      WholeWordCase{"SquareBracketIsNoDelimiter", u"Haus[1]", u"Haus", false, false},
                      WholeWordCase{"LineBreakIsNoDelimiter", u"Haus\r\n", u"Haus", false, false},
                      WholeWordCase{"TabIsNoDelimiter", u"Haus\tx", u"Haus", false, false},
                      WholeWordCase{"UmlautsDoNotFold", u"grün", u"GRÜN", false, false},
                      WholeWordCase{"WholeText", u"Haus", u"Haus", true, true},
                      WholeWordCase{"EmptyWord", u"Haus", u"", false, false},
                      WholeWordCase{"EmptyText", u"", u"Haus", false, false}),
    [](const ::testing::TestParamInfo<WholeWordCase>& info) { return std::string(info.param.name); });

}  // namespace
