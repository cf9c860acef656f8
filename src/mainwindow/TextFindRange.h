#pragma once

#include <QtGlobal>

class QString;
class QTextCursor;
class QTextDocument;

// The walk of a find through the shown text: within the selection it started from, else through
// the whole text, each search going on behind the last match until none is left.
class TextFindRange
{
public:
    // Starts a walk over the selection of `cursor`, or over the whole text when it has none.
    void Begin(const QTextCursor& cursor);
    // The position of the next match of `text` (RichEdit find flags) in the walk's range; -1 when
    // there is none, which ends the walk: later searches find nothing until the next Begin.
    [[nodiscard]] qsizetype FindNext(QTextDocument& document, const QString& text, int flags);
    // The selection the walk started from, to be selected again at its end; false for the whole text.
    [[nodiscard]] bool HasSelection() const { return start_ >= 0; }
    int SelectionStart() const { return start_; }
    int SelectionEnd() const { return end_; }

private:
    int start_ = -1;
    int end_ = -1;
    // Where the next search starts; -1 once the walk has ended.
    int next_ = 0;
};
