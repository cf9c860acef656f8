#include "mainwindow/CommandStates.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandStates, FollowTheSizeOfTheCardIndex)
{
    const struct {
        CommandStates states;
        int id;
        bool enabled;
    } cases[] = {
        {{0, true, true, true, true, true}, 1005, true},   // load always
        {{0, true, true, true, true, true}, 1006, false},  // nothing to save in an empty card index
        {{1, true}, 1006, true},
        {{1, false}, 104, false},
        {{1}, 1007, true},
        {{1}, 1046, false},  // go to needs two entries
        {{2}, 1046, true},
        {{2}, 113, true},
        {{1, false, true}, 1077, false},
        {{2, false, true}, 1077, true},
        {{1, false, true}, 1080, true},
        {{2, false, false, true}, 1056, true},
        {{2, false, false, false, true}, 1057, true},
        {{2, false, false, true, false}, 116, false},
        {{2}, 1073, false},
        {{2, false, false, false, false, true}, 1073, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.states.Compute().value(c.id), c.enabled) << c.id << " with " << c.states.entryCount;
}

}  // namespace

#include "mainwindow/MainCommands.h"
#include "platform/widgets/CommandTable.h"

namespace {

TEST(MainCommands, IdsFollowTheTemplateNumbering)
{
    EXPECT_TRUE(CommandTable::numberingErrors(MainCommands::MenuBar(), 1000).isEmpty());
    using MainCommands::Popup;
    for (Popup popup : {Popup::Text, Popup::Keyword, Popup::Author, Popup::Remark, Popup::Reference})
        EXPECT_TRUE(CommandTable::numberingErrors(MainCommands::ContextMenu(popup), 10000).isEmpty());
    EXPECT_EQ(MainCommands::ToolButtonCommand(13), 1046);
    EXPECT_EQ(MainCommands::ToolButtonCommand(2), 0);
}

}  // namespace
