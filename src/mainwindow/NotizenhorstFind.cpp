// Finding text inside the shown entry with the modeless find dialog.
#include "mainwindow/Notizenhorst.h"

#include "controls/ExtendedRTB.h"
#include "platform/RichEdit.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/WFindReplaceDialog.h"

void Notizenhorst::FindInTextCommand()
{
    findRange_.Begin(rtb_main->textCursor());
    WFindReplaceDialog& dialog = children_.FindDialog();
    // Connected once, at the first opening.
    connect(&dialog, &WFindReplaceDialog::FindReplace, this, &Notizenhorst::OnFindReplace, Qt::UniqueConnection);
    dialog.ShowFind();
}

void Notizenhorst::OnFindReplace(bool findNextRequest)
{
    const WFindReplaceDialog& dialog = children_.FindDialog();
    // Only find-next requests are handled, and a result of -1 means no further match, which ends
    // the search.
    if (findNextRequest && FindNextInText(dialog.FindText(), dialog.MatchCase(), dialog.WholeWord()) == -1)
        FindInTextFinished();
}

int Notizenhorst::FindNextInText(const QString& text, bool matchCase, bool wholeWord)
{
    // With neither option set the flags are 0, so the search is case-insensitive and matches
    // inside words.
    const int flags = (matchCase ? RichEdit::MatchCase : 0) | (wholeWord ? RichEdit::WholeWord : 0);
    const qsizetype at = findRange_.FindNext(*rtb_main->document(), text, flags);
    if (at >= 0) {
        QTextCursor cursor(rtb_main->document());
        cursor.setPosition(int(at));
        // The anchor stays at the match start and the cursor moves to its end, so a match at 10
        // for "abc" selects 10 to 13.
        cursor.setPosition(int(at + text.size()), QTextCursor::KeepAnchor);
        rtb_main->setTextCursor(cursor);
    }
    // Focus and scrolling run even when nothing matched.
    rtb_main->setFocus();
    rtb_main->ensureCursorVisible();
    // Returns the end of the match, 13 in the example above, rather than its start.
    return at < 0 ? -1 : int(at + text.size());
}

void Notizenhorst::FindInTextFinished()
{
    // The dialog is hidden before the message box appears.
    children_.FindDialog().hide();
    MessageBox::information(this, QStringLiteral("Suche beendet"),
                            QStringLiteral("Die Suche ist beendet. Es wurde kein weiterer Suchbegriff gefunden."));
    // Restores the selection held by findRange_, if it has one.
    if (findRange_.HasSelection()) {
        QTextCursor cursor(rtb_main->document());
        cursor.setPosition(findRange_.SelectionStart());
        cursor.setPosition(findRange_.SelectionEnd(), QTextCursor::KeepAnchor);
        rtb_main->setTextCursor(cursor);
    }
}
