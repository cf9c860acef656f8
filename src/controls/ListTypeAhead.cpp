#include "controls/ListTypeAhead.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>

#include <utility>

ListTypeAhead::ListTypeAhead(QAbstractItemView* view, RowText rowText) : view_(view), rowText_(std::move(rowText)) {}

void ListTypeAhead::Search(const QString& letters)
{
    const QAbstractItemModel* model = view_->model();
    const int count = model ? model->rowCount(view_->rootIndex()) : 0;
    if (count == 0 || letters.isEmpty())
        return;
    const bool goesOn =
        !typed_.isEmpty() && typedAt_.isValid() && typedAt_.elapsed() <= QApplication::keyboardInputInterval();
    typedAt_.start();
    typed_ = goesOn ? typed_ + letters : letters;
    // One letter typed again and again steps through the rows it begins; a new word is looked for
    // below the caret, so that its first letter moves on from the row found (or chosen) last.
    const bool sameLetter = typed_.size() > 1 && typed_.count(typed_.back()) == typed_.size();
    const QString sought = sameLetter ? typed_.left(1) : typed_;
    const QModelIndex current = view_->currentIndex();
    const int caret = current.isValid() ? current.row() : -1;
    const int first = caret < 0 ? 0 : (goesOn && !sameLetter ? caret : caret + 1);
    for (int step = 0; step < count; ++step) {
        const int row = (first + step) % count;
        if (rowText_(row).startsWith(sought, Qt::CaseInsensitive)) {
            // The view's selection command decides whether the move selects too.
            view_->setCurrentIndex(model->index(row, 0, view_->rootIndex()));
            return;
        }
    }
}

bool ListTypeAhead::TakeSpace(QKeyEvent* event, const SelectionCommand& command)
{
    const QAbstractItemView::SelectionMode mode = view_->selectionMode();
    if (event->key() != Qt::Key_Space
        || (mode != QAbstractItemView::MultiSelection && mode != QAbstractItemView::ExtendedSelection))
        return false;
    const QModelIndex caret = view_->currentIndex();
    if (caret.isValid() && view_->selectionModel())
        view_->selectionModel()->select(caret, command(caret, event));
    typed_.clear();
    event->accept();
    return true;
}
