/*
 * Hands the selected word to the autocorrect list editor, then swaps it in place for the
 * correction the list now holds.
 */
#include "editor/AutocorrectSelection.h"

#include "controls/ExtendedRTB.h"
#include "editor/WKorrekt.h"
#include "platform/RichEdit.h"

void AutocorrectSelection::Run(ExtendedRTB& box, const WKorrekt& korrekt,
                               const std::function<void(const WString&)>& editList)
{
    const QTextCursor selection = box.textCursor();
    const QString selected = RichEdit::selectedPlainText(selection);
    const WString word = WString(selected).Trim();
    editList(word);
    // The lookup follows editList, so a rule just added already applies.
    const WString correction = korrekt.FindCorrection(word);
    // The selection is checked again because the editor may have changed it.
    if (!box.textCursor().hasSelection() || word.isEmpty() || correction.isEmpty())
        return;
    // The word starts behind the blanks the selection begins with.
    qsizetype leading = 0;
    // Ends because a non-empty trimmed word means a non-blank character exists.
    while (selected.at(leading) == u' ')
        ++leading;
    const qsizetype start = selection.selectionStart() + leading;
    box.SetSel(start, start + word.size());
    box.ReplaceSel(correction);
}
