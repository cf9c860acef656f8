// The entry editor's window frame: hot keys, the command switchboard, the enabling of the
// commands and the clipboard commands.
#include "editor/FormNeueingabe.h"

#include "editor/HyperlinkHarvest.h"
#include "platform/ClipboardContent.h"
#include "platform/widgets/CommandTable.h"
#include "settings/WHKData.h"
#include "settings/WSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>

namespace {

// The hot-key slots of the editor's commands, in the order they are added.
constexpr struct {
    // The number used with GetCode, GetState and the hot-key file.
    int slot;
    int command;
} kHotKeys[] = {
    {44, FormNeueingabe::kCut},
    {45, FormNeueingabe::kCopy},
    {46, FormNeueingabe::kPaste},
    {42, FormNeueingabe::kAddKeyword},
    {43, FormNeueingabe::kRemoveKeyword},
    {57, FormNeueingabe::kTitleFromSelection},
    {28, FormNeueingabe::kBold},
    {29, FormNeueingabe::kItalic},
    {30, FormNeueingabe::kUnderline},
    {52, FormNeueingabe::kStrikeOut},
    {31, FormNeueingabe::kSymbol},
    {54, FormNeueingabe::kList},
    {55, FormNeueingabe::kCentre},
    {56, FormNeueingabe::kRepeatFormat},
    {35, FormNeueingabe::kAutocorrect},
    {36, FormNeueingabe::kSteno},
    {37, FormNeueingabe::kEditAutocorrect},
    {58, FormNeueingabe::kDate},
    {59, FormNeueingabe::kTime},
};

// Ctrl+Alt+A, in the hot-key file's terms (modifier bits 2 Ctrl, 4 Alt; virtual-key code).
constexpr int kFontHotKeyModifiers = 2 | 4;
constexpr int kFontHotKey = 'A';

// The simple tag pairs of the format commands.
constexpr struct {
    // FormNeueingabe command id that writes this pair.
    int command;
    // Toolbar position for the pair. -1 means there is no button, as for strike-out.
    int toolButton;
    const char16_t* opening;
    const char16_t* closing;
} kTagCommands[] = {
    {FormNeueingabe::kBold, FormNeueingabe::kToolBold, u"<f>", u"</f>"},
    {FormNeueingabe::kItalic, FormNeueingabe::kToolItalic, u"<k>", u"</k>"},
    {FormNeueingabe::kUnderline, FormNeueingabe::kToolUnderline, u"<u>", u"</u>"},
    {FormNeueingabe::kStrikeOut, -1, u"<d>", u"</d>"},
    {FormNeueingabe::kList, FormNeueingabe::kToolList, u"<l>", u"</l>"},
    {FormNeueingabe::kCentre, FormNeueingabe::kToolCentre, u"<c>", u"</c>"},
};

}  // namespace

// The editor's keys are cleared first, so every call starts from an empty list. Without hotkeys_
// the editor keeps no keys at all.
void FormNeueingabe::ApplyHotKeys()
{
    SetEditorHotKeys({});
    if (!hotkeys_)
        return;
    QList<QKeyCombination> keys;
    for (const auto& [slot, command] : kHotKeys) {
        const int code = hotkeys_->GetCode(slot);
        // A slot without a key gives no usable key and is left out.
        if (code == 0)
            continue;
        const int modifiers = hotkeys_->GetState(slot);
        // A key is collected only when the menu accepts it. The action's first shortcut is then
        // taken as that key.
        if (MenuCommands()->addAccelerator(command, modifiers, code))
            keys.append(MenuAction(command)->shortcut()[0]);
    }
    // "Schriftart" has no slot in the hot-key file: it takes its own key unless a slot holds that key.
    if (!hotkeys_->IsHotkeyInUse(kFontHotKeyModifiers, kFontHotKey)
        && MenuCommands()->addAccelerator(kFont, kFontHotKeyModifiers, kFontHotKey))
        keys.append(MenuAction(kFont)->shortcut()[0]);
    // The list keeps the order of kHotKeys, with the font key last.
    SetEditorHotKeys(keys);
}

// Positions without a button are ignored, so callers need not check them.
void FormNeueingabe::EnableToolbarButton(int position, bool enable)
{
    if (QAction* button = ToolAction(position))
        button->setEnabled(enable);
}

void FormNeueingabe::EnableClipboardCommands(bool enable)
{
    MenuAction(kCut)->setEnabled(enable);
    MenuAction(kCopy)->setEnabled(enable);
    EnableToolbarButton(kToolCut, enable);
    EnableToolbarButton(kToolCopy, enable);
    // Paste follows the stored clipboardOffersText_, not enable. OnMenuInit asks the clipboard
    // again each time the menu opens.
    MenuAction(kPaste)->setEnabled(clipboardOffersText_);
    EnableToolbarButton(kToolPaste, clipboardOffersText_);
}

void FormNeueingabe::EnableFormatCommands(bool enable)
{
    for (const auto& tag : kTagCommands) {
        MenuAction(tag.command)->setEnabled(enable);
        if (tag.toolButton >= 0)
            EnableToolbarButton(tag.toolButton, enable);
    }
    MenuAction(kFont)->setEnabled(enable);
    MenuAction(kColour)->setEnabled(enable);
    EnableToolbarButton(kToolColour, enable);
    EnableToolbarButton(kToolFont, enable);
    // Repeat also needs a stored format, which StoreLastFormat provides.
    MenuAction(kRepeatFormat)->setEnabled(enable && lastFormatPresent_);
}

bool FormNeueingabe::ClipboardOffersText()
{
    return ClipboardContent::OffersText(QApplication::clipboard()->mimeData());
}

void FormNeueingabe::SetClipboardStates(ExtendedRTB* box)
{
    EnableClipboardCommands(box->textCursor().hasSelection());
}

// focus_ is the last widget in this window that took the keyboard, as recorded by OnFocusChanged.
// It is returned only when it is one of the five boxes, so the link list or a button gives
// nullptr. focus_ persists while a menu or dialog is open, so menu commands still find the box.
ExtendedRTB* FormNeueingabe::FocusedBox() const
{
    for (ExtendedRTB* box : {rtb_titel, rtb_main, rtb_autor, rtb_stichwort, rtb_vermerk})
        if (box == focus_)
            return box;
    return nullptr;
}

void FormNeueingabe::OnFocusChanged(QWidget* now)
{
    // Only a move within the window counts. A menu, the menu bar in keyboard mode and the windows the
    // editor opens take the keyboard for a while and give it back to the control that had it; the
    // focus comes back from a dialog only when the window manager activates the window again.
    if (!isVisible() || now == nullptr || now->window() != this || now == menu_ || menu_->isAncestorOf(now))
        return;
    focus_ = now;
    // Format commands are enabled only while the text box has focus.
    EnableFormatCommands(now == rtb_main);
}

void FormNeueingabe::CutFromFocusedField()
{
    if (ExtendedRTB* box = FocusedBox()) {
        box->cut();
        return;
    }
    // Cutting from the link list copies the selected item's text. It then removes the item, and
    // takeItem hands it over for deletion.
    if (lb_links->hasFocus() && lb_links->currentItem() && lb_links->currentItem()->isSelected()) {
        QApplication::clipboard()->setText(lb_links->currentItem()->text());
        delete lb_links->takeItem(lb_links->currentRow());
    }
}

void FormNeueingabe::CopyFromFocusedField()
{
    if (ExtendedRTB* box = FocusedBox()) {
        box->copy();
        return;
    }
    if (lb_links->hasFocus() && lb_links->currentItem() && lb_links->currentItem()->isSelected())
        QApplication::clipboard()->setText(lb_links->currentItem()->text());
}

void FormNeueingabe::PasteIntoFocusedField()
{
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    // The link list is checked first. It adds the clipboard's plain text as a new item, and only
    // when that text is not empty.
    if (lb_links->hasFocus()) {
        const QString item = ClipboardContent::PlainText(clip);
        if (!item.isEmpty())
            lb_links->addItem(AttachmentItem(item));
        return;
    }
    // The box's own paste: the text box keeps RTF's formatting as format tags when the user
    // chose to keep it (its paste form, set at opening).
    if (ExtendedRTB* box = FocusedBox())
        box->PasteFrom(clip);
}

// The value changes only when the author box or the keyword box gains focus. Other boxes leave it
// as it is, so QuickAuthorInput sees the last of those two boxes.
void FormNeueingabe::OnBoxFocus(ExtendedRTB* box, bool gotFocus)
{
    if (gotFocus && box == rtb_autor)
        focusedField_ = 1;
    if (gotFocus && box == rtb_stichwort)
        focusedField_ = 2;
}

void FormNeueingabe::OnBoxMouseUp(ExtendedRTB* box)
{
    SetClipboardStates(box);
}

// The tag table is checked before the switch. Ids that neither of them handles go on to
// OnOtherMenuCommand.
void FormNeueingabe::OnMenuCommand(int id)
{
    for (const auto& tag : kTagCommands)
        if (tag.command == id) {
            WrapSelection(WString(tag.opening), WString(tag.closing));
            return;
        }
    switch (id) {
    case kCut: CutFromFocusedField(); break;
    case kCopy: CopyFromFocusedField(); break;
    case kPaste: PasteIntoFocusedField(); break;
    case kFont: ChooseFont(); break;
    case kColour: ChooseColour(); break;
    case kRepeatFormat: RepeatLastFormat(); break;
    case kAutocorrect: ToggleAutocorrect(); break;
    case kSteno: ToggleSteno(); break;
    default: OnOtherMenuCommand(id); break;
    }
}

// Positions that match neither the table nor the switch are ignored.
void FormNeueingabe::OnToolButton(int position)
{
    for (const auto& tag : kTagCommands)
        if (tag.toolButton == position) {
            WrapSelection(WString(tag.opening), WString(tag.closing));
            return;
        }
    switch (position) {
    case kToolCut: CutFromFocusedField(); break;
    case kToolCopy: CopyFromFocusedField(); break;
    case kToolPaste: PasteIntoFocusedField(); break;
    case kToolColour: ChooseColour(); break;
    case kToolFont: ChooseFont(); break;
    default: break;
    }
}

void FormNeueingabe::OnPopupCommand(Popup popup, int id)
{
    // In every popup, the clipboard items are the ids up to kPopupPaste. The title menu works on
    // the title box directly, not through FocusedBox.
    if (popup == Popup::Title && id <= kPopupPaste) {
        // The title menu's clipboard items act on the title box itself.
        if (id == kPopupCut)
            rtb_titel->cut();
        else if (id == kPopupCopy)
            rtb_titel->copy();
        else
            rtb_titel->paste();
        return;
    }
    // Other popups map their clipboard items to the menu commands, which act on the focused box.
    // The Links popup's low ids are its own commands and go on.
    if (popup != Popup::Links && id <= kPopupPaste) {
        OnMenuCommand(id == kPopupCut ? kCut : id == kPopupCopy ? kCopy : kPaste);
        return;
    }
    OnOtherPopupCommand(popup, id);
}

// Enabling is recomputed each time the menu opens. The keyword and title items depend on the text
// box's trimmed selection, even when another box has focus.
void FormNeueingabe::OnMenuInit()
{
    const WString selection = WString(rtb_main->GetSelText()).Trim();
    const bool linkSelected = lb_links->currentItem() && lb_links->currentItem()->isSelected();
    MenuAction(kEditLink)->setEnabled(linkSelected && IsCommandAvailable(kEditLink));
    MenuAction(kDeleteLink)->setEnabled(linkSelected);
    for (int id : {kAddKeyword, kRemoveKeyword, kTitleFromSelection})
        MenuAction(id)->setEnabled(!selection.isEmpty());
    MenuAction(kPaste)->setEnabled(ClipboardOffersText());
    MenuAction(kFindReplace)->setEnabled(!rtb_main->document()->isEmpty());
    MenuAction(kHarvestLinks)
        ->setEnabled(HyperlinkHarvest::HoldsHyperlink(rtb_main->GetText()) && IsCommandAvailable(kHarvestLinks));
    const bool boxFocused = FocusedBox() != nullptr;
    MenuAction(kDate)->setEnabled(boxFocused);
    MenuAction(kTime)->setEnabled(boxFocused);
    MenuCommands()->setChecked(kAutocorrect, settings_->Autokorrekt);
    MenuCommands()->setChecked(kSteno, settings_->Steno);
    for (int id : {kSymbol, kNewLink, kEditAutocorrect})
        MenuAction(id)->setEnabled(IsCommandAvailable(id));
}

void FormNeueingabe::OnPopupInit(Popup popup)
{
    // Items that the popup lacks are skipped.
    const auto enable = [this, popup](int id, bool on) {
        if (QAction* item = PopupAction(popup, id))
            item->setEnabled(on);
    };
    const auto selectionOf = [](const ExtendedRTB* box) { return WString(box->GetSelText()).Trim(); };
    const bool paste = ClipboardOffersText();
    // Each translation item runs a lookup and so refills translation_. Taking keywords from the
    // previous entry is offered only in new-entry mode.
    switch (popup) {
    case Popup::Main: {
        const WString selection = selectionOf(rtb_main);
        const bool some = !selection.isEmpty();
        for (int id : {int(kPopupCut), int(kPopupCopy), int(kMainAddKeyword), int(kMainRemoveKeyword), int(kMainTitle)})
            enable(id, some);
        enable(kPopupPaste, paste);
        enable(kMainFindReplace, !rtb_main->document()->isEmpty());
        enable(kMainSearch, some && search_);
        enable(kMainAutocorrect, some && IsCommandAvailable(kEditAutocorrect));
        enable(kMainHarvestLinks,
               HyperlinkHarvest::HoldsHyperlink(rtb_main->GetText()) && IsCommandAvailable(kHarvestLinks));
        enable(kMainTranslation, some && LookUpTranslation(selection));
        enable(kMainSynonyms, some && IsCommandAvailable(kMainSynonyms));
        break;
    }
    case Popup::Keyword: {
        const WString selection = selectionOf(rtb_stichwort);
        const bool some = !selection.isEmpty();
        enable(kPopupCut, some);
        enable(kPopupCopy, some);
        enable(kPopupPaste, paste);
        enable(kKeywordSearch, some && search_);
        enable(kKeywordAutocorrect, some && IsCommandAvailable(kEditAutocorrect));
        enable(kKeywordFromPrevious, mode_ == kModeNew);
        enable(kKeywordTranslation, some && LookUpTranslation(selection));
        break;
    }
    case Popup::Author:
    case Popup::Remark:
    case Popup::Title: {
        ExtendedRTB* box = popup == Popup::Author ? rtb_autor : popup == Popup::Remark ? rtb_vermerk : rtb_titel;
        const WString selection = selectionOf(box);
        const bool some = !selection.isEmpty();
        enable(kPopupCut, some);
        enable(kPopupCopy, some);
        enable(kPopupPaste, paste);
        if (popup == Popup::Title) {
            enable(kTitleAddKeyword, some);
            enable(kTitleRemoveKeyword, some);
        } else {
            enable(kAuthorAutocorrect, some && IsCommandAvailable(kEditAutocorrect));  // same id in both
            if (popup == Popup::Remark)
                enable(kRemarkTranslation, some && LookUpTranslation(selection));
        }
        break;
    }
    case Popup::Links: {
        const bool selected = lb_links->currentItem() && lb_links->currentItem()->isSelected();
        enable(kLinksNew, IsCommandAvailable(kNewLink));
        enable(kLinksEdit, selected && IsCommandAvailable(kEditLink));
        enable(kLinksDelete, selected);
        break;
    }
    }
}
