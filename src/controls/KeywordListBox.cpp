/*
 * Gives the type-ahead search each row's item text to match.
 */
#include "controls/KeywordListBox.h"

KeywordListBox::KeywordListBox(QWidget* parent)
    : TypeAheadView<QListWidget>(parent, [this](int row) { return item(row)->text(); })
{}
