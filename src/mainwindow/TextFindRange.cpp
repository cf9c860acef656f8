/*
 * Keeps the range and resume point of a find walk: Begin fixes the range from a selection or the
 * whole text, and FindNext searches from the resume point and moves it behind each match.
 */
#include "mainwindow/TextFindRange.h"

#include "platform/RichEdit.h"

#include <QString>
#include <QTextCursor>

void TextFindRange::Begin(const QTextCursor& cursor)
{
    if (cursor.hasSelection()) {
        start_ = cursor.selectionStart();
        end_ = cursor.selectionEnd();
        next_ = start_;
    } else {
        start_ = end_ = -1;
        next_ = 0;
    }
}

qsizetype TextFindRange::FindNext(QTextDocument& document, const QString& text, int flags)
{
    if (next_ == -1 || text.isEmpty()) {
        next_ = -1;
        return -1;
    }
    const qsizetype at = RichEdit(document).find(text, next_, end_, flags);
    // Only a match that starts inside the selection counts.
    if (at < 0 || (end_ >= 0 && at >= end_)) {
        next_ = -1;
        return -1;
    }
    // The search goes on behind the match: "ab" found at 4 gives 6.
    next_ = int(at + text.size());
    return at;
}
