/*
 * Tests the dialog that edits four blank-line counts for export and printing. SetData seeds the
 * counts. run() opens the dialog modally and calls a callback while it is up; that callback types
 * into the boxes, steps the spin controls or clicks the buttons. After the dialog closes,
 * form.counts shows what OK handed back. The MessageBoxHook records every message the form asks
 * for, so the tests can check both the range errors and the absence of any message.
 */
#include "exchange/FormExportFormat.h"

#include "controls/ExtendedRTB.h"
#include "platform/widgets/MessageBoxHook.h"
#include "platform/widgets/WUpDown.h"
#include "support/ModalDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FormExportFormatTest : public ::testing::Test
{
protected:
    // Looks a text box up by object name. findChild returns null when no child has that name, so a
    // misspelt name crashes the test rather than failing it.
    QLineEdit* box(const char* name) { return form.findChild<QLineEdit*>(name); }
    QString preview() { return form.findChild<ExtendedRTB*>("rtb_1")->toPlainText(); }
    void click(const char* name) { QTest::mouseClick(form.findChild<QPushButton*>(name), Qt::LeftButton); }
    // Create runs inside driveModal, so drive works on the open dialog. The value returned is
    // Create's result: the tests expect 1 after OK and 0 after cancel.
    int run(const std::function<void(QDialog*)>& drive)
    {
        return driveModal([this] { return form.Create(&owner); }, drive);
    }

    QWidget owner;
    FormExportFormat form;
    MessageBoxHook boxes;
};

TEST_F(FormExportFormatTest, ShowsTheCountsAndTheirPreviewAndHandsThemBackOnOk)
{
    // The fourth count starts at 2. Stepping it once gives 3, and the preview then has three line
    // breaks before the next entry.
    form.SetData(1, 0, 1, 2);
    const int result = run([&](QDialog*) {
        EXPECT_EQ(form.windowTitle(), "Export- und Druckvorschau");
        EXPECT_EQ(box("textb_1")->text(), "1");
        EXPECT_EQ(box("textb_2")->text(), "0");
        EXPECT_TRUE(preview().startsWith("Eintrag X\nAnmerkung/Text Lorem"));
        form.findChild<WUpDown*>("updown_4")->stepBy(1);
        EXPECT_EQ(box("textb_4")->text(), "3");
        EXPECT_TRUE(preview().contains("\n\n\nEintrag X"));
        click("cb_ok");
    });
    EXPECT_EQ(result, 1);
    // Only the fourth count changed, and OK hands back all four of them.
    EXPECT_EQ(form.counts, (BlankLineCounts{1, 0, 1, 3}));
    EXPECT_TRUE(boxes.asked().isEmpty());
}

TEST_F(FormExportFormatTest, ValuesOutsideTheirRangesAreReportedAndPutBack)
{
    struct Case {
        const char* box;
        QString typed;
        QString message;
        QString reset;
    };
    // Each case types a value outside its box's range. The expected reset (2, 1, 2, 3) differs
    // from the 5, 4, 5, 5 given to SetData, so the box goes back to a fixed value rather than to
    // its last one. The empty first box is refused because empty reads as 0, which is below 1.
    const Case cases[] = {
        {"textb_1", "", "Die Eingabe liegt außerhalb des gültigen Wertebereichs. Es sind nur Werte von 1-9 zulässig!", "2"},
        {"textb_2", "6", "Die Eingabe liegt außerhalb des gültigen Wertebereichs. Es sind nur Werte von 0-5 zulässig!", "1"},
        {"textb_3", "11", "Die Eingabe liegt außerhalb des gültigen Wertebereichs. Es sind nur Werte von 1-10 zulässig!", "2"},
        {"textb_4", "31", "Die Eingabe liegt außerhalb des gültigen Wertebereichs. Es sind nur Werte von 1-30 zulässig!", "3"},
    };
    form.SetData(5, 4, 5, 5);
    const int result = run([&](QDialog*) {
        for (const Case& c : cases) {
            // Clearing first makes the size check count only this case's message.
            boxes.clear();
            box(c.box)->setText(c.typed);
            ASSERT_EQ(boxes.asked().size(), 1) << c.box;
            EXPECT_EQ(boxes.lastTitle(), "Fehler");
            EXPECT_EQ(boxes.lastText(), c.message);
            EXPECT_EQ(box(c.box)->text(), c.reset);
        }
        boxes.clear();
        box("textb_2")->setText("");
        EXPECT_TRUE(boxes.asked().isEmpty()) << "an empty second box is 0, which is allowed";
        click("cb_abbruch");
    });
    EXPECT_EQ(result, 0);
    // Cancel leaves the counts as SetData put them.
    EXPECT_EQ(form.counts, (BlankLineCounts{5, 4, 5, 5})) << "cancel hands nothing back";
}

TEST_F(FormExportFormatTest, TheSpinControlsWrapAround)
{
    // 9 is the top of 1-9 and 0 the bottom of 0-5. Stepping up from 9 wraps to 1, and stepping
    // down from 0 wraps to 5.
    form.SetData(9, 0, 1, 30);
    run([&](QDialog*) {
        form.findChild<WUpDown*>("updown_1")->stepBy(1);
        form.findChild<WUpDown*>("updown_2")->stepBy(-1);
        EXPECT_EQ(box("textb_1")->text(), "1");
        EXPECT_EQ(box("textb_2")->text(), "5");
        click("cb_ok");
    });
    EXPECT_TRUE(boxes.asked().isEmpty());
    EXPECT_EQ(form.counts, (BlankLineCounts{1, 5, 1, 30}));
}

}  // namespace
