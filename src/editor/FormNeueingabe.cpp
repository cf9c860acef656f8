// The entry editor's hand-over, opening, saving, cancel and close.
#include "editor/FormNeueingabe.h"

#include "data/EntryTimeStamp.h"
#include "data/WDaten.h"
#include "editor/EditorSearch.h"
#include "editor/KeywordField.h"
#include "editor/TypedKeyPlaces.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/FileExtension.h"
#include "platform/LineEnds.h"
#include "platform/TextRules.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/ReadableColours.h"
#include "platform/widgets/ResizeShares.h"
#include "platform/widgets/WFindReplaceDialog.h"
#include "services/DataChange.h"
#include "services/FormDropFrage.h"
#include "services/FormStarthinweis.h"
#include "services/ReferenceRebuildQuestion.h"
#include "services/WLesezeichen.h"
#include "settings/WSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>

namespace {

// A box's text as a field keeps it: CR LF line ends, only what the code page holds.
WString fieldText(const ExtendedRTB* box)
{
    return WString(Cp1252::storable(LineEnds::fromWidget(box->GetText())));
}

void showField(ExtendedRTB* box, const WString& field)
{
    box->SetText(LineEnds::toWidget(field));
}

// The question before the editor closes without storing; Return keeps what was typed.
bool userDropsTheInput(QWidget* editor)
{
    return MessageBox::yesNo(editor, QStringLiteral("Eingabe Abbrechen"),
                             QStringLiteral("Möchten Sie die Eingabe wirklich abbrechen?"), MessageBox::Answer::No)
           == MessageBox::Answer::Yes;
}

}  // namespace

FormNeueingabe::FormNeueingabe()
    : jobWindow_(std::make_unique<FormStarthinweis>()),
      dropQuestion_(std::make_unique<FormDropFrage>())
{
    // The object outlives its window: a closed editor leaves other programs' clipboard alone.
    connect(this, &QDialog::finished, this, [this] { disconnect(clipboardWatch_); });
    focusWatch_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

// The window's own destruction moves the focus; by then the editor is gone.
FormNeueingabe::~FormNeueingabe()
{
    disconnect(focusWatch_);
}

void FormNeueingabe::SetData(WDaten* data, WSettings* settings, WFremd* fremd, WKorrekt* korrekt, WSteno* steno,
                             WHKData* hotkeys, WLesezeichen* bookmarks, int mode, bool insert)
{
    data_ = data;
    settings_ = settings;
    fremd_ = fremd;
    korrekt_ = korrekt;
    steno_ = steno;
    hotkeys_ = hotkeys;
    bookmarks_ = bookmarks;
    mode_ = mode;
    insert_ = insert;
}

void FormNeueingabe::OnCreate()
{
    InitEntryEditor();
    OnMainTextCreate();
    StartKeyboardAids();
    opened_ = EntrySnapshot();
    // Paste follows the clipboard while the window is open.
    clipboardWatch_ = connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        clipboardOffersText_ = ClipboardOffersText();
        EnableClipboardCommands(MenuAction(kCut)->isEnabled());
    });
    // Cut and copy act on the selected attachment while the list has the focus.
    connect(lb_links, &QListWidget::itemSelectionChanged, this,
            [this] { EnableClipboardCommands(!lb_links->selectedItems().isEmpty()); });
}

QStringList FormNeueingabe::EntrySnapshot() const
{
    QStringList texts;
    for (const ExtendedRTB* box : {rtb_titel, rtb_main, rtb_autor, rtb_stichwort, rtb_vermerk})
        texts.append(box->GetText());
    texts.append(JoinedLinks());
    return texts;
}

unsigned FormNeueingabe::EntryForEditor() const
{
    const unsigned current = data_->GetCurrentEntry();
    const unsigned shown = settings_->editorEntry;
    // A number from the main window's view that names no entry counts as none.
    if (shown != 0 && shown != current && shown <= data_->GetEntryCount())
        return shown;
    return current;
}

void FormNeueingabe::InitEntryEditor()
{
    setMinimumSize(ResizeShares::leastSize(this, QSize(width() * 2 / 3, height() * 2 / 3)));
    windowSettings_.Init(settings_->FilePath(), WString(u"FormNeueingabe"), this);
    if (windowSettings_.LoadPosition() == WWindowSettings::kMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);

    WDaten::ClearEntryFields(record_);
    focusedField_ = 0;
    focus_ = nullptr;
    lastFormat_.resize(2);
    lastFormatPresent_ = false;
    MenuAction(kEditLink)->setEnabled(false);
    MenuAction(kDeleteLink)->setEnabled(false);

    const unsigned entry = EntryForEditor();
    if (mode_ == kModeChange && entry >= 1)
        LoadEntryIntoBoxes(data_->GetEntry(long(entry) - 1));
    if (mode_ == kModeNew && settings_->Autoclip) {
        const QString clip = QApplication::clipboard()->text();
        const unsigned count = data_->GetEntryCount();
        const WString lastText = count == 0 ? WString() : data_->GetEntry(long(count) - 1)[SDaten::Text];
        if (count == 0 || TextRules::findFoldingAZ(lastText, LineEnds::fromWidget(clip)) < 0)
            rtb_main->SetText(LineEnds::toWidget(clip));
    }

    ApplyHotKeys();
    clipboardOffersText_ = ClipboardOffersText();
    EnableClipboardCommands(false);
    EnableFormatCommands(false);
    ApplyFontsAndColours();
    if (mode_ == kModeNew)
        setWindowTitle(insert_ ? QStringLiteral("Neuer Eintrag (einfügen)") : QStringLiteral("Neuer Eintrag"));
    else if (mode_ == kModeChange)
        setWindowTitle(QStringLiteral("Eintrag ändern"));
    rtb_titel->setFocus();
    rtb_titel->SetSel(0, 0);
}

void FormNeueingabe::LoadEntryIntoBoxes(const SDaten& entry)
{
    for (int field : {SDaten::TimeStamps, SDaten::Attachments, SDaten::References})
        record_[field] = entry[field];
    showField(rtb_titel, entry[SDaten::Title]);
    showField(rtb_main, entry[SDaten::Text]);
    showField(rtb_autor, entry[SDaten::Author]);
    showField(rtb_vermerk, entry[SDaten::Remark]);
    showField(rtb_stichwort, KeywordField::ToBox(entry[SDaten::Keywords]));
    if (!entry[SDaten::Attachments].isEmpty())
        for (const WString& item : entry[SDaten::Attachments].Split(u";"))
            lb_links->addItem(item);
}

void FormNeueingabe::ApplyFontsAndColours()
{
    const struct {
        QWidget* control;
        const WFont& font;
    } fonts[] = {{rtb_main, settings_->MainSchrift},
                 {rtb_autor, settings_->AutorSchrift},
                 {rtb_stichwort, settings_->StichSchrift},
                 {rtb_vermerk, settings_->KommSchrift},
                 {lb_links, settings_->ListviewSchrift}};
    for (const auto& [control, font] : fonts)
        if (!font.isEmpty())
            control->setFont(font.toQFont());
    if (settings_->BackColor.isEmpty())
        return;
    for (QWidget* control :
         std::initializer_list<QWidget*>{rtb_titel, rtb_main, rtb_autor, rtb_stichwort, rtb_vermerk, lb_links})
        ReadableColours::SetBackground(control, settings_->BackColor.toQColor());
}

void FormNeueingabe::OnMainTextCreate()
{
    (void)rtb_main->SetTextLimit(0);  // 0 is the largest limit, always accepted
    (void)rtb_vermerk->SetTextLimit(0);
    rtb_main->SetPasteForm(settings_->Oripaste ? ExtendedRTB::PasteForm::FormatTags
                                               : ExtendedRTB::PasteForm::PlainText);
    const QString path = settings_->preloadFile;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    const bool asText = FileExtension::of(path).toLower() == QLatin1String(".txt");
    // Read through the bounded readers; a file that cannot be read leaves the text as it is.
    if (rtb_main->LoadFromFile(path, !asText))
        rtb_main->SetText(rtb_main->GetText());
    settings_->preloadFile.clear();
}

bool FormNeueingabe::BoxesHoldText() const
{
    for (const ExtendedRTB* box : {rtb_titel, rtb_main, rtb_autor, rtb_vermerk, rtb_stichwort})
        if (!box->document()->isEmpty())
            return true;
    return false;
}

WString FormNeueingabe::RemoveDuplicateKeywords(const WString& keywords, const WString& separator, bool joinWithComma)
{
    return KeywordField::RemoveDuplicates(keywords, separator, joinWithComma, &duplicatesFound_);
}

void FormNeueingabe::ReportDuplicateKeywords()
{
    if (duplicatesFound_)
        MessageBox::information(this, QStringLiteral("Doppelte Stichworteinträge"),
                                QStringLiteral("Es wurden doppelte Stichwortangaben identifiziert und die Dubletten "
                                               "entfernt. Bitte prüfen Sie ggf. die Stichworte noch einmal."));
}

WString FormNeueingabe::MakeTimestamp(const WString& field) const
{
    const QDateTime now = data_->GetClock().localNow();
    return mode_ == kModeNew ? EntryTimeStamp::Created(field, now) : EntryTimeStamp::Changed(field, now);
}

bool FormNeueingabe::HoldsTypedWork() const
{
    if (mode_ == kModeChange)
        return EntrySnapshot() != opened_;
    return BoxesHoldText() || lb_links->count() > 0;
}

void FormNeueingabe::AskForText()
{
    MessageBox::information(this, QStringLiteral("Kein Text"),
                            QStringLiteral("Ein Eintrag braucht einen Text. Bitte geben Sie einen Text ein."));
    // Set while the box may still hold the keyboard: the editor gives it to its focus widget once
    // it is active again.
    rtb_main->setFocus();
}

void FormNeueingabe::SaveEntry()
{
    if (rtb_main->document()->isEmpty()) {
        // An entry is nothing without its text; what was typed beside it stays for the text to come.
        if (HoldsTypedWork()) {
            AskForText();
            return;
        }
        Finish(1);
        return;
    }
    const unsigned entry = EntryForEditor();
    // A change needs an entry to replace; without one nothing is stored.
    if (mode_ == kModeChange && entry == 0) {
        Finish(1);
        return;
    }

    WString separator;
    const WString keywords = KeywordField::FromBox(fieldText(rtb_stichwort), &separator);
    showField(rtb_stichwort, RemoveDuplicateKeywords(keywords, separator, true));
    ReportDuplicateKeywords();

    record_[SDaten::Title] = fieldText(rtb_titel).Trim();
    record_[SDaten::Text] = fieldText(rtb_main).Trim();
    record_[SDaten::Keywords] = fieldText(rtb_stichwort).Trim();
    record_[SDaten::Author] = fieldText(rtb_autor).Trim();
    record_[SDaten::Remark] = fieldText(rtb_vermerk).Trim();
    if (settings_->Zeitstempel)
        record_[SDaten::TimeStamps] = MakeTimestamp(record_[SDaten::TimeStamps]);
    record_[SDaten::Attachments] = WString(Cp1252::storable(JoinedLinks()));

    if (mode_ == kModeNew) {
        record_[SDaten::References].clear();
        if (insert_) {
            InsertNewEntry();
            Finish(1);
            return;
        }
        data_->AppendEntry(record_);
    } else {
        data_->SetEntry(record_, long(entry) - 1);
    }
    RecordChange();
    Finish(1);
}

void FormNeueingabe::RecordChange()
{
    // Written on the writer's thread, so OK does not wait for the whole card index to be written.
    DataChange::Record(*data_, *settings_, backups_);
}

void FormNeueingabe::InsertNewEntry()
{
    const unsigned entry = EntryForEditor();
    if (entry != data_->GetCurrentEntry())
        data_->SetCurrentEntry(entry);
    settings_->editorEntry = 0;
    data_->SetInsertBuffer(record_);
    jobWindow_->SetData(data_, JobInsert, QString(), WString(), nullptr);
    jobWindow_->Create(this);
    if (jobWindow_->GetReport().outcome != JobOutcome::Completed) {
        RecordChange();  // OK marks the card index changed, whatever became of the insertion
        return;
    }
    // After the insertion, so the renumbered result rows read their titles from the entries now there.
    bookmarks_->RenumberBookmarks(entry + 1, true);
    if (search_)
        search_->RenumberEditorResults(entry + 1, true);
    (void)ReferenceRebuildQuestion(this, *jobWindow_, *data_, [this] { RecordChange(); })
        .Offer(ReferenceRebuildQuestion::AfterEntriesChanged(
            QStringLiteral("Es wurde ein Eintrag eingefügt. Dadurch sind die Verweise wahrscheinlich nicht mehr "
                           "aktuell. Soll die Verweisliste jetzt aktualisiert werden?")));
}

void FormNeueingabe::SavePlacement()
{
    // A placement that cannot be written only costs the next opening its place.
    (void)windowSettings_.SaveAtClose();
}

void FormNeueingabe::Leave()
{
    SavePlacement();
    if (findDialog_)
        findDialog_->close();
    if (search_)
        search_->CloseEditorResults();
}

void FormNeueingabe::Finish(int result)
{
    Leave();
    EndDialog(result);
}

void FormNeueingabe::OnCancel()
{
    if (userDropsTheInput(this))
        Finish(0);
}

bool FormNeueingabe::OnCloseQuery()
{
    // What OK would keep in the editor for want of a text is not dropped without a question either.
    if (HoldsTypedWork() && !userDropsTheInput(this))
        return true;
    Leave();
    return false;
}
