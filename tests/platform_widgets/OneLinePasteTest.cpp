#include "platform/widgets/OneLinePaste.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QIntValidator>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kLines = QStringLiteral("Erste Zeile\r\nZweite Zeile\r\n");

// A box as a window shows it: "Titel: |" with the caret at the end.
std::unique_ptr<QLineEdit> shownBox()
{
    OneLinePaste::watchApplication();
    auto box = std::make_unique<QLineEdit>(QStringLiteral("Titel: "));
    box->show();
    box->setFocus();
    box->end(false);
    return box;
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

TEST(OneLinePaste, EveryWayOfPastingIntoAOneLineBoxTakesTheFirstLine)
{
    const struct {
        const char* name;
        void (*paste)(QLineEdit& box);
    } rows[] = {
        {"Ctrl+V", [](QLineEdit& box) { QTest::keySequence(&box, QKeySequence::Paste); }},
        {"Shift+Insert", [](QLineEdit& box) { QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier); }},
        {"the box's menu",
         [](QLineEdit& box) {
             std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
             const QString pasteKey = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
             const QList<QAction*> items = menu->actions();
             const auto paste = std::find_if(items.begin(), items.end(),
                                             [&](const QAction* item) { return item->text().endsWith(pasteKey); });
             if (paste == items.end())
                 ADD_FAILURE() << "the box's menu has no paste item";
             else
                 (*paste)->trigger();
         }},
        {"a drop", [](QLineEdit& box) { dropOn(box, kLines); }},
    };
    for (const auto& row : rows) {
        QApplication::clipboard()->setText(kLines);
        const std::unique_ptr<QLineEdit> box = shownBox();
        row.paste(*box);
        EXPECT_EQ(box->text(), u"Titel: Erste Zeile") << row.name;
        EXPECT_EQ(box->cursorPosition(), box->text().size()) << row.name;
        QTest::keyClicks(box.get(), QStringLiteral("!"));
        EXPECT_EQ(box->text(), u"Titel: Erste Zeile!") << row.name;
    }
}

TEST(OneLinePaste, ReplacesTheSelectionAndKeepsTheTextBehindIt)
{
    QApplication::clipboard()->setText(QStringLiteral("\r\nneu\r\nalt"));
    const std::unique_ptr<QLineEdit> box = shownBox();
    box->setText(QStringLiteral("vorne MITTE hinten"));
    box->setSelection(6, 5);
    box->paste();
    EXPECT_EQ(box->text(), u"vorne neu hinten");
    EXPECT_EQ(box->cursorPosition(), 9);
}

TEST(OneLinePaste, LeavesTextSetByTheProgramAndBoxesWithTheirOwnRules)
{
    const std::unique_ptr<QLineEdit> box = shownBox();
    box->setText(kLines);
    EXPECT_EQ(box->text(), kLines);
    box->end(false);
    QTest::keyClick(box.get(), Qt::Key_Backspace);
    EXPECT_EQ(box->text(), kLines.chopped(1));

    QLineEdit numbers;
    auto* digits = new QIntValidator(0, 999, &numbers);
    numbers.setValidator(digits);
    numbers.show();
    EXPECT_EQ(numbers.validator(), digits);
}

}  // namespace
