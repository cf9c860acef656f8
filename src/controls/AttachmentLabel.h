#pragma once

class QLabel;

// The label "Verknüpfung(en)" of the main window and the result window, which opens the shown
// entry's attachments: a link (underlined, the hand cursor, enabled, in the colours its window
// gave it) while the entry has attachments, else a plain disabled label, also when no entry is shown.
class AttachmentLabel
{
public:
    static void Show(QLabel* label, bool hasAttachments);
};
