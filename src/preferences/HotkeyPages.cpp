/*
 * Holds the five hot-key pages as static tables and hands them out through Pages. Each row ties a
 * slot of the hot-key table to the check box checkbox_n that shows it, to a column and to a
 * caption. Rows stand in on-screen order, not slot order, so slot numbers jump within a table. The
 * tables live for the whole program, so a page or row taken from Pages may be kept by reference.
 */
#include "preferences/HotkeyPages.h"

namespace HotkeyPages {
namespace {

// Seven left rows and five right ones; the page's form makes its group box as tall as the longer
// column.
constexpr Row kFile[] = {
    {0, 1, 0, u"Datei laden"},
    {1, 2, 0, u"Datei speichern"},
    {2, 3, 0, u"Speichern unter"},
    {3, 4, 0, u"Neuer Eintrag"},
    {50, 13, 0, u"Eintrag einfügen"},
    {4, 5, 0, u"Neuer Notizenhorst"},
    {5, 6, 0, u"Drucken"},
    {6, 7, 1, u"Drucker einrichten"},
    {7, 8, 1, u"Exportieren (Notizenhorst)"},
    {8, 9, 1, u"Exportieren (Text)"},
    {9, 10, 1, u"Importieren"},
    {10, 11, 1, u"Suchergebnisse laden"},
};

constexpr Row kEdit[] = {
    {44, 11, 0, u"Ausschneiden"},
    {45, 12, 0, u"Kopieren"},
    {46, 13, 0, u"Einfügen"},
    {12, 1, 0, u"Eintrag ändern"},
    {53, 15, 0, u"Eintrag duplizieren"},
    {13, 2, 0, u"Eintrag löschen"},
    {51, 14, 0, u"Eintrag verschieben"},
    {14, 3, 0, u"Verweise erstellen"},
    {15, 4, 1, u"Verknüpfungen editieren"},
    {42, 9, 1, u"Zu den Stichworten hinzufügen"},
    {43, 10, 1, u"Aus den Stichworten entfernen"},
    {57, 16, 1, u"Als Eintragsüberschrift setzen"},
    {18, 7, 1, u"Verweisliste wiederherstellen"},
    {40, 8, 1, u"Lesezeichen setzen/entfernen"},
    {16, 5, 1, u"Verweisliste stark filtern"},
    {17, 6, 1, u"Verweisliste grob filtern"},
};

constexpr Row kSearch[] = {
    {19, 1, 0, u"Eintrag suchen"},
    {20, 2, 0, u"Eintrag anwählen"},
    {22, 4, 0, u"Stichwortliste"},
    {23, 5, 0, u"Autorenliste"},
    {24, 6, 0, u"Fremdwortliste"},
    {26, 8, 0, u"Vorwärts blättern"},
    {27, 9, 0, u"Rückwärts blättern"},
    {47, 11, 1, u"Gehe zum ersten Eintrag"},
    {48, 12, 1, u"Gehe zum letzten Eintrag"},
    {41, 10, 1, u"Lesezeichen anzeigen"},
    {25, 7, 1, u"Suchfenster anzeigen"},
    {21, 3, 1, u"Stichwortrelationen"},
    {11, 13, 1, u"Vollansicht"},
};

constexpr Row kFormat[] = {
    {28, 1, 0, u"Fett"},
    {29, 2, 0, u"Kursiv"},
    {30, 3, 0, u"Unterstrichen"},
    {52, 5, 0, u"Durchgestrichen"},
    {54, 6, 0, u"Liste"},
    {55, 7, 0, u"Absatz zentrieren"},
    {31, 4, 0, u"Sonderzeichen einfügen"},
    {56, 8, 0, u"Letzten Formatbefehl wiederholen"},
};

constexpr Row kOther[] = {
    {32, 1, 0, u"Notizenhorst wechseln"},    {33, 2, 0, u"Notizenhorste kombinieren"},
    {34, 3, 0, u"Literaturliste erstellen"}, {35, 4, 0, u"Autokorrektur aktivieren"},
    {36, 5, 0, u"Stenofunktion aktivieren"}, {37, 6, 0, u"Autokorrekturliste editieren"},
    {39, 7, 0, u"Kontaktinformationen"},     {58, 8, 1, u"Datum einfügen"},
    {59, 9, 1, u"Uhrzeit einfügen"},
};

// This order is the tab order: Pages returns the entries in this sequence, and kPageCount fixes
// their number at five.
constexpr Page kPages[kPageCount] = {
    {u"Datei", u"Aktuelle Hotkeys", kFile},      {u"Bearbeiten", u"Aktuelle Hotkeys", kEdit},
    {u"Suchen", u"Aktuelle hotkeys", kSearch},   {u"Format", u"Aktuelle Hotkeys", kFormat},
    {u"Sonstiges", u"Aktuelle Hotkeys", kOther},
};

}  // namespace

std::span<const Page> Pages()
{
    // The span covers the whole static array, so its size is kPageCount and its data never moves.
    return kPages;
}

}  // namespace HotkeyPages
