#pragma once

#include "platform/WString.h"

#include <functional>

class ExtendedRTB;
class WKorrekt;

// A box's selection offered to the autocorrect list, then corrected where it stands by the rule
// the user may have added: the command of the entry editor and of the main window.
class AutocorrectSelection
{
public:
    // Runs `editList` with the selection (blanks removed at both ends) as the wrong form to add.
    // When the box still has a selection afterwards and the list corrects the word, the word,
    // behind the selection's leading blanks, is replaced in the box.
    static void Run(ExtendedRTB& box, const WKorrekt& korrekt, const std::function<void(const WString&)>& editList);
};
