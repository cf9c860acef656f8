// Finding text inside the shown entry with the modeless find dialog.
#include "mainwindow/Notizenhorst.h"

#include "controls/ExtendedRTB.h"
#include "platform/RichEdit.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/WFindReplaceDialog.h"

void Notizenhorst::FindInTextCommand()
{
    const QTextCursor cursor = rtb_main->textCursor();
    if (cursor.hasSelection()) {
        findStart = cursor.selectionStart();
        findEnd = cursor.selectionEnd();
        findNext = findStart;
    } else {
        findStart = findEnd = -1;
        findNext = 0;
    }
    if (!findDialog) {
        findDialog = new WFindReplaceDialog(this);
        connect(findDialog, &WFindReplaceDialog::FindReplace, this, &Notizenhorst::OnFindReplace);
    }
    findDialog->ShowFind();
}

void Notizenhorst::OnFindReplace(bool findNextRequest)
{
    if (findNextRequest
        && FindNextInText(findDialog->FindText(), findDialog->MatchCase(), findDialog->WholeWord()) == -1)
        FindInTextFinished();
}

int Notizenhorst::FindNextInText(const QString& text, bool matchCase, bool wholeWord)
{
    if (findNext == -1 || text.isEmpty())
        return findNext = -1;
    RichEdit edit(*rtb_main->document());
    const int flags = (matchCase ? RichEdit::MatchCase : 0) | (wholeWord ? RichEdit::WholeWord : 0);
    const qsizetype at = edit.find(text, findNext, findEnd, flags);
    if (at < 0 || (findEnd >= 0 && at >= findEnd)) {
        findNext = -1;
    } else {
        QTextCursor cursor(rtb_main->document());
        cursor.setPosition(int(at));
        cursor.setPosition(int(at + text.size()), QTextCursor::KeepAnchor);
        rtb_main->setTextCursor(cursor);
        findNext = int(at + text.size());
    }
    rtb_main->setFocus();
    rtb_main->ensureCursorVisible();
    return findNext;
}

void Notizenhorst::FindInTextFinished()
{
    findDialog->hide();
    MessageBox::information(this, QStringLiteral("Suche beendet"),
                            QStringLiteral("Die Suche ist beendet. Es wurde kein weiterer Suchbegriff gefunden."));
    if (findStart >= 0) {
        QTextCursor cursor(rtb_main->document());
        cursor.setPosition(findStart);
        cursor.setPosition(findEnd, QTextCursor::KeepAnchor);
        rtb_main->setTextCursor(cursor);
    }
}
