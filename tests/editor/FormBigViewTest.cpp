/*
 * Tests the full view. FormBigView gets a text with markup, a font and a background, and renders
 * the text read-only with margins and two trailing empty lines. Menu actions change the font size
 * within limits and show help about line spacing. Closing saves the placement to the settings file
 * and clears the open flag. The view is not modal: it is created directly, and the destructor
 * closes it if a test leaves it open.
 */
#include "editor/FormBigView.h"

#include "controls/ExtendedRTB.h"
#include "platform/IniFile.h"
#include "platform/widgets/MessageBoxHook.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

class FormBigViewTest : public ::testing::Test
{
protected:
    FormBigViewTest() { view.SetSettingsFile(dir.filePath("notizenhorst.ini")); }
    ~FormBigViewTest() override
    {
        // Closes a view that a failed or unfinished test left open, so no window outlives the
        // fixture.
        if (view.IsOpen())
            view.close();
    }

    void open(const QString& text, int points = 10)
    {
        // The background 250, 240, 230 is checked later against the palette's Base colour.
        view.SetData(text, QFont("Arial", points), QColor(250, 240, 230), nullptr);
        ASSERT_TRUE(view.Create(nullptr));
    }
    ExtendedRTB* box() const { return view.findChild<ExtendedRTB*>("rtb_main"); }
    qreal pointsAt(int position) const
    {
        QTextCursor cursor(box()->document());
        // A cursor's charFormat is the format of the character before it, so position + 1 reads
        // the character at position.
        cursor.setPosition(position + 1);
        return cursor.charFormat().fontPointSize();
    }
    void choose(int item) { view.MenuAction(item)->trigger(); }

    QTemporaryDir dir;
    FormBigView view;
    MessageBoxHook boxes;
};

TEST_F(FormBigViewTest, ShowsTheTextRenderedIndentedAndFollowedByTwoEmptyLines)
{
    // "<f>fett</f>" renders "fett" in bold, "\r\n" becomes one line break and two empty lines
    // follow, which gives "fett normal\nZeile 2\n\n".
    open("<f>fett</f> normal\r\nZeile 2");
    EXPECT_TRUE(view.IsOpen());
    EXPECT_EQ(view.windowTitle(), "Vollansicht");
    EXPECT_EQ(box()->GetText(), "fett normal\nZeile 2\n\n");
    EXPECT_TRUE(box()->isReadOnly());
    QTextCursor bold(box()->document());
    // Position 1 reads the format of the first character, the "f" of "fett".
    bold.setPosition(1);
    EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);
    for (QTextBlock block = box()->document()->begin(); block.isValid(); block = block.next()) {
        // Every block, including the two trailing empty ones, gets a margin of 4.8 on both sides.
        EXPECT_DOUBLE_EQ(block.blockFormat().leftMargin(), 4.8);
        EXPECT_DOUBLE_EQ(block.blockFormat().rightMargin(), 4.8);
    }
    EXPECT_EQ(box()->textCursor().position(), 0);
    EXPECT_FALSE(box()->textCursor().hasSelection());
    EXPECT_EQ(box()->palette().color(QPalette::Base), QColor(250, 240, 230));
}

TEST_F(FormBigViewTest, FontSizesChangeByOnePointWithinTheirLimitsAndStayForTheNextText)
{
    open("Text", 10);
    // One step up takes 10 points to 11.
    choose(FormBigView::kLargerFont);
    EXPECT_EQ(pointsAt(0), 11);
    // A new text keeps the enlarged size: both DisplayFont and the document's default font stay at
    // 11.
    view.SetText("Neuer Text");
    EXPECT_EQ(box()->GetText(), "Neuer Text\n\n");
    EXPECT_EQ(view.DisplayFont().pointSize(), 11);
    EXPECT_EQ(box()->document()->defaultFont().pointSize(), 11);

    // Twenty steps down go past the smallest size, which must then hold at kSmallestPoints.
    for (int i = 0; i < 20; ++i)
        choose(FormBigView::kSmallerFont);
    EXPECT_EQ(pointsAt(0), FormBigView::kSmallestPoints);
    for (int i = 0; i < 120; ++i)
        choose(FormBigView::kLargerFont);
    // Position 3 checks a later character, so the whole text is resized and not only its first
    // letter.
    EXPECT_EQ(pointsAt(3), FormBigView::kLargestPoints);
    EXPECT_EQ(view.DisplayFont().pointSize(), FormBigView::kLargestPoints);
}

TEST_F(FormBigViewTest, TheLineSpacingKeysOfItsHelpWork)
{
    open("Eins\r\nZwei");
    EXPECT_EQ(view.MenuAction(FormBigView::kLineSpacing)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(view.MenuAction(FormBigView::kLargerFont)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_8));
    choose(FormBigView::kLineSpacing);
    EXPECT_EQ(boxes.lastTitle(), "Zeilenabstand");
    EXPECT_EQ(boxes.lastText(), "Der Zeilenabstand kann geändert werden, indem man den gesamten Text auswählt (Strg+A) "
                                "und dann jeweils Strg+1 für 1-fachen, Strg+5 für 1,5-fachen und Strg+2 für "
                                "doppelten Zeilenabstand drückt.");

    // Qt shortcuts fire only for an active window, so the test waits until the view is active
    // before sending keys.
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    box()->setFocus();
    const struct {
        Qt::Key key;
        qreal height;
    } keys[] = {{Qt::Key_5, 150}, {Qt::Key_2, 200}, {Qt::Key_1, 100}};
    for (const auto& k : keys) {
        QTest::keyClick(box(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box(), k.key, Qt::ControlModifier);
        for (QTextBlock block = box()->document()->begin(); block.isValid(); block = block.next()) {
            // ProportionalHeight means that lineHeight is read as a percentage of the normal
            // spacing.
            EXPECT_EQ(block.blockFormat().lineHeightType(), QTextBlockFormat::ProportionalHeight);
            EXPECT_EQ(block.blockFormat().lineHeight(), k.height) << k.key;
        }
    }
}

TEST_F(FormBigViewTest, ClosingSavesThePlacementAndClearsTheOpenFlag)
{
    open("Text");
    // Maximising before the close makes the saved Maximized flag "1".
    view.showMaximized();
    view.close();
    EXPECT_FALSE(view.IsOpen());
    const QString file = dir.filePath("notizenhorst.ini");
    EXPECT_EQ(IniFile::read(file, u"BigViewKoordinaten", u"Maximized", {}), "1");
    EXPECT_FALSE(IniFile::read(file, u"BigViewKoordinaten", u"Koordinaten", {}).isEmpty());
}

}  // namespace
