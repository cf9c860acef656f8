// Pastes into one-line boxes, under the rule the test main installs as the program does (ApplicationRules).

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kLines = QStringLiteral("Erste Zeile\r\nZweite Zeile\r\n");

// A box as a window shows it, with `text` set by the program and the caret at its end.
std::unique_ptr<QLineEdit> shownBox(const QString& text = QStringLiteral("Titel: "))
{
    auto box = std::make_unique<QLineEdit>(text);
    box->show();
    box->setFocus();
    box->end(false);
    return box;
}

// "Einfügen" of the menu the box opens on a right click.
void pasteThroughTheMenu(QLineEdit& box)
{
    const QPoint at = box.rect().center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, box.mapToGlobal(at));
    QApplication::sendEvent(&box, &click);
    const QList<QMenu*> menus = box.findChildren<QMenu*>(QStringLiteral("qt_edit_menu"));
    QMenu* menu = menus.isEmpty() ? nullptr : menus.last();
    if (menu == nullptr || !menu->isVisible()) {
        ADD_FAILURE() << "the box opened no menu";
        return;
    }
    const QString pasteKey = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    const QList<QAction*> items = menu->actions();
    const auto paste =
        std::find_if(items.begin(), items.end(), [&](const QAction* item) { return item->text().endsWith(pasteKey); });
    if (paste == items.end())
        ADD_FAILURE() << "the box's menu has no paste item";
    else
        (*paste)->trigger();
    menu->close();
}

void dropOn(QLineEdit& box, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const QPoint at(box.width() - 2, box.height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &drop);
}

struct Way {
    const char* name;
    void (*paste)(QLineEdit& box);
};

const Way kCtrlV = {"Ctrl+V", [](QLineEdit& box) { QTest::keySequence(&box, QKeySequence::Paste); }};
const Way kShiftInsert = {"Shift+Insert",
                          [](QLineEdit& box) { QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier); }};
const Way kMenu = {"the box's menu", pasteThroughTheMenu};
// A drop puts the caret where it falls (here: at the end) and replaces no selection.
const Way kDrop = {"a drop", [](QLineEdit& box) { dropOn(box, QApplication::clipboard()->text()); }};

void undo(QLineEdit& box)
{
    QTest::keySequence(&box, QKeySequence::Undo);
}

TEST(OneLinePaste, EveryWayOfPastingIntoAOneLineBoxTakesTheFirstLine)
{
    for (const Way& way : {kCtrlV, kShiftInsert, kMenu, kDrop}) {
        QApplication::clipboard()->setText(kLines);
        const std::unique_ptr<QLineEdit> box = shownBox();
        way.paste(*box);
        EXPECT_EQ(box->text(), u"Titel: Erste Zeile") << way.name;
        EXPECT_EQ(box->cursorPosition(), box->text().size()) << way.name;
        QTest::keyClicks(box.get(), QStringLiteral("!"));
        EXPECT_EQ(box->text(), u"Titel: Erste Zeile!") << way.name;
    }
}

// A tab cannot be typed into a one-line box (Tab moves on), so none comes in by any way of pasting:
// it comes in as the blank the box shows.
TEST(OneLinePaste, EveryWayOfPastingTakesATabAsABlank)
{
    const struct {
        const char* name;
        QString pasted;
    } texts[] = {
        {"one line", QStringLiteral("konzept55Zeile1\tmitTab")},
        {"the first of two lines", QStringLiteral("konzept55Zeile1\tmitTab\r\nZeile2\tmitTab")},
    };
    for (const Way& way : {kCtrlV, kShiftInsert, kMenu, kDrop}) {
        for (const auto& text : texts) {
            QApplication::clipboard()->setText(text.pasted);
            const std::unique_ptr<QLineEdit> box = shownBox();
            way.paste(*box);
            EXPECT_EQ(box->text(), u"Titel: konzept55Zeile1 mitTab") << way.name << ", " << text.name;
            undo(*box);
            EXPECT_EQ(box->text(), u"Titel: ") << way.name << ", " << text.name;
        }
    }
}

// The first line takes the selection's place, whatever the selection holds; Strg+Z brings it back.
TEST(OneLinePaste, ReplacesTheSelectionAsOneUndoStep)
{
    const struct {
        const char* name;
        QString text;
        int selectionStart;
        int selectionLength;
        QString pasted;
        QString expected;
    } rows[] = {
        {"a selection in the middle", QStringLiteral("vorne MITTE hinten"), 6, 5, QStringLiteral("\r\nneu\r\nalt"),
         QStringLiteral("vorne neu hinten")},
        {"a selection that begins like the paste", QStringLiteral("Erste Zeile alt"), 0, 15, kLines,
         QStringLiteral("Erste Zeile")},
        {"a paste of blank lines", QStringLiteral("vorne MITTE hinten"), 6, 6, QStringLiteral(" \r\n\r\n"),
         QStringLiteral("vorne hinten")},
    };
    for (const auto& row : rows) {
        for (const Way& way : {kCtrlV, kShiftInsert, kMenu}) {
            QApplication::clipboard()->setText(row.pasted);
            const std::unique_ptr<QLineEdit> box = shownBox(row.text);
            box->setSelection(row.selectionStart, row.selectionLength);
            way.paste(*box);
            EXPECT_EQ(box->text(), row.expected) << row.name << ", " << way.name;
            EXPECT_EQ(box->cursorPosition(),
                      row.expected.size() - (row.text.size() - row.selectionStart - row.selectionLength))
                << row.name << ", " << way.name;
            undo(*box);
            EXPECT_EQ(box->text(), row.text) << row.name << ", " << way.name;
        }
    }
}

// Typed text, the paste and the text typed after it are three steps back.
TEST(OneLinePaste, APasteIsAnUndoStepOfItsOwn)
{
    for (const Way& way : {kCtrlV, kShiftInsert, kMenu, kDrop}) {
        QApplication::clipboard()->setText(kLines);
        const std::unique_ptr<QLineEdit> box = shownBox(QString());
        QTest::keyClicks(box.get(), QStringLiteral("Titel: "));
        way.paste(*box);
        QTest::keyClicks(box.get(), QStringLiteral("!"));
        for (const char* expected : {"Titel: Erste Zeile!", "Titel: Erste Zeile", "Titel: ", ""}) {
            EXPECT_EQ(box->text(), QString::fromUtf8(expected)) << way.name;
            undo(*box);
        }
    }
}

TEST(OneLinePaste, ABoxOfQtsOwnDialogsTakesTheFirstLine)
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("notizen.nhn\nnoch eine Zeile"));
    QTest::keySequence(name, QKeySequence::Paste);
    EXPECT_EQ(name->text(), u"notizen.nhn");
    undo(*name);
    EXPECT_EQ(name->text(), u"");
}

// With the completion list open under the box (as in a file dialog's name box), the list has the keys.
TEST(OneLinePaste, APasteWithTheCompletionListOpenTakesTheFirstLine)
{
    const std::unique_ptr<QLineEdit> box = shownBox(QString());
    box->setCompleter(new QCompleter({QStringLiteral("Erste"), QStringLiteral("Ernte")}, box.get()));
    QTest::keyClicks(box.get(), QStringLiteral("E"));
    QAbstractItemView* list = box->completer()->popup();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }));
    QApplication::clipboard()->setText(kLines);
    QTest::keySequence(list, QKeySequence::Paste);
    EXPECT_EQ(box->text(), u"EErste Zeile");
}

// Text the program sets stays whole. A box with rules of its own (the number boxes: "Eintrag direkt
// anwählen", the print and export ranges, the tool tip's seconds) gets the first line as any box
// does, and its rules judge that line: the number comes in, what they refuse stays out.
TEST(OneLinePaste, KeepsTextSetByTheProgramAndLetsABoxsOwnRulesJudgeTheFirstLine)
{
    const std::unique_ptr<QLineEdit> box = shownBox();
    box->setText(kLines);
    EXPECT_EQ(box->text(), kLines);
    box->end(false);
    QTest::keyClick(box.get(), Qt::Key_Backspace);
    EXPECT_EQ(box->text(), kLines.chopped(1));

    const struct {
        const char* name;
        QString pasted;
        QString expected;
    } rows[] = {
        {"a number with a line end", QStringLiteral("2\r\n"), QStringLiteral("12")},
        {"a number on the first of two lines", QStringLiteral("34\r\n56\r\n"), QStringLiteral("134")},
        {"a word with a line end", QStringLiteral("zwei\r\n"), QStringLiteral("1")},
    };
    for (const auto& row : rows) {
        for (const Way& way : {kCtrlV, kShiftInsert, kMenu, kDrop}) {
            QApplication::clipboard()->setText(row.pasted);
            const std::unique_ptr<QLineEdit> numbers = shownBox(QStringLiteral("1"));
            numbers->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), numbers.get()));
            way.paste(*numbers);
            EXPECT_EQ(numbers->text(), row.expected)
                << row.name << ", " << way.name << ": " << numbers->text().toStdString();
        }
    }

    // An input mask: four digits.
    QApplication::clipboard()->setText(QStringLiteral("2\n"));
    const std::unique_ptr<QLineEdit> masked = shownBox(QString());
    masked->setInputMask(QStringLiteral("9999"));
    masked->setText(QStringLiteral("1"));
    masked->setCursorPosition(1);
    kCtrlV.paste(*masked);
    EXPECT_EQ(masked->text(), u"12");
}

// Strg+V into a spin box (Qt's colour and print dialogs have them) takes the number on the first of the
// pasted lines, as its menu's "Einfügen" does.
TEST(OneLinePaste, ASpinBoxTakesTheNumberOnThePastedFirstLine)
{
    QSpinBox spin;
    spin.setRange(0, 255);
    spin.show();
    spin.setFocus();
    spin.selectAll();
    QApplication::clipboard()->setText(QStringLiteral("42\r\n7\r\n"));
    QTest::keySequence(&spin, QKeySequence::Paste);
    EXPECT_EQ(spin.value(), 42);
}

// A read-only box takes no paste, of any length.
TEST(OneLinePaste, LeavesAReadOnlyBoxAsItIs)
{
    for (const Way& way : {kCtrlV, kShiftInsert, kDrop}) {
        QApplication::clipboard()->setText(kLines);
        const std::unique_ptr<QLineEdit> box = shownBox();
        box->setReadOnly(true);
        way.paste(*box);
        EXPECT_EQ(box->text(), u"Titel: ") << way.name;
    }
}

}  // namespace
