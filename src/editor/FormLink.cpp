/*
 * Runs the attachments dialog for one entry. OnCreate restores the placement, loads the list font
 * and colour, and fills the list from the entry's attachments field, split at semicolons. New,
 * changed and dropped items all go through AddItem, which keeps the list sorted, and each such
 * change sets `modified`; nothing here writes to the card index. OnOk joins the list back with
 * semicolons into `linksText` and ends with result 1, OnCancel ends with 0, and each way out saves
 * the placement first. SetData has to come before OnCreate, which reads the card index and entry
 * number it sets.
 */
#include "editor/FormLink.h"

#include "controls/AttachmentOpener.h"
#include "data/AttachmentPath.h"
#include "data/WDaten.h"
#include "editor/FormEditLink.h"
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/UrlOpener.h"
#include "platform/WColor.h"
#include "platform/WFont.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/ReadableColours.h"
#include "settings/WSettings.h"

#include <QCollator>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

namespace {

// Caption of every message box OpenLink shows.
const QString kErrorCaption = QStringLiteral("Fehler.");

}  // namespace

FormLink::FormLink()
    : editLink_(std::make_unique<FormEditLink>()),
      settingsFile_(WSettings::DefaultFilePath()),
      programFolder_(AppPaths().programFolder())
{}

FormLink::~FormLink() = default;

void FormLink::SetData(WDaten* cardIndex, unsigned entryNumber, const QString& baseFolder)
{
    cardIndex_ = cardIndex;
    entryNumber_ = entryNumber;
    baseFolder_ = baseFolder;
}

void FormLink::SetPlaces(const QString& settingsFile, const QString& programFolder)
{
    settingsFile_ = settingsFile;
    programFolder_ = programFolder;
}

void FormLink::OnCreate()
{
    // Items start out relative: AskItem and OnFilesDropped convert paths only while this box is
    // checked.
    checkbox_1->setChecked(true);
    // Reset at each opening, so a flag left from an earlier run of the same object does not carry
    // over.
    modified = false;
    windowSettings_.Init(settingsFile_, WString(kPlacementSection), this);
    if (windowSettings_.LoadPosition() == WWindowSettings::kMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    LoadListFont();
    FillList();
    lb_1->setFocus();
}

void FormLink::LoadListFont()
{
    // Without a settings file the list keeps its default font and background.
    if (!QFileInfo::exists(settingsFile_))
        return;
    const QString font = IniFile::read(settingsFile_, WSettings::kSection, u"ListviewSchrift", QString());
    // An empty font setting falls back to the fixed description given here.
    lb_1->setFont(WFont::fromDescription(font.isEmpty() ? QStringLiteral("8.MS Sans Serif") : font).toQFont());
    const QString colour = IniFile::read(settingsFile_, WSettings::kSection, u"BackColor", QString());
    // The font is applied even when no colour is stored; only the background is then left as it
    // is.
    if (colour.isEmpty())
        return;
    ReadableColours::SetBackground(lb_1, WColor::fromText(colour).toQColor());
}

void FormLink::FillList()
{
    lb_1->clear();
    if (cardIndex_) {
        const unsigned current = cardIndex_->GetCurrentEntry();
        // 1-based, hence the minus one below; with entryNumber_ 0 and current entry 3, entry 3 is
        // read, and with entryNumber_ 5 entry 5 is read. Without a card index the list stays
        // empty.
        const unsigned number = entryNumber_ != 0 && entryNumber_ != current ? entryNumber_ : current;
        for (const WString& item : cardIndex_->GetEntry(long(number) - 1)[SDaten::Attachments].Split(u";"))
            AddItem(item);
    }
    // The list was just cleared and refilled without a selection, so Edit and Delete start
    // disabled.
    EnableItemCommands();
}

void FormLink::AddItem(const QString& item)
{
    // The list keeps its items sorted, ignoring case, as the user reads them.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    int row = 0;
    // Stops at the first item that sorts after the new one, so equal items keep their order and a
    // duplicate goes behind them; inserting "b" into "a", "C" lands at row 1.
    while (row < lb_1->count() && collator.compare(lb_1->item(row)->text(), item) <= 0)
        ++row;
    lb_1->insertItem(row, item);
}

QStringList FormLink::Items() const
{
    QStringList items;
    for (int row = 0; row < lb_1->count(); ++row)
        items.append(lb_1->item(row)->text());
    return items;
}

QString FormLink::SelectedItem() const
{
    const QList<QListWidgetItem*> selected = lb_1->selectedItems();
    // With several selected items only the first counts.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void FormLink::EnableItemCommands()
{
    const bool selected = !lb_1->selectedItems().isEmpty();
    // ToolButton gives null before the toolbar is built, so those ids are skipped then.
    for (int id : {kEditButton, kDeleteButton})
        if (QAction* button = ToolButton(id))
            button->setEnabled(selected);
}

void FormLink::OnSelect()
{
    EnableItemCommands();
}

void FormLink::OnInitPopup()
{
    // Runs just before the context menu shows, so the menu always reflects the current selection.
    const bool selected = !lb_1->selectedItems().isEmpty();
    for (int id : {kEditItem, kDeleteItem})
        if (QAction* item = PopupItem(id))
            item->setEnabled(selected);
}

void FormLink::OpenLink()
{
    if (lb_1->selectedItems().isEmpty())
        return;
    const QString item = SelectedItem();
    // Tested before the general address check, so such items never reach UrlOpener.
    if (AttachmentPath::IsOutlookAddress(item)) {
        MessageBox::information(this, kErrorCaption,
                                QStringLiteral("Für Verknüpfungen mit \"outlook:\" gibt es auf diesem System kein "
                                               "Programm. Die Verknüpfung (%1) kann nicht geöffnet werden.")
                                    .arg(item));
        return;
    }
    if (AttachmentPath::IsAddress(item)) {
        if (!UrlOpener::Open(QUrl(item, QUrl::TolerantMode)))
            MessageBox::information(this, kErrorCaption,
                                    QStringLiteral("Die Verknüpfung (%1) konnte nicht geöffnet werden.").arg(item));
        return;
    }
    // Relative items are resolved against the base folder or the program's folder; the messages
    // below show the resolved path, not the list text.
    const QString path = AttachmentPath::Resolve(item, baseFolder_, programFolder_);
    const QFileInfo file(path);
    if (!file.exists()) {
        MessageBox::information(
            this, kErrorCaption,
            QStringLiteral("Die Datei scheint unter dieser Pfadangabe (%1) nicht mehr zu existieren.").arg(path));
        return;
    }
    // Only a Failed result is reported; any other result stays silent.
    if (AttachmentOpener::OpenFile(this, path) == AttachmentOpener::Result::Failed)
        MessageBox::information(this, kErrorCaption,
                                QStringLiteral("Die Datei (%1) konnte nicht geöffnet werden. Es ist kein Programm "
                                               "dafür eingerichtet.")
                                    .arg(path));
}

QString FormLink::RelativeFolder() const
{
    // Without a base the item stays absolute: relative to the program it would break when the
    // program moves.
    return baseFolder_;
}

bool FormLink::AskItem(const WString& text, QString& item)
{
    // The browse folder starts at the base folder and then follows the folder the editor last
    // used, for as long as this object lives.
    if (browseFolder_.isEmpty())
        browseFolder_ = baseFolder_;
    editLink_->SetData(text, browseFolder_);
    // Only result 1 counts as accepted; anything else leaves the list and the browse folder
    // untouched.
    if (editLink_->Create(this) != 1)
        return false;
    browseFolder_ = editLink_->folder;
    item = editLink_->linkText;
    if (checkbox_1->isChecked())
        item = AttachmentPath::MakeRelative(RelativeFolder(), item);
    return true;
}

void FormLink::NewLink()
{
    QString item;
    if (!AskItem(WString(), item))
        return;
    AddItem(item);
    modified = true;
}

void FormLink::EditLink()
{
    QListWidgetItem* selected = lb_1->selectedItems().isEmpty() ? nullptr : lb_1->selectedItems().first();
    if (!selected)
        return;
    QString item;
    if (!AskItem(WString(selected->text()), item))
        return;
    // Removed and added again rather than changed in place, so the changed text is sorted into its
    // new row.
    delete lb_1->takeItem(lb_1->row(selected));
    AddItem(item);
    modified = true;
    // The selection may have gone with the removed row, so the commands are re-checked.
    EnableItemCommands();
}

void FormLink::DeleteLink()
{
    if (lb_1->selectedItems().isEmpty())
        return;
    delete lb_1->takeItem(lb_1->row(lb_1->selectedItems().first()));
    modified = true;
    EnableItemCommands();
}

void FormLink::OnFilesDropped(const QStringList& paths)
{
    for (const QString& path : paths)
        AddItem(checkbox_1->isChecked() ? AttachmentPath::MakeRelative(RelativeFolder(), path) : path);
    // An empty drop leaves `modified` as it was.
    if (!paths.isEmpty())
        modified = true;
}

void FormLink::OnOk()
{
    WArray<WString> items;
    for (const QString& item : Items())
        items.append(item);
    // The list is sorted, so the field is written in sorted order, not in its stored order.
    linksText = WString::Join(items, u';');
    SavePlacement();
    // `linksText` is set only here; after Cancel or a close it keeps its previous value.
    EndDialog(1);
}

void FormLink::OnCancel()
{
    SavePlacement();
    EndDialog(0);
}

bool FormLink::OnCloseQuery()
{
    SavePlacement();
    // False lets the window close; the list is not handed back, as with Cancel.
    return false;
}

void FormLink::SavePlacement()
{
    // The placement is a convenience: a settings file that cannot be written loses nothing else.
    (void)windowSettings_.SaveAtClose();
}
