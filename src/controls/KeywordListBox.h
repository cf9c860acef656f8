#pragma once

#include "controls/TypeAheadView.h"

#include <QListWidget>

// The main window's list of the entry's keywords, whose selection filters the references. It takes
// several keywords (Space selects the caret's keyword, Strg+Space toggles it); typing moves to the
// keyword it finds, and Space is no letter of the word typed but ends it, so the next letter looks
// for a new keyword below the caret.
class KeywordListBox : public TypeAheadView<QListWidget>
{
    Q_OBJECT
public:
    explicit KeywordListBox(QWidget* parent = nullptr);
};
