// The result window's own windows: print, export and text export of the listed entries, their
// literature list, the full view, the keyword and author filters and the attachments dialog.
#include "search/FormShow.h"

#include "controls/ExtendedRTB.h"
#include "controls/WListViewEx.h"
#include "data/WDaten.h"
#include "editor/FormBigView.h"
#include "editor/FormLink.h"
#include "exchange/FormDrucken.h"
#include "exchange/FormExportType.h"
#include "exchange/FormTHExport.h"
#include "lists/FormAuliste.h"
#include "lists/FormAulisteFDXStruct.h"
#include "lists/FormLitListe.h"
#include "lists/FormStichwahl.h"
#include "lists/WSharedFunctions.h"
#include "platform/widgets/FocusReturn.h"
#include "settings/WSettings.h"

#include <algorithm>

namespace {

// The window in `slot`, made at its first use.
template <typename Window>
Window& Owned(std::unique_ptr<Window>& slot)
{
    // Later calls get the same object, so each slot's window is made once and keeps whatever its
    // last caller set on it; the callers below set every value again before each Create.
    if (!slot)
        slot = std::make_unique<Window>();
    return *slot;
}

}  // namespace

WArray<long> FormShow::ValidListedEntries() const
{
    // Entries are listed by their one-based number in the card index. Dropping the numbers
    // EntryNumberValid rejects lets every caller below index the entries with number - 1.
    WArray<long> numbers = ListedEntries();
    numbers.removeIf([this](long number) { return !EntryNumberValid(number); });
    return numbers;
}

QString FormShow::SettingsFile() const
{
    // Without settings the default path is used, so the dialogs always get a settings file path.
    return settings_ ? settings_->FilePath() : WSettings::DefaultFilePath();
}

QString FormShow::DataFilePath() const
{
    // Without settings the data path is a null QString.
    return settings_ ? QString(settings_->Datenpfad) : QString();
}

WSharedFunctions* FormShow::WholeWordTest()
{
    // Shared functions supplied by the owner come first; otherwise the window makes its own once
    // and keeps it.
    return sharedFunctions_ ? sharedFunctions_ : &Owned(ownWholeWordTest_);
}

FormBigView& FormShow::FullViewWindow()
{
    return Owned(formBigView_);
}

// ---- print and export -----------------------------------------------------------------------

void FormShow::PrintListedEntries()
{
    const WArray<long> numbers = ValidListedEntries();
    // With no valid entry listed, no dialog opens.
    if (numbers.isEmpty())
        return;
    FormDrucken& dialog = Owned(formDrucken_);
    dialog.SetEntryList(numbers);
    dialog.SetSettingsFile(SettingsFile());
    dialog.SetData(data_, printer_, true, DataFilePath());
    (void)dialog.Create(this);  // the dialog reports its own outcome
}

void FormShow::ExportListedEntries()
{
    const WArray<long> numbers = ValidListedEntries();
    if (numbers.isEmpty())
        return;
    FormExportType& dialog = Owned(formExportType_);
    dialog.SetData(data_, numbers, DataFilePath());
    (void)dialog.Create(this);  // the dialog reports its own outcome
}

void FormShow::ExportListedText()
{
    const WArray<long> numbers = ValidListedEntries();
    if (numbers.isEmpty())
        return;
    FormTHExport& dialog = Owned(formTHExport_);
    dialog.SetEntryList(numbers);
    dialog.SetSettingsFile(SettingsFile());
    dialog.SetData(data_, true, DataFilePath(), settings_ ? settings_->MainSchrift : WFont());
    (void)dialog.Create(this);  // the dialog reports its own outcome
}

void FormShow::ShowLiteratureList()
{
    const WArray<long> numbers = ValidListedEntries();
    if (numbers.isEmpty())
        return;
    // One author a row, repeats kept: the list shows each value once anyway.
    WArray<WString> authors;
    authors.reserve(numbers.size());
    for (long number : numbers)
        authors.append(data_->GetEntries().at(number - 1)[SDaten::Author]);
    FormLitListe& window = Owned(formLitListe_);
    window.SetData(data_, 2, DataFilePath());
    window.SetAuthorList(authors);
    (void)window.Create(this);  // the window hands nothing back
}

// ---- full view ------------------------------------------------------------------------------

void FormShow::ShowInFullView()
{
    const int row = lv_eintrag->GetSelectedItem();
    // With no row selected (row below zero) the number becomes 0 and goes through the same
    // validity check, so nothing opens unless EntryNumberValid accepts it.
    const long number = row < 0 ? 0 : RowNumber(row);
    if (!EntryNumberValid(number))
        return;
    const WString& text = data_->GetEntries().at(number - 1)[SDaten::Text];
    FormBigView& view = FullViewWindow();
    // An open full view is reused: only its text changes and it is brought to the front, keeping
    // the font, colour and settings it was opened with.
    if (view.IsOpen()) {
        view.SetText(text);
        FocusReturn::ShowInFront(&view);
        return;
    }
    // A new view takes the main text box's font and base colour, so it looks like the text it
    // enlarges.
    view.SetData(text, rtb_main->document()->defaultFont(), rtb_main->palette().color(QPalette::Base), data_);
    view.SetSettingsFile(SettingsFile());
    (void)view.Create(this);  // a modeless window always opens
}

// ---- filters --------------------------------------------------------------------------------

void FormShow::OnKeywordFilter()
{
    // The list is stored in the member filterSource_, not a local, and the chooser is given that
    // member.
    filterSource_ = ValidListedEntries();
    FormStichwahl& chooser = Owned(formStichwahl_);
    chooser.SetDataForResults(data_, WholeWordTest(), filterSource_);
    // The chooser only opens when there is data, and only a non-zero result from Create filters
    // the list and marks the results as changed.
    if (data_ && chooser.Create(this) != 0) {
        FilterByKeywords(chooser.chosenKeywords, chooser.andLinked, chooser.newResultsTab);
        resultsChanged_ = true;
    }
    // Focus returns to the list whether or not a filter was applied.
    lv_eintrag->setFocus();
}

void FormShow::OnAuthorFilter()
{
    filterSource_ = ValidListedEntries();
    FormAuliste& authorList = Owned(formAuliste_);
    authorList.SetDataForResults(data_, filterSource_);
    FormAulisteFDXStruct record;
    record.Init();
    // Create fills record, and the authors it holds drive FilterByAuthors.
    if (data_ && authorList.Create(this, &record) != 0) {
        FilterByAuthors(record.authors, authorList.newTab);
        resultsChanged_ = true;
    }
    lv_eintrag->setFocus();
}

// ---- attachments ----------------------------------------------------------------------------

void FormShow::OnAttachmentLabelClick()
{
    const int row = lv_eintrag->GetSelectedItem();
    // Nothing opens without a selected row or when hasAttachments_ is false.
    if (row < 0 || !hasAttachments_)
        return;
    const long number = RowNumber(row);
    if (!EntryNumberValid(number))
        return;
    FormLink& dialog = Owned(formLink_);
    dialog.SetData(data_, unsigned(number), settings_ ? settings_->AttachmentFolder() : QString());
    dialog.SetPlaces(SettingsFile(), programFolder_);
    // A zero result, or a dialog that reports no modification, leaves the entry untouched.
    if (dialog.Create(this) == 0 || !dialog.modified)
        return;
    // The entry is copied out by its zero-based index, its attachments field is replaced with the
    // dialog's text, and it is written back; entry number 5, for example, is index 4.
    const long index = number - 1;
    SDaten entry = data_->GetEntry(index);
    entry[SDaten::Attachments] = dialog.linksText;
    data_->SetEntry(entry, index);
    // The label follows whether any link text remains.
    SetAttachmentLink(!dialog.linksText.isEmpty());
    // These fields name the changed entry for whoever handles the private message, and they are
    // all set before the message is posted.
    entryChanged = true;
    requestPending = true;
    changedEntry = qint32(index);
    PostPrivateMessage(0);
}
