#pragma once

#include "services/WriteTarget.h"

class QPrintDialog;

// The print dialog checks the file it prints into itself, and asks before it replaces one. A file
// that the print may not replace (WriteTarget, CardIndexFiles: the open card index's own files, a
// card index) is refused as the user presses "Drucken", before that question, and the dialog stays
// open with the file name to change: a "Ja" to replace the file is never followed by its refusal.
// A print dialog whose parts are not found (another build of Qt) is left as it is; WriteTarget then
// refuses the file after it.
class PrintDialogTarget
{
public:
    // Puts the refusal of `request` (its dataFile and writer, its title for the box) in front of the
    // dialog's own check of its file. Call before the dialog runs.
    static void Guard(QPrintDialog& dialog, const WriteTarget::Request& request);
};
