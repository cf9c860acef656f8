// The entry editor's format commands: they write the format tags as visible text around the
// selection of the text box (or as an empty pair at the caret).
#include "editor/FormNeueingabe.h"

#include "data/MarkupWriter.h"

#include <QColorDialog>
#include <QFontDialog>

namespace {

// The selection without blanks at its ends (and, when `dropLineEnd`, without a final line end),
// as positions in the box and the text that stays.
struct Trimmed {
    qsizetype start;
    qsizetype end;
    QString text;
};

Trimmed trimmedSelection(const ExtendedRTB* box, bool dropLineEnd)
{
    const QTextCursor cursor = box->textCursor();
    Trimmed result{cursor.selectionStart(), cursor.selectionEnd(), box->GetSelText()};
    if (dropLineEnd && result.text.endsWith(u'\n'))
        result.text.chop(1);
    while (result.text.endsWith(u' '))
        result.text.chop(1);
    result.end = std::min(result.end, result.start + result.text.size());
    qsizetype leading = 0;
    while (leading < result.text.size() && result.text.at(leading) == u' ')
        ++leading;
    result.text.remove(0, leading);
    result.start += leading;
    return result;
}

// The pair goes around the trimmed selection, or at the caret with the caret between the tags.
// Inserted without an undo step of its own, as the tags are part of the writing.
void wrap(ExtendedRTB* box, const QString& opening, const QString& closing, bool dropLineEnd)
{
    QTextCursor cursor = box->textCursor();
    if (!cursor.hasSelection()) {
        const qsizetype caret = cursor.position();
        box->ReplaceSel(opening + closing);
        box->SetSel(caret + opening.size(), caret + opening.size());
        return;
    }
    const Trimmed selection = trimmedSelection(box, dropLineEnd);
    box->SetSel(selection.start, selection.end);
    box->ReplaceSel(opening + selection.text + closing);
}

}  // namespace

ExtendedRTB* FormNeueingabe::FormatBox() const
{
    return FocusedBox() == rtb_main ? rtb_main : nullptr;
}

void FormNeueingabe::StoreLastFormat(const WString& opening, const WString& closing)
{
    lastFormat_ = {opening, closing};
    lastFormatPresent_ = true;
    MenuAction(kRepeatFormat)->setEnabled(true);
}

void FormNeueingabe::WrapFormat(ExtendedRTB* target, const WString& opening, const WString& closing, bool dropLineEnd)
{
    if (target == nullptr)
        return;
    StoreLastFormat(opening, closing);
    wrap(target, opening, closing, dropLineEnd);
}

void FormNeueingabe::WrapSelection(const WString& opening, const WString& closing)
{
    WrapFormat(FormatBox(), opening, closing, true);
}

void FormNeueingabe::RepeatLastFormat()
{
    if (lastFormatPresent_)
        WrapSelection(lastFormat_.value(0), lastFormat_.value(1));
}

// A final line break stays inside the colour and font tags.
void FormNeueingabe::InsertColorTag(const QColor& colour)
{
    if (colour.isValid())
        WrapFormat(FormatBox(), MarkupWriter::ColourTag(colour), WString(u"</color>"), false);
}

void FormNeueingabe::InsertFontTag(const QString& face, int points)
{
    if (!face.isEmpty())
        WrapFormat(FormatBox(), MarkupWriter::FontTag(face, points), WString(u"</font>"), false);
}

// The box and its selection are taken before the dialog opens: the keyboard comes back to the
// window only when the window manager activates it again, some time after the dialog has closed.
void FormNeueingabe::ChooseColour()
{
    const QPointer<ExtendedRTB> target = FormatBox();
    if (target == nullptr)
        return;
    const QTextCursor selection = target->textCursor();
    const QColor colour = chooseColour_
                              ? chooseColour_(this)
                              : QColorDialog::getColor(Qt::black, this, QStringLiteral("Schriftfarbe wählen"));
    if (target == nullptr)
        return;
    target->setTextCursor(selection);
    target->setFocus();
    if (colour.isValid())
        WrapFormat(target, MarkupWriter::ColourTag(colour), WString(u"</color>"), false);
}

void FormNeueingabe::ChooseFont()
{
    const QPointer<ExtendedRTB> target = FormatBox();
    if (target == nullptr)
        return;
    const QTextCursor selection = target->textCursor();
    bool chosen = false;
    const QFont font = chooseFont_ ? chooseFont_(this, &chosen)
                                   : QFontDialog::getFont(&chosen, QFont(), this, QStringLiteral("Schriftart wählen"));
    if (target == nullptr)
        return;
    target->setTextCursor(selection);
    target->setFocus();
    if (chosen && !font.family().isEmpty())
        WrapFormat(target, MarkupWriter::FontTag(font.family(), font.pointSize()), WString(u"</font>"), false);
}
