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
        findStart_ = cursor.selectionStart();
        findEnd_ = cursor.selectionEnd();
        findNext_ = findStart_;
    } else {
        findStart_ = findEnd_ = -1;
        findNext_ = 0;
    }
    WFindReplaceDialog& dialog = children_.FindDialog();
    // Connected once, at the first opening.
    connect(&dialog, &WFindReplaceDialog::FindReplace, this, &Notizenhorst::OnFindReplace, Qt::UniqueConnection);
    dialog.ShowFind();
}

void Notizenhorst::OnFindReplace(bool findNextRequest)
{
    const WFindReplaceDialog& dialog = children_.FindDialog();
    if (findNextRequest && FindNextInText(dialog.FindText(), dialog.MatchCase(), dialog.WholeWord()) == -1)
        FindInTextFinished();
}

int Notizenhorst::FindNextInText(const QString& text, bool matchCase, bool wholeWord)
{
    if (findNext_ == -1 || text.isEmpty())
        return findNext_ = -1;
    RichEdit edit(*rtb_main->document());
    const int flags = (matchCase ? RichEdit::MatchCase : 0) | (wholeWord ? RichEdit::WholeWord : 0);
    const qsizetype at = edit.find(text, findNext_, findEnd_, flags);
    if (at < 0 || (findEnd_ >= 0 && at >= findEnd_)) {
        findNext_ = -1;
    } else {
        QTextCursor cursor(rtb_main->document());
        cursor.setPosition(int(at));
        cursor.setPosition(int(at + text.size()), QTextCursor::KeepAnchor);
        rtb_main->setTextCursor(cursor);
        findNext_ = int(at + text.size());
    }
    rtb_main->setFocus();
    rtb_main->ensureCursorVisible();
    return findNext_;
}

void Notizenhorst::FindInTextFinished()
{
    children_.FindDialog().hide();
    MessageBox::information(this, QStringLiteral("Suche beendet"),
                            QStringLiteral("Die Suche ist beendet. Es wurde kein weiterer Suchbegriff gefunden."));
    if (findStart_ >= 0) {
        QTextCursor cursor(rtb_main->document());
        cursor.setPosition(findStart_);
        cursor.setPosition(findEnd_, QTextCursor::KeepAnchor);
        rtb_main->setTextCursor(cursor);
    }
}
