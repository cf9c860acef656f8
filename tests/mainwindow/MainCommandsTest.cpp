#include "mainwindow/MainCommands.h"
#include "platform/widgets/CommandTable.h"

#include <QList>

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace {

using MainCommands::MainCommand;
using MainCommands::Popup;
using MainCommands::ToolButton;

// True when `Value` is a named enumerator of its enum: the compiler writes a named value by its
// name and any other number as a cast, "(Enum)1004".
template <auto Value>
constexpr bool isNamed()
{
    const std::string_view function = __PRETTY_FUNCTION__;
    const size_t start = function.find("Value = ") + std::string_view("Value = ").size();
    return function[start] != '(';
}

template <typename Enum, int First, int... Offsets>
QList<int> namedValues(std::integer_sequence<int, Offsets...>)
{
    QList<int> named;
    ((isNamed<static_cast<Enum>(First + Offsets)>() ? named.append(First + Offsets) : void()), ...);
    return named;
}

// The numbers from First to First + Count - 1 that have a name in Enum.
template <typename Enum, int First, int Count>
QList<int> namedValues()
{
    return namedValues<Enum, First>(std::make_integer_sequence<int, Count>());
}

QList<int> itemIds(std::span<const MenuRow> rows)
{
    QList<int> ids;
    for (const MenuRow& row : rows)
        if (row.kind == MenuRowKind::Item)
            ids.append(row.id);
    return ids;
}

TEST(MainCommands, IdsFollowTheTemplateNumbering)
{
    EXPECT_TRUE(CommandTable::numberingErrors(MainCommands::MenuBar(), 1000).isEmpty());
    for (Popup popup : {Popup::Text, Popup::Keyword, Popup::Author, Popup::Remark, Popup::Reference})
        EXPECT_TRUE(CommandTable::numberingErrors(MainCommands::ContextMenu(popup), 10000).isEmpty());
    EXPECT_EQ(MainCommands::ToolButtonCommand(13), 1046);
    EXPECT_EQ(MainCommands::ToolButtonCommand(2), 0);
}

// Every item of a table has a name and every name an item, so no name stands for a number the
// menus do not have.
TEST(MainCommands, EveryTableItemHasANameAndEveryNameAnItem)
{
    EXPECT_EQ(itemIds(MainCommands::MenuBar()), (namedValues<MainCommand, 1000, 200>()));
    EXPECT_EQ(itemIds(MainCommands::ContextMenu(Popup::Text)), (namedValues<MainCommands::TextMenu, 10000, 50>()));
    EXPECT_EQ(itemIds(MainCommands::ContextMenu(Popup::Keyword)),
              (namedValues<MainCommands::KeywordMenu, 10000, 50>()));
    EXPECT_EQ(itemIds(MainCommands::ContextMenu(Popup::Author)), (namedValues<MainCommands::AuthorMenu, 10000, 50>()));
    EXPECT_EQ(itemIds(MainCommands::ContextMenu(Popup::Remark)), (namedValues<MainCommands::RemarkMenu, 10000, 50>()));
    EXPECT_EQ(itemIds(MainCommands::ContextMenu(Popup::Reference)),
              (namedValues<MainCommands::ReferenceMenu, 10000, 50>()));

    QList<int> positions;
    for (const ToolButtonRow& row : MainCommands::Toolbar())
        positions.append(row.position);
    EXPECT_EQ(positions, (namedValues<ToolButton, 0, MainCommands::kToolbarPositions>()));
}

// Every button runs an item of the menu bar, and no two buttons the same.
TEST(MainCommands, EachToolButtonRunsItsOwnMenuCommand)
{
    const QList<int> menuItems = itemIds(MainCommands::MenuBar());
    QList<int> commands;
    for (const ToolButtonRow& row : MainCommands::Toolbar()) {
        const int command = MainCommands::ToolButtonCommand(row.position);
        EXPECT_TRUE(menuItems.contains(command)) << row.position;
        EXPECT_FALSE(commands.contains(command)) << row.position;
        commands.append(command);
    }
    EXPECT_EQ(MainCommands::ToolButtonCommand(ToolButton::HistoryForward), MainCommand::HistoryForward);
}

}  // namespace
