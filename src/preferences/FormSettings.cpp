/*
 * Fills the settings dialog from a WSettings object and writes the user's choices back to it and
 * to the WHKData hot-key table. InitFromSettings copies the values into the controls, the On…
 * handlers react to single controls, and ApplySettings takes the rest at OK. kSwitches ties
 * check-box object names to bool members, so one loop serves each direction. SetData must come
 * before the window is set up, because InitFromSettings reads settings_ without a check.
 */
#include "preferences/FormSettings.h"

#include "platform/LeadingNumber.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/ReadableColours.h"
#include "preferences/DesktopIntegration.h"
#include "settings/WHKData.h"
#include "settings/WSettings.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>

namespace {

// The check boxes that show and set one switch each; "ListSort" and the file type have their own rules.
struct SwitchRow {
    const char* control;
    bool WSettings::*option;
};

// Both InitFromSettings and ApplySettings walk this table, so a new switch needs only a row here
// and a check box of that object name.
constexpr SwitchRow kSwitches[] = {
    {"checkbox_1", &WSettings::Oripaste},
    {"checkbox_2", &WSettings::Systray},
    {"checkbox_3", &WSettings::Autoclip},
    {"checkbox_4", &WSettings::Showpath},
    {"checkbox_22", &WSettings::ShowUeberschrift},
    {"checkbox_5", &WSettings::ShowStichTip},
    {"checkbox_6", &WSettings::OneInstance},
    {"checkbox_16", &WSettings::Autokorrekt},
    {"checkbox_17", &WSettings::Steno},
    {"checkbox_15", &WSettings::Autobackup},
    {"checkbox_9", &WSettings::SchnellErweitert},
    {"checkbox_10", &WSettings::SpecialSensitiv},
    {"checkbox_11", &WSettings::EmphStich},
    {"checkbox_12", &WSettings::EmphEchtzeit},
    {"checkbox_13", &WSettings::EmphWholeWord},
    {"checkbox_14", &WSettings::Zeitstempel},
    {"checkbox_19", &WSettings::LZAutoPop},
    {"checkbox_20", &WSettings::RememberSearch},
    {"checkbox_21", &WSettings::Verweisabfrage},
    {"checkbox_23", &WSettings::Backupabfrage},
    {"checkbox_8", &WSettings::MajorBackup},
};

// The fonts of `combo_font`, in its order, with the chooser's title.
struct FontRow {
    WFont WSettings::*font;
    const char16_t* title;
};

// The index of combo_font picks the row, so this order must match the combo's items.
constexpr FontRow kFonts[] = {
    {&WSettings::MainSchrift, u"Schriftart Anmerkung/Text ändern."},
    {&WSettings::AutorSchrift, u"Schriftart Autor/Quelle ändern."},
    {&WSettings::StichSchrift, u"Schriftart Stichworte ändern."},
    {&WSettings::KommSchrift, u"Schriftart Vermerk ändern."},
    {&WSettings::ListviewSchrift, u"Schriftart Listenansichten ändern."},
};

// An empty path counts as valid, so a cleared box is neither shown red nor questioned at OK.
bool pathExistsOrEmpty(const QString& path)
{
    return path.isEmpty() || QFileInfo::exists(path);
}

}  // namespace

FormSettings::FormSettings()
{
    picker_.title = QStringLiteral("Bitte ein Verzeichnis wählen:");
    picker_.root = QDir::homePath();
}

FormSettings::~FormSettings() = default;

void FormSettings::SetData(WSettings* settings, WHKData* hotkeys)
{
    settings_ = settings;
    hotkeys_ = hotkeys;
}

// Created on first use, so a desktop object given through SetDesktopIntegration before then is the
// one used.
DesktopIntegration& FormSettings::Desktop()
{
    if (!desktop_)
        desktop_ = std::make_shared<DesktopIntegration>();
    return *desktop_;
}

bool FormSettings::IsFileTypeRegistered()
{
    return Desktop().IsFileTypeRegistered();
}

bool FormSettings::RegisterFileTypes(bool registering)
{
    const DesktopIntegration::Result result = Desktop().RegisterFileTypes(registering);
    if (result.ok())
        return true;
    // Each reported problem goes on its own line below the opening sentence.
    MessageBox::warning(this, QStringLiteral("Dateiendung registrieren."),
                        (registering ? QStringLiteral("Die Dateiendungen konnten nicht vollständig im System "
                                                      "registriert werden:")
                                     : QStringLiteral("Die Registrierung der Dateiendungen konnte nicht vollständig "
                                                      "entfernt werden:"))
                            + QStringLiteral("\r\n") + result.problems.join(QStringLiteral("\r\n")));
    return false;
}

QLineEdit* FormSettings::PathBox(Folder folder) const
{
    return folder == Folder::Data ? textb_nhnp : textb_backup;
}

WString& FormSettings::PathSetting(Folder folder) const
{
    return folder == Folder::Data ? settings_->Nhnpfad : settings_->Backuppfad;
}

void FormSettings::ShowSwatch(QLabel* swatch, const QColor& color)
{
    ReadableColours::SetBackground(swatch, color, QPalette::Window);
}

// The normal colour is the palette's Base for this box, so the box looks as usual once its path
// exists again.
void FormSettings::ShowPathState(QLineEdit* box)
{
    ReadableColours::SetBackground(
        box, pathExistsOrEmpty(box->text()) ? QApplication::palette(box).color(QPalette::Base) : kMissingPathColor);
}

// Setting the box texts raises OnPathEdited and OnTooltipSeconds, because the base connects them
// before calling this.
void FormSettings::InitFromSettings()
{
    combo_font->setCurrentIndex(0);
    ShowSwatch(label_backcol, settings_->BackColor.toQColor());
    ShowSwatch(label_emphcol, settings_->ShowFindColor.toQColor());
    textb_nhnp->setText(settings_->Nhnpfad);
    textb_backup->setText(settings_->Backuppfad);
    ShowPathState(textb_nhnp);
    ShowPathState(textb_backup);
    // Each named check box must exist in the form; findChild gives nullptr otherwise.
    for (const SwitchRow& row : kSwitches)
        findChild<QCheckBox*>(QLatin1String(row.control))->setChecked(settings_->*row.option);
    checkbox_7->setChecked(IsFileTypeRegistered());
    // ListSort 1 means checked; ApplySettings writes 2 for unchecked.
    checkbox_18->setChecked(settings_->ListSort == 1);
    checkbox_10->setEnabled(checkbox_9->isChecked());
    checkbox_12->setEnabled(checkbox_11->isChecked());
    checkbox_13->setEnabled(checkbox_11->isChecked());
    combo_date->setCurrentIndex(settings_->DateFormat);
    combo_zeit->setCurrentIndex(settings_->TimeFormat);
    // Both handlers run once here so the dependent controls start enabled or disabled to match the
    // boxes just set.
    OnExtraBackupClick();
    OnTooltipSwitch();
    updown_1->setPosition(settings_->TooltipSek);
    textb_tipsek->setText(QString::number(settings_->TooltipSek));
}

void FormSettings::OnTooltipSwitch()
{
    textb_tipsek->setEnabled(checkbox_5->isChecked());
    updown_1->setEnabled(checkbox_5->isChecked());
}

void FormSettings::OnTooltipSeconds()
{
    // Any value outside 1 to 10 brings the message and resets the text to "1".
    const qint64 seconds = LeadingNumber::read(textb_tipsek->text(), 1000);
    if (seconds >= 1 && seconds <= 10)
        return;
    MessageBox::information(this, QStringLiteral("Fehler!"),
                            QStringLiteral("Der Wert darf nur im Bereich von 1 bis 10 liegen!"));
    // setText raises textChanged and so this handler once more, now with the text "1".
    textb_tipsek->setText(QStringLiteral("1"));
}

void FormSettings::OnQuickInputClick()
{
    checkbox_10->setEnabled(checkbox_9->isChecked());
}

void FormSettings::OnHighlightClick()
{
    // Set on every click, even when the box ends where it began.
    highlightChanged = true;
    checkbox_12->setEnabled(checkbox_11->isChecked());
    checkbox_13->setEnabled(checkbox_11->isChecked());
}

void FormSettings::OnExtraBackupClick()
{
    textb_backup->setEnabled(checkbox_8->isChecked());
    cb_xbackup->setEnabled(checkbox_8->isChecked());
}

void FormSettings::OnFontClick()
{
    const int index = combo_font->currentIndex();
    // A combo with no selection gives -1 and does nothing.
    if (index < 0 || index >= int(std::size(kFonts)))
        return;
    WFont& font = settings_->*kFonts[index].font;
    QFontDialog chooser(font.toQFont(), this);
    chooser.setWindowTitle(QString::fromUtf16(kFonts[index].title));
    if (chooser.exec() != QDialog::Accepted)
        return;
    // The chosen font goes into settings at once; Cancel leaves it untouched.
    font = WFont::fromQFont(chooser.selectedFont());
    fontsChanged = true;
}

void FormSettings::OnColorClick(bool emphasis)
{
    WColor& color = emphasis ? settings_->ShowFindColor : settings_->BackColor;
    QColorDialog chooser(color.toQColor(), this);
    chooser.setWindowTitle(emphasis ? QStringLiteral("Farbe wählen.") : QStringLiteral("Hintergrundfarbe wählen."));
    if (chooser.exec() != QDialog::Accepted)
        return;
    const WColor chosen = WColor::fromQColor(chooser.selectedColor());
    // An empty stored colour is always replaced, even by an equal choice, so it gets a real value
    // and colorsChanged is set.
    if (!color.isEmpty() && chosen == color)
        return;
    color = chosen;
    ShowSwatch(emphasis ? label_emphcol : label_backcol, chosen.toQColor());
    colorsChanged = true;
}

// Marks the path for TakeTypedPath at OK; the box colour shows the state while typing.
void FormSettings::OnPathEdited(Folder folder)
{
    ShowPathState(PathBox(folder));
    (folder == Folder::Data ? dataPathEdited_ : backupPathEdited_) = true;
}

void FormSettings::OnFolderClick(Folder folder)
{
    const WString& setting = PathSetting(folder);
    // The preset is shared by the picker class and is changed only when this folder has a value,
    // so an empty setting keeps the last preset.
    if (!setting.isEmpty())
        BBrowseFolder::preset = setting;
    // An empty result is handled like a cancelled picker.
    if (!picker_.Browse(this) || picker_.result.isEmpty())
        return;
    const bool data = folder == Folder::Data;
    const MessageBox::Answer answer = MessageBox::yesNoCancel(
        this, data ? QStringLiteral("Datenpfad.") : QStringLiteral("Backup-Pfad."),
        (data ? QStringLiteral("Soll folgende Pfadangabe als Stammverzeichnis für die Notizenhorstdateien verwendet "
                               "werden:")
              : QStringLiteral("Soll folgende Pfadangabe als Backup-Datenpfad verwendet werden:"))
            + QStringLiteral("\r\n") + picker_.result,
        MessageBox::Answer::Yes);
    if (answer != MessageBox::Answer::Yes)
        return;
    // Stored at once; the box text set next raises OnPathEdited, so at OK the same path is checked
    // again.
    PathSetting(folder) = picker_.result;
    PathBox(folder)->setText(picker_.result);
}

void FormSettings::OnHotkeyReset()
{
    if (MessageBox::yesNoCancel(this, QStringLiteral("Standardhotkeys."),
                                QStringLiteral("Sollen die Standard-Menühotkeys wieder hergestellt werden?"),
                                MessageBox::Answer::Yes)
        != MessageBox::Answer::Yes)
        return;
    // The defaults go into the shared table now, whether or not the dialog is later closed with
    // OK.
    hotkeys_->SetDefaultHotkeys();
    hotkeysChanged = true;
}

void FormSettings::OnHotkeyChange()
{
    formHotKey_.SetData(hotkeys_);
    // hotkeysChanged is set after any opening, changed key or not, since the hot-key dialog writes
    // each key into the table as it is taken.
    formHotKey_.Create(this);
    hotkeysChanged = true;
}

bool FormSettings::TakeTypedPath(Folder folder)
{
    const QString typed = PathBox(folder)->text();
    if (pathExistsOrEmpty(typed)) {
        PathSetting(folder) = typed;
        return true;
    }
    const MessageBox::Answer answer = MessageBox::yesNo(
        this, QStringLiteral("Falsche Pfadangabe."),
        folder == Folder::Data
            ? QStringLiteral("Die Pfadangabe zu den Notizenhorstdateien existiert nicht! Möchten Sie die "
                             "Einstellungen zur Pfadangabe jetzt prüfen und ggf. ändern?")
            : QStringLiteral("Die Pfadangabe zum Extrabackup existiert nicht! Möchten Sie die Einstellungen zur "
                             "Pfadangabe jetzt prüfen und ggf. ändern?"),
        MessageBox::Answer::Yes);
    // No keeps the stored path unchanged and lets OK go on; Yes gives false so the dialog stays
    // open for a correction.
    return answer != MessageBox::Answer::Yes;
}

void FormSettings::ApplySettings()
{
    // A registration that failed is told, and the dialog stays open like after a path question:
    // the options below are taken over all the same.
    const bool registered = RegisterFileTypes(checkbox_7->isChecked());
    // These values are stored even when a path question below keeps the dialog open.
    for (const SwitchRow& row : kSwitches)
        settings_->*row.option = findChild<QCheckBox*>(QLatin1String(row.control))->isChecked();
    // 1 for checked and 2 for unchecked, the same rule InitFromSettings reads.
    settings_->ListSort = checkbox_18->isChecked() ? 1 : 2;
    // OnTooltipSeconds has already reset any text outside 1 to 10 to "1" as it changed.
    settings_->TooltipSek = qint32(LeadingNumber::read(textb_tipsek->text(), 1000));
    // A stored format the lists do not offer shows no item; it stays as it was rather than become -1.
    if (combo_date->currentIndex() >= 0)
        settings_->DateFormat = combo_date->currentIndex();
    if (combo_zeit->currentIndex() >= 0)
        settings_->TimeFormat = combo_zeit->currentIndex();
    // Only paths typed in their boxes are checked here; the data path is asked first, and when it
    // keeps the dialog open the backup path is not looked at.
    if (dataPathEdited_ && !TakeTypedPath(Folder::Data))
        return;
    if (backupPathEdited_ && !TakeTypedPath(Folder::Backup))
        return;
    // The dialog ends with 1 only when registration worked; otherwise it stays open with the other
    // settings already stored.
    if (registered)
        EndDialog(1);
}
