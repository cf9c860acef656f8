/*
 * Checks EntrySearch, which decides whether an entry matches one or two sets of comma-separated
 * terms, and its helpers for whole-word tests, result texts and TermFinder's substring search.
 * Fields and Term build an SDaten entry and SearchParameters from designated initialisers, so each
 * row of kCases states only what it needs. Each row runs as its own parameterised test. In the
 * rows, field codes 0 to 4 search keywords, text, title, author and remark, and 5 searches the
 * attachment text. Codes 6 and 7 search joined fields, 8 to 10 test for empty fields, and other
 * codes find nothing.
 */
#include "search/EntrySearch.h"

#include <gtest/gtest.h>

namespace {

// An entry with the given fields (text, keywords, title, author, remark, attachments).
struct Fields {
    // Empty by default, so an unset field reads as an empty string.
    const char16_t* text = u"";
    const char16_t* keywords = u"";
    const char16_t* title = u"";
    const char16_t* author = u"";
    const char16_t* remark = u"";
    const char16_t* attachments = u"";
};

SDaten entryOf(const Fields& f)
{
    SDaten entry;
    entry[SDaten::Text] = WString(f.text);
    entry[SDaten::Keywords] = WString(f.keywords);
    entry[SDaten::Title] = WString(f.title);
    entry[SDaten::Author] = WString(f.author);
    entry[SDaten::Remark] = WString(f.remark);
    entry[SDaten::Attachments] = WString(f.attachments);
    return entry;
}

// One set of settings: the comma-separated terms, the field code and three switches, which default
// to AND, substring match and case folding.
struct Term {
    const char16_t* terms;
    qint32 field;
    bool andLinked = true;
    bool wholeWord = false;
    bool matchCase = false;
};

// Fills only the first set; the second set keeps whatever SearchParameters starts with.
SearchParameters simple(const Term& t)
{
    SearchParameters p;
    p.searchTerm1 = WString(t.terms);
    p.searchField1 = t.field;
    p.andLinked1 = t.andLinked;
    p.wholeWord1 = t.wholeWord;
    p.matchCase1 = t.matchCase;
    return p;
}

SearchParameters extended(const Term& first, const Term& second)
{
    // Also switches extendedSearch on, so the second set takes part unless its term is empty
    // (SecondSetEmptyIsSimple).
    SearchParameters p = simple(first);
    p.searchTerm2 = WString(second.terms);
    p.searchField2 = second.field;
    p.andLinked2 = second.andLinked;
    p.wholeWord2 = second.wholeWord;
    p.matchCase2 = second.matchCase;
    p.extendedSearch = true;
    return p;
}

// Names for Term's positional switches, so a row reads {terms, code, AND, WW} rather than bare
// booleans.
constexpr bool AND = true;
constexpr bool OR = false;
constexpr bool WW = true;
constexpr bool MC = true;

// One row: its test name, the entry, the parameters and whether Matches should find the entry.
struct Case {
    const char* name;
    Fields entry;
    SearchParameters parameters;
    bool found;
};

// The attachments' texts as the tests give them: the field itself, read as a text.
QString attachmentTextStub(const WString& field)
{
    // The brackets show where the attachment text lands, so a row can search for "[a.txt]".
    // AttachmentsNone shows that an empty attachments field yields no "[]" to search.
    return QStringLiteral("[") + field + QStringLiteral("]");
}

class EntrySearchCases : public ::testing::TestWithParam<Case>
{};

TEST_P(EntrySearchCases, FindsOrSkipsTheEntry)
{
    const Case& c = GetParam();
    // The stub stands in for reading files, so Matches sees only what the row gives.
    const EntrySearch search(c.parameters, attachmentTextStub);
    EXPECT_EQ(search.Matches(entryOf(c.entry)), c.found) << c.name;
}

// With AND every term must appear; with OR one term is enough. Terms left empty by ",," are
// dropped, while a blank after a comma stays in the term. For example, "Haus, Garten" needs "
// Garten", which "Haus,Garten" lacks. No terms at all match every entry under AND and none under
// OR. Further down, quoted terms keep their comma, and whole words in keywords end only at commas.
const Case kCases[] = {
    // AND and OR over a term set; runs of commas count as one.
    {"AndBothPresent", {.text = u"Haus und Garten"}, simple({u"Haus,Garten", 1, AND}), true},
    {"AndOneMissing", {.text = u"nur ein Haus"}, simple({u"Haus,Garten", 1, AND}), false},
    {"OrOnePresent", {.text = u"nur ein Haus"}, simple({u"Haus,Garten", 1, OR}), true},
    {"OrNonePresent", {.text = u"Baum"}, simple({u"Haus,Garten", 1, OR}), false},
    {"DoubleCommaAnd", {.text = u"Haus und Garten"}, simple({u"Haus,,Garten", 1, AND}), true},
    {"DoubleCommaAndMissing", {.text = u"Garten"}, simple({u"Haus,,Garten", 1, AND}), false},
    {"LeadingBlankKept", {.text = u"Haus,Garten"}, simple({u"Haus, Garten", 1, AND}), false},
    {"NoTermAndFindsAll", {.text = u"x"}, simple({u"", 1, AND}), true},
    {"NoTermOrFindsNone", {.text = u"x"}, simple({u"", 1, OR}), false},
    // Case: only A-Z fold.
    {"CaseFoldsAZ", {.text = u"EIN HAUS"}, simple({u"haus", 1}), true},
    {"MatchCaseRefuses", {.text = u"EIN HAUS"}, simple({u"haus", 1, AND, false, MC}), false},
    {"UmlautNotFolded", {.text = u"ÄPFEL"}, simple({u"äpfel", 1}), false},
    {"UmlautExact", {.text = u"Äpfel"}, simple({u"Äpfel", 1}), true},
    // Quoted term holding a comma, keywords with whole word: one whole keyword, case respected.
    {"QuotedKeywordWhole", {.keywords = u"x,\"a,b\",c"}, simple({u"\"a,b\"", 0, AND, WW}), true},
    {"QuotedKeywordSplit", {.keywords = u"a,b"}, simple({u"\"a,b\"", 0, AND, WW}), false},
    {"QuotedKeywordCase", {.keywords = u"\"A,B\""}, simple({u"\"a,b\"", 0, AND, WW}), false},
    {"QuotedTermNoWholeWord", {.keywords = u"a,b"}, simple({u"\"a,b\"", 0}), true},
    // Whole word in the text (code 1).
    {"TextWordBeforePoint", {.text = u"ein Wort."}, simple({u"Wort", 1, AND, WW}), true},
    {"TextWordInsideWord", {.text = u"Wortschatz"}, simple({u"Wort", 1, AND, WW}), false},
    {"TextWordInTags", {.text = u"ein <f>Wort</f>"}, simple({u"Wort", 1, AND, WW}), false},
    {"TextWordBeforeCrLf", {.text = u"ein Wort\r\nweiter"}, simple({u"Wort", 1, AND, WW}), true},
    {"TextWordAfterLf", {.text = u"eins\nWort"}, simple({u"Wort", 1, AND, WW}), true},
    {"TextWordAtEnd", {.text = u"am Ende das Wort"}, simple({u"Wort", 1, AND, WW}), true},
    {"TextWordBeforeTab", {.text = u"Wort\tx"}, simple({u"Wort", 1, AND, WW}), true},
    {"TextWordBeforeEquals", {.text = u"Wort=x"}, simple({u"Wort", 1, AND, WW}), true},
    {"TextWordBeforeSemicolon", {.text = u"(Wort;"}, simple({u"Wort", 1, AND, WW}), true},
    // Whole word in the keywords (code 0): only commas end a keyword.
    {"KeywordFirst", {.keywords = u"Haus,Garten"}, simple({u"Haus", 0, AND, WW}), true},
    {"KeywordLast", {.keywords = u"Baum,Haus"}, simple({u"Haus", 0, AND, WW}), true},
    {"KeywordAfterBlank", {.keywords = u"Baum, Haus"}, simple({u"Haus", 0, AND, WW}), false},
    {"KeywordPartOfPhrase", {.keywords = u"Haus und Hof"}, simple({u"Haus", 0, AND, WW}), false},
    {"KeywordSecondOccurrence", {.keywords = u"Hausbau,Haus"}, simple({u"Haus", 0, AND, WW}), true},
    // Whole word with OR looks again behind a failed match.
    {"OrWholeWordSecondOccurrence", {.text = u"Haus aus Holz"}, simple({u"aus", 1, OR, WW}), true},
    {"OrWholeWordNoneWhole", {.text = u"Haus Maus"}, simple({u"aus", 1, OR, WW}), false},
    {"AndWholeWordSecondOccurrence", {.text = u"Haus aus Holz"}, simple({u"aus,Holz", 1, AND, WW}), true},
    // Other fields.
    {"Title", {.text = u"Haus", .title = u"Garten"}, simple({u"garten", 2}), true},
    {"TitleNotText", {.text = u"Garten", .title = u"Haus"}, simple({u"garten", 2}), false},
    {"Author", {.author = u"Goethe"}, simple({u"goethe", 3}), true},
    {"Remark", {.remark = u"siehe oben"}, simple({u"oben", 4}), true},
    {"RemarkNotKeywords", {.keywords = u"oben"}, simple({u"oben", 4}), false},
    {"AttachmentsText", {.attachments = u"a.txt"}, simple({u"[a.txt]", 5}), true},
    {"AttachmentsNone", {.text = u"[]"}, simple({u"[", 5}), false},
    {"JoinedFields",
     {.text = u"T", .keywords = u"K", .title = u"U", .author = u"A", .remark = u"R"},
     simple({u"K T U A R", 6}),
     true},
    {"JoinedNoAttachments", {.attachments = u"a.txt"}, simple({u"a.txt", 6}), false},
    {"JoinedWithAttachments", {.remark = u"R", .attachments = u"a.txt"}, simple({u"R [a.txt]", 7}), true},
    {"JoinedKeywordEndThenBlank", {.text = u"x", .keywords = u"Garten,Haus"}, simple({u"Haus", 6, AND, WW}), true},
    // Codes 8 to 10: empty fields, terms play no part.
    {"NoKeywords", {.text = u"x"}, simple({u"egal", 8}), true},
    {"BlankKeywordIsNotEmpty", {.keywords = u" "}, simple({u"", 8}), false},
    {"NoAuthor", {.author = u""}, simple({u"", 9}), true},
    {"HasAuthor", {.author = u"A"}, simple({u"", 9}), false},
    {"NoTitle", {.title = u""}, simple({u"", 10}), true},
    {"UnknownCodeFindsNothing", {.text = u"x"}, simple({u"", 11}), false},
    {"NegativeCodeFindsNothing", {.text = u"x"}, simple({u"", -1}), false},
    // The second set.
    {"SecondSetMatches", {.text = u"Haus", .author = u"Goethe"}, extended({u"Haus", 1}, {u"Goethe", 3}), true},
    {"SecondSetFails", {.text = u"Haus", .author = u"Schiller"}, extended({u"Haus", 1}, {u"Goethe", 3}), false},
    {"SecondSetEmptyIsSimple", {.text = u"Haus"}, extended({u"Haus", 1}, {u"", 3}), true},
    {"SecondSetOtherCodeSearchesFirstText", {.text = u"Haus Garten"}, extended({u"Haus", 1}, {u"Garten", -1}), true},
    {"SecondSetOr", {.text = u"Haus", .remark = u"b"}, extended({u"Haus", 1}, {u"a,b", 4, OR}), true},
    {"SecondSetOffIgnored",
     {.text = u"Haus"},
     [] {
         // extended() switches the second set on; switching it off again leaves the Goethe set
         // unused, and the text alone matches.
         SearchParameters p = extended({u"Haus", 1}, {u"Goethe", 3});
         p.extendedSearch = false;
         return p;
     }(),
     true},
};

// Each row's name becomes its test's name, so names must be unique and contain only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, EntrySearchCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(EntrySearchTest, RunGivesAscendingOneBasedNumbersAndStepsEveryEntry)
{
    // Matches at indexes 0 and 2 come back as 1 and 3, while the step callback sees every 0-based
    // index, matched or not.
    WArray<SDaten> entries = {entryOf({.text = u"Haus"}), entryOf({.text = u"Baum"}), entryOf({.text = u"Haus"})};
    QList<qsizetype> steps;
    const QList<qint32> found =
        EntrySearch(simple({u"haus", 1})).Run(entries, [&](qsizetype index) { steps.append(index); });
    EXPECT_EQ(found, (QList<qint32>{1, 3}));
    EXPECT_EQ(steps, (QList<qsizetype>{0, 1, 2}));
    // An empty list gives an empty result, and Run needs no step callback.
    EXPECT_TRUE(EntrySearch(simple({u"haus", 1})).Run({}).isEmpty());
}

TEST(EntrySearchTest, WholeWordAtTheTextEdges)
{
    struct Edge {
        const char16_t* text;
        qsizetype position;
        qint32 code;
        bool whole;
    };
    // Position 0 counts as a word start under both codes, and so does a CR before the word. A
    // letter directly before or after the word fails. A blank before a keyword (code 0) fails,
    // while a comma before it passes.
    for (const Edge& e : {Edge{u"Wort", 0, 1, true}, Edge{u"Wort", 0, 0, true}, Edge{u"xWort", 1, 1, false},
                          Edge{u"a Wort", 2, 0, false}, Edge{u"a,Wort", 2, 0, true}, Edge{u"Wortx", 0, 1, false},
                          Edge{u"\rWort", 1, 1, true}}) {
        EXPECT_EQ(EntrySearch::IsWholeWord(QString::fromUtf16(e.text), u"Wort", e.position, e.code), e.whole)
            << QString::fromUtf16(e.text).toStdString();
    }
}

TEST(EntrySearchTest, StatusAndCaptionTexts)
{
    // The count goes into the sentence as given, and the switch picks "Und" or "Oder".
    EXPECT_EQ(EntrySearch::StatusText(3, true), " Es wurden 3 Einträge gefunden. Suchbegriffe sind Und-verknüpft.");
    EXPECT_EQ(EntrySearch::StatusText(0, false), " Es wurden 0 Einträge gefunden. Suchbegriffe sind Oder-verknüpft.");
    EXPECT_EQ(EntrySearch::CountText(12), " Es wurden 12 Einträge gefunden.");
    // Without the extended search the second term stays out of the caption; with it, both terms
    // are quoted and joined by "und". Per cent signs in a term come through as written.
    EXPECT_EQ(EntrySearch::Caption("Haus,Garten", "Goethe", false), "Suchergebnisse: \"Haus,Garten\"");
    EXPECT_EQ(EntrySearch::Caption("Haus", "Goethe", true), "Suchergebnisse: \"Haus\" und \"Goethe\"");
    EXPECT_EQ(EntrySearch::Caption("%1 %2", "", false), "Suchergebnisse: \"%1 %2\"");
}

TEST(TermFinderTest, FindsEveryOccurrenceAcrossSkipCollisions)
{
    // "ĉ" (U+0109) shares its low byte with tab (U+0009): the skip table must not jump a match.
    const QString text = QStringLiteral("\tĉab ĉab xĉAB");
    // false lets A to Z fold, so "ĉAB" at 10 is found; true refuses it.
    const TermFinder folded(u"ĉab", false);
    // Positions: the tab is at 0, "ĉab" at 1 and 5, "ĉAB" at 10. Each search starts at its given
    // index and returns the start of the next match.
    EXPECT_EQ(folded.find(text, 0), 1);
    EXPECT_EQ(folded.find(text, 2), 5);
    EXPECT_EQ(folded.find(text, 6), 10);
    EXPECT_EQ(TermFinder(u"ĉab", true).find(text, 6), -1);
    // An empty term matches nowhere, and a start beyond the text's end gives -1.
    EXPECT_EQ(TermFinder(u"", false).find(text, 0), -1);
    EXPECT_EQ(TermFinder(u"b", false).find(u"ab", 5), -1);
}

}  // namespace
