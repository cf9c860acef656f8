#pragma once

#include "platform/WString.h"

// The whole-word test the list filters share (keyword list, keyword chooser, title list). The main
// window owns the one object and lends it to the windows that filter; it keeps no state.
class WSharedFunctions
{
public:
    WSharedFunctions() = default;
    virtual ~WSharedFunctions() = default;

    // Whether `word` stands in `text` with one of the list delimiters, or the text's edge, on both
    // sides; every occurrence is tried. Without `matchCase` only A-Z fold. An empty word is never
    // whole.
    [[nodiscard]] bool IsWholeWord(const WString& text, const WString& word, bool matchCase) const;
};
