#include "mainwindow/MainCommands.h"

#include <array>

namespace MainCommands {

namespace {

using K = MenuRowKind;

constexpr MenuRow kMenuBar[] = {
    {K::Menu, 0, u"&Datei"},
    {K::Item, 1001, u"&Neuer Eintrag"},
    {K::Item, 1002, u"Eintrag einfü&gen"},
    {K::Item, 1003, u"Neuen Notizenhorst &anlegen"},
    {K::Separator, 0, nullptr},
    {K::Item, 1005, u"&Laden"},
    {K::Item, 1006, u"&Speichern"},
    {K::Item, 1007, u"Speichern &unter"},
    {K::Separator, 0, nullptr},
    {K::Item, 1009, u"Einträge &drucken"},
    {K::Item, 1010, u"Drucker &einrichten"},
    {K::Separator, 0, nullptr},
    {K::Submenu, 0, u"E&xportieren"},
    {K::Item, 1013, u"Einträge e&xportieren"},
    {K::Separator, 0, nullptr},
    {K::Item, 1015, u"Einträge als &Textdatei exportieren"},
    {K::Separator, 0, nullptr},
    {K::Item, 1017, u"Einträge mit &Lesezeichen exportieren"},
    {K::Separator, 0, nullptr},
    {K::Item, 1019, u"Einträge mit Lesezeichen als Textdatei exportieren"},
    {K::EndSubmenu, 0, nullptr},
    {K::Item, 1020, u"&Importieren"},
    {K::Separator, 0, nullptr},
    {K::Item, 1022, u"Suchergebnisse laden"},
    {K::Separator, 0, nullptr},
    {K::Item, 1024, u"Eigenschaften"},
    {K::Separator, 0, nullptr},
    {K::Item, 1026, u"Programm beenden"},

    {K::Menu, 0, u"&Bearbeiten"},
    {K::Item, 1028, u"&Kopieren"},
    {K::Separator, 0, nullptr},
    {K::Item, 1030, u"Eintrag &ändern"},
    {K::Item, 1031, u"Eintrag &duplizieren"},
    {K::Item, 1032, u"Eintrag &löschen"},
    {K::Item, 1033, u"Eintrag verschie&ben"},
    {K::Separator, 0, nullptr},
    {K::Item, 1035, u"&Verknüpfungen editieren"},
    {K::Item, 1036, u"Verknüpfungen &prüfen"},
    {K::Separator, 0, nullptr},
    {K::Item, 1038, u"&Hyperlinks zu Verknüpfungen hinzufügen"},
    {K::Separator, 0, nullptr},
    {K::Item, 1040, u"Zu den Stichworten hinzufügen"},
    {K::Item, 1041, u"Aus den Stichworten entfernen"},
    {K::Separator, 0, nullptr},
    {K::Item, 1043, u"Als &Eintragsüberschrift setzen"},

    {K::Menu, 0, u"&Suchen"},
    {K::Item, 1045, u"Eintrag &suchen"},
    {K::Item, 1046, u"Eintrag &anwählen"},
    {K::Separator, 0, nullptr},
    {K::Item, 1048, u"&Suchen/ersetzen"},
    {K::Separator, 0, nullptr},
    {K::Item, 1050, u"Vorwärts  blättern"},
    {K::Item, 1051, u"Rückwärts blättern"},
    {K::Separator, 0, nullptr},
    {K::Item, 1053, u"Gehe zum ersten Eintrag"},
    {K::Item, 1054, u"Gehe zum letzten Eintrag"},
    {K::Separator, 0, nullptr},
    {K::Item, 1056, u"Verlauf rückwärts"},
    {K::Item, 1057, u"Verlauf vorwärts"},
    {K::Separator, 0, nullptr},
    {K::Submenu, 0, u"Suchen nach Einträgen"},
    {K::Item, 1060, u"ohne Autor"},
    {K::Separator, 0, nullptr},
    {K::Item, 1062, u"ohne Stichworte"},
    {K::Separator, 0, nullptr},
    {K::Item, 1064, u"ohne Überschrift"},
    {K::EndSubmenu, 0, nullptr},
    {K::Separator, 0, nullptr},
    {K::Item, 1066, u"Dubletten suchen"},

    {K::Menu, 0, u"Ver&weise"},
    {K::Item, 1068, u"&Erstellen"},
    {K::Separator, 0, nullptr},
    {K::Item, 1070, u"Verweisliste stark &filtern"},
    {K::Item, 1071, u"Verweisliste &grob filtern"},
    {K::Separator, 0, nullptr},
    {K::Item, 1073, u"Verweisliste &wiederherstellen"},
    {K::Separator, 0, nullptr},
    {K::Item, 1075, u"Verweisliste im &Suchergebnisfenster öffnen"},

    {K::Menu, 0, u"&Lesezeichen"},
    {K::Item, 1077, u"&Anzeigen"},
    {K::Separator, 0, nullptr},
    {K::Item, 1079, u"&Setzen/entfernen"},
    {K::Item, 1080, u"&Im Suchergebnisfenster öffnen"},
    {K::Separator, 0, nullptr},
    {K::Submenu, 0, u"Exportieren"},
    {K::Item, 1083, u"als Notizenhorstdatei exportieren"},
    {K::Separator, 0, nullptr},
    {K::Item, 1085, u"als Textdatei exportieren"},
    {K::EndSubmenu, 0, nullptr},

    {K::Menu, 0, u"&Ansicht"},
    {K::Item, 1087, u"S&tichwortliste"},
    {K::Item, 1088, u"A&utorenliste"},
    {K::Item, 1089, u"&Fremdwortliste"},
    {K::Item, 1090, u"&Verknüpfungsliste"},
    {K::Separator, 0, nullptr},
    {K::Item, 1092, u"Analyse der Stichworthäufigkeiten"},
    {K::Item, 1093, u"Analyse der Verweishäufigkeiten"},
    {K::Separator, 0, nullptr},
    {K::Item, 1095, u"&Überschriften anzeigen"},
    {K::Item, 1096, u"Stichwort&relationen anzeigen"},
    {K::Separator, 0, nullptr},
    {K::Item, 1098, u"&Suchfenster anzeigen"},
    {K::Separator, 0, nullptr},
    {K::Item, 1100, u"Vollansicht von Anmerkung/Text"},
    {K::Separator, 0, nullptr},
    {K::Item, 1102, u"Ursprüngliche Textfeldgrößen wiederherstellen"},

    {K::Menu, 0, u"E&xtras"},
    {K::Item, 1104, u"&Notizenhorst wechseln"},
    {K::Item, 1105, u"Notizenhorste &kombinieren"},
    {K::Separator, 0, nullptr},
    {K::Item, 1107, u"&Literaturliste erstellen"},
    {K::Separator, 0, nullptr},
    {K::Item, 1109, u"Überschriften automatisch setzen"},
    {K::Separator, 0, nullptr},
    {K::Item, 1111, u"Datei korrigieren"},
    {K::Separator, 0, nullptr},
    {K::Item, 1113, u"&Einstellungen"},

    {K::Menu, 0, u"&Hilfe"},
    {K::Item, 1115, u"&Hilfedatei anzeigen"},
    {K::Item, 1116, u"&Kontaktinfo"},
    {K::Separator, 0, nullptr},
    {K::Item, 1118, u"&Shortcuts erstellen"},
};

constexpr MenuRow kTextMenu[] = {
    {K::Item, 10000, u"Kopieren"},
    {K::Item, 10002, u"Suchen"},
    {K::Item, 10004, u"Stichwort suchen"},
    {K::Item, 10005, u"Gehe zu manuellem Verweis"},
    {K::Item, 10007, u"Zu den Stichworten hinzufügen"},
    {K::Item, 10008, u"Aus den Stichworten entfernen"},
    {K::Item, 10010, u"Als Eintragsüberschrift setzen"},
    {K::Item, 10012, u"Zur Autokorrektur hinzufügen"},
    {K::Item, 10014, u"Hyperlinks zu Verknüpfungen hinzufügen"},
    {K::Item, 10016, u"Übersetzung"},
    {K::Item, 10017, u"Synonyme anzeigen"},
    {K::Item, 10019, u"In neuem Fenster anzeigen"},
};

constexpr MenuRow kKeywordMenu[] = {
    {K::Item, 10000, u"Kopieren"},
    {K::Item, 10002, u"Und-Suche nach Stichwort(en)"},
    {K::Item, 10003, u"Oder-Suche nach Stichwort(en)"},
    {K::Item, 10005, u"Stichwort(e) entfernen"},
    {K::Item, 10007, u"Liste alphabetisch sortieren"},
    {K::Item, 10008, u"Liste unsortiert belassen"},
    {K::Item, 10010, u"Übersetzung"},
};

constexpr MenuRow kAuthorMenu[] = {
    {K::Item, 10000, u"Kopieren"},
    {K::Item, 10002, u"Zu Autokorrektur hinzufügen"},
};

// "Überstzung" is the item's text as users know it.
constexpr MenuRow kRemarkMenu[] = {
    {K::Item, 10000, u"Kopieren"},
    {K::Item, 10002, u"Gehe zu manuellem Verweis"},
    {K::Item, 10004, u"Zu Autokorrektur hinzufügen"},
    {K::Item, 10006, u"Überstzung"},
};

constexpr MenuRow kReferenceMenu[] = {
    {K::Item, 10000, u"Aktuellen Eintrag wieder anzeigen"},
    {K::Item, 10002, u"Nach aktuellen Stichworten filtern"},
    {K::Item, 10003, u"Nach allen Stichworten filtern"},
    {K::Item, 10005, u"Liste wiederherstellen"},
    {K::Item, 10007, u"Verweise im Suchergebnisfenster öffnen"},
};

constexpr ToolButtonRow kToolbar[] = {
    {0, u"Neuer Eintrag", "document-new"},
    {1, u"Eintrag an dieser Stelle einfügen", "list-add"},
    {3, u"Daten laden", "document-open"},
    {4, u"Daten speichern", "document-save"},
    {5, u"Einträge drucken", "document-print"},
    {7, u"Markierten Text kopieren", "edit-copy"},
    {9, u"Eintrag ändern", "document-edit"},
    {10, u"Eintrag löschen", "edit-delete"},
    {12, u"Eintrag suchen", "edit-find"},
    {13, u"Eintrag direkt anwählen", "go-jump"},
    {15, u"Verlauf zurück", "go-previous"},
    {16, u"Verlauf vorwärts", "go-next"},
    {18, u"Verweise automatisch erstellen", "insert-link"},
    {19, u"Lesezeichen setzen/entfernen", "bookmark-new"},
    {21, u"Alle Stichworte auflisten", "view-list-text"},
    {22, u"Alle Autoren auflisten", "user-identity"},
    {23, u"Fremdwortliste anzeigen", "accessories-dictionary"},
    {24, u"Überschriften anzeigen", "view-list-details"},
    {25, u"Stichwortrelationen als Baumstruktur anzeigen lassen", "view-list-tree"},
    {27, u"Hilfedatei anzeigen", "help-contents"},
    {28, u"Kontaktinformation", "help-about"},
    {29, u"Shortcuts erstellen", "emblem-symbolic-link"},
};

constexpr std::pair<int, int> kToolbarCommands[] = {
    {0, 1001},
    {1, 1002},
    {3, 1005},
    {4, 1006},
    {5, 1009},
    {7, 1028},
    {9, 1030},
    {10, 1032},
    {12, 1045},
    {13, 1046},
    {15, 1056},
    {16, 1057},
    {18, 1068},
    {19, 1079},
    {21, 1087},
    {22, 1088},
    {23, 1089},
    {24, 1095},
    {25, 1096},
    {27, 1115},
    {28, 1116},
    {29, 1118},
};

constexpr int kVkLeft = 37;
constexpr int kVkRight = 39;

constexpr HotKeyRow kHotKeys[] = {
    {0, 1005, 0},  {1, 1006, 0},  {2, 1007, 0},  {3, 1001, 0},  {4, 1003, 0},  {5, 1009, 0},
    {6, 1010, 0},  {7, 1013, 0},  {8, 1015, 0},  {9, 1020, 0},  {10, 1022, 0}, {11, 1100, 0},
    {50, 1002, 0}, {45, 1028, 0}, {12, 1030, 0}, {13, 1032, 0}, {14, 1068, 0}, {15, 1035, 0},
    {42, 1040, 0}, {43, 1041, 0}, {16, 1070, 0}, {17, 1071, 0}, {18, 1073, 0}, {40, 1079, 0},
    {51, 1033, 0}, {53, 1031, 0}, {57, 1043, 0}, {19, 1045, 0}, {20, 1046, 0}, {22, 1087, 0},
    {23, 1088, 0}, {24, 1089, 0}, {26, 1050, 0}, {27, 1051, 0}, {47, 1053, 0}, {48, 1054, 0},
    {-1, 1056, kVkLeft}, {-1, 1057, kVkRight}, {21, 1096, 0}, {41, 1077, 0}, {25, 1098, 0},
    {32, 1104, 0}, {33, 1105, 0}, {34, 1107, 0}, {38, 1115, 0}, {39, 1116, 0},
};

}  // namespace

std::span<const MenuRow> MenuBar()
{
    return kMenuBar;
}

std::span<const MenuRow> ContextMenu(Popup popup)
{
    switch (popup) {
    case Popup::Text:
        return kTextMenu;
    case Popup::Keyword:
        return kKeywordMenu;
    case Popup::Author:
        return kAuthorMenu;
    case Popup::Remark:
        return kRemarkMenu;
    case Popup::Reference:
        return kReferenceMenu;
    }
    return {};
}

std::span<const ToolButtonRow> Toolbar()
{
    return kToolbar;
}

QStyle::StandardPixmap FallbackIcon(int position)
{
    switch (ToolButtonCommand(position)) {
    case 1001: return QStyle::SP_FileIcon;
    case 1002: return QStyle::SP_FileDialogNewFolder;
    case 1005: return QStyle::SP_DialogOpenButton;
    case 1006: return QStyle::SP_DialogSaveButton;
    case 1028: return QStyle::SP_FileDialogContentsView;
    case 1032: return QStyle::SP_TrashIcon;
    case 1046: return QStyle::SP_ArrowRight;
    case 1056: return QStyle::SP_ArrowBack;
    case 1057: return QStyle::SP_ArrowForward;
    case 1115: return QStyle::SP_DialogHelpButton;
    case 1116: return QStyle::SP_MessageBoxInformation;
    default: return QStyle::SP_FileDialogDetailedView;
    }
}

int ToolButtonCommand(int position)
{
    for (const auto& [buttonPosition, command] : kToolbarCommands)
        if (buttonPosition == position)
            return command;
    return 0;
}

std::span<const HotKeyRow> HotKeys()
{
    return kHotKeys;
}

}  // namespace MainCommands
