#pragma once

#include <QString>

class QWidget;

// Lets the user choose a folder of the file system in the desktop's folder dialog. The class-wide preset folder,
// which the calling window writes right before Browse, is selected when the dialog opens.
class BBrowseFolder
{
public:
    BBrowseFolder();

    // Shows the dialog modally over `owner`. True when a folder was chosen; `result` then holds
    // its path ending with "/". Cancel gives false and an empty result.
    [[nodiscard]] bool Browse(QWidget* owner);

    // Selected when the dialog opens; shared by all pickers and emptied by every constructor.
    static QString preset;

    QString result;
    // Where the dialog starts when no preset folder exists; empty: the user's home.
    QString root;
    // Starts at the top of the folder tree instead of `root`.
    bool wholeTree = false;
    QString title;

private:
    QString startFolder() const;
};
