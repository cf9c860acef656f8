#pragma once

#include "platform/WString.h"

#include <QList>

class ExtendedRTB;
class QWidget;
class WSettings;

// The look the search windows share: the settings' background colour on their boxes and lists,
// and an entry's text shown in a preview box with its format tags rendered in the text font.
class EntryPreview
{
public:
    // Gives every control the background colour "BackColor"; an unset colour leaves them as they are.
    static void ApplyBackColor(const WSettings* settings, const QList<QWidget*>& controls);

    // Puts `text` (as stored: CR LF) into `box` in the font "MainSchrift", renders the format tags
    // and leaves no selection. A box that had the focus hands it to `focusTarget`, so typing never
    // lands in the preview.
    static void Show(ExtendedRTB* box, const WString& text, const WSettings* settings, QWidget* focusTarget = nullptr);
};
