// The entry editor's attachments list: new, edited, deleted and dropped items, and the harvest of
// the addresses written in the text.
#include "editor/FormNeueingabe.h"

#include "data/AttachmentPath.h"
#include "editor/HyperlinkHarvest.h"
#include "platform/LineEnds.h"
#include "platform/widgets/MessageBox.h"
#include "settings/WSettings.h"

#include <QDir>

QString FormNeueingabe::AttachmentBase() const
{
    // Without a data file or "Nhnpfad" the item stays absolute (empty base).
    return QDir::cleanPath(settings_->AttachmentFolder());
}

// With checkbox_1 unchecked the text goes into the list just as typed or dropped; checked, it is
// made relative to AttachmentBase. New, edited and dropped items all pass through here, harvested
// links do not.
WString FormNeueingabe::AttachmentItem(const QString& text) const
{
    if (!checkbox_1->isChecked())
        return text;
    return AttachmentPath::MakeRelative(AttachmentBase(), text);
}

// The list's rows in display order joined with ';', the form HarvestHyperlinks hands on beside the
// record's stored attachments.
WString FormNeueingabe::JoinedLinks() const
{
    WArray<WString> items;
    for (int row = 0; row < lb_links->count(); ++row)
        items.append(lb_links->item(row)->text());
    return WString::Join(items, u';');
}

// The first call seeds the folder from Nhnpfad. The dialog gets the folder by pointer, so wherever
// it leaves it is where the next new or edited item starts. The selection is cleared whether or
// not the dialog was confirmed.
void FormNeueingabe::NewAttachment()
{
    if (!windows_.editAttachment)
        return;
    if (attachmentFolder_.isEmpty())
        attachmentFolder_ = settings_->Nhnpfad;
    QString text;
    if (windows_.editAttachment(this, &text, &attachmentFolder_))
        lb_links->addItem(AttachmentItem(text));
    lb_links->clearSelection();
}

// After clearSelection the list can still have a current item, so only a current item that is also
// selected is edited.
void FormNeueingabe::EditAttachment()
{
    QListWidgetItem* item = lb_links->currentItem();
    if (!windows_.editAttachment || !item || !item->isSelected())
        return;
    if (attachmentFolder_.isEmpty())
        attachmentFolder_ = settings_->Nhnpfad;
    QString text = item->text();
    if (windows_.editAttachment(this, &text, &attachmentFolder_)) {
        // An edited item moves to the end of the list.
        delete lb_links->takeItem(lb_links->row(item));
        lb_links->addItem(AttachmentItem(text));
    }
    lb_links->clearSelection();
}

// takeItem hands the item over to the caller, which is why it is deleted here.
void FormNeueingabe::DeleteAttachment()
{
    QListWidgetItem* item = lb_links->currentItem();
    if (item && item->isSelected())
        delete lb_links->takeItem(lb_links->row(item));
}

void FormNeueingabe::AddDroppedAttachments(const QStringList& paths)
{
    for (const QString& path : paths)
        lb_links->addItem(AttachmentItem(path));
    lb_links->clearSelection();
}

void FormNeueingabe::OnLinksDropped(const QStringList& paths)
{
    AddDroppedAttachments(paths);
}

// A double click edits the selected item and otherwise opens the dialog for a new one.
void FormNeueingabe::OnLinksDoubleClick()
{
    QListWidgetItem* item = lb_links->currentItem();
    if (item && item->isSelected())
        EditAttachment();
    else
        NewAttachment();
}

// The text is searched together with the record's stored attachments and the list's current items.
// The caret's selection is dropped afterwards, whatever the result. The chosen links, split at
// ';', go into the list as they are, without AttachmentItem's relative form.
void FormNeueingabe::HarvestHyperlinks()
{
    QTextCursor caret = rtb_main->textCursor();
    const WString found = HyperlinkHarvest::Find(rtb_main->GetText(), {record_[SDaten::Attachments], JoinedLinks()});
    caret.clearSelection();
    rtb_main->setTextCursor(caret);
    if (found.isEmpty()) {
        MessageBox::information(this, QStringLiteral("Hinweis"),
                                QStringLiteral("Es wurden keine oder aber keine neuen Hyperlinks im Text gefunden. Es "
                                               "wurden somit auch keine neuen Hyperlinks zu den Verknüpfungen "
                                               "hinzugefügt."));
        return;
    }
    WString chosen;
    if (!windows_.chooseLinks || !windows_.chooseLinks(this, found, &chosen))
        return;
    for (const WString& link : chosen.Split(u";"))
        lb_links->addItem(link);
}
