/*
 * Checks that CommandStates::Compute enables menu commands and toolbar buttons by the entry count
 * and the flags that follow it. Each row fills entryCount and then the next members in declaration
 * order; members left out take their defaults. A Target is either a MainCommand or a ToolButton
 * and is looked up in the matching part of the result.
 */
#include "mainwindow/CommandStates.h"

#include <gtest/gtest.h>

#include <variant>

namespace {

using MainCommands::MainCommand;
using MainCommands::ToolButton;

using Target = std::variant<MainCommand, ToolButton>;

// Reads the flag from `commands` or `buttons`, depending on which alternative the variant holds.
bool enabledIn(const CommandStates::Enabling& enabling, Target target)
{
    if (const auto* command = std::get_if<MainCommand>(&target))
        return enabling.commands.value(*command);
    return enabling.buttons.value(std::get<ToolButton>(target));
}

int numberOf(Target target)
{
    // Yields the numeric id of the command or button, so a failure message can name the target.
    if (const auto* command = std::get_if<MainCommand>(&target))
        return MainCommands::Id(*command);
    return MainCommands::ToolButtonId(std::get<ToolButton>(target));
}

TEST(CommandStates, FollowTheSizeOfTheCardIndex)
{
    // The rows expect these rules. Open is always available, and Save needs entries. GoTo and
    // ShowBookmarks need two entries, while BookmarksToResults needs one. The toolbar's bookmark
    // button is enabled with one entry even though the menu item is not.
    const struct {
        CommandStates states;
        Target target;
        bool enabled;
    } cases[] = {
        {{0, true, true, true, true, true}, MainCommand::Open, true},   // load always
        {{0, true, true, true, true, true}, MainCommand::Save, false},  // nothing to save in an empty card index
        {{1, true}, MainCommand::Save, true},
        {{1, false}, ToolButton::Save, false},
        {{1}, MainCommand::SaveAs, true},
        {{1}, MainCommand::GoTo, false},  // go to needs two entries
        {{2}, MainCommand::GoTo, true},
        {{2}, ToolButton::GoTo, true},
        {{1}, ToolButton::ToggleBookmark, true},  // the button already with one entry, the menu item not
        {{1}, MainCommand::ToggleBookmark, false},
        {{1, false, true}, MainCommand::ShowBookmarks, false},
        {{2, false, true}, MainCommand::ShowBookmarks, true},
        {{1, false, true}, MainCommand::BookmarksToResults, true},
        {{2, false, false, true}, MainCommand::HistoryBack, true},
        {{2, false, false, false, true}, MainCommand::HistoryForward, true},
        {{2, false, false, true, false}, ToolButton::HistoryForward, false},
        {{2}, MainCommand::RestoreReferences, false},
        {{2, false, false, false, false, true}, MainCommand::RestoreReferences, true},
    };
    // A failure prints the target's id and the entry count of its row.
    for (const auto& c : cases)
        EXPECT_EQ(enabledIn(c.states.Compute(), c.target), c.enabled)
            << numberOf(c.target) << " with " << c.states.entryCount;
}

}  // namespace
