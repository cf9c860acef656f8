/*
 * Holds the program's command tables as constant data: the main menu bar, five context menus, the
 * toolbar buttons, the pairs that tie buttons to commands, and the hot-key rows. Each table lives
 * in an unnamed namespace and is reached only through the functions at the end. Those functions
 * return spans of const rows over the static arrays, so callers read rows in table order and
 * cannot change them. Row order is the only ordering these tables have.
 */
#include "mainwindow/MainCommands.h"

#include <array>

namespace MainCommands {

namespace {

using K = MenuRowKind;

// Read from top to bottom. Each Menu row starts one of the eight top-level menus and takes the
// rows after it, up to the next Menu row. Submenu and EndSubmenu bracket a nested menu; there are
// three: export under Datei, entries missing a field under Suchen, and export under Lesezeichen.
// Menu, Submenu, Separator and EndSubmenu rows carry id 0, and Separator and EndSubmenu rows also
// carry a null label. An ampersand marks the next letter as the mnemonic, as in Qt menu text, so
// "&Datei" is reached with D.
constexpr MenuRow kMenuBar[] = {
    {K::Menu, 0, u"&Datei"},
    {K::Item, Id(MainCommand::NewEntry), u"&Neuer Eintrag"},
    {K::Item, Id(MainCommand::InsertEntry), u"Eintrag einfü&gen"},
    {K::Item, Id(MainCommand::NewCardIndex), u"Neuen Notizenhorst &anlegen"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::Open), u"&Laden"},
    {K::Item, Id(MainCommand::Save), u"&Speichern"},
    {K::Item, Id(MainCommand::SaveAs), u"Speichern &unter"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::Print), u"Einträge &drucken"},
    {K::Item, Id(MainCommand::PrinterSetup), u"Drucker &einrichten"},
    {K::Separator, 0, nullptr},
    {K::Submenu, 0, u"E&xportieren"},
    {K::Item, Id(MainCommand::Export), u"Einträge e&xportieren"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::ExportText), u"Einträge als &Textdatei exportieren"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::ExportBookmarked), u"Einträge mit &Lesezeichen exportieren"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::ExportBookmarkedText), u"Einträge mit Lesezeichen &als Textdatei exportieren"},
    {K::EndSubmenu, 0, nullptr},
    {K::Item, Id(MainCommand::Import), u"&Importieren"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::LoadSearchResults), u"Su&chergebnisse laden"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::FileProperties), u"Eigenschaf&ten"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::Quit), u"Programm &beenden"},

    {K::Menu, 0, u"&Bearbeiten"},
    {K::Item, Id(MainCommand::Copy), u"&Kopieren"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::EditEntry), u"Eintrag &ändern"},
    {K::Item, Id(MainCommand::DuplicateEntry), u"Eintrag &duplizieren"},
    {K::Item, Id(MainCommand::DeleteEntry), u"Eintrag &löschen"},
    {K::Item, Id(MainCommand::MoveEntry), u"Eintrag verschie&ben"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::EditAttachments), u"&Verknüpfungen editieren"},
    {K::Item, Id(MainCommand::CheckAttachments), u"Verknüpfungen &prüfen"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::HyperlinksToAttachments), u"&Hyperlinks zu Verknüpfungen hinzufügen"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::AddKeyword), u"Zu den &Stichworten hinzufügen"},
    {K::Item, Id(MainCommand::RemoveKeyword), u"&Aus den Stichworten entfernen"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::TitleFromSelection), u"Als &Eintragsüberschrift setzen"},

    {K::Menu, 0, u"&Suchen"},
    {K::Item, Id(MainCommand::Search), u"Eintrag &suchen"},
    {K::Item, Id(MainCommand::GoTo), u"Eintrag &anwählen"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::Replace), u"Suchen/&ersetzen"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::NextEntry), u"&Vorwärts  blättern"},
    {K::Item, Id(MainCommand::PreviousEntry), u"&Rückwärts blättern"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::FirstEntry), u"Gehe zum ers&ten Eintrag"},
    {K::Item, Id(MainCommand::LastEntry), u"Gehe zum &letzten Eintrag"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::HistoryBack), u"Verlauf rüc&kwärts"},
    {K::Item, Id(MainCommand::HistoryForward), u"Verlauf vor&wärts"},
    {K::Separator, 0, nullptr},
    {K::Submenu, 0, u"Suchen &nach Einträgen"},
    {K::Item, Id(MainCommand::FindWithoutAuthor), u"ohne &Autor"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::FindWithoutKeywords), u"ohne &Stichworte"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::FindWithoutTitle), u"ohne &Überschrift"},
    {K::EndSubmenu, 0, nullptr},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::FindDuplicates), u"&Dubletten suchen"},

    {K::Menu, 0, u"Ver&weise"},
    {K::Item, Id(MainCommand::RebuildReferences), u"&Erstellen"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::FilterReferencesStrictly), u"Verweisliste stark &filtern"},
    {K::Item, Id(MainCommand::FilterReferencesLoosely), u"Verweisliste &grob filtern"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::RestoreReferences), u"Verweisliste &wiederherstellen"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::ReferencesToResults), u"Verweisliste im &Suchergebnisfenster öffnen"},

    {K::Menu, 0, u"&Lesezeichen"},
    {K::Item, Id(MainCommand::ShowBookmarks), u"&Anzeigen"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::ToggleBookmark), u"&Setzen/entfernen"},
    {K::Item, Id(MainCommand::BookmarksToResults), u"&Im Suchergebnisfenster öffnen"},
    {K::Separator, 0, nullptr},
    {K::Submenu, 0, u"&Exportieren"},
    {K::Item, Id(MainCommand::BookmarksExport), u"als &Notizenhorstdatei exportieren"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::BookmarksExportText), u"als &Textdatei exportieren"},
    {K::EndSubmenu, 0, nullptr},

    {K::Menu, 0, u"&Ansicht"},
    {K::Item, Id(MainCommand::KeywordList), u"S&tichwortliste"},
    {K::Item, Id(MainCommand::AuthorList), u"A&utorenliste"},
    {K::Item, Id(MainCommand::ForeignWordList), u"&Fremdwortliste"},
    {K::Item, Id(MainCommand::AttachmentList), u"&Verknüpfungsliste"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::KeywordFrequencies), u"Analyse der Stichwort&häufigkeiten"},
    {K::Item, Id(MainCommand::ReferenceFrequencies), u"Analyse der Ver&weishäufigkeiten"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::TitleList), u"&Überschriften anzeigen"},
    {K::Item, Id(MainCommand::KeywordTree), u"Stichwort&relationen anzeigen"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::ShowResultWindow), u"&Suchfenster anzeigen"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::FullView), u"Vollansicht von &Anmerkung/Text"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::RestoreLayout), u"Ursprüngliche Textfeld&größen wiederherstellen"},

    {K::Menu, 0, u"E&xtras"},
    {K::Item, Id(MainCommand::SwitchFile), u"&Notizenhorst wechseln"},
    {K::Item, Id(MainCommand::CombineFiles), u"Notizenhorste &kombinieren"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::LiteratureList), u"&Literaturliste erstellen"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::AutomaticTitles), u"&Überschriften automatisch setzen"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::CorrectFile), u"&Datei korrigieren"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::Preferences), u"&Einstellungen"},

    {K::Menu, 0, u"&Hilfe"},
    {K::Item, Id(MainCommand::HelpFile), u"&Hilfedatei anzeigen"},
    {K::Item, Id(MainCommand::ContactInfo), u"&Kontaktinfo"},
    {K::Separator, 0, nullptr},
    {K::Item, Id(MainCommand::CreateShortcuts), u"&Shortcuts erstellen"},
};

// Context-menu tables hold only Item rows, with no Menu row, separator or submenu. Their ids come
// from TextMenu rather than MainCommand, so "&Kopieren" here is TextMenu::Copy while the menu
// bar's is MainCommand::Copy. Popup::Text selects this table.
constexpr MenuRow kTextMenu[] = {
    {K::Item, Id(TextMenu::Copy), u"&Kopieren"},
    {K::Item, Id(TextMenu::Find), u"&Suchen"},
    {K::Item, Id(TextMenu::SearchKeyword), u"S&tichwort suchen"},
    {K::Item, Id(TextMenu::GoToReference), u"&Gehe zu manuellem Verweis"},
    {K::Item, Id(TextMenu::AddKeyword), u"&Zu den Stichworten hinzufügen"},
    {K::Item, Id(TextMenu::RemoveKeyword), u"Aus den Stichworten &entfernen"},
    {K::Item, Id(TextMenu::TitleFromSelection), u"Als Eintrags&überschrift setzen"},
    {K::Item, Id(TextMenu::AddAutocorrect), u"Zur &Autokorrektur hinzufügen"},
    {K::Item, Id(TextMenu::HyperlinksToAttachments), u"&Hyperlinks zu Verknüpfungen hinzufügen"},
    {K::Item, Id(TextMenu::Translation), u"Ü&bersetzung"},
    {K::Item, Id(TextMenu::Synonyms), u"S&ynonyme anzeigen"},
    {K::Item, Id(TextMenu::FullView), u"In neuem &Fenster anzeigen"},
};

// Seven rows with KeywordMenu ids, returned for Popup::Keyword; the two sort choices are separate
// plain items.
constexpr MenuRow kKeywordMenu[] = {
    {K::Item, Id(KeywordMenu::Copy), u"&Kopieren"},
    {K::Item, Id(KeywordMenu::AndSearch), u"&Und-Suche nach Stichwort(en)"},
    {K::Item, Id(KeywordMenu::OrSearch), u"&Oder-Suche nach Stichwort(en)"},
    {K::Item, Id(KeywordMenu::Remove), u"Stichwort(e) &entfernen"},
    {K::Item, Id(KeywordMenu::SortAlphabetically), u"Liste &alphabetisch sortieren"},
    {K::Item, Id(KeywordMenu::KeepUnsorted), u"Liste u&nsortiert belassen"},
    {K::Item, Id(KeywordMenu::Translation), u"&Übersetzung"},
};

// Two rows with AuthorMenu ids, returned for Popup::Author.
constexpr MenuRow kAuthorMenu[] = {
    {K::Item, Id(AuthorMenu::Copy), u"&Kopieren"},
    {K::Item, Id(AuthorMenu::AddAutocorrect), u"Zu &Autokorrektur hinzufügen"},
};

// Four rows with RemarkMenu ids, returned for Popup::Remark.
constexpr MenuRow kRemarkMenu[] = {
    {K::Item, Id(RemarkMenu::Copy), u"&Kopieren"},
    {K::Item, Id(RemarkMenu::GoToReference), u"&Gehe zu manuellem Verweis"},
    {K::Item, Id(RemarkMenu::AddAutocorrect), u"Zu &Autokorrektur hinzufügen"},
    {K::Item, Id(RemarkMenu::Translation), u"&Übersetzung"},
};

// Five rows with ReferenceMenu ids, returned for Popup::Reference.
constexpr MenuRow kReferenceMenu[] = {
    {K::Item, Id(ReferenceMenu::BackToCurrentEntry), u"&Aktuellen Eintrag wieder anzeigen"},
    {K::Item, Id(ReferenceMenu::FilterByCurrentKeywords), u"Nach a&ktuellen Stichworten filtern"},
    {K::Item, Id(ReferenceMenu::FilterByAllKeywords), u"Nach a&llen Stichworten filtern"},
    {K::Item, Id(ReferenceMenu::RestoreList), u"Liste &wiederherstellen"},
    {K::Item, Id(ReferenceMenu::ReferencesToResults), u"Verweise im &Suchergebnisfenster öffnen"},
};

// One row per toolbar button, 22 in all. Each row holds the button's position as given by
// Position, its text, and the icon's path in Qt's resource system (the ":/" prefix). The rows list
// the same buttons in the same order as kToolbarCommands, and this table has no separator rows.
constexpr ToolButtonRow kToolbar[] = {
    {Position(ToolButton::NewEntry), u"Neuer Eintrag", ":/icons/toolbar/entry-new.png"},
    {Position(ToolButton::InsertEntry), u"Eintrag an dieser Stelle einfügen", ":/icons/toolbar/entry-insert.png"},
    {Position(ToolButton::Open), u"Daten laden", ":/icons/toolbar/file-open.png"},
    {Position(ToolButton::Save), u"Daten speichern", ":/icons/toolbar/file-save.png"},
    {Position(ToolButton::Print), u"Einträge drucken", ":/icons/toolbar/print.png"},
    {Position(ToolButton::Copy), u"Markierten Text kopieren", ":/icons/toolbar/copy.png"},
    {Position(ToolButton::EditEntry), u"Eintrag ändern", ":/icons/toolbar/entry-edit.png"},
    {Position(ToolButton::DeleteEntry), u"Eintrag löschen", ":/icons/toolbar/entry-delete.png"},
    {Position(ToolButton::Search), u"Eintrag suchen", ":/icons/toolbar/search.png"},
    {Position(ToolButton::GoTo), u"Eintrag direkt anwählen", ":/icons/toolbar/goto.png"},
    {Position(ToolButton::HistoryBack), u"Verlauf zurück", ":/icons/toolbar/history-back.png"},
    {Position(ToolButton::HistoryForward), u"Verlauf vorwärts", ":/icons/toolbar/history-forward.png"},
    {Position(ToolButton::RebuildReferences), u"Verweise automatisch erstellen", ":/icons/toolbar/references.png"},
    {Position(ToolButton::ToggleBookmark), u"Lesezeichen setzen/entfernen", ":/icons/toolbar/bookmark.png"},
    {Position(ToolButton::KeywordList), u"Alle Stichworte auflisten", ":/icons/toolbar/keywords.png"},
    {Position(ToolButton::AuthorList), u"Alle Autoren auflisten", ":/icons/toolbar/authors.png"},
    {Position(ToolButton::ForeignWordList), u"Fremdwortliste anzeigen", ":/icons/toolbar/foreign-words.png"},
    {Position(ToolButton::TitleList), u"Überschriften anzeigen", ":/icons/toolbar/titles.png"},
    {Position(ToolButton::KeywordTree), u"Stichwortrelationen als Baumstruktur anzeigen lassen",
     ":/icons/toolbar/keyword-tree.png"},
    {Position(ToolButton::HelpFile), u"Hilfedatei anzeigen", ":/icons/toolbar/help.png"},
    {Position(ToolButton::ContactInfo), u"Kontaktinformation", ":/icons/toolbar/contact.png"},
    {Position(ToolButton::CreateShortcuts), u"Shortcuts erstellen", ":/icons/toolbar/shortcuts.png"},
};

// Pairs every button in kToolbar with the menu-bar command of the same name, so a button and its
// menu item share one MainCommand. Both ToolButtonCommand overloads scan this table from front to
// back. A button left out here gets their fallback value, not an error.
constexpr std::pair<ToolButton, MainCommand> kToolbarCommands[] = {
    {ToolButton::NewEntry, MainCommand::NewEntry},
    {ToolButton::InsertEntry, MainCommand::InsertEntry},
    {ToolButton::Open, MainCommand::Open},
    {ToolButton::Save, MainCommand::Save},
    {ToolButton::Print, MainCommand::Print},
    {ToolButton::Copy, MainCommand::Copy},
    {ToolButton::EditEntry, MainCommand::EditEntry},
    {ToolButton::DeleteEntry, MainCommand::DeleteEntry},
    {ToolButton::Search, MainCommand::Search},
    {ToolButton::GoTo, MainCommand::GoTo},
    {ToolButton::HistoryBack, MainCommand::HistoryBack},
    {ToolButton::HistoryForward, MainCommand::HistoryForward},
    {ToolButton::RebuildReferences, MainCommand::RebuildReferences},
    {ToolButton::ToggleBookmark, MainCommand::ToggleBookmark},
    {ToolButton::KeywordList, MainCommand::KeywordList},
    {ToolButton::AuthorList, MainCommand::AuthorList},
    {ToolButton::ForeignWordList, MainCommand::ForeignWordList},
    {ToolButton::TitleList, MainCommand::TitleList},
    {ToolButton::KeywordTree, MainCommand::KeywordTree},
    {ToolButton::HelpFile, MainCommand::HelpFile},
    {ToolButton::ContactInfo, MainCommand::ContactInfo},
    {ToolButton::CreateShortcuts, MainCommand::CreateShortcuts},
};

// Key codes for the third field of the HistoryBack and HistoryForward hot-key rows, the only rows
// where that field is not 0.
constexpr int kVkLeft = 37;
constexpr int kVkRight = 39;

// One row per command that has a hot key. The first field is unique across rows except for the two
// rows holding -1, and the rows are not ordered by it (50 and 45 follow 11), so a search by that
// field cannot stop early. The -1 rows carry kVkLeft or kVkRight in the third field; every other
// row has 0 there. Commands such as Quit and Replace have no row.
constexpr HotKeyRow kHotKeys[] = {
    {0, MainCommand::Open, 0},
    {1, MainCommand::Save, 0},
    {2, MainCommand::SaveAs, 0},
    {3, MainCommand::NewEntry, 0},
    {4, MainCommand::NewCardIndex, 0},
    {5, MainCommand::Print, 0},
    {6, MainCommand::PrinterSetup, 0},
    {7, MainCommand::Export, 0},
    {8, MainCommand::ExportText, 0},
    {9, MainCommand::Import, 0},
    {10, MainCommand::LoadSearchResults, 0},
    {11, MainCommand::FullView, 0},
    {50, MainCommand::InsertEntry, 0},
    {45, MainCommand::Copy, 0},
    {12, MainCommand::EditEntry, 0},
    {13, MainCommand::DeleteEntry, 0},
    {14, MainCommand::RebuildReferences, 0},
    {15, MainCommand::EditAttachments, 0},
    {42, MainCommand::AddKeyword, 0},
    {43, MainCommand::RemoveKeyword, 0},
    {16, MainCommand::FilterReferencesStrictly, 0},
    {17, MainCommand::FilterReferencesLoosely, 0},
    {18, MainCommand::RestoreReferences, 0},
    {40, MainCommand::ToggleBookmark, 0},
    {51, MainCommand::MoveEntry, 0},
    {53, MainCommand::DuplicateEntry, 0},
    {57, MainCommand::TitleFromSelection, 0},
    {19, MainCommand::Search, 0},
    {20, MainCommand::GoTo, 0},
    {22, MainCommand::KeywordList, 0},
    {23, MainCommand::AuthorList, 0},
    {24, MainCommand::ForeignWordList, 0},
    {26, MainCommand::NextEntry, 0},
    {27, MainCommand::PreviousEntry, 0},
    {47, MainCommand::FirstEntry, 0},
    {48, MainCommand::LastEntry, 0},
    {-1, MainCommand::HistoryBack, kVkLeft},
    {-1, MainCommand::HistoryForward, kVkRight},
    {21, MainCommand::KeywordTree, 0},
    {41, MainCommand::ShowBookmarks, 0},
    {25, MainCommand::ShowResultWindow, 0},
    {32, MainCommand::SwitchFile, 0},
    {33, MainCommand::CombineFiles, 0},
    {34, MainCommand::LiteratureList, 0},
    {38, MainCommand::HelpFile, 0},
    {39, MainCommand::ContactInfo, 0},
};

}  // namespace

// The span views the static array, so it stays valid for the program's lifetime. Its size is the
// full row count, Menu, Separator and submenu rows included.
std::span<const MenuRow> MenuBar()
{
    return kMenuBar;
}

// Each of the five Popup values picks its own table.
std::span<const MenuRow> ContextMenu(Popup popup)
{
    switch (popup) {
    case Popup::Text: return kTextMenu;
    case Popup::Keyword: return kKeywordMenu;
    case Popup::Author: return kAuthorMenu;
    case Popup::Remark: return kRemarkMenu;
    case Popup::Reference: return kReferenceMenu;
    }
    // Reached only by a Popup value outside the five cases, such as one cast from a stray int; the
    // caller then gets an empty span, that is, no rows.
    return {};
}

// 22 rows, in the same order as kToolbarCommands.
std::span<const ToolButtonRow> Toolbar()
{
    return kToolbar;
}

// Linear search over the 22 pairs; each button appears once, so the first match is the only one.
MainCommand ToolButtonCommand(ToolButton button)
{
    for (const auto& [tool, command] : kToolbarCommands)
        if (tool == button)
            return command;
    // No pair for this button: a value-initialized MainCommand, which is the enumerator with value
    // 0 if one exists.
    return {};
}

// The same search keyed by an int position, for callers that hold only ints: each pair's button
// goes through Position before the comparison, and the command comes back through Id.
int ToolButtonCommand(int position)
{
    for (const auto& [tool, command] : kToolbarCommands)
        if (Position(tool) == position)
            return Id(command);
    // 0 when no pair's button has that position.
    return 0;
}

// Span over kHotKeys, in table order.
std::span<const HotKeyRow> HotKeys()
{
    return kHotKeys;
}

}  // namespace MainCommands
