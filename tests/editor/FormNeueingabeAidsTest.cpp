// The entry editor's format commands and its help while the user types.
#include "EditorFixture.h"

#include "editor/SKorrekt.h"

#include <QAction>
#include <QScrollBar>

namespace editortest {
namespace {

// selectionStart and selectionEnd are character positions in `text`, and caret is the expected
// cursor position after wrapping. For example, "ab" with the caret at 1 becomes "a<f></f>b" with
// the caret at 1 + 3 = 4, between the tags.
struct WrapCase {
    const char* name;
    const char16_t* text;
    int selectionStart;
    int selectionEnd;
    const char16_t* result;
    int caret;
};

// Blanks and line breaks at the selection's edges stay outside the tags. In the second case,
// selection 0..12 wraps only "zwei Worte", and the caret lands at 3 + 10 + 4 = 17, behind "</f>".
// A selection of blanks only gives an empty pair, but here the caret lands behind it at 8, not
// between the tags.
const WrapCase kWrapCases[] = {
    {"nothing selected", u"ab", 1, 1, u"a<f></f>b", 4},
    {"blank and line break stay outside", u"zwei Worte \nweiter", 0, 12, u"<f>zwei Worte</f> \nweiter", 17},
    {"leading blanks stay outside", u"  Wort", 0, 6, u"  <f>Wort</f>", 13},
    {"blanks only give an empty pair", u"x   y", 1, 4, u"x<f></f>   y", 8},
};

class Wrapping : public EditorTest, public ::testing::WithParamInterface<WrapCase>
{};

// Bold is asserted to be enabled first, because it is enabled only while the main text box has
// focus.
TEST_P(Wrapping, PutsTheTagsAroundTheTrimmedSelection)
{
    const WrapCase& wrap = GetParam();
    run(FormNeueingabe::kModeNew, false, [&wrap](FormNeueingabe& window) {
        ExtendedRTB* main = box(window, "rtb_main");
        main->setFocus();
        main->SetText(QString::fromUtf16(wrap.text));
        main->SetSel(wrap.selectionStart, wrap.selectionEnd);
        ASSERT_TRUE(window.MenuAction(FormNeueingabe::kBold)->isEnabled());
        window.MenuAction(FormNeueingabe::kBold)->trigger();
        EXPECT_EQ(main->GetText(), QString::fromUtf16(wrap.result));
        EXPECT_EQ(main->textCursor().position(), wrap.caret);
        discard(window);
    });
}

INSTANTIATE_TEST_SUITE_P(Editor, Wrapping, ::testing::ValuesIn(kWrapCases), RowName());

// With focus in the author box, Bold is disabled in both menu and toolbar, and even a direct
// WrapSelection call leaves that box empty. Repeat stays disabled until a format has been applied
// once.
TEST_F(EditorTest, FormatCommandsActOnlyInTheTextBox)
{
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        box(window, "rtb_autor")->setFocus();
        EXPECT_FALSE(window.MenuAction(FormNeueingabe::kBold)->isEnabled());
        EXPECT_FALSE(window.ToolAction(FormNeueingabe::kToolBold)->isEnabled());
        window.WrapSelection(WString(u"<f>"), WString(u"</f>"));
        EXPECT_EQ(text(window, "rtb_autor"), "");
        box(window, "rtb_main")->setFocus();
        EXPECT_TRUE(window.ToolAction(FormNeueingabe::kToolBold)->isEnabled());
        EXPECT_FALSE(window.MenuAction(FormNeueingabe::kRepeatFormat)->isEnabled());
        discard(window);
    });
}

// The choosers are stubbed to return red and Arial 12, so no real dialog opens. The empty colour
// pair puts the caret at 15, the length of "<color #ff0000>". Unlike the bold case, the line break
// at the selection's end stays inside the colour pair. Selection 27..31 is "zwei", after 15 + 4 +
// 7 characters of tags and text plus one blank.
TEST_F(EditorTest, ColourFontAndRepeat)
{
    editor.SetColourChooser([](QWidget*) { return QColor(255, 0, 0); });
    editor.SetFontChooser([](QWidget*, bool* chosen) {
        *chosen = true;
        return QFont(QStringLiteral("Arial"), 12);
    });
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        ExtendedRTB* main = box(window, "rtb_main");
        main->setFocus();
        window.MenuAction(FormNeueingabe::kColour)->trigger();
        EXPECT_EQ(main->GetText(), "<color #ff0000></color>");
        EXPECT_EQ(main->textCursor().position(), 15);
        main->SetText(QStringLiteral("Zeile\nweiter"));
        main->SetSel(0, 6);
        window.MenuAction(FormNeueingabe::kColour)->trigger();
        EXPECT_EQ(main->GetText(), "<color #ff0000>Zeile\n</color>weiter");
        main->SetText(QStringLiteral("eins zwei"));
        main->SetSel(0, 4);
        window.MenuAction(FormNeueingabe::kFont)->trigger();
        EXPECT_EQ(main->GetText(), "<font Arial,12>eins</font> zwei");
        main->SetSel(27, 31);
        ASSERT_TRUE(window.MenuAction(FormNeueingabe::kRepeatFormat)->isEnabled());
        window.MenuAction(FormNeueingabe::kRepeatFormat)->trigger();
        EXPECT_EQ(main->GetText(), "<font Arial,12>eins</font> <font Arial,12>zwei</font>");
        discard(window);
    });
    // A new opening starts without a format to repeat.
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        box(window, "rtb_main")->setFocus();
        EXPECT_FALSE(window.MenuAction(FormNeueingabe::kRepeatFormat)->isEnabled());
        discard(window);
    });
}

// autocorrect and shorthand set the two settings switches for the row; boxName is the text box
// typed into.
struct TypingCase {
    const char* name;
    const char* boxName;
    bool autocorrect;
    bool shorthand;
    const char16_t* typed;
    const char16_t* result;
};

// Correction fires when a blank, comma or line end follows the word. A shorthand expands at its
// last letter, but not in capitals or inside a word. The keyword box does nothing before four
// characters and ignores Enter.
const TypingCase kTypingCases[] = {
    {"autocorrect at a blank", "rtb_main", true, false, u"Das ist teh Text", u"Das ist the Text"},
    {"autocorrect off", "rtb_main", false, false, u"teh ", u"teh "},
    {"autocorrect at a line end", "rtb_main", true, false, u"teh\nweiter", u"the\nweiter"},
    {"autocorrect at a comma", "rtb_vermerk", true, false, u"teh,", u"the,"},
    {"shorthand at its last letter", "rtb_main", false, true, u"Gruß mfg", u"Gruß Mit freundlichen Grüßen"},
    {"shorthand in capitals stays", "rtb_main", false, true, u"MFG", u"MFG"},
    {"shorthand inside a word stays", "rtb_titel", false, true, u"xmfg", u"xmfg"},
    {"keyword box waits for four characters", "rtb_stichwort", true, true, u"mfg", u"mfg"},
    {"keyword box from four characters", "rtb_stichwort", true, false, u"Kunst teh ", u"Kunst the "},
    {"Enter in the keyword box does nothing", "rtb_stichwort", true, false, u"Kunst teh\n", u"Kunst teh\n"},
    // The one-line title takes no line end, so Enter typed nothing that could end a word.
    {"Enter in the title box leaves the last word", "rtb_titel", true, false, u"geht nicht\n", u"geht nicht"},
    {"Enter in the title box corrects nothing", "rtb_titel", true, false, u"geht nich\n", u"geht nich"},
};

class Typing : public EditorTest, public ::testing::WithParamInterface<TypingCase>
{};

TEST_P(Typing, CorrectsAndExpandsAsTheUserTypes)
{
    const TypingCase& typing = GetParam();
    // Both pairs must be accepted for the rows to mean anything; "nich" exists so that the title
    // row can show Enter does not trigger a correction.
    ASSERT_TRUE(korrekt.AddPair(SKorrekt{WString(u"teh"), WString(u"the")}));
    ASSERT_TRUE(korrekt.AddPair(SKorrekt{WString(u"nich"), WString(u"nicht")}));
    // One shorthand line: the abbreviation, a comma, then its expansion.
    steno.ParseText(QStringLiteral("mfg,Mit freundlichen Grüßen\r\n"));
    settings.Autokorrekt = typing.autocorrect;
    settings.Steno = typing.shorthand;
    run(FormNeueingabe::kModeNew, false, [&typing](FormNeueingabe& window) {
        type(box(window, typing.boxName), QString::fromUtf16(typing.typed));
        EXPECT_EQ(text(window, typing.boxName), QString::fromUtf16(typing.result));
        discard(window);
    });
}

INSTANTIATE_TEST_SUITE_P(Editor, Typing, ::testing::ValuesIn(kTypingCases), RowName());

// Fast typists press the next keys before the blank comes up.
TEST_F(EditorTest, WithKeysRollingOverAutocorrectWorksWhereTheBlankWentIn)
{
    // Space goes down, "u" and "m" are typed, then Space comes up. The correction still replaces
    // the "u" before the blank, giving "Katze und um" with the caret at 12, the end of the text.
    ASSERT_TRUE(korrekt.AddPair(SKorrekt{WString(u"u"), WString(u"und")}));
    settings.Autokorrekt = true;
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        ExtendedRTB* main = box(window, "rtb_main");
        type(main, QStringLiteral("Katze u"));
        QTest::keyPress(main, Qt::Key_Space);
        QTest::keyClick(main, 'u');
        QTest::keyClick(main, 'm');
        QTest::keyRelease(main, Qt::Key_Space);
        EXPECT_EQ(main->GetText(), "Katze und um");
        EXPECT_EQ(main->textCursor().position(), 12);
        discard(window);
    });
}

// keys runs after "Gruß usw" has been typed and may add keys or replace the text.
struct StenoKeysCase {
    const char* name;
    std::function<void(ExtendedRTB*)> keys;
    const char16_t* result;
};

// Only a key that typed a character expands; undo, redo and caret moves leave the text as it is.
const StenoKeysCase kStenoKeysCases[] = {
    {"typing expands", [](ExtendedRTB*) {}, u"Gruß und so weiter"},
    {"Ctrl+Z takes an expansion back", [](ExtendedRTB* main) { QTest::keyClick(main, Qt::Key_Z, Qt::ControlModifier); },
     u"Gruß usw"},
    {"the caret moved past an abbreviation",
     [](ExtendedRTB* main) {
         // The text is set to "Gruß usw, mehr", and the caret then walks right from Home past
         // "usw" to the end. Moving the caret must not expand anything.
         main->SetText(QStringLiteral("Gruß usw, mehr"));
         QTest::keyClick(main, Qt::Key_Home);
         for (int i = 0; i < 9; ++i)
             QTest::keyClick(main, Qt::Key_Right);
         QTest::keyClick(main, Qt::Key_End);
     },
     u"Gruß usw, mehr"},
};

class StenoKeys : public EditorTest, public ::testing::WithParamInterface<StenoKeysCase>
{};

TEST_P(StenoKeys, ExpandOnlyAfterAKeyThatTyped)
{
    const StenoKeysCase& keys = GetParam();
    // "usw" expands to "und so weiter" while shorthand is switched on.
    steno.ParseText(QStringLiteral("usw,und so weiter\r\n"));
    settings.Steno = true;
    run(FormNeueingabe::kModeNew, false, [&keys](FormNeueingabe& window) {
        ExtendedRTB* main = box(window, "rtb_main");
        type(main, QStringLiteral("Gruß usw"));
        keys.keys(main);
        EXPECT_EQ(main->GetText(), QString::fromUtf16(keys.result));
        discard(window);
    });
}

INSTANTIATE_TEST_SUITE_P(Editor, StenoKeys, ::testing::ValuesIn(kStenoKeysCases), RowName());

// Without a shorthand file, the switch shows exactly one box built from WSteno's texts and leaves
// Steno off.
TEST_F(EditorTest, StenoSwitchWithoutFileSaysSoAndStaysOff)
{
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        window.MenuAction(FormNeueingabe::kSteno)->trigger();
        discard(window);
    });
    EXPECT_FALSE(settings.Steno);
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), WSteno::MissingFileCaption());
    EXPECT_EQ(boxes.lastText(), WSteno::MissingFileText(steno.GetFilePath()));
}

// Ctrl+Alt+F inserts an empty bold pair with the caret between the tags. Ctrl+Y repeats that
// format at the caret, nesting a second pair inside the first.
TEST_F(EditorTest, HotKeysReachTheCommandsFromTheTextBox)
{
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        ExtendedRTB* main = box(window, "rtb_main");
        main->setFocus();
        QTest::keyClick(main, Qt::Key_F, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(main->GetText(), "<f></f>");
        QTest::keyClick(main, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(main->GetText(), "<f><f></f></f>");
        discard(window);
    });
}

// The emphasis is shown over the text: where each keyword stands, and nothing else.
QList<QPair<int, int>> emphasised(ExtendedRTB* main)
{
    QList<QPair<int, int>> ranges;
    for (const QTextEdit::ExtraSelection& selection : main->extraSelections())
        ranges.append({selection.cursor.selectionStart(), selection.cursor.selectionEnd()});
    return ranges;
}

// Matching ignores case, so "logik" at 10..15 is marked, and without whole words the start of
// "Logiker" is marked at 16..21. Adding "und" to the keywords appends 6..9 behind the earlier
// marks. The marks are extra selections, so the undo steps, the modified flag and the character
// format at position 3 stay unchanged.
TEST_F(EditorTest, LiveEmphasisMarksTheKeywordsWithoutChangingTheText)
{
    settings.EmphStich = settings.EmphEchtzeit = true;
    settings.ShowFindColor = WColor::fromQColor(QColor(255, 0, 0));
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        ExtendedRTB* main = box(window, "rtb_main");
        main->SetText(QStringLiteral("Logik und logik\nLogiker"));
        const int undoSteps = main->document()->availableUndoSteps();
        type(box(window, "rtb_stichwort"), QStringLiteral("Logik"));
        using Ranges = QList<QPair<int, int>>;
        EXPECT_EQ(emphasised(main), Ranges({{0, 5}, {10, 15}, {16, 21}}));
        ASSERT_FALSE(main->extraSelections().isEmpty());
        const QTextCharFormat format = main->extraSelections().first().format;
        EXPECT_EQ(format.fontWeight(), QFont::Bold);
        EXPECT_EQ(format.foreground().color(), QColor(255, 0, 0));
        // The text, its formatting, its undo steps and its modified state are the user's alone.
        EXPECT_EQ(main->document()->availableUndoSteps(), undoSteps);
        EXPECT_FALSE(main->document()->isModified());
        QTextCursor at(main->document());
        at.setPosition(3);
        EXPECT_NE(at.charFormat().fontWeight(), QFont::Bold);

        box(window, "rtb_stichwort")->SetText(QStringLiteral("Logik,und"));
        EXPECT_EQ(emphasised(main), Ranges({{0, 5}, {10, 15}, {16, 21}, {6, 9}}));
        box(window, "rtb_stichwort")->SetText(QString());
        EXPECT_TRUE(emphasised(main).isEmpty());
        EXPECT_EQ(main->document()->availableUndoSteps(), undoSteps);
        discard(window);
    });
}

// A key in the keyword box costs the same in a long text: the lines in view are marked, and the
// others when they come into view.
TEST_F(EditorTest, LiveEmphasisFollowsTheTextInView)
{
    settings.EmphStich = settings.EmphEchtzeit = true;
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        ExtendedRTB* main = box(window, "rtb_main");
        main->SetText(QStringLiteral("Logik\n").repeated(400) + QStringLiteral("Ende Logik"));
        box(window, "rtb_stichwort")->SetText(QStringLiteral("Logik"));
        const auto marks = [main](int position) {
            return emphasised(main).contains(QPair<int, int>(position, position + 5));
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return marks(0); })) << "the text in view is marked once laid out";
        EXPECT_FALSE(marks(6 * 400 + 5));
        main->verticalScrollBar()->setValue(main->verticalScrollBar()->maximum());
        EXPECT_TRUE(marks(6 * 400 + 5));
        EXPECT_FALSE(marks(0));
        discard(window);
    });
}

// With whole words on, "Logiker" is skipped, leaving only the two standalone matches.
TEST_F(EditorTest, LiveEmphasisOfWholeWordsSkipsLongerWords)
{
    settings.EmphStich = settings.EmphEchtzeit = settings.EmphWholeWord = true;
    run(FormNeueingabe::kModeNew, false, [](FormNeueingabe& window) {
        ExtendedRTB* main = box(window, "rtb_main");
        main->SetText(QStringLiteral("Logik und logik\nLogiker"));
        box(window, "rtb_stichwort")->SetText(QStringLiteral("Logik"));
        EXPECT_EQ(emphasised(main), (QList<QPair<int, int>>{{0, 5}, {10, 15}}));
        discard(window);
    });
}

}  // namespace
}  // namespace editortest
