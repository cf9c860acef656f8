/*
 * Turns the card index's entry count and flags into two maps, one for menu commands and one for
 * toolbar buttons, each key mapped to enabled or disabled. Compute fills both maps in one pass. A
 * command named in no call is absent from its map, which is how it keeps its current state.
 */
#include "mainwindow/CommandStates.h"

#include <initializer_list>

using MainCommands::MainCommand;
using MainCommands::ToolButton;

namespace {

// QHash::insert overwrites, so if a key were named in two calls, the later call would decide its
// state.
template <typename Key>
void set(QHash<Key, bool>& states, std::initializer_list<Key> keys, bool enabled)
{
    for (Key key : keys)
        states.insert(key, enabled);
}

}  // namespace

// Every flag below is combined with some or several, so with no entries only NewEntry and Open are
// enabled, in both maps.
CommandStates::Enabling CommandStates::Compute() const
{
    // some means at least one entry and several means two or more. For example, entryCount 1
    // enables Print and EditEntry but leaves Search, GoTo and the history buttons off.
    const bool some = entryCount >= 1;
    const bool several = entryCount > 1;
    Enabling states;
    auto& buttons = states.buttons;
    auto& commands = states.commands;
    using B = ToolButton;
    using C = MainCommand;
    set(buttons, {B::NewEntry, B::Open}, true);
    set(commands, {C::NewEntry, C::Open}, true);
    set(buttons, {B::Save}, some && modified);
    set(commands, {C::Save}, some && modified);
    // With exactly one entry the bookmark button is on while its menu item is off.
    set(buttons,
        {B::Print, B::EditEntry, B::DeleteEntry, B::ToggleBookmark, B::KeywordList, B::AuthorList, B::ForeignWordList},
        some);
    set(commands,
        {C::SaveAs, C::Print, C::Export, C::ExportText, C::LoadSearchResults, C::FileProperties, C::EditEntry,
         C::DuplicateEntry, C::DeleteEntry, C::EditAttachments, C::CheckAttachments, C::KeywordList, C::AuthorList,
         C::ForeignWordList, C::AttachmentList, C::FullView, C::LiteratureList, C::AutomaticTitles, C::CorrectFile},
        some);
    set(commands,
        {C::ExportBookmarked, C::ExportBookmarkedText, C::BookmarksToResults, C::BookmarksExport,
         C::BookmarksExportText},
        some && hasBookmarks);
    set(buttons, {B::Search, B::GoTo, B::RebuildReferences, B::TitleList, B::KeywordTree}, several);
    set(commands,
        {C::MoveEntry, C::Search, C::GoTo, C::Replace, C::NextEntry, C::PreviousEntry, C::FirstEntry, C::LastEntry,
         C::FindWithoutAuthor, C::FindWithoutKeywords, C::FindWithoutTitle, C::FindDuplicates, C::RebuildReferences,
         C::ToggleBookmark, C::KeywordFrequencies, C::ReferenceFrequencies, C::TitleList, C::KeywordTree},
        several);
    // Only an open result window can be shown.
    set(commands, {C::ShowResultWindow}, several && hasResultWindow);
    set(commands, {C::ShowBookmarks}, several && hasBookmarks);
    set(buttons, {B::HistoryBack}, several && canGoBack);
    set(commands, {C::HistoryBack}, several && canGoBack);
    set(buttons, {B::HistoryForward}, several && canGoForward);
    set(commands, {C::HistoryForward}, several && canGoForward);
    set(commands, {C::FilterReferencesStrictly, C::FilterReferencesLoosely, C::RestoreReferences},
        several && hasReferences);
    return states;
}
