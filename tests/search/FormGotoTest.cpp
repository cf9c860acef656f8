/*
 * Drives the go-to/move number dialog modally over a shown owner window. It checks the dialog's
 * layout, its range check on confirmation, its digit-only box with wrapping arrow keys, its
 * rebuild on each opening, and the static number parser. SetData comes before every run, since it
 * fixes the upper bound and the mode for that opening. Each run goes through driveModal, which
 * creates the dialog and hands it to the drive lambda. MessageBoxHook records the boxes asked, so
 * refusals can be counted and their wording checked.
 */
#include "search/FormGoto.h"

#include "platform/widgets/MessageBoxHook.h"
#include "platform/widgets/WindowTemplate.h"
#include "support/ModalDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Title and text the refusal box must carry for every out-of-range input.
const QString refusedTitle = QStringLiteral("Fehlerhafte Eingabe.");
const QString refusedText = QStringLiteral("Der eingegebene Wert ist außerhalb des zulässigen Bereichs!");

class FormGotoTest : public ::testing::Test
{
protected:
    // The owner gets a fixed geometry and is shown, so the centring check has a real frame to
    // compare against.
    FormGotoTest()
    {
        owner.setGeometry(120, 90, 500, 360);
        owner.show();
    }

    // Looked up anew on each call, because each opening builds new controls (see
    // EveryOpeningStartsFromTheTemplate).
    QLineEdit* textBox() { return form.findChild<QLineEdit*>(QStringLiteral("textb_1")); }

    // Types `text` into the emptied box and clicks "&Ok".
    void typeAndConfirm(const QString& text)
    {
        textBox()->clear();
        QTest::keyClicks(textBox(), text);
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cb_1")), Qt::LeftButton);
    }

    // Returns the dialog's result from driveModal; every drive lambda in this file ends the dialog
    // by closing, confirming or pressing Escape.
    int run(const std::function<void(QDialog*)>& drive)
    {
        return driveModal([this] { return form.Create(&owner); }, drive);
    }

    QWidget owner;
    FormGoto form;
    MessageBoxHook boxes;
};

TEST_F(FormGotoTest, OpensCentredWithCaptionAndLabelByMode)
{
    struct Case {
        bool gotoMode;
        const char16_t* caption;
        const char16_t* label;
    };
    // Both modes use the same dialog: only the caption and the label differ, and the box starts at
    // 1 either way.
    for (const Case& c : {Case{true, u"Eintrag direkt anwählen.", u"Gehe zu Eintrag:"},
                          Case{false, u"Eintrag verschieben:", u"Einfügen ab:"}}) {
        form.SetData(10, c.gotoMode);
        run([&](QDialog* dialog) {
            EXPECT_EQ(dialog, &form);
            EXPECT_EQ(form.windowTitle(), QString::fromUtf16(c.caption));
            EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("label_1"))->text(), QString::fromUtf16(c.label));
            EXPECT_EQ(textBox()->text(), QStringLiteral("1"));
            EXPECT_EQ(textBox()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
            // Centred means the frame centres lie within 2 pixels by Manhattan distance, which
            // tolerates a rounding difference on odd sizes.
            const QPoint offset = form.frameGeometry().center() - owner.frameGeometry().center();
            EXPECT_LE(offset.manhattanLength(), 2)
                << "not centred over its owner: " << form.frameGeometry().x() << "," << form.frameGeometry().y() << " "
                << form.frameGeometry().width() << "x" << form.frameGeometry().height() << " owner "
                << owner.frameGeometry().x() << "," << owner.frameGeometry().y();
            EXPECT_FALSE(form.windowIcon().isNull());
            EXPECT_EQ(form.objectName(), QStringLiteral("ID_FormGoto"));
            // Control ids 101 to 104 of the window template must map to these object names.
            for (const auto& [id, name] : {std::pair{101, "label_1"}, std::pair{102, "textb_1"},
                                           std::pair{103, "updown_1"}, std::pair{104, "cb_1"}})
                EXPECT_EQ(WindowTemplate::control(&form, id)->objectName(), QLatin1String(name));
            EXPECT_TRUE(form.findChild<QPushButton*>(QStringLiteral("cb_1"))->isDefault());
            form.close();
        });
        // Closing without confirming leaves the result at 0.
        EXPECT_EQ(form.GetResult(), 0);
    }
}

TEST_F(FormGotoTest, RefusesNumbersOutsideTheRangeAndKeepsTheDialogOpen)
{
    form.SetData(25, true);
    const int result = run([&](QDialog*) {
        // With a bound of 25, each of these is refused with exactly one box and the dialog stays
        // visible. 0 and 0000 fall below 1, the empty box reads as 0, and 26 exceeds the bound.
        // The twenty-digit value saturates to the 32-bit maximum (see the parse test) and so also
        // exceeds it.
        for (const QString& input : {QStringLiteral("0"), QString(), QStringLiteral("26"), QStringLiteral("0000"),
                                     QStringLiteral("99999999999999999999")}) {
            // Cleared per input, so a count of one box refers to this input alone.
            boxes.clear();
            typeAndConfirm(input);
            ASSERT_EQ(boxes.asked().size(), 1) << qPrintable(input);
            EXPECT_EQ(boxes.asked()[0].kind, MessageBox::Kind::Information);
            EXPECT_EQ(boxes.lastTitle(), refusedTitle);
            EXPECT_EQ(boxes.lastText(), refusedText);
            EXPECT_TRUE(form.isVisible()) << qPrintable(input);
        }
        typeAndConfirm(QStringLiteral("25"));
    });
    // Only 25, the bound itself, is accepted: the dialog returns 1 and stores the number.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(form.GetResult(), 1);
    EXPECT_EQ(form.number, 25u);
}

TEST_F(FormGotoTest, AcceptsTheMaximumInMoveModeByEnter)
{
    form.SetData(7, false);
    const int result = run([&](QDialog*) {
        textBox()->clear();
        QTest::keyClicks(textBox(), QStringLiteral("7"));
        // Return triggers the default button cb_1, so the bound 7 is accepted in move mode without
        // any box.
        QTest::keyClick(textBox(), Qt::Key_Return);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(form.number, 7u);
    EXPECT_TRUE(boxes.asked().isEmpty());
}

TEST_F(FormGotoTest, WithAnEmptyCardIndexOnlyClosingEndsTheDialog)
{
    // A bound of 0 puts every number out of range: 1 exceeds it and 0 falls below 1. Both are
    // refused, so only Escape ends the dialog, with result 0.
    form.SetData(0, true);
    const int result = run([&](QDialog*) {
        for (const QString& input : {QStringLiteral("1"), QStringLiteral("0")})
            typeAndConfirm(input);
        EXPECT_EQ(boxes.asked().size(), 2);
        EXPECT_TRUE(form.isVisible());
        QTest::keyClick(textBox(), Qt::Key_Escape);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(form.GetResult(), 0);
}

TEST_F(FormGotoTest, TheBoxTakesDigitsOnlyAndTheArrowKeysWrapAround)
{
    form.SetData(3, true);
    run([&](QDialog*) {
        textBox()->clear();
        // Only the digit passes the box's filter; the letters and the space are dropped.
        QTest::keyClicks(textBox(), QStringLiteral("2a x"));
        EXPECT_EQ(textBox()->text(), QStringLiteral("2"));
        // The arrows step within 1..3 and wrap: Up from 3 gives 1, and Down from 1 gives 3.
        QTest::keyClick(textBox(), Qt::Key_Up);
        EXPECT_EQ(textBox()->text(), QStringLiteral("3"));
        QTest::keyClick(textBox(), Qt::Key_Up);
        EXPECT_EQ(textBox()->text(), QStringLiteral("1"));
        QTest::keyClick(textBox(), Qt::Key_Down);
        EXPECT_EQ(textBox()->text(), QStringLiteral("3"));
        form.close();
    });
}

TEST_F(FormGotoTest, EveryOpeningStartsFromTheTemplate)
{
    form.SetData(50, true);
    run([&](QDialog*) {
        // A value left in the box must not survive into the next opening.
        textBox()->setText(QStringLiteral("42"));
        form.close();
    });
    // The second opening builds new controls: the members, the box's digit filter, the arrows'
    // buddy and the handlers must reach them, not the deleted ones of the first opening.
    form.SetData(50, false);
    run([&](QDialog*) {
        EXPECT_EQ(textBox()->text(), QStringLiteral("1"));
        EXPECT_EQ(form.findChildren<QLineEdit*>().size(), 1) << "controls of the last opening left behind";
        EXPECT_EQ(form.findChildren<QLabel*>().size(), 1);
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("label_1"))->text(), QStringLiteral("Einfügen ab:"));
        // Down from the starting 1 wraps to the new bound 50, which shows the arrows act on the
        // rebuilt box.
        QTest::keyClick(textBox(), Qt::Key_Down);
        EXPECT_EQ(textBox()->text(), QStringLiteral("50"));
        textBox()->clear();
        QTest::keyClicks(textBox(), QStringLiteral("4x9"));
        EXPECT_EQ(textBox()->text(), QStringLiteral("49"));
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cb_1")), Qt::LeftButton);
    });
    EXPECT_EQ(form.number, 49u);
}

TEST(FormGotoParse, ReadsLikeTheRuntimeLibraryButSaturates)
{
    constexpr quint32 largest = std::numeric_limits<quint32>::max();
    struct Case {
        const char* text;
        quint32 expected;
    };
    // Leading blanks and a plus sign are skipped, while a minus or a leading non-digit gives 0.
    // Reading stops at the first non-digit after the digits. Anything beyond the 32-bit range
    // saturates instead of wrapping, and leading zeros do not count toward overflow.
    for (const Case& c : {Case{"", 0}, Case{"17", 17}, Case{"  \t42", 42}, Case{"+8", 8}, Case{"-3", 0},
                          Case{"12ab3", 12}, Case{"x5", 0}, Case{"4294967295", largest}, Case{"4294967296", largest},
                          Case{"000000000000000000000009", 9}, Case{"99999999999999999999999999", largest}})
        EXPECT_EQ(FormGoto::ParseNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
}

}  // namespace
