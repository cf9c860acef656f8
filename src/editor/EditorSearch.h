#pragma once

#include "platform/WString.h"

class QWidget;

// What the entry editor asks of the search windows, which live above it: the main window
// implements it and hands it over (FormNeueingabe::SetSearch). The editor never includes their
// headers.
class EditorSearch
{
public:
    virtual ~EditorSearch() = default;

    // Runs the search dialog with `term` over the editor and shows the results in the editor's
    // own result window, which closes with the editor.
    virtual void SearchFromEditor(QWidget* editor, const WString& term) = 0;
    // Keeps the result windows (the editor's and the main window's) in step after an entry was
    // inserted as number `entry`.
    virtual void RenumberEditorResults(unsigned entry, bool inserted) = 0;
    // The editor closes: its result window goes with it.
    virtual void CloseEditorResults() = 0;
};
