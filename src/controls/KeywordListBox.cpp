#include "controls/KeywordListBox.h"

#include <QKeyEvent>

KeywordListBox::KeywordListBox(QWidget* parent)
    : QListWidget(parent),
      typeAhead_(this, [this](int row) { return item(row)->text(); })
{}

void KeywordListBox::keyboardSearch(const QString& search)
{
    typeAhead_.Search(search);
}

void KeywordListBox::keyPressEvent(QKeyEvent* event)
{
    // Qt's list chooses on Space and also takes it as a letter of the typed word: "g", Space, "h"
    // would look for "g h" and find nothing.
    const auto command = [this](const QModelIndex& row, const QEvent* key) { return selectionCommand(row, key); };
    if (!typeAhead_.TakeSpace(event, command))
        QListWidget::keyPressEvent(event);
}
