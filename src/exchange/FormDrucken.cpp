/*
 * Runs the print dialog. It opens the entry range controls, the margin spinners and the stored
 * choices. When printing is asked for, it checks the margins and the range, then hands a PrintJob
 * to its own FormStarthinweis window. The job is installed into that window's runner once, in the
 * constructor, so RunPrintJob only refills job_ before Create runs it. Once the checks pass, the
 * margins and choices are saved and the dialog ends with 1, even when the printer dialog was
 * declined.
 */
#include "exchange/FormDrucken.h"

#include "data/WDaten.h"
#include "exchange/DialogSettings.h"
#include "exchange/ExchangeDialogs.h"
#include "platform/LeadingNumber.h"
#include "platform/ProfileNumbers.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/WUpDown.h"
#include "services/FormStarthinweis.h"
#include "settings/WSettings.h"

#include <QPrinter>

namespace {

const QString kSection = QStringLiteral("EinstellungenDrucken");
const QString kDefaultFont = QStringLiteral("12.Times New Roman");
const QString kFontKey = QStringLiteral("Druckschrift");
const QString kMarginsKey = QStringLiteral("Margins");

}  // namespace

FormDrucken::FormDrucken()
    : settingsFile_(WSettings::DefaultFilePath()),
      jobWindow_(std::make_unique<FormStarthinweis>())
{
    // Installed once; each printout refills job_ instead of installing again.
    PrintJob::Install(jobWindow_->Runner(), job_);
}

FormDrucken::~FormDrucken() = default;

void FormDrucken::SetData(WDaten* data, QPrinter* printer, bool listMode, const QString& dataFile)
{
    data_ = data;
    printer_ = printer;
    listMode_ = listMode;
    dataFile_ = dataFile;
}

std::array<QLineEdit*, 4> FormDrucken::MarginBoxes() const
{
    return {textb_marginleft, textb_margintop, textb_marginright, textb_marginbottom};
}

EntryChoices::PartBoxes FormDrucken::PartBoxes() const
{
    return {checkbox_1, checkbox_2, checkbox_3, checkbox_4, checkbox_5, checkbox_6, checkbox_7, checkbox_8};
}

void FormDrucken::OnCreate()
{
    rtb_1->SetTextLimit(0);
    // With no data, the range is opened over zero entries.
    EntryRangeGroup::Open(RangeControls(), data_ ? data_->GetEntryCount() : 0, listMode_);
    // In list mode the focus starts at the first part box.
    if (listMode_)
        checkbox_1->setFocus();
    // The spinners are listed left, top, right, bottom so that each pairs by index with
    // MarginBoxes().
    WUpDown* const spins[] = {updown_3, updown_5, updown_4, updown_6};  // left, top, right, bottom
    for (size_t i = 0; i < 4; ++i) {
        spins[i]->setRange(0, 100);
        // Each spinner starts at 20 mm within 0..100; stored margins read afterwards replace the
        // box texts.
        spins[i]->setPosition(20);
        spins[i]->setBuddy(MarginBoxes()[i]);
    }
    // The default font is set before the stored choices are loaded.
    choices_.font = WFont::fromDescription(kDefaultFont);
    LoadPrintSettings();
}

void FormDrucken::LoadPrintSettings()
{
    const DialogSettings settings(settingsFile_, kSection);
    choices_.Load(settings, kFontKey, PartBoxes());
    if (const auto margins = settings.Read(kMarginsKey)) {
        // Four numbers are read in the order left, top, right, bottom and written into the boxes
        // as text.
        const QList<int> numbers = ProfileNumbers::parse(*margins, 4);
        for (size_t i = 0; i < 4; ++i)
            MarginBoxes()[i]->setText(QString::number(numbers[qsizetype(i)]));
    }
}

void FormDrucken::SavePrintSettings()
{
    // The && stops at the first failure, so the margins are written only after the choices, with
    // the current part boxes, were saved.
    const DialogSettings settings(settingsFile_, kSection);
    // The choices are a convenience for the next printout; nothing printed depends on them.
    (void)(choices_.WithParts(PartBoxes()).Save(settings, kFontKey)
           && settings.Write(kMarginsKey,
                             ProfileNumbers::format({margins_[0], margins_[1], margins_[2], margins_[3]})));
}

void FormDrucken::OnOption(int option)
{
    // Option 4 also moves the focus into textb_1.
    EntryRangeGroup::OnOption(RangeControls(), option);
    if (option == 4)
        textb_1->setFocus();
}

void FormDrucken::OnFont()
{
    choices_.AskFont(this, QStringLiteral("Schriftart zum Drucken wählen."));
}

void FormDrucken::OnLayout()
{
    choices_.AskLayout(this);
}

void FormDrucken::OnCancel()
{
    EndDialog(0);
}

void FormDrucken::PrintEntries()
{
    // Each box's text is read as a leading number. Any value outside 0..100, such as 150, stops
    // the printout with a message before the range is checked, and the dialog stays open.
    std::array<int, 4> millimetres{};
    for (size_t i = 0; i < 4; ++i)
        millimetres[i] = int(LeadingNumber::read(MarginBoxes()[i]->text(), 1000000));
    if (std::any_of(millimetres.begin(), millimetres.end(), [](int mm) { return mm < 0 || mm > 100; })) {
        MessageBox::information(this, QStringLiteral("Fehler."),
                                QStringLiteral("Die Seitenränder befinden sich außerhalb des zulässigen Bereichs "
                                               "(0-100 Millimeter). Bitte korrigieren Sie Ihre Angaben."));
        return;
    }
    // data_ must be set here, as it is dereferenced. The range group reports a bad range itself;
    // an empty result keeps the dialog open.
    const auto range = EntryRangeGroup::ReadOrReport(this, RangeControls(), *data_, listMode_, entryList_);
    if (!range)
        return;
    // Without the owner's printer, a high-resolution printer is made once and kept for later
    // printouts of this dialog.
    if (printer_ == nullptr) {
        if (!ownPrinter_)
            ownPrinter_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_ = ownPrinter_.get();
    }
    // Reset so that LastOutcome() reads NotStarted when the printer dialog is declined.
    lastOutcome_ = JobOutcome::NotStarted;
    if (ExchangeDialogs::AskPrinter(this, *printer_, QStringLiteral("Einträge drucken."), dataFile_))
        RunPrintJob(range->Numbers(), millimetres);
    // Margins and choices are saved and the result is 1 whether the job completed, was cancelled
    // or never started.
    margins_ = millimetres;
    SavePrintSettings();
    EndDialog(1);
}

void FormDrucken::RunPrintJob(const WArray<long>& numbers, const std::array<int, 4>& millimetres)
{
    // The job gets a copy of the entries, which is released right after the run.
    job_.entries = data_ ? data_->GetEntries() : WArray<SDaten>();
    job_.numbers = numbers;
    job_.font = choices_.font.toQFont();
    job_.printer = printer_;
    // The layout takes the part boxes in the order 1, 2, 3, 4, 7, 8, 6, with box 5 passed
    // separately; this differs from the saved order of PartBoxes().
    job_.layout = choices_.Layout(EntryLayout::Scheme::Print,
                                  {checkbox_1, checkbox_2, checkbox_3, checkbox_4, checkbox_7, checkbox_8, checkbox_6},
                                  checkbox_5);
    // Margins go to the job in twips; at 1440 twips per inch, 20 mm comes to about 1134 twips.
    job_.margins = {PrintJob::MillimetresToTwips(millimetres[0]), PrintJob::MillimetresToTwips(millimetres[1]),
                    PrintJob::MillimetresToTwips(millimetres[2]), PrintJob::MillimetresToTwips(millimetres[3])};
    // JobPrint selects the print job; the remaining arguments are empty.
    jobWindow_->SetData(data_, JobPrint, QString(), WString(), nullptr);
    jobWindow_->Create(this);
    // The copy would make the next change of the card index copy every entry.
    job_.entries = {};
    // Only Completed and Cancelled get a message; any other outcome ends without one.
    lastOutcome_ = jobWindow_->GetReport().outcome;
    if (lastOutcome_ == JobOutcome::Completed)
        MessageBox::information(this, QStringLiteral("Fertig."),
                                QStringLiteral("Es wurden alle gewünschten Einträge zum Drucken verarbeitet."));
    else if (lastOutcome_ == JobOutcome::Cancelled)
        MessageBox::information(this, QStringLiteral("Abbruch."), QStringLiteral("Der Vorgang wurde abgebrochen."));
}
