// The entry editor's help at the keyboard: autocorrect and shorthand as the user types, the two
// switches, and the live emphasis of the keywords in the text.
#include "editor/FormNeueingabe.h"

#include "editor/KeywordField.h"
#include "editor/TypedKeyPlaces.h"
#include "editor/WKorrekt.h"
#include "editor/WSteno.h"
#include "platform/LineEnds.h"
#include "platform/TextRules.h"
#include "platform/widgets/CommandTable.h"
#include "platform/widgets/MessageBox.h"
#include "settings/WSettings.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace {

constexpr unsigned kEnterKey = 13;
// The keyword box waits for this many characters before the aids look at it.
constexpr int kKeywordBoxMinimum = 4;

// The occurrences of every keyword that touch [from, to) of the document's text (letter case A-Z
// ignored), each keyword's search going on behind its last occurrence, as selections in `format`.
QList<QTextEdit::ExtraSelection> emphasisOf(QTextDocument& document, const WArray<WString>& keywords, bool wholeWord,
                                            const QTextCharFormat& format, qsizetype from, qsizetype to)
{
    // One paragraph break or line break is one character here as in the document.
    const QString text = document.toRawText();
    QList<QTextEdit::ExtraSelection> selections;
    QTextEdit::ExtraSelection selection{QTextCursor(&document), format};
    for (const WString& keyword : keywords) {
        if (keyword.isEmpty())
            continue;
        const auto next = [&](qsizetype at) {
            return wholeWord ? TextRules::findWholeWord(text, keyword, at, false, TextRules::isTextBoxDelimiter)
                             : TextRules::find(text, keyword, at, true);
        };
        for (qsizetype at = next(std::max<qsizetype>(0, from - keyword.size() + 1)); at >= 0 && at < to;
             at = next(at + keyword.size())) {
            selection.cursor.setPosition(int(at));
            selection.cursor.setPosition(int(at + keyword.size()), QTextCursor::KeepAnchor);
            selections.append(selection);
        }
    }
    return selections;
}

}  // namespace

void FormNeueingabe::StartKeyboardAids()
{
    // The boxes are made anew at every opening, and so are the places keys typed in them.
    typedKeys_ = std::make_unique<TypedKeyPlaces>();
    for (ExtendedRTB* box : {rtb_titel, rtb_main, rtb_autor, rtb_stichwort, rtb_vermerk})
        typedKeys_->Watch(box);
    emphasisKeywords_.clear();
    // The emphasis covers the text in view: what scrolls into view, or into a resized window, gets it then.
    QScrollBar* scrollBar = rtb_main->verticalScrollBar();
    connect(scrollBar, &QScrollBar::valueChanged, this, [this] { ShowEmphasis(); });
    connect(scrollBar, &QScrollBar::rangeChanged, this, [this] { ShowEmphasis(); });
}

void FormNeueingabe::OnBoxKeyDown(ExtendedRTB* box, const QKeyEvent& event)
{
    typedKeys_->KeyDown(box, event);
}

void FormNeueingabe::OnBoxKeyUp(ExtendedRTB* box, const QKeyEvent& event)
{
    // The aids work where the released key typed, never after a key that typed nothing (a caret
    // move, undo, redo): with keys rolling over, the caret has moved on since.
    TypedKeyPlaces::Typed typed = typedKeys_->KeyUp(box, event);
    QTextDocument* document = box->document();
    if (document->isEmpty())
        return;
    if (box == rtb_stichwort
        && (TypedKeyPlaces::VirtualKeyOf(event) == kEnterKey || document->characterCount() - 1 < kKeywordBoxMinimum))
        return;
    if (typed.isValid()) {
        if (settings_->Autokorrekt && korrekt_)
            (void)korrekt_->AutoCorrectAtCaret(typed.behind, typed.virtualKey);  // the box shows the change
        if (settings_->Steno)
            ExpandSteno(typed.behind);
    }
    SetClipboardStates(box);
}

void FormNeueingabe::ExpandSteno(QTextCursor& place)
{
    if (steno_)
        (void)steno_->ExpandBeforeCaret(place);  // the box shows the change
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
    if (settings_ && settings_->EmphStich && settings_->EmphEchtzeit)
        HighlightKeywords();
}

void FormNeueingabe::HighlightKeywords()
{
    if (!settings_->EmphStich)
        return;
    const WString box = LineEnds::fromWidget(rtb_stichwort->GetText());
    emphasisKeywords_ = box.Split(KeywordField::SeparatorOf(box));
    ShowEmphasis();
}

void FormNeueingabe::ShowEmphasis()
{
    if (emphasisKeywords_.isEmpty()) {
        if (!rtb_main->extraSelections().isEmpty())
            rtb_main->setExtraSelections({});
        return;
    }
    // Shown over the text, never in it: the text, its undo steps and its modified state stay. Only
    // the lines in view are searched and marked, so a key costs the same in any length of text.
    QTextCursor first = rtb_main->cursorForPosition(QPoint(0, 0));
    first.movePosition(QTextCursor::StartOfLine);
    QTextCursor last =
        rtb_main->cursorForPosition(QPoint(rtb_main->viewport()->width(), rtb_main->viewport()->height()));
    last.movePosition(QTextCursor::EndOfLine);
    QTextCharFormat emphasis;
    emphasis.setFontWeight(QFont::Bold);
    emphasis.setForeground(settings_->ShowFindColor.toQColor());
    // While a text just set is still being laid out the two ends can come in either order; the
    // scroll bar's range change at the end of that layout shows the emphasis again.
    const int from = std::min(first.position(), last.position());
    const int to = std::max(first.position(), last.position()) + 1;
    rtb_main->setExtraSelections(
        emphasisOf(*rtb_main->document(), emphasisKeywords_, settings_->EmphWholeWord, emphasis, from, to));
}
