/*
 * Checks TextRules, whose comparisons fold only the letters A to Z. It covers case changes of
 * single characters, equality and prefix tests, and searches with or without case. It also covers
 * the sets of characters that end a word for lists, searches, keywords, autocorrect and text
 * boxes. Finally it checks whole-word searches, which combine a plain find with a delimiter test
 * on both sides of the match. Each table row runs under SCOPED_TRACE, so a failure names the row
 * it came from.
 */
#include "platform/TextRules.h"

#include <gtest/gtest.h>

namespace {

// Converts a UTF-16 view to std::string, only for trace messages.
std::string show(QStringView text)
{
    return text.toString().toStdString();
}

// lower and upper are what the case functions must return; outside A-Z and a-z both equal c.
struct CharCase {
    const char* name;
    char16_t c;
    char16_t lower;
    char16_t upper;
};

TEST(TextRules, ChangesTheCaseOfAToZOnly)
{
    // The rows probe the characters just before and after both letter ranges, and letters beyond
    // ASCII. Among these is the Kelvin sign, which Unicode lowercasing turns into k but these
    // rules leave as it is.
    const CharCase cases[] = {
        {"A", u'A', u'a', u'A'},
        {"Z", u'Z', u'z', u'Z'},
        {"a", u'a', u'a', u'A'},
        {"z", u'z', u'z', u'Z'},
        {"at sign before A", u'@', u'@', u'@'},
        {"bracket after Z", u'[', u'[', u'['},
        {"backtick before a", u'`', u'`', u'`'},
        {"brace after z", u'{', u'{', u'{'},
        {"upper umlaut", u'Ä', u'Ä', u'Ä'},
        {"lower umlaut", u'ö', u'ö', u'ö'},
        {"sharp s", u'ß', u'ß', u'ß'},
        {"capital sharp s", u'\u1E9E', u'\u1E9E', u'\u1E9E'},
        {"accented", u'É', u'É', u'É'},
        {"Kelvin sign", u'\u212A', u'\u212A', u'\u212A'},
        {"digit", u'7', u'7', u'7'},
    };
    for (const CharCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextRules::foldAZ(c.c), c.lower);
        EXPECT_EQ(TextRules::toLowerAZ(c.c), QChar(c.lower));
        EXPECT_EQ(TextRules::toUpperAZ(c.c), QChar(c.upper));
    }
    // The capital sharp s stays unchanged while the ASCII letters around it fold, so STRAẞE
    // becomes straẞe.
    EXPECT_EQ(TextRules::foldedAZ(u"ÄRGER über STRAẞE, Straße XYZ"), u"Ärger über straẞe, straße xyz");
}

struct EqualsCase {
    const char16_t* a;
    const char16_t* b;
    bool equal;
};

TEST(TextRules, EqualsFoldingAToZ)
{
    const EqualsCase cases[] = {
        {u"Haus", u"hAUS", true},     {u"Öl", u"öl", false},  // umlauts must match exactly
        {u"GRÜN", u"grün", false},    {u"GRÜN", u"grÜn", true}, {u"Straße", u"STRASSE", false},  // ß is no ss
        {u"Straße", u"STRAßE", true}, {u"@", u"`", false},  // 32 apart, but no letters
        {u"[", u"{", false},          {u"", u"", true},         {u"a", u"ab", false},
    };
    for (const EqualsCase& c : cases) {
        SCOPED_TRACE(show(c.a) + " / " + show(c.b));
        EXPECT_EQ(TextRules::equalsFoldingAZ(c.a, c.b), c.equal);
    }
    // Prefix tests fold the same way, and a prefix longer than the text never matches.
    EXPECT_TRUE(TextRules::startsWithFoldingAZ(u"Seperatist", u"SEPERAT"));
    EXPECT_FALSE(TextRules::startsWithFoldingAZ(u"Ärger", u"ärg"));
    EXPECT_FALSE(TextRules::startsWithFoldingAZ(u"ab", u"abc"));
}

struct FindCase {
    const char16_t* text;
    const char16_t* needle;
    // Position in text where the search begins.
    qsizetype from;
    qsizetype folding;  // the position found folding A-Z
    qsizetype exact;    // the position found with case
};

TEST(TextRules, FindsFoldingAToZOrExactly)
{
    // A result of -1 means no match.
    const FindCase cases[] = {
        {u"Über den Fluss ÄRGER", u"fluss", 0, 9, -1},
        {u"Über den Fluss ÄRGER", u"über", 0, -1, -1},  // Ü and ü differ
        {u"Über den Fluss ÄRGER", u"ÄrGeR", 0, 15, -1},
        {u"Über den Fluss ÄRGER", u"ÄRGER", 0, 15, 15},
        {u"Fuß FUSS", u"fuss", 0, 4, -1},  // ß matches only ß
        {u"aaa", u"aa", 1, 1, 1},          // overlapping occurrences
        {u"abc", u"C", 0, 2, -1},          // at the very end
        {u"abc", u"abcd", 0, -1, -1},
        {u"abc", u"a", -5, 0, 0},  // a negative start counts as 0
        {u"abc", u"a", 9, -1, -1},
        {u"abc", u"", 1, 1, 1},  // an empty needle stands anywhere
        {u"", u"", 0, 0, 0},
        {u"", u"a", 0, -1, -1},
    };
    // find with true must agree with findFoldingAZ on every row; with false it must match case
    // exactly.
    for (const FindCase& c : cases) {
        SCOPED_TRACE(show(c.text) + " / " + show(c.needle) + " from " + std::to_string(c.from));
        EXPECT_EQ(TextRules::find(c.text, c.needle, c.from, true), c.folding);
        EXPECT_EQ(TextRules::findFoldingAZ(c.text, c.needle, c.from), c.folding);
        EXPECT_EQ(TextRules::find(c.text, c.needle, c.from, false), c.exact);
    }
}

// Collects, in order, every code unit below 0x3000 that the test accepts. A whole set is then
// compared as one string, so any extra or missing character shows up.
QString charactersAccepted(TextRules::DelimiterTest test)
{
    QString accepted;
    for (char16_t c = 0; c < 0x3000; ++c) {
        if (test(c))
            accepted += QChar(c);
    }
    return accepted;
}

TEST(TextRules, ListAndSearchDelimitersAreExactlyTheirSets)
{
    EXPECT_EQ(charactersAccepted(TextRules::isListDelimiter), u" !\"'(),-./:;=?_");
    // The search's set also ends a word at a tab and at either line-end character.
    EXPECT_EQ(charactersAccepted(TextRules::isSearchDelimiter), u"\t\n\r !\"'(),-./:;=?_");
    // Keywords split only at a comma, so a blank after a comma stays part of the next keyword.
    EXPECT_EQ(charactersAccepted(TextRules::isKeywordDelimiter), u",");
    // Autocorrect ends a word only at a blank or at the line separator U+2028.
    EXPECT_EQ(charactersAccepted(TextRules::isAutocorrectWordBreak), u" \u2028");
}

struct DelimiterCase {
    const char* name;
    char16_t c;
    // True where the character ends a text-box word.
    bool textBox;
};

TEST(TextRules, TextBoxWordsAreLettersDigitsAndUnderscores)
{
    // For text boxes, letters (umlauts and ß included), digits and the underscore join a word.
    // Every other probed character ends one, even the NUL met beyond a document's ends.
    const DelimiterCase cases[] = {
        {"letter", u'x', false},
        {"umlaut", u'ä', false},
        {"sharp s", u'ß', false},
        {"digit", u'5', false},
        {"underscore", u'_', false},
        {"blank", u' ', true},
        {"hyphen", u'-', true},
        {"guillemet", u'»', true},
        {"angle bracket", u'<', true},
        {"tab", u'\t', true},
        {"line feed", u'\n', true},
        {"carriage return", u'\r', true},
        {"line separator", u'\u2028', true},
        {"paragraph separator", u'\u2029', true},
        {"outside the text", u'\0', true},  // a document's characterAt beyond its ends
    };
    for (const DelimiterCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextRules::isTextBoxDelimiter(c.c), c.textBox);
    }
}

// Chooses which delimiter predicate a whole-word row is searched with.
enum class Words {
    List,
    Search,
    Keywords,
    TextBox
};

TextRules::DelimiterTest delimiters(Words words)
{
    switch (words) {
    case Words::List: return TextRules::isListDelimiter;
    case Words::Search: return TextRules::isSearchDelimiter;
    case Words::Keywords: return TextRules::isKeywordDelimiter;
    case Words::TextBox: return TextRules::isTextBoxDelimiter;
    }
    // Reached only for a value outside the four enumerators.
    return nullptr;
}

struct WholeWordCase {
    const char* name;
    const char16_t* text;
    const char16_t* word;
    Words words;
    bool matchCase;
    // Start of the first occurrence that stands as a whole word, or -1.
    qsizetype expected;
};

TEST(TextRules, FindsWholeWords)
{
    // In "xa-a-a" the first "a-a", at 1, follows the letter x. So the search goes on to the
    // overlapping one at 3, which follows a hyphen and ends the text.
    const WholeWordCase cases[] = {
        {"empty word", u"Haus", u"", Words::List, false, -1},
        {"empty text", u"", u"Haus", Words::List, false, -1},
        {"the whole text", u"Haus", u"haus", Words::List, false, 0},
        {"a later occurrence qualifies", u"Haushalt, Haus", u"Haus", Words::List, false, 10},
        {"letter before", u"Gartenhaus", u"Haus", Words::List, false, -1},
        {"letter before, with case", u"Gartenhaus", u"Haus", Words::List, true, -1},
        {"brackets", u"(Haus)", u"Haus", Words::List, false, 1},
        {"full stop", u"Haus.", u"Haus", Words::List, false, 0},
        {"hyphen", u"Haus-Garten", u"Haus", Words::List, false, 0},
        {"underscore", u"Haus_1", u"Haus", Words::List, false, 0},
        {"equals and question mark", u"x=Haus?", u"Haus", Words::List, false, 2},
        {"double quotes", u"\"Haus\"", u"Haus", Words::List, false, 1},
        {"square brackets are no delimiters", u"[Haus]", u"Haus", Words::List, false, -1},
        {"only A-Z fold", u"grün", u"GRÜN", Words::List, false, -1},
        {"list: line end is no boundary", u"Haus\r\nHof", u"Haus", Words::List, false, -1},
        {"list: tab is no boundary", u"Haus\tHof", u"Haus", Words::List, false, -1},
        {"search: CR ends the word", u"Haus\r\nHof", u"Haus", Words::Search, false, 0},
        {"search: LF begins the word", u"Haus\r\nHof", u"hof", Words::Search, false, 6},
        {"search: tab", u"Haus\tHof", u"Haus", Words::Search, false, 0},
        {"search: a sentence", u"ein Wort.", u"Wort", Words::Search, false, 4},
        {"search: inside a longer word", u"Wortschatz", u"Wort", Words::Search, false, -1},
        {"search: format tags are no boundaries", u"<b>Wort</b>", u"Wort", Words::Search, false, -1},
        {"keywords: first", u"Haus,Garten", u"Haus", Words::Keywords, false, 0},
        {"keywords: last", u"Baum,Haus", u"Haus", Words::Keywords, false, 5},
        {"keywords: a blank before", u"Baum, Haus", u"Haus", Words::Keywords, false, -1},
        {"keywords: part of a keyword", u"Haus und Hof", u"Haus", Words::Keywords, false, -1},
        {"overlapping occurrences are tried", u"xa-a-a", u"a-a", Words::List, false, 3},
        {"text box: underscore joins", u"Wortschatz Wort_x (Wort)", u"wort", Words::TextBox, false, 19},
        {"text box: guillemets part", u"»Wort«", u"Wort", Words::TextBox, false, 1},
        {"text box: umlaut joins", u"Wortä Wort", u"Wort", Words::TextBox, false, 6},
    };
    for (const WholeWordCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row searches from 0, and the chosen predicate decides what may stand directly
        // before and after a match.
        EXPECT_EQ(TextRules::findWholeWord(c.text, c.word, 0, c.matchCase, delimiters(c.words)), c.expected);
    }
}

TEST(TextRules, WholeWordSearchStartsAtItsPosition)
{
    // Starting at 1 skips the "aus" at 0. The one at 5 inside "Haus" has a letter before it, so
    // the answer is 9.
    EXPECT_EQ(TextRules::findWholeWord(u"aus Haus aus", u"aus", 1, false, TextRules::isSearchDelimiter), 9);
    // A start equal to the text's length finds nothing.
    EXPECT_EQ(TextRules::findWholeWord(u"aus", u"aus", 3, false, TextRules::isSearchDelimiter), -1);
    // isWholeWordAt checks a given span, here start 2 and length 4. In "a Hausb" the letter after
    // the span spoils it.
    EXPECT_TRUE(TextRules::isWholeWordAt(u"a Haus b", 2, 4, TextRules::isListDelimiter));
    EXPECT_FALSE(TextRules::isWholeWordAt(u"a Hausb", 2, 4, TextRules::isListDelimiter));
}

}  // namespace
