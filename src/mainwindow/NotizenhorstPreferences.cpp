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
    formSettings_->SetData(&settings_, &hotkeys_);
    formSettings_->Create(this);
    // The flags stay set for the run, so each group is refreshed again after every later run.
    if (formSettings_->fontsChanged || formSettings_->colorsChanged)
        ApplyFontsAndColours();
    if (formSettings_->fontsChanged)
        RefreshText();
    if (formSettings_->hotkeysChanged)
        BuildAcceleratorTable();
    // An empty card index keeps the window's plain caption, as showing it does.
    if (daten_.GetEntryCount() > 0)
        UpdateCaption();
    if (formSettings_->highlightChanged) {
        checkbox_1->setChecked(settings_.EmphStich);
        RefreshText();
    }
    if (formSettings_->timestampChanged) {
        LayoutStatusPanes();
        UpdateStatusBar();
    }
    if (formSettings_->listSortChanged)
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
    info_->Create(this);
}

void Notizenhorst::ShortcutsCommand()
{
    formShortCut_->Create(this);
}
