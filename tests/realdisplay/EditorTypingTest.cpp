// The entry editor's writing aids under real keys: key rollover and the undo key as the X server
// delivers them.
#include "editor/EditorFixture.h"
#include "realdisplay/RealInput.h"

#include "editor/SKorrekt.h"

namespace {

using namespace editortest;
using namespace realinput;

class RealEditorTyping : public EditorTest
{
protected:
    // Opens the editor with the focus in its text box and runs `drive` there.
    void inTextBox(const std::function<void(ExtendedRTB*)>& drive)
    {
        run(FormNeueingabe::kModeNew, false, [&drive](FormNeueingabe& window) {
            ASSERT_TRUE(showActive(&window)) << "the editor never became active";
            ExtendedRTB* main = box(window, "rtb_main");
            main->setFocus();
            ASSERT_TRUE(waitFor([main] { return main->hasFocus(); }));
            // Qt may see the window active a moment before the X server sends it the keys: a probe key
            // that arrives shows that the first real key will not be lost; clearing the box by code
            // leaves no undo step behind.
            ASSERT_TRUE(waitFor([main] {
                if (main->GetText().isEmpty())
                    (void)key(QStringLiteral("x"));  // an answer that never comes fails below
                return !main->GetText().isEmpty() || shows(main, QStringLiteral("x"), 500);
            })) << "no key reached the text box";
            main->clear();
            drive(main);
            discard(window);
        });
    }
    // Waits until the box shows `expected`; false, with what it shows, when it never does.
    static ::testing::AssertionResult shows(ExtendedRTB* main, const QString& expected, int limitMs = waitLimitMs)
    {
        if (waitFor([&] { return main->GetText() == expected; }, limitMs))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the text box shows \"" << main->GetText().toStdString() << "\"";
    }
    // Waits until the caret stands at `position`: every key sent before has been taken.
    static bool caretAt(ExtendedRTB* main, int position)
    {
        return waitFor([&] { return main->textCursor().position() == position; });
    }
};

TEST_F(RealEditorTyping, WithKeysRollingOverAutocorrectWorksWhereTheBlankWentIn)
{
    ASSERT_TRUE(korrekt.AddPair(SKorrekt{WString(u"u"), WString(u"und")}));
    settings.Autokorrekt = true;
    inTextBox([](ExtendedRTB* main) {
        ASSERT_TRUE(realinput::type(QStringLiteral("Katze u")));
        ASSERT_TRUE(shows(main, QStringLiteral("Katze u")));
        // One xdotool run, so the blank is held for milliseconds, far below the key repeat delay.
        ASSERT_TRUE(xdotool({QStringLiteral("keydown"), QStringLiteral("space"), QStringLiteral("key"),
                             QStringLiteral("--delay"), QStringLiteral("12"), QStringLiteral("u"), QStringLiteral("m"),
                             QStringLiteral("keyup"), QStringLiteral("space")}));
        EXPECT_TRUE(shows(main, QStringLiteral("Katze und um")));
    });
}

TEST_F(RealEditorTyping, UndoTakesAnExpansionBackAndCaretMovesExpandNothing)
{
    steno.ParseText(QStringLiteral("usw,und so weiter\r\n"));
    settings.Steno = true;
    inTextBox([](ExtendedRTB* main) {
        ASSERT_TRUE(realinput::type(QStringLiteral("Gruss usw")));
        ASSERT_TRUE(shows(main, QStringLiteral("Gruss und so weiter")));
        ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
        // Home after the undo: once the caret stands at 0, the release of Z has been handled too.
        ASSERT_TRUE(key(QStringLiteral("Home")));
        ASSERT_TRUE(caretAt(main, 0));
        EXPECT_TRUE(shows(main, QStringLiteral("Gruss usw")));
        // Past the abbreviation and back to the start, where the caret shows all keys are taken.
        for (int i = 0; i < 9; ++i)
            ASSERT_TRUE(key(QStringLiteral("Right")));
        ASSERT_TRUE(caretAt(main, 9));
        ASSERT_TRUE(key(QStringLiteral("Home")));
        ASSERT_TRUE(caretAt(main, 0));
        EXPECT_TRUE(shows(main, QStringLiteral("Gruss usw")));
    });
}

}  // namespace
