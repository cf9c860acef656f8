/*
 * Tests that CommandTable builds menu bars, submenus, context menus and toolbars from constant row
 * tables, and registers every item under its numeric id. The tests then find items by id, bind
 * handlers to them and attach accelerators. Triggering an item runs its bound handler and emits
 * the command signal with its id. numberingErrors checks a table against the numbering the
 * builders rely on.
 */
#include "platform/widgets/CommandTable.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

using K = MenuRowKind;

// Counted from base 1000, this table passes the numbering check when every row except EndSubmenu
// takes the next number. That gives Datei 1000, the separator 1002, Exportieren 1003 and Hilfe
// 1007, which is why item(1007) finds nothing.
constexpr MenuRow menuBarRows[] = {
    {K::Menu, 0, u"&Datei"},          {K::Item, 1001, u"&Neuer Eintrag"},   {K::Separator, 0, nullptr},
    {K::Submenu, 0, u"E&xportieren"}, {K::Item, 1004, u"als &Text"},        {K::Item, 1005, u"als &CSV"},
    {K::EndSubmenu, 0, nullptr},      {K::Item, 1006, u"Programm beenden"}, {K::Menu, 0, u"&Hilfe"},
    {K::Item, 1008, u"&Kontaktinfo"},
};

// Context menus may leave their separators out: the gap in the ids stands for them.
constexpr MenuRow contextRows[] = {
    {K::Item, 10000, u"Kopieren"},
    {K::Item, 10002, u"Suchen"},
    {K::Item, 10003, u"Gehe zu"},
};

// Flattens a menu into its action texts, with "-" for a separator, so a whole layout compares as
// one list. A submenu appears as its title.
QStringList shape(const QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

TEST(CommandTable, BuildsMenusFromRowsWithTheirIdsAndSeparators)
{
    QMenuBar bar;
    CommandTable table;
    table.buildMenuBar(&bar, menuBarRows);

    ASSERT_EQ(bar.actions().size(), 2);
    EXPECT_EQ(bar.actions()[0]->text(), QStringLiteral("&Datei"));
    QMenu* file = bar.actions()[0]->menu();
    EXPECT_EQ(shape(file), (QStringList{"&Neuer Eintrag", "-", "E&xportieren", "Programm beenden"}));
    // The third action of Datei is the Exportieren submenu; its items live in their own menu.
    EXPECT_EQ(shape(file->actions()[2]->menu()), (QStringList{"als &Text", "als &CSV"}));
    EXPECT_EQ(shape(bar.actions()[1]->menu()), QStringList{"&Kontaktinfo"});
    EXPECT_EQ(table.item(1005)->text(), QStringLiteral("als &CSV"));
    EXPECT_EQ(table.item(1007), nullptr);

    QMenu popup;
    CommandTable popupTable;
    popupTable.buildMenu(&popup, contextRows);
    // The gap between 10000 and 10002 in contextRows becomes a separator.
    EXPECT_EQ(shape(&popup), (QStringList{"Kopieren", "-", "Suchen", "Gehe zu"}));
}

TEST(CommandTable, DispatchesByIdToTheBoundHandler)
{
    QMenu popup;
    CommandTable table;
    table.buildMenu(&popup, contextRows);
    QList<int> announced;
    // The signal reports every triggered id, whether or not a handler is bound, so 10000 appears
    // although nothing is bound to it.
    QObject::connect(&table, &CommandTable::command, [&](int id) { announced << id; });
    int searches = 0;
    EXPECT_TRUE(table.bind(10002, [&] { ++searches; }));
    // 10001 is the gap that stands for the separator, so there is no item to bind.
    EXPECT_FALSE(table.bind(10001, [] {})) << "a missing id is not bound";

    table.item(10002)->trigger();
    table.item(10000)->trigger();
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(announced, (QList<int>{10002, 10000}));

    // Disabling is by id, and afterwards triggering the action runs neither the handler nor a
    // second search.
    table.setEnabled(10002, false);
    table.item(10002)->trigger();
    EXPECT_EQ(searches, 1) << "a disabled item runs nothing";
}

TEST(CommandTable, ToolbarButtonsAreNumberedByPositionAndSeparatorsTakePositions)
{
    // Each row gives a position, a tooltip and an icon resource path.
    constexpr ToolButtonRow buttons[] = {{0, u"Neuer Eintrag", ":/icons/toolbar/entry-new.png"},
                                         {2, u"Daten laden", ":/icons/toolbar/file-open.png"}};
    QToolBar toolbar;
    CommandTable table;
    // Four slots are requested but only positions 0 and 2 have rows, so positions 1 and 3 become
    // separators.
    table.buildToolBar(&toolbar, buttons, 4);
    ASSERT_EQ(toolbar.actions().size(), 4);
    EXPECT_TRUE(toolbar.actions()[1]->isSeparator());
    EXPECT_TRUE(toolbar.actions()[3]->isSeparator());
    // Toolbar ids are 100 plus the position: position 0 gives 100 and position 2 gives 102.
    EXPECT_EQ(table.item(100), toolbar.actions()[0]);
    EXPECT_EQ(table.item(102)->toolTip(), QStringLiteral("Daten laden"));
    EXPECT_FALSE(table.item(102)->icon().pixmap(16).isNull()) << "the picture comes from the program's resources";
    table.setChecked(102, true);
    EXPECT_TRUE(table.item(102)->isChecked());
}

TEST(CommandTable, AcceleratorsReachTheCommandAndShowInTheMenu)
{
    QMainWindow window;
    CommandTable table;
    table.buildMenuBar(window.menuBar(), menuBarRows);
    int newEntries = 0;
    int contacts = 0;
    ASSERT_TRUE(table.bind(1001, [&] { ++newEntries; }));
    ASSERT_TRUE(table.bind(1008, [&] { ++contacts; }));
    EXPECT_TRUE(table.addAccelerator(1001, QKeySequence(Qt::CTRL | Qt::Key_N)));
    EXPECT_TRUE(table.addAccelerator(1008, 4 /* Alt */, 0x4B /* K */));
    // 1002 is the separator's number, so no item takes the accelerator.
    EXPECT_FALSE(table.addAccelerator(1002, QKeySequence(Qt::Key_F2)));
    EXPECT_FALSE(table.addAccelerator(1008, 0, 0)) << "key 0 is no key";
    EXPECT_EQ(table.item(1008)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_K));

    window.show();
    window.activateWindow();
    // Shortcuts reach actions only once the window is active, so the key clicks wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(newEntries, 1);
    EXPECT_EQ(contacts, 1);
}

TEST(CommandTable, NumberingRuleFindsIdsOutOfSequence)
{
    EXPECT_TRUE(CommandTable::numberingErrors(menuBarRows, 1000).isEmpty());
    EXPECT_TRUE(CommandTable::numberingErrors(contextRows, 10000).isEmpty());
    constexpr MenuRow wrong[] = {
        {K::Menu, 0, u"&Datei"},    {K::Item, 1001, u"a"},
        {K::Separator, 0, nullptr}, {K::Item, 1002, u"b"},  // the separator took 1002
        {K::Item, 1004, u"c"},                              // a gap after an item is a left-out separator: fine
    };
    // Only the item that reuses the separator's number is reported. The gap from 1002 to 1004
    // passes.
    EXPECT_EQ(CommandTable::numberingErrors(wrong, 1000), QList<int>{1002});
}

}  // namespace
