// The entry editor's help at the keyboard: autocorrect and shorthand as the user types, the two
// switches, and the live emphasis of the keywords in the text.
#include "editor/FormNeueingabe.h"

#include "editor/KeywordField.h"
#include "editor/WKorrekt.h"
#include "editor/WSteno.h"
#include "platform/LineEnds.h"
#include "platform/RichEdit.h"
#include "platform/widgets/CommandTable.h"
#include "platform/widgets/MessageBox.h"
#include "settings/WSettings.h"

#include <QTextCharFormat>

namespace {

constexpr unsigned kEnterKey = 13;
// The keyword box waits for this many characters before the aids look at it.
constexpr int kKeywordBoxMinimum = 4;

}  // namespace

void FormNeueingabe::OnBoxKeyUp(ExtendedRTB* box, unsigned virtualKey)
{
    QTextDocument* document = box->document();
    if (document->isEmpty())
        return;
    if (box == rtb_stichwort && (virtualKey == kEnterKey || document->characterCount() - 1 < kKeywordBoxMinimum))
        return;
    if (settings_->Autokorrekt && korrekt_) {
        QTextCursor caret = box->textCursor();
        if (korrekt_->AutoCorrectAtCaret(caret, virtualKey))
            box->setTextCursor(caret);
    }
    if (settings_->Steno)
        ExpandSteno(box);
    SetClipboardStates(box);
}

void FormNeueingabe::ExpandSteno(ExtendedRTB* box)
{
    if (!steno_ || box->textCursor().hasSelection())
        return;
    QTextCursor caret = box->textCursor();
    if (steno_->ExpandBeforeCaret(caret))
        box->setTextCursor(caret);
}

void FormNeueingabe::ToggleAutocorrect()
{
    settings_->Autokorrekt = !settings_->Autokorrekt;
    MenuCommands()->setChecked(kAutocorrect, settings_->Autokorrekt);
}

void FormNeueingabe::ToggleSteno()
{
    settings_->Steno = !settings_->Steno;
    MenuCommands()->setChecked(kSteno, settings_->Steno);
    if (settings_->Steno)
        LoadStenoFile();
}

void FormNeueingabe::LoadStenoFile()
{
    if (!steno_)
        return;
    const WSteno::LoadResult loaded = steno_->LoadFile();
    if (loaded == WSteno::LoadResult::Loaded)
        return;
    MessageBox::information(this, WSteno::MissingFileCaption(), WSteno::MissingFileText(steno_->GetFilePath()));
    settings_->Steno = false;
    MenuCommands()->setChecked(kSteno, false);
}

void FormNeueingabe::OnKeywordsChanged()
{
    if (!settings_ || !settings_->EmphStich || !settings_->EmphEchtzeit)
        return;
    // The emphasis is shown, never saved: it leaves the text and its modified state alone.
    const bool modified = rtb_main->document()->isModified();
    QTextCursor all(rtb_main->document());
    all.select(QTextCursor::Document);
    QTextCharFormat plain;
    plain.setFontWeight(QFont::Normal);
    plain.setForeground(rtb_main->palette().text());
    all.mergeCharFormat(plain);
    HighlightKeywords();
    rtb_main->document()->setModified(modified);
}

void FormNeueingabe::HighlightKeywords()
{
    if (!settings_->EmphStich)
        return;
    const WString box = LineEnds::fromWidget(rtb_stichwort->GetText());
    const WArray<WString> keywords = box.Split(KeywordField::SeparatorOf(box));
    RichEdit edit(*rtb_main->document());
    const int flags = settings_->EmphWholeWord ? RichEdit::WholeWord : 0;
    QTextCharFormat emphasis;
    emphasis.setFontWeight(QFont::Bold);
    emphasis.setForeground(settings_->ShowFindColor.toQColor());
    for (const WString& keyword : keywords) {
        for (qsizetype at = edit.find(keyword, 0, -1, flags); at >= 0;
             at = edit.find(keyword, at + keyword.size(), -1, flags)) {
            edit.select(at, at + keyword.size());
            edit.mergeCharFormat(emphasis);
        }
    }
    QTextCursor caret = rtb_main->textCursor();
    caret.clearSelection();
    rtb_main->setTextCursor(caret);
}
