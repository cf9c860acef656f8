#pragma once

#include "controls/ListTypeAhead.h"

#include <QKeyEvent>

#include <utility>

// A list view (QListWidget, QListView) that types ahead through ListTypeAhead: the one key handler
// of the lists that do their own type-ahead. The list names the text of a row.
template <typename View>
class TypeAheadView : public View
{
public:
    TypeAheadView(QWidget* parent, ListTypeAhead::RowText rowText) : View(parent), typeAhead_(this, std::move(rowText))
    {}

    void keyboardSearch(const QString& search) override { typeAhead_.Search(search); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Qt's list chooses on Space and also takes it as a letter of the typed word: "g", Space, "h"
        // would look for "g h" and find nothing, and the caret would stay where Space had just chosen.
        const auto command = [this](const QModelIndex& row, const QEvent* key) {
            return this->selectionCommand(row, key);
        };
        if (!typeAhead_.TakeSpace(event, command))
            View::keyPressEvent(event);
    }

private:
    ListTypeAhead typeAhead_;
};
