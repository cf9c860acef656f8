// Preferences and program information: the settings dialog and what its change flags refresh,
// the information box and the shortcut creator.
#include "mainwindow/Notizenhorst.h"

#include "controls/ExtendedRTB.h"
#include "preferences/FormSettings.h"
#include "preferences/FormShortCut.h"
#include "preferences/Info.h"

#include <QCheckBox>

void Notizenhorst::SettingsCommand()
{
    children_.SettingsDialog().SetData(&settings_, &hotkeys_);
    children_.SettingsDialog().Create(this);
    // The flags stay set for the run, so each group is refreshed again after every later run.
    if (children_.SettingsDialog().fontsChanged || children_.SettingsDialog().colorsChanged)
        ApplyFontsAndColours();
    if (children_.SettingsDialog().fontsChanged)
        RefreshText();
    if (children_.SettingsDialog().hotkeysChanged)
        BuildAcceleratorTable();
    // An empty card index keeps the window's plain caption, as showing it does.
    if (daten_.GetEntryCount() > 0)
        UpdateCaption();
    if (children_.SettingsDialog().highlightChanged) {
        checkbox_1->setChecked(settings_.EmphStich);
        RefreshText();
    }
    if (children_.SettingsDialog().timestampChanged) {
        LayoutStatusPanes();
        UpdateStatusBar();
    }
    if (children_.SettingsDialog().listSortChanged)
        ApplyKeywordSort();
}

// The shown entry's text rendered anew, with the keyword highlighting as the settings say.
void Notizenhorst::RefreshText()
{
    if (daten_.GetEntryCount() == 0)
        return;
    if (tempEntry_ != 0)
        ShowEntryTemporarily(tempEntry_);
    else
        ShowCurrentEntry();
}

void Notizenhorst::ContactInfoCommand()
{
    children_.InfoWindow().Create(this);
}

void Notizenhorst::ShortcutsCommand()
{
    children_.ShortcutDialog().Create(this);
}
