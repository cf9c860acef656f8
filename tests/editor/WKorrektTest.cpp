/*
 * These tests cover WKorrekt, a list of wrong and right forms. A rule is added only when it
 * differs exactly, the first matching rule acts, and removal is exact. CorrectWord handles plain
 * rules, prefix rules "x*" and infix rules "*x*", and it keeps the typed capital and fixes two
 * initial capitals. AutoCorrectAtCaret takes the word before the caret once a word-ending key
 * arrives, and replaces it in a QTextDocument as a single undo step. It moves the caret by the
 * change in length.
 */
#include "editor/WKorrekt.h"

#include "platform/VirtualKeys.h"

#include <QTextDocument>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

struct Rule {
    const char16_t* falsch;
    const char16_t* richtig;
};

WKorrekt listOf(std::initializer_list<Rule> rules)
{
    WKorrekt list;
    for (const Rule& rule : rules)
        list.AddPair({WString(rule.falsch), WString(rule.richtig)});
    return list;
}

TEST(WKorrekt, AddsOnlyRulesThatDifferExactly)
{
    WKorrekt list = listOf({{u"teh", u"the"}});
    // Only an exact duplicate is refused. A different case in the wrong form, or a different right
    // form, is accepted.
    EXPECT_FALSE(list.AddPair({WString(u"teh"), WString(u"the")}));
    EXPECT_TRUE(list.AddPair({WString(u"Teh"), WString(u"the")}));
    EXPECT_TRUE(list.AddPair({WString(u"teh"), WString(u"die")}));
    EXPECT_EQ(list.GetCount(), 3u);
    EXPECT_EQ(list.GetPair(2).richtig, QString("die"));
    // With a count of 3 the valid indexes are 0 to 2, so both 3 and -1 return an empty SKorrekt.
    EXPECT_EQ(list.GetPair(3), SKorrekt{});
    EXPECT_EQ(list.GetPair(-1), SKorrekt{});
}

TEST(WKorrekt, TheFirstRuleActsAndRemovingTakesOnlyIt)
{
    WKorrekt list = listOf({{u"teh", u"the"}, {u"teh", u"die"}});
    EXPECT_EQ(list.CorrectWord(WString(u"teh")), QString("the"));
    // FindCorrection matches the wrong form ignoring case, while RemovePair below compares
    // exactly.
    EXPECT_EQ(list.FindCorrection(WString(u"TEH")), QString("the"));
    list.RemovePair(WString(u"TEH"));  // exact: no rule has it
    EXPECT_EQ(list.GetCount(), 2u);
    list.RemovePair(WString(u"teh"));
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.CorrectWord(WString(u"teh")), QString("die"));
}

TEST(WKorrekt, RemoveRuleTakesTheRuleEqualInBothForms)
{
    WKorrekt list = listOf({{u"teh", u"the"}, {u"teh", u"die"}});
    // RemoveRule needs both forms to be equal, so "The" does not match the stored "the".
    EXPECT_FALSE(list.RemoveRule({WString(u"teh"), WString(u"The")}));
    EXPECT_TRUE(list.RemoveRule({WString(u"teh"), WString(u"die")}));
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.GetPair(0), (SKorrekt{WString(u"teh"), WString(u"the")}));
}

TEST(WKorrekt, FindCorrectionTakesTheStarAsPlainText)
{
    WKorrekt list = listOf({{u"seperat*", u"separat"}, {u"", u"leer"}});
    // FindCorrection does not expand the star: "seperately" misses, while "Seperat*" matches
    // "seperat*" ignoring case.
    EXPECT_EQ(list.FindCorrection(WString(u"seperately")), QString());
    EXPECT_EQ(list.FindCorrection(WString(u"Seperat*")), QString("separat"));
    EXPECT_EQ(list.FindCorrection(WString()), QString());  // an empty wrong form never applies
}

struct Correction {
    std::initializer_list<Rule> rules;
    const char16_t* word;
    const char16_t* result;  // empty: the word stays
};

// A few rows show the rules: "TEH" becomes "The", with only the first letter capital. "bieniex"
// changes only its first "ie". The rows with "*ab" and "BIeNG" show that the match ignores case
// while the letters around it stay as typed. Two initial capitals are fixed after leading
// punctuation, as in "(HAllo" or "US-Dollar". Words of only capitals, such as "HAL" or "HA", stay.
const Correction kCorrections[] = {
    // Plain rules, with the capital of the typed word kept.
    {{{u"teh", u"the"}}, u"teh", u"the"},
    {{{u"teh", u"the"}}, u"Teh", u"The"},
    {{{u"teh", u"the"}}, u"TEH", u"The"},
    {{{u"teh", u"the"}}, u"tehs", u""},
    {{{u"2te", u"zweite"}}, u"2te", u"Zweite"},
    {{{u"äh", u"eh"}}, u"äh", u"Eh"},
    {{{u"äh", u"eh"}}, u"Äh", u""},  // umlauts match exactly
    // Prefix rules.
    {{{u"seperat*", u"separat"}}, u"seperately", u"separately"},
    {{{u"seperat*", u"separat"}}, u"Seperates", u"Separates"},
    {{{u"seperat*", u"separat"}}, u"seperat", u"separat"},
    {{{u"seperat*", u"separat"}}, u"sepera", u""},
    {{{u"*", u"x"}}, u"seperat", u""},
    // Infix rules: the first occurrence, the letters around it as typed.
    {{{u"*ie*", u"ei"}}, u"bieng", u"being"},
    {{{u"*ie*", u"ei"}}, u"bieniex", u"beiniex"},
    {{{u"*ie*", u"ei"}}, u"BIeNG", u"BeiNG"},
    {{{u"*ab", u"AB"}}, u"grabe", u"grABe"},
    {{{u"**", u"x"}}, u"a**b", u""},
    // An empty wrong form never applies, not even to the empty word between two blanks.
    {{{u"", u"x"}}, u"", u""},
    {{{u"", u"x"}}, u"wort", u""},
    // Two initial capitals.
    {{}, u"HAllo", u"Hallo"},
    {{}, u"\u00BBDAs", u"\u00BBDas"},
    {{}, u"(HAllo", u"(Hallo"},
    {{}, u"\"DEr", u"\"Der"},
    {{}, u"US-Dollar", u"Us-Dollar"},
    {{}, u"HAl", u"Hal"},
    {{}, u"HALLO", u""},
    {{}, u"HAL", u""},
    {{}, u"HA", u""},
    {{}, u"Hallo", u""},
    // A rule whose right form is empty leaves the word to the capitals fix.
    {{{u"teh", u""}}, u"TEh", u"Teh"},
};

TEST(WKorrekt, CorrectsWordsByItsRules)
{
    for (const Correction& c : kCorrections) {
        const WString word(c.word);
        // The word is named in every failure message, since all rows share one assertion.
        SCOPED_TRACE(word.toStdString());
        EXPECT_EQ(listOf(c.rules).CorrectWord(word), QString::fromUtf16(c.result));
    }
}

// The editor's box after a key: `text` with the caret at `caret`.
struct Typed {
    const char16_t* text;
    int caret;
    unsigned key;
    const char16_t* after;
    int caretAfter;
};

// In every row the key's character is already in the text just before the caret. The caret stays
// put when the correction keeps the length. "(teh" and a tab-led word are not corrected because
// the bracket or tab is part of the word, and key 65 does not end a word.
const Typed kTyped[] = {
    {u"Das ist teh ", 12, WKorrekt::kKeySpace, u"Das ist the ", 12},
    {u"teh,", 4, WKorrekt::kKeyComma, u"the,", 4},
    {u"teh.", 4, WKorrekt::kKeyPeriod, u"the.", 4},
    {u"teh\nweiter", 4, WKorrekt::kKeyEnter, u"the\nweiter", 4},
    {u"erste Zeile\nteh ", 16, WKorrekt::kKeySpace, u"erste Zeile\nthe ", 16},
    {u"teh welt", 4, WKorrekt::kKeySpace, u"the welt", 4},
    {u"seperately ist", 11, WKorrekt::kKeyDecimal, u"separately ist", 11},
    {u"x teh ", 6, WKorrekt::kKeySpace, u"x the ", 6},
    {u"ein HAllo ", 10, WKorrekt::kKeySpace, u"ein Hallo ", 10},
    {u"ein Wort lang ", 14, 65, u"ein Wort lang ", 14},  // not a key that ends a word
    {u"(teh ", 5, WKorrekt::kKeySpace, u"(teh ", 5},     // the bracket belongs to the word
    {u"\tteh ", 5, WKorrekt::kKeySpace, u"\tteh ", 5},   // so does a tab
    {u"teh  ", 5, WKorrekt::kKeySpace, u"teh  ", 5},     // a second blank: an empty word
    {u" ", 1, WKorrekt::kKeySpace, u" ", 1},
};

TEST(WKorrekt, CorrectsTheWordBeforeTheCaret)
{
    const WKorrekt list = listOf({{u"teh", u"the"}, {u"seperat*", u"separat"}, {u"", u"leer"}});
    for (const Typed& t : kTyped) {
        QTextDocument document(QString::fromUtf16(t.text));
        SCOPED_TRACE(document.toPlainText().toStdString());
        QTextCursor caret(&document);
        caret.setPosition(t.caret);
        const QString before = document.toPlainText();
        const bool changed = list.AutoCorrectAtCaret(caret, t.key);
        EXPECT_EQ(document.toPlainText(), QString::fromUtf16(t.after));
        // The reported change must agree with whether the text really changed.
        EXPECT_EQ(changed, document.toPlainText() != before);
        EXPECT_EQ(caret.position(), t.caretAfter);
        EXPECT_FALSE(caret.hasSelection());
    }
}

TEST(WKorrekt, EveryKeyThatEndsAWordCorrectsWhatTheKeyboardGives)
{
    const WKorrekt list = listOf({{u"teh", u"the"}});
    struct Key {
        Qt::Key key;
        bool keypad;
        bool corrects;
    };
    const Key keys[] = {
        {Qt::Key_Return, false, true}, {Qt::Key_Enter, true, true},   {Qt::Key_Space, false, true},
        {Qt::Key_Comma, false, true},  {Qt::Key_Period, false, true}, {Qt::Key_Comma, true, true},
        {Qt::Key_Period, true, true},  {Qt::Key_Minus, false, false}, {Qt::Key_A, false, false},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.key);
        QTextDocument document(QStringLiteral("teh,"));
        QTextCursor caret(&document);
        caret.setPosition(4);
        // The keypad flag gives the keypad variants of Enter, comma and period their own
        // virtual-key codes, all of which correct. Minus and A do not end a word.
        EXPECT_EQ(list.AutoCorrectAtCaret(caret, unsigned(VirtualKeys::fromQtKey(k.key, k.keypad))), k.corrects);
    }
}

TEST(WKorrekt, ACorrectionIsOneUndoStepAndMovesTheCaretByTheChange)
{
    const WKorrekt list = listOf({{u"vllt", u"vielleicht"}, {u"*ie*", u"ei"}});
    QTextDocument document;
    QTextCursor caret(&document);
    caret.insertText(QStringLiteral("Vllt morgen"));
    // The undo stack is cleared after typing, so the correction is the only undoable step and one
    // undo empties the stack.
    document.clearUndoRedoStacks();
    caret.setPosition(5);
    ASSERT_TRUE(list.AutoCorrectAtCaret(caret, WKorrekt::kKeySpace));
    EXPECT_EQ(document.toPlainText(), QString("Vielleicht morgen"));
    // "Vllt" (4 letters) becomes "Vielleicht" (10), so the caret moves from 5 to 11. The capital
    // is kept, and the "*ie*" rule is not applied to the result.
    EXPECT_EQ(caret.position(), 11);
    document.undo();
    EXPECT_EQ(document.toPlainText(), QString("Vllt morgen"));
    EXPECT_FALSE(document.isUndoAvailable());
}

TEST(WKorrekt, ARuleWithALineBreakInsertsALineBreak)
{
    const WKorrekt list = listOf({{u"adr", u"Weg 1\r\nOrt"}});
    QTextDocument document(QStringLiteral("adr "));
    QTextCursor caret(&document);
    caret.setPosition(4);
    ASSERT_TRUE(list.AutoCorrectAtCaret(caret, WKorrekt::kKeySpace));
    EXPECT_EQ(document.toPlainText(), QString("Weg 1\nOrt "));
    // The CRLF in the right form becomes one line break, so "Weg 1\nOrt" is 9 characters replacing
    // 3, and the caret moves from 4 to 10.
    EXPECT_EQ(caret.position(), 10);
}

}  // namespace
