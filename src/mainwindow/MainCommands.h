#pragma once

#include "platform/widgets/MenuRow.h"

#include <span>
#include <type_traits>

// The main window's command tables: the menu bar and the five context menus with their ids and
// texts, the toolbar, and which hot-key slot reaches which command. The enums below name the ids
// as the templates number them; the numbers are what menus and hot keys address.
namespace MainCommands {

// The commands of the menu bar "ID_Notizenhorst_menu". Menus, submenus and separators take
// the numbers between.
enum class MainCommand {
    // "&Datei"
    NewEntry = 1001,
    InsertEntry = 1002,
    NewCardIndex = 1003,
    Open = 1005,
    Save = 1006,
    SaveAs = 1007,
    Print = 1009,
    PrinterSetup = 1010,
    Export = 1013,
    ExportText = 1015,
    ExportBookmarked = 1017,
    ExportBookmarkedText = 1019,
    Import = 1020,
    LoadSearchResults = 1022,
    FileProperties = 1024,
    Quit = 1026,
    // "&Bearbeiten"
    Copy = 1028,
    EditEntry = 1030,
    DuplicateEntry = 1031,
    DeleteEntry = 1032,
    MoveEntry = 1033,
    EditAttachments = 1035,
    CheckAttachments = 1036,
    HyperlinksToAttachments = 1038,
    AddKeyword = 1040,
    RemoveKeyword = 1041,
    TitleFromSelection = 1043,
    // "&Suchen"
    Search = 1045,
    GoTo = 1046,
    Replace = 1048,
    NextEntry = 1050,
    PreviousEntry = 1051,
    FirstEntry = 1053,
    LastEntry = 1054,
    HistoryBack = 1056,
    HistoryForward = 1057,
    FindWithoutAuthor = 1060,
    FindWithoutKeywords = 1062,
    FindWithoutTitle = 1064,
    FindDuplicates = 1066,
    // "Ver&weise"
    RebuildReferences = 1068,
    FilterReferencesStrictly = 1070,
    FilterReferencesLoosely = 1071,
    RestoreReferences = 1073,
    ReferencesToResults = 1075,
    // "&Lesezeichen"
    ShowBookmarks = 1077,
    ToggleBookmark = 1079,
    BookmarksToResults = 1080,
    BookmarksExport = 1083,
    BookmarksExportText = 1085,
    // "&Ansicht"
    KeywordList = 1087,
    AuthorList = 1088,
    ForeignWordList = 1089,
    AttachmentList = 1090,
    KeywordFrequencies = 1092,
    ReferenceFrequencies = 1093,
    TitleList = 1095,
    KeywordTree = 1096,
    ShowResultWindow = 1098,
    FullView = 1100,
    RestoreLayout = 1102,
    // "E&xtras"
    SwitchFile = 1104,
    CombineFiles = 1105,
    LiteratureList = 1107,
    AutomaticTitles = 1109,
    CorrectFile = 1111,
    Preferences = 1113,
    // "&Hilfe"
    HelpFile = 1115,
    ContactInfo = 1116,
    CreateShortcuts = 1118,
};

// The context menus; each numbers its items from 10000, a gap standing for a separator.
enum class Popup {
    Text,
    Keyword,
    Author,
    Remark,
    Reference
};

// "ID_Notizenhorst_popup_main", the text box's menu.
enum class TextMenu {
    Copy = 10000,
    Find = 10002,
    SearchKeyword = 10004,
    GoToReference = 10005,
    AddKeyword = 10007,
    RemoveKeyword = 10008,
    TitleFromSelection = 10010,
    AddAutocorrect = 10012,
    HyperlinksToAttachments = 10014,
    Translation = 10016,
    Synonyms = 10017,
    FullView = 10019,
};

// "ID_Notizenhorst_popup_stich", the keyword list's menu.
enum class KeywordMenu {
    Copy = 10000,
    AndSearch = 10002,
    OrSearch = 10003,
    Remove = 10005,
    SortAlphabetically = 10007,
    KeepUnsorted = 10008,
    Translation = 10010,
};

// "ID_Notizenhorst_popup_autor", the author box's menu.
enum class AuthorMenu {
    Copy = 10000,
    AddAutocorrect = 10002,
};

// "ID_Notizenhorst_popup_vermerk", the remark box's menu.
enum class RemarkMenu {
    Copy = 10000,
    GoToReference = 10002,
    AddAutocorrect = 10004,
    Translation = 10006,
};

// "ID_Notizenhorst_popup_link", the reference list's menu.
enum class ReferenceMenu {
    BackToCurrentEntry = 10000,
    FilterByCurrentKeywords = 10002,
    FilterByAllKeywords = 10003,
    RestoreList = 10005,
    ReferencesToResults = 10007,
};

// The buttons of "ID_Notizenhorst_toolb_data" by position; the positions between are separators.
enum class ToolButton {
    NewEntry = 0,
    InsertEntry = 1,
    Open = 3,
    Save = 4,
    Print = 5,
    Copy = 7,
    EditEntry = 9,
    DeleteEntry = 10,
    Search = 12,
    GoTo = 13,
    HistoryBack = 15,
    HistoryForward = 16,
    RebuildReferences = 18,
    ToggleBookmark = 19,
    KeywordList = 21,
    AuthorList = 22,
    ForeignWordList = 23,
    TitleList = 24,
    KeywordTree = 25,
    HelpFile = 27,
    ContactInfo = 28,
    CreateShortcuts = 29,
};

// The id a menu or context-menu command stands for, where the tables and menus take numbers.
template <typename Command>
requires(
    std::is_enum_v<
        Command> && !std::is_same_v<Command, ToolButton> && !std::is_same_v<Command, Popup>) constexpr int Id(Command
                                                                                                                  command)
{
    return static_cast<int>(command);
}

constexpr int Position(ToolButton button)
{
    return static_cast<int>(button);
}

// Rows of "ID_Notizenhorst_menu" in template order.
std::span<const MenuRow> MenuBar();

// Items of a context menu in template order; a gap in the ids is a separator.
std::span<const MenuRow> ContextMenu(Popup popup);

// The buttons of the toolbar with their pictures; the positions missing are separators.
std::span<const ToolButtonRow> Toolbar();
// The menu command a toolbar button runs.
MainCommand ToolButtonCommand(ToolButton button);
// The same by position: 0 for a separator.
int ToolButtonCommand(int position);
constexpr int kToolbarPositions = 30;
constexpr int ToolButtonId(int position)
{
    return 100 + position;
}
constexpr int ToolButtonId(ToolButton button)
{
    return ToolButtonId(Position(button));
}

struct HotKeyRow {
    int slot;  // -1 for the two fixed keys
    MainCommand command;
    int fixedVirtualKey;  // with Alt, for the fixed rows
};
// The accelerator rows in the order they are added.
std::span<const HotKeyRow> HotKeys();

}  // namespace MainCommands
