/*
 * Dialog for choosing keywords, in one of four modes set by the SetData calls. Mode 0 either shows
 * every keyword or, with proposals and an entry text, leads through four proposal steps. Step 1
 * builds `numbering_` on the worker once, and later steps reuse it together with the earlier
 * steps' proposals. Modes 1 to 3 list the keywords of the given entry numbers, mode 2 only those
 * also in `currentKeywords`. Each step's selection is kept, and the chosen keywords end as one
 * comma-joined string. The filter keeps the list it replaced in `savedList` for Reset.
 */
#include "lists/FormStichwahl.h"

#include "data/WDaten.h"
#include "lists/FormStichlistFilter.h"
#include "lists/KeywordCounts.h"
#include "lists/KeywordProposals.h"
#include "lists/ListLook.h"
#include "lists/ListWindowFrame.h"
#include "lists/SortedList.h"
#include "lists/SortedListBox.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/ResizeShares.h"
#include "platform/widgets/WindowRelease.h"
#include "settings/WSettings.h"

#include <QSet>
#include <QTimer>

namespace {

const QString kTitle = QStringLiteral("Stichworte auswählen");

WArray<WString> keywordsOf(const WDaten* data, long number)
{
    // Entry numbers count from 1, so number 1 reads entry 0; the field is split at commas. Without
    // data the result is empty.
    return data ? data->GetEntry(number - 1)[SDaten::Keywords].Split(u",") : WArray<WString>();
}

}  // namespace

FormStichwahl::FormStichwahl() : filter_(std::make_unique<FormStichlistFilter>())
{
    WindowRelease::Attach(this, [this] { ReleaseContents(); });
}

FormStichwahl::~FormStichwahl() = default;

void FormStichwahl::SetData(WDaten* data, WSharedFunctions* sharedFunctions, bool proposals, const WString& text,
                            bool parts)
{
    data_ = data;
    sharedFunctions_ = sharedFunctions;
    mode = 0;
    runProposals = proposals;
    matchParts = parts;
    // Every step's lists are cleared, so an early end or a new opening combines only this run's
    // choices.
    for (QStringList* array : {&chosenStep1, &proposedStep1, &chosenStep2, &proposedStep2, &chosenStep3, &proposedStep3,
                               &chosenLast, &proposedStep4, &savedList})
        array->clear();
    entryText = text.Trim();
}

void FormStichwahl::SetDataForResults(WDaten* data, WSharedFunctions* sharedFunctions, const WArray<long>& numbers)
{
    data_ = data;
    sharedFunctions_ = sharedFunctions;
    entryNumbers = numbers;
    mode = 1;
    runProposals = false;
}

void FormStichwahl::SetDataForSharedKeywords(WDaten* data, WSharedFunctions* sharedFunctions,
                                             const WArray<long>& numbers, const WString& current)
{
    // Called first because it sets mode 1; the mode is then overwritten with 2.
    SetDataForResults(data, sharedFunctions, numbers);
    currentKeywords = current;
    mode = 2;
}

void FormStichwahl::SetDataForLinkedEntries(WDaten* data, WSharedFunctions* sharedFunctions,
                                            const WArray<long>& numbers)
{
    SetDataForResults(data, sharedFunctions, numbers);
    mode = 3;
}

QString FormStichwahl::JoinChosen(const QStringList& keywords)
{
    // Items are already quoted by Selection, so {"a", "\"b,c\""} gives a,"b,c".
    return keywords.join(QLatin1Char(','));
}

QStringList FormStichwahl::Items() const
{
    return lb_1->List().Items();
}

void FormStichwahl::OnCreate()
{
    built_ = false;
    worker_.SetWindow(this, progb_1);
    InitWindow();
    // The list is built once the window shows, so its progress is seen.
    QTimer::singleShot(0, this, [this] {
        BuildList();
        built_ = true;
    });
}

void FormStichwahl::InitWindow()
{
    ListWindowFrame::RestorePlacement(this, WSettings::DefaultFilePath(), QString::fromLatin1(kPlacementSection));
    const bool results = mode == 1;
    for (QWidget* control :
         {static_cast<QWidget*>(optb_1), static_cast<QWidget*>(optb_2), static_cast<QWidget*>(checkbox_1)}) {
        control->setVisible(results);
        // Besides being hidden, the options leave the tab order outside mode 1.
        control->setFocusPolicy(results ? Qt::StrongFocus : Qt::NoFocus);
    }
    if (!results) {
        // Without the options the buttons move down into their room and the list grows: by half a
        // button, but no further than keeps "Abbrechen" inside the window, as far above its bottom
        // as it stands below "Ok" (half a button would push it partly out of the window).
        const int gap = cb_abbrechen->y() - (cb_ok->y() + cb_ok->height());
        const int room = height() - (cb_abbrechen->y() + cb_abbrechen->height()) - gap;
        // qBound gives qMax(0, qMin(room, half)). For example, Ok at y 300 with height 30 and
        // Abbrechen at y 340 with height 30 give a gap of 10. A window 390 high leaves room 390 -
        // 370 - 10 = 10, so shift = min(15, 10) = 10. A negative room gives 0.
        const int shift = qBound(0, cb_abbrechen->height() / 2, room);
        cb_ok->move(cb_ok->x(), cb_ok->y() + shift);
        cb_abbrechen->move(cb_abbrechen->x(), cb_abbrechen->y() + shift);
        progb_1->move(progb_1->x(), progb_1->y() + shift);
        cb_vorzeitig->move(cb_vorzeitig->x(), cb_ok->y());
        lb_1->resize(lb_1->width(), lb_1->height() + shift);
        if (auto* shares = findChild<ResizeShares*>())
            for (QWidget* control :
                 {static_cast<QWidget*>(cb_ok), static_cast<QWidget*>(cb_abbrechen), static_cast<QWidget*>(progb_1),
                  static_cast<QWidget*>(cb_vorzeitig), static_cast<QWidget*>(lb_1)})
                shares->rebase(control, control->geometry(), size());
    }
    const ListLook look = ListLook::FromSettingsFile();
    look.ApplyListFont(lb_1);
    look.ApplyBackColor(lb_1);
    look.ApplyBackColor(textb_1);
}

void FormStichwahl::ShowItems(const QStringList& items)
{
    lb_1->List().SetItems(items);
    ForgetFound();
}

void FormStichwahl::ForgetFound()
{
    // What the search box remembered belongs to the list that is gone.
    foundIndex = -2;
    foundWasSelected = false;
}

void FormStichwahl::BuildList()
{
    ShowItems({});
    savedList.clear();
    filterActive = false;
    if (mode == 0) {
        if (runProposals) {
            step = 1;
            setWindowTitle(QStringLiteral("Stichworte aus dem Text-Kontext"));
            cb_ok->setText(QStringLiteral("&Weiter"));
            // With no text to work from, the dialog falls back to the full list and offers no
            // early end.
            if (entryText.isEmpty()) {
                runProposals = false;
                cb_vorzeitig->hide();
                cb_vorzeitig->setFocusPolicy(Qt::NoFocus);
                RunFullList();
            } else {
                QString text = entryText;
                // The worker reads its own copy: the card index may change while the steps run.
                const WArray<SDaten> entries = data_ ? data_->GetEntries() : WArray<SDaten>();
                RunStep(
                    [&](ProgressSink& progress) {
                        if (!data_)
                            return QStringList();
                        // Read once for all four steps.
                        numbering_ = KeywordNumbering::Build(entries, &progress, QString());
                        return KeywordProposals::FromTextContext(numbering_, text, matchParts, &progress);
                    },
                    true);
                // Stored back after the step, because `text` is captured by reference in the body.
                entryText = text;
            }
        } else {
            RunFullList();
        }
    } else {
        SortedList::Distinct distinct;
        QSet<QString> current;
        if (mode == 2)
            for (const WString& keyword : currentKeywords.Split(u","))
                current.insert(keyword);
        // Keywords of all listed entries are merged into one distinct list. In mode 2, only
        // keywords matching an entry of `current` exactly are kept.
        for (long number : std::as_const(entryNumbers))
            for (const WString& keyword : keywordsOf(data_, number))
                if (mode != 2 || current.contains(keyword))
                    distinct.add(keyword);
        ShowItems(distinct.items());
    }
    lb_1->setFocus();
}

void FormStichwahl::ShowBusy(bool busy)
{
    for (QWidget* control : {static_cast<QWidget*>(cb_ok), static_cast<QWidget*>(cb_abbrechen)})
        control->setVisible(!busy);
    // The two options belong only to mode 1 and are hidden during a run in every mode.
    optb_1->setVisible(!busy && mode == 1);
    optb_2->setVisible(!busy && mode == 1);
    if (busy) {
        // Hidden while busy; RunStep shows it again after the step when an early end is offered.
        cb_vorzeitig->hide();
        cb_vorzeitig->setFocusPolicy(Qt::NoFocus);
    }
}

void FormStichwahl::RunFullList()
{
    setWindowTitle(kTitle);
    cb_ok->setText(QStringLiteral("&Ok"));
    ShowBusy(true);
    QStringList items;
    // The full list is the keyword list's; the chooser's bar shows no text for it. The worker reads
    // its own copy of the entries.
    const WArray<SDaten> entries = data_ ? data_->GetEntries() : WArray<SDaten>();
    worker_.Run(
        [&](ProgressSink&) { items = KeywordCounts::Collect(entries, KeywordCounts::Kind::Distinct, nullptr).sorted; });
    ShowBusy(false);
    lb_1->List().SetSortedItems(std::move(items));
    ForgetFound();
    savedList.clear();
}

void FormStichwahl::RunStep(const std::function<QStringList(ProgressSink&)>& body, bool offerEarlyEnd)
{
    ShowBusy(true);
    QStringList proposed;
    worker_.Run([&](ProgressSink& progress) { proposed = body(progress); });
    ShowBusy(false);
    if (offerEarlyEnd && runProposals) {
        cb_vorzeitig->show();
        cb_vorzeitig->setFocusPolicy(Qt::StrongFocus);
    }
    switch (step) {
    case 1: proposedStep1 = proposed; break;
    case 2: proposedStep2 = proposed; break;
    case 3: proposedStep3 = proposed; break;
    // Any step from 4 on stores into proposedStep4.
    default: proposedStep4 = proposed; break;
    }
    ShowItems(proposed);
    lb_1->setFocus();
    // Cleared so that the next filter saves this step's list for Reset.
    savedList.clear();
}

QStringList FormStichwahl::Selection() const
{
    QStringList selection;
    for (int row : lb_1->SelectedRows()) {
        const QString item = lb_1->Item(row);
        // Items with a comma are quoted, just as the keyword list does for its chosen keyword.
        selection.append(item.contains(QLatin1Char(',')) ? QLatin1Char('"') + item + QLatin1Char('"') : item);
    }
    return selection;
}

void FormStichwahl::ProposeFromSelection()
{
    // The selection is taken from the list of the step that is ending, before RunStep replaces the
    // items.
    chosenStep1 = Selection();
    step = 2;
    setWindowTitle(QStringLiteral("Stichworte im Kontext mit voriger Auswahl"));
    RunStep(
        [this](ProgressSink& progress) {
            return !data_ ? QStringList()
                          : KeywordProposals::FromSelection(numbering_, chosenStep1, proposedStep1, &progress);
        },
        true);
}

void FormStichwahl::ProposeFromOtherEntries()
{
    chosenStep2 = Selection();
    step = 3;
    setWindowTitle(QStringLiteral("Stichworte im Kontext mit anderen Einträgen"));
    RunStep(
        [this](ProgressSink& progress) {
            return !data_ ? QStringList()
                          : KeywordProposals::FromOtherEntries(numbering_, proposedStep1, proposedStep2, &progress);
        },
        true);
}

void FormStichwahl::ProposeRemaining()
{
    chosenStep3 = Selection();
    step = 4;
    setWindowTitle(QStringLiteral("Restliche Stichworte auswählen"));
    cb_ok->setText(QStringLiteral("&Ok"));
    RunStep(
        [this](ProgressSink& progress) {
            return !data_ ? QStringList()
                          : KeywordProposals::Remaining(
                              numbering_, {&proposedStep4, &proposedStep3, &proposedStep1, &proposedStep2}, &progress);
        },
        false);
}

void FormStichwahl::CollectSelection()
{
    chosenLast = Selection();
    step = 4;
    // Steps not reached keep the empty lists SetData left. An early end at step 2 gives
    // chosenStep1 followed by the current selection.
    chosenKeywords = JoinChosen(chosenStep1 + chosenStep2 + chosenStep3 + chosenLast);
}

void FormStichwahl::OnSearchChange()
{
    if (foundIndex >= 0)
        lb_1->SetSelected(foundIndex, foundWasSelected);
    foundIndex = lb_1->List().FindPrefix(textb_1->text());
    foundWasSelected = lb_1->IsSelected(foundIndex);
    if (foundIndex >= 0) {
        lb_1->SetSelected(foundIndex, true);
        lb_1->SetCaretRow(foundIndex);
    }
    UpdateFilterButton();
}

void FormStichwahl::UpdateFilterButton()
{
    const bool empty = textb_1->text().isEmpty();
    cb_filter->setText(empty ? QStringLiteral("&Reset") : QStringLiteral("&Filtern"));
    cb_filter->setEnabled(empty ? filterActive : true);
}

void FormStichwahl::OnFilterClick()
{
    if (worker_.IsBusy())
        return;
    if (filterActive && textb_1->text().isEmpty()) {
        filterActive = false;
        cb_filter->setEnabled(false);
        // Unlike the keyword list, Reset restores the saved copy rather than rebuilding.
        RestoreList();
    } else {
        cb_filter->setEnabled(true);
        FilterList();
    }
    UpdateFilterButton();
}

void FormStichwahl::FilterList()
{
    filter_->SetTerm(textb_1->text());
    if (filter_->Create(this) == 0)
        return;
    if (savedList.isEmpty())
        savedList = Items();
    QStringList kept;
    for (const QString& item : Items())
        if (filter_->Matches(item, sharedFunctions_))
            kept.append(item);
    // When nothing passes, the list stays as it was; savedList may already hold it, which makes no
    // difference on a later Reset.
    if (kept.isEmpty()) {
        MessageBox::information(this, QStringLiteral("Keine Einträge"),
                                QStringLiteral("Es sind keine Einträge vorhanden, die den Filterkriterien entsprechen. "
                                               "Die Liste wurde daher nicht gefiltert."));
        return;
    }
    // Reset restores the list only once a filter has been applied.
    filterActive = true;
    ShowItems(kept);
}

void FormStichwahl::RestoreList()
{
    ShowItems(savedList);
}

void FormStichwahl::OnOk()
{
    if (worker_.IsBusy() || !built_)
        return;
    // In proposal mode Ok advances to the next step, and the filter state is reset so each step
    // starts from its full proposal list.
    if (runProposals) {
        filterActive = false;
        UpdateFilterButton();
        cb_filter->setEnabled(false);
        switch (step) {
        case 1: ProposeFromSelection(); return;
        case 2: ProposeFromOtherEntries(); return;
        case 3: ProposeRemaining(); return;
        default:
            CollectSelection();
            SavePlacement();
            EndDialog(1);
            return;
        }
    }
    // Options are read only outside proposal mode, where the options may be shown.
    newResultsTab = checkbox_1->isChecked();
    andLinked = optb_1->isChecked();
    chosenKeywords = JoinChosen(Selection());
    SavePlacement();
    EndDialog(1);
}

void FormStichwahl::OnEarlyOk()
{
    if (worker_.IsBusy())
        return;
    // Ends with the current step's selection added to the steps already confirmed.
    CollectSelection();
    SavePlacement();
    EndDialog(1);
}

void FormStichwahl::OnCancel()
{
    if (worker_.IsBusy())
        return;
    SavePlacement();
    // Result 0 leaves chosenKeywords as it was.
    EndDialog(0);
}

bool FormStichwahl::OnCloseQuery()
{
    // Returning true keeps the window open while a run is busy or the list is still being built.
    if (worker_.IsBusy() || !built_)
        return true;
    SavePlacement();
    return false;
}

void FormStichwahl::SavePlacement()
{
    ListWindowFrame::SavePlacement(this, WSettings::DefaultFilePath(), QString::fromLatin1(kPlacementSection));
}

void FormStichwahl::ReleaseContents()
{
    // The numbering is the largest structure kept; it is rebuilt at the next step 1.
    numbering_ = KeywordNumbering();
    savedList = {};
    for (QStringList* proposed : {&proposedStep1, &proposedStep2, &proposedStep3, &proposedStep4})
        *proposed = {};
    lb_1->List().Clear();
}
