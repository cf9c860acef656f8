#pragma once

#include <QString>

class QWidget;

// The question before a file that exists is replaced. Its default is "Nein", as in the desktop's own
// file dialogs: Return, or a hasty click on the first button, never replaces a file.
class OverwriteQuestion
{
public:
    // "Die Datei existiert bereits! ..."
    static const QString& Text();
    // Whether the user chose to replace the file; `text` says why when more than the file is at stake.
    [[nodiscard]] static bool Allows(QWidget* parent, const QString& title, const QString& text = Text());
};
