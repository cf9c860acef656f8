#pragma once

#include "platform/WString.h"

class QWidget;
class WFremd;

// How the writing aids show a word's meanings: several meanings (separated by ";") numbered,
// one a line with an empty line after each; a single meaning as it stands.
class MeaningsText
{
public:
    [[nodiscard]] static QString Numbered(const WString& meanings);
    // The foreign-word list's best pair for a selected word as {meanings, word}; empty for an
    // empty selection.
    [[nodiscard]] static WArray<WString> Lookup(const WFremd& fremd, const WString& selection);
    // The information box with the word as caption and its meanings as plain text.
    static void Show(QWidget* parent, const WString& word, const WString& meanings);
};
