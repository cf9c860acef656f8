#pragma once

#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QString>

#include <functional>

class QAbstractItemView;
class QKeyEvent;

// Typing ahead in a list view, for the view's keyboardSearch: the letters typed within the keyboard
// interval find the next row that begins with them. Qt keeps its own typed word where it cannot be
// reset, and takes Space for one of its letters; in a list that takes several rows Space chooses
// instead, so it ends the word here and the next letter looks for a new one below the caret.
class ListTypeAhead
{
public:
    using RowText = std::function<QString(int row)>;
    // The view's selection command for a row and an event (QAbstractItemView::selectionCommand).
    using SelectionCommand = std::function<QItemSelectionModel::SelectionFlags(const QModelIndex&, const QEvent*)>;

    // `rowText` reads the text of a row of `view`'s model (its top level).
    ListTypeAhead(QAbstractItemView* view, RowText rowText);

    // Moves the caret to the row the letters typed so far and `letters` begin.
    void Search(const QString& letters);
    // Space in a list that takes several rows applies the view's `command` for it to the caret's row and
    // ends the word typed. Returns whether `event` was such a Space (then it is accepted).
    bool TakeSpace(QKeyEvent* event, const SelectionCommand& command);

private:
    QAbstractItemView* view_;
    RowText rowText_;
    QString typed_;          // the word typed so far; empty once Space has chosen
    QElapsedTimer typedAt_;  // since the last letter
};
