#pragma once

#include "platform/WString.h"

#include <functional>

class QWidget;

// The small windows the entry editor opens, run modally over the editor. Each is handed in by
// whoever builds the editor; a command whose window is not handed in stays disabled.
struct EditorWindows {
    // The attachment editor: shows `text` (empty for a new item) and `folder`, the file dialog's
    // start; true after OK with both updated.
    std::function<bool(QWidget* owner, QString* text, QString* folder)> editAttachment;
    // The hyperlink chooser: offers `links` (";" before each); true after OK with the chosen
    // links joined by ";".
    std::function<bool(QWidget* owner, const WString& links, WString* chosen)> chooseLinks;
    // The symbol picker: true after OK with the character chosen.
    std::function<bool(QWidget* owner, QString* symbol)> chooseSymbol;
    // The autocorrect list editor, with `proposal` as the wrong form to add (may be empty).
    std::function<void(QWidget* owner, const WString& proposal)> editAutocorrect;
    // The synonyms window beside the editor for the selected word (see FormSynonyme::OpenFor).
    std::function<void(QWidget* owner, const WString& selection)> showSynonyms;
    // The quick author input: starts at `preselection`; true after OK with both updated.
    std::function<bool(QWidget* owner, int* preselection, WString* author)> chooseAuthor;
    // The keyword chooser with the entry's text for proposals: true after OK with the chosen
    // keywords joined by ",".
    std::function<bool(QWidget* owner, const WString& text, WString* keywords)> chooseKeywords;
};
