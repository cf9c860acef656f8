/*
 * Runs the text and RTF export dialog. OnCreate puts the progress bar into a status bar, opens the
 * range group and loads the saved choices. RunTextExport asks for a target file or folder, reads
 * the range and hands the numbers to ExportEntries. ExportEntries runs an EntryExport on the
 * window's worker and reports how it ended. The choices are saved only after a successful export,
 * which ends the dialog with 1. A stopped export ends it with 0, and while the worker is busy
 * "Abbrechen" turns into a stop request.
 */
#include "exchange/FormTHExport.h"

#include "data/WDaten.h"
#include "exchange/DialogSettings.h"
#include "exchange/ExchangeDialogs.h"
#include "platform/widgets/MessageBox.h"
#include "settings/WSettings.h"

#include <QStatusBar>
#include <QVBoxLayout>

namespace {

const QString kSection = QStringLiteral("EinstellungenTextExport");
const QString kFontKey = QStringLiteral("Exportschrift");
const QString kTitle = QStringLiteral("Einträge exportieren.");

}  // namespace

// SetSettingsFile may replace this default before OnCreate loads from it.
FormTHExport::FormTHExport() : settingsFile_(WSettings::DefaultFilePath()) {}

FormTHExport::~FormTHExport() = default;

void FormTHExport::SetData(WDaten* data, bool listMode, const QString& dataFilePath, const WFont& font)
{
    data_ = data;
    listMode_ = listMode;
    dataFilePath_ = dataFilePath;
    // Only the font is taken here; LoadExportSettings, run from OnCreate, loads the stored choices
    // under the font key as well.
    choices_.font = font;
}

// The check boxes in the order of the key "Checkboxes".
EntryChoices::PartBoxes FormTHExport::PartBoxes() const
{
    // checkbox_5 is not among them: it is unchecked at each load and governed by the range option
    // instead.
    return {checkbox_1, checkbox_2, checkbox_3, checkbox_4, checkbox_6, checkbox_7, checkbox_8, checkbox_9};
}

void FormTHExport::OnCreate()
{
    // Removes a status bar left by an earlier OnCreate so the window holds a single one; deleting
    // null does nothing.
    delete statusBar_;
    statusBar_ = new QStatusBar(this);
    statusBar_->setSizeGripEnabled(false);
    // Placed by hand along the bottom 18 pixels of the window's size at this moment.
    statusBar_->setGeometry(0, height() - 18, width(), 18);
    progb_1->setTextVisible(true);
    statusBar_->addWidget(progb_1, 1);
    progb_1->hide();
    statusBar_->show();
    // The worker is given the window, the bar and the cancel button cb_2.
    worker_.SetWindow(this, progb_1, cb_2);

    rtb_1->SetTextLimit(0);
    // With no data the range group opens on zero entries.
    EntryRangeGroup::Open(RangeControls(), data_ ? data_->GetEntryCount() : 0, listMode_);
    // In list mode all four range options start unchecked. Auto-exclusive radio buttons cannot be
    // unchecked by setChecked(false), so exclusivity is turned off around the call.
    if (listMode_) {
        checkbox_5->setEnabled(true);
        for (QRadioButton* option : {optb_1, optb_2, optb_3, optb_4}) {
            option->setAutoExclusive(false);
            option->setChecked(false);
            option->setAutoExclusive(true);
        }
        checkbox_1->setFocus();
    }
    LoadExportSettings();
}

void FormTHExport::LoadExportSettings()
{
    choices_.Load(DialogSettings(settingsFile_, kSection), kFontKey, PartBoxes());
    cb_font->setEnabled(checkbox_6->isChecked());
    // The option behind checkbox_5 always starts off, whatever was saved.
    checkbox_5->setChecked(false);
}

void FormTHExport::SaveExportSettings(const EntryChoices& exported) const
{
    // The choices are a convenience for the next export: a settings file that cannot be
    // written loses nothing of the exported data.
    (void)exported.Save(DialogSettings(settingsFile_, kSection), kFontKey);
}

void FormTHExport::OnOption(int option)
{
    EntryRangeGroup::OnOption(RangeControls(), option);
    // Option 1 disables and clears checkbox_5; every other option enables it.
    checkbox_5->setEnabled(option != 1);
    if (option == 1)
        checkbox_5->setChecked(false);
}

void FormTHExport::OnRtfClicked()
{
    cb_font->setEnabled(checkbox_6->isChecked());
}

void FormTHExport::OnFont()
{
    choices_.AskFont(this, QStringLiteral("Schriftart für das RichTextFormat wählen."));
}

void FormTHExport::OnLayout()
{
    choices_.AskLayout(this);
}

void FormTHExport::OnCancel()
{
    // Busy: only a stop request, and the stopped export then ends the dialog with 0 in
    // ExportEntries. Idle: the dialog ends at once with 0.
    if (worker_.IsBusy())
        worker_.RequestStop();
    else
        EndDialog(0);
}

bool FormTHExport::OnCloseQuery()
{
    return worker_.IsBusy();
}

QString FormTHExport::AskSingleFile()
{
    const ExchangeDialogs::SaveRequest request{
        kTitle,
        ExchangeDialogs::StartFolder(dataFilePath_),
        {QStringLiteral("Text- und RTF-Dateien (*.txt *.rtf)"), QStringLiteral("alle Dateien (*)")},
        dataFilePath_};
    // The default extension follows the RTF box: ".rtf" when checkbox_6 is checked, otherwise
    // ".txt".
    return ExchangeDialogs::AskTargetFile(this, request,
                                          checkbox_6->isChecked() ? QStringLiteral(".rtf") : QStringLiteral(".txt"));
}

void FormTHExport::RunTextExport()
{
    // A second click while the worker writes does nothing.
    if (worker_.IsBusy())
        return;
    MessageBox::information(this, QStringLiteral("Zielverzeichnis"),
                            QStringLiteral("Bitte wähle jetzt ein Verzeichnis aus, in dem die Datei(en) gespeichert "
                                           "werden sollen."));
    QString singleFile;
    // A single file is asked only for option 1 outside list mode. Otherwise a folder is asked,
    // starting at the folder last chosen in this dialog, or at the data file's folder the first
    // time.
    if (optb_1->isChecked() && !listMode_) {
        singleFile = AskSingleFile();
        if (singleFile.isEmpty()) {
            MessageBox::information(this, QStringLiteral("Abbruch."), QStringLiteral("Der Vorgang wurde abgebrochen."));
            return;
        }
    } else {
        const QString folder = ExchangeDialogs::AskFolder(
            this, QStringLiteral("Bitte ein Verzeichnis wählen:"),
            targetFolder_.isEmpty() ? ExchangeDialogs::StartFolder(dataFilePath_) : targetFolder_);
        if (folder.isEmpty()) {
            MessageBox::information(this, QStringLiteral("Abbruch."), QStringLiteral("Der Vorgang wurde abgebrochen."));
            return;
        }
        targetFolder_ = folder;
    }
    // The range is read only after the target is known; when it yields nothing the export ends
    // here, and the folder just chosen stays remembered.
    const auto range = EntryRangeGroup::ReadOrReport(this, RangeControls(), *data_, listMode_, entryList_);
    if (!range)
        return;
    // A range in list mode writes into the folder, so a single file asked for earlier is dropped.
    if (range->listMode)
        singleFile.clear();
    // The part boxes are captured before writing, and these choices are saved only when the export
    // succeeds.
    const EntryChoices exported = choices_.WithParts(PartBoxes());
    if (!ExportEntries(range->Numbers(), singleFile))
        return;
    SaveExportSettings(exported);
    EndDialog(1);
}

EntryExport::Settings FormTHExport::ExportSettings() const
{
    EntryExport::Settings settings;
    // Seven part boxes, without checkbox_6, which switches RTF, plus checkbox_5 as the separate
    // flag.
    settings.layout = choices_.Layout(
        EntryLayout::Scheme::Export,
        {checkbox_1, checkbox_2, checkbox_3, checkbox_4, checkbox_7, checkbox_8, checkbox_9}, checkbox_5);
    settings.rtf = checkbox_6->isChecked();
    settings.font = choices_.font.toQFont();
    return settings;
}

bool FormTHExport::ExportEntries(const WArray<long>& numbers, const QString& singleFile)
{
    // A worker writes from the export's own copy of the entries, so this window keeps painting and
    // answering while a large card index goes out (a million entries take seconds).
    const EntryExport exporter(*data_, ExportSettings());
    const EntryExport::Target target{targetFolder_, singleFile, dataFilePath_};
    EntryExport::Result result;
    // The body fills `result` through its reference capture, and the code reads it as soon as Run
    // returns.
    worker_.Run(
        [&](ProgressSink& progress) { result = exporter.Run(numbers, target, &progress, &worker_.StopFlag()); });
    // Stopped: the dialog ends with 0, and returning false keeps RunTextExport from saving the
    // choices.
    if (result.stopped) {
        MessageBox::information(this, QStringLiteral("Abbruch."), QStringLiteral("Der Vorgang wurde abgebrochen."));
        EndDialog(0);
        return false;
    }
    // A write failure names the file and the reason; the dialog stays open for another attempt.
    if (!result.ok) {
        MessageBox::error(
            this, QStringLiteral("Fehler"),
            QStringLiteral("Die Datei ") + result.failedPath
                + QStringLiteral(" konnte nicht geschrieben werden. Der Export wurde abgebrochen.\r\n\r\n")
                + result.error);
        return false;
    }
    MessageBox::information(this, QStringLiteral("Fertig."),
                            QStringLiteral("Es wurden alle gewünschten Einträge exportiert."));
    return true;
}
