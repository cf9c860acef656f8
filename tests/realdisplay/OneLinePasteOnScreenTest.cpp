// Pastes into a one-line box with the real keyboard and mouse: only the first line comes in, also
// through the middle button (X's selection, which offscreen has not), and Strg+Z takes a paste back.
#include "realdisplay/RealInput.h"

#include "controls/ExtendedRTB.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

namespace {

using namespace realinput;

TEST(OneLinePasteOnScreen, TheMiddleButtonPutsTheFirstLineOfTheSelectionIntoAOneLineBox)
{
    const QString lines = QStringLiteral("Erste Zeile\nZweite Zeile\nDritte Zeile\n");
    QWidget window;
    auto* box = new QLineEdit(QStringLiteral("Suche: "));
    (new QVBoxLayout(&window))->addWidget(box);
    window.resize(400, 60);
    ASSERT_TRUE(showActive(&window));
    QApplication::clipboard()->setText(lines, QClipboard::Selection);
    ASSERT_TRUE(waitFor([&] { return QApplication::clipboard()->text(QClipboard::Selection) == lines; }));
    ASSERT_TRUE(clickOn(box, 2));
    EXPECT_TRUE(waitFor([box] { return box->text() != u"Suche: "; }));
    EXPECT_EQ(box->text(), u"Suche: Erste Zeile");
}

// A tab in X's selection comes in through the middle button as the blank a box shows where Tab
// moves on: into a one-line box, the editor's title box, and a box of one field such as the keyword box.
TEST(OneLinePasteOnScreen, TheMiddleButtonPutsATabInAsABlankWhereTabMovesOn)
{
    const QString pasted = QStringLiteral("konzept55Zeile1\tmitTab");
    const struct {
        const char* name;
        std::function<QWidget*()> make;
        std::function<QString(QWidget*)> text;
    } boxes[] = {
        {"a one-line box", [] { return new QLineEdit; },
         [](QWidget* box) { return static_cast<QLineEdit*>(box)->text(); }},
        {"the title box",
         [] {
             auto* box = new ExtendedRTB;
             box->SetSingleLine(true);
             box->setTabChangesFocus(true);
             return box;
         },
         [](QWidget* box) { return static_cast<ExtendedRTB*>(box)->GetText(); }},
        {"the keyword box",
         [] {
             auto* box = new ExtendedRTB;
             box->setTabChangesFocus(true);
             return box;
         },
         [](QWidget* box) { return static_cast<ExtendedRTB*>(box)->GetText(); }},
    };
    for (const auto& row : boxes) {
        QWidget window;
        QWidget* box = row.make();
        (new QVBoxLayout(&window))->addWidget(box);
        window.resize(400, 80);
        ASSERT_TRUE(showActive(&window));
        QApplication::clipboard()->setText(pasted, QClipboard::Selection);
        ASSERT_TRUE(waitFor([&] { return QApplication::clipboard()->text(QClipboard::Selection) == pasted; }));
        ASSERT_TRUE(clickOn(box, 2));
        EXPECT_TRUE(waitFor([&] { return !row.text(box).isEmpty(); })) << row.name;
        EXPECT_EQ(row.text(box), u"konzept55Zeile1 mitTab") << row.name;
    }
}

// A title that begins like the pasted lines, selected with Strg+A and pasted over: the first line
// replaces it, and Strg+Z brings the title back.
TEST(OneLinePasteOnScreen, APasteOverTheSelectionIsTakenBackWithCtrlZ)
{
    const QString lines = QStringLiteral("Erste Zeile\nZweite Zeile\n");
    const QString title = QStringLiteral("Erste Zeile des alten Titels");
    const struct {
        const char* name;
        std::function<bool(QLineEdit*)> paste;
    } ways[] = {
        {"Strg+V", [](QLineEdit*) { return key(QStringLiteral("ctrl+v")); }},
        {"the box's menu",
         [](QLineEdit* box) {
             if (!clickOn(box, 3))
                 return false;
             QMenu* menu = nullptr;
             if (!waitFor([&] { return (menu = box->findChild<QMenu*>(QStringLiteral("qt_edit_menu"))) != nullptr; }))
                 return false;
             const QList<QAction*> items = menu->actions();
             const auto paste = std::find_if(items.begin(), items.end(), [](const QAction* item) {
                 return item->text().endsWith(QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText));
             });
             return paste != items.end() && clickMenuItem(menu, *paste);
         }},
    };
    for (const auto& way : ways) {
        QWidget window;
        auto* box = new QLineEdit(title);
        (new QVBoxLayout(&window))->addWidget(box);
        window.resize(400, 60);
        ASSERT_TRUE(showActive(&window));
        QApplication::clipboard()->setText(lines);
        ASSERT_TRUE(waitFor([&] { return QApplication::clipboard()->text() == lines; }));
        ASSERT_TRUE(key(QStringLiteral("ctrl+a")));
        ASSERT_TRUE(way.paste(box)) << way.name;
        EXPECT_TRUE(waitFor([box, &title] { return box->text() != title; })) << way.name;
        EXPECT_EQ(box->text(), u"Erste Zeile") << way.name;
        ASSERT_TRUE(key(QStringLiteral("ctrl+z")));
        EXPECT_TRUE(waitFor([box, &title] { return box->text() == title; }))
            << way.name << ": " << box->text().toStdString();
    }
}

// Strg+V while the box's completion list is open (the list has the keyboard then).
TEST(OneLinePasteOnScreen, APasteWithTheCompletionListOpenTakesTheFirstLine)
{
    const QString lines = QStringLiteral("Erste Zeile\nZweite Zeile\n");
    QWidget window;
    auto* box = new QLineEdit;
    box->setCompleter(new QCompleter({QStringLiteral("Erste"), QStringLiteral("Ernte")}, box));
    (new QVBoxLayout(&window))->addWidget(box);
    window.resize(400, 60);
    ASSERT_TRUE(showActive(&window));
    QApplication::clipboard()->setText(lines);
    ASSERT_TRUE(waitFor([&] { return QApplication::clipboard()->text() == lines; }));
    ASSERT_TRUE(realinput::type(QStringLiteral("E")));
    ASSERT_TRUE(waitExposed(box->completer()->popup()));
    ASSERT_TRUE(key(QStringLiteral("ctrl+v")));
    EXPECT_TRUE(waitFor([box] { return box->text() != u"E"; }));
    EXPECT_EQ(box->text(), u"EErste Zeile");
}

}  // namespace
