// The entry editor's format commands: they write the format tags as visible text around the
// selection of the text box (or as an empty pair at the caret).
#include "editor/FormNeueingabe.h"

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

void FormNeueingabe::StoreLastFormat(const WString& opening, const WString& closing)
{
    lastFormat_ = {opening, closing};
    lastFormatPresent_ = true;
    MenuAction(kRepeatFormat)->setEnabled(true);
}

void FormNeueingabe::WrapSelection(const WString& opening, const WString& closing)
{
    if (!rtb_main->hasFocus())
        return;
    StoreLastFormat(opening, closing);
    wrap(rtb_main, opening, closing, true);
}

void FormNeueingabe::RepeatLastFormat()
{
    if (lastFormatPresent_)
        WrapSelection(lastFormat_.value(0), lastFormat_.value(1));
}

void FormNeueingabe::InsertColorTag(const QColor& colour)
{
    if (!rtb_main->hasFocus() || !colour.isValid())
        return;
    const WString opening = QString::asprintf("<color #%.2x%.2x%.2x>", colour.red(), colour.green(), colour.blue());
    const WString closing(u"</color>");
    // A final line break stays inside the colour tags.
    wrap(rtb_main, opening, closing, false);
    StoreLastFormat(opening, closing);
}

void FormNeueingabe::InsertFontTag(const QString& face, int points)
{
    if (!rtb_main->hasFocus() || face.isEmpty())
        return;
    const WString opening = QStringLiteral("<font %1,%2>").arg(face).arg(points);
    const WString closing(u"</font>");
    wrap(rtb_main, opening, closing, false);
    StoreLastFormat(opening, closing);
}

void FormNeueingabe::ChooseColour()
{
    if (!rtb_main->hasFocus())
        return;
    const QColor colour = chooseColour_
                              ? chooseColour_(this)
                              : QColorDialog::getColor(Qt::black, this, QStringLiteral("Schriftfarbe wählen"));
    // The dialog may have taken the focus; the tags go into the text box.
    rtb_main->setFocus();
    InsertColorTag(colour);
}

void FormNeueingabe::ChooseFont()
{
    if (!rtb_main->hasFocus())
        return;
    bool chosen = false;
    const QFont font = chooseFont_ ? chooseFont_(this, &chosen)
                                   : QFontDialog::getFont(&chosen, QFont(), this, QStringLiteral("Schriftart wählen"));
    rtb_main->setFocus();
    if (chosen)
        InsertFontTag(font.family(), font.pointSize());
}
