/*
 * Fills the file-information dialog from a WFileInfo and the card index's description, and puts an
 * edited description back into WDaten when the apply button is pressed. SetData must come before
 * OnCreate. OnCreate shows the file facts, styles the description box from the settings file and
 * loads the text. Each edit enables the apply button. Applying disables it again, sets
 * descriptionChanged and calls the recorder.
 */
#include "exchange/FormDatinfo.h"

#include "data/WDaten.h"
#include "data/WFileInfo.h"
#include "exchange/DialogSettings.h"
#include "platform/Cp1252.h"
#include "platform/LineEnds.h"
#include "platform/ProfileNumbers.h"
#include "platform/WFont.h"
#include "platform/widgets/ReadableColours.h"
#include "settings/WSettings.h"

#include <QFileInfo>

void FormDatinfo::SetData(WFileInfo* fileInfo, WDaten* data)
{
    fileInfo_ = fileInfo;
    data_ = data;
    // Cleared here so that the flag reports only changes made during the coming run.
    descriptionChanged = false;
}

void FormDatinfo::OnCreate()
{
    // The designed size becomes the minimum, so the window can grow but never shrink below its
    // layout.
    setMinimumSize(size());
    ShowFileFacts();
    LoadDescription();
}

void FormDatinfo::ShowFileFacts()
{
    const QString path = fileInfo_ ? fileInfo_->GetFile() : QString();
    const QFileInfo file(path);
    textb_1->setText(file.fileName());
    // An empty path shows no folder; otherwise the folder is shown with a trailing slash.
    textb_ort->setText(path.isEmpty() ? QString() : file.absolutePath() + u'/');
    label_size->setText(fileInfo_ ? fileInfo_->GetSizeText() : QString());
    // Where the file system keeps no creation time, none is shown.
    label_tcreate->setText(fileInfo_ && file.birthTime().isValid() ? fileInfo_->GetCreationTimeText() : QString());
    label_twrite->setText(fileInfo_ ? fileInfo_->GetLastWriteTimeText() : QString());
    label_taccess->setText(fileInfo_ ? fileInfo_->GetLastAccessTimeText() : QString());
}

void FormDatinfo::ApplyMainFont()
{
    const DialogSettings settings(settingsFile_.isEmpty() ? WSettings::DefaultFilePath() : settingsFile_,
                                  WSettings::kSection);
    // Without a settings file the box keeps its designed font and colours.
    if (!settings.Exists())
        return;
    rtb_1->setFont(WFont::fromDescription(settings.Read(QStringLiteral("MainSchrift")).value_or(QStringLiteral("10.Arial")))
                       .toQFont());
    if (const auto colour = settings.Read(QStringLiteral("BackColor"))) {
        // Each of the three numbers is clamped to 0..255 before it becomes a colour, so
        // "300,20,-5" gives 255,20,0.
        const QList<int> rgb = ProfileNumbers::parse(*colour, 3);
        ReadableColours::SetBackground(rtb_1,
                                       QColor(qBound(0, rgb[0], 255), qBound(0, rgb[1], 255), qBound(0, rgb[2], 255)));
    }
}

void FormDatinfo::LoadDescription()
{
    ApplyMainFont();
    rtb_1->SetTextLimit(0);
    rtb_1->SetText(data_ ? LineEnds::toWidget(data_->GetDescription()) : QString());
    // Loading the text can signal a change, so the button is disabled only afterwards and stays
    // off until the user edits.
    cb_apply->setEnabled(false);
}

void FormDatinfo::OnDescriptionChanged()
{
    cb_apply->setEnabled(true);
}

void FormDatinfo::ApplyDescription()
{
    // The widget's line ends are converted back and the text is made storable for Cp1252 before it
    // goes into the card index; nothing is written to disk here.
    if (data_)
        data_->SetDescription(Cp1252::storable(LineEnds::fromWidget(rtb_1->GetText())));
    cb_apply->setEnabled(false);
    descriptionChanged = true;
    // The recorder is called on every apply, even when there is no data.
    record_();
}

void FormDatinfo::OnOk()
{
    // The result is 0 whether or not a description was applied; the owner reads descriptionChanged
    // instead.
    EndDialog(0);
}
