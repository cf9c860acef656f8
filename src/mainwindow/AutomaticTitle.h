#pragma once

#include "platform/WString.h"

// The title the automatic titles command gives an entry without one: the text without its
// bold, italic, strike-through, underline, list and centre tags, up to its first line break
// when that comes early, else cut at a blank before character 98.
class AutomaticTitle
{
public:
    [[nodiscard]] static WString FromText(const WString& text);
    // The text without the tag pairs a title never shows; colour and font tags stay.
    [[nodiscard]] static WString WithoutStyleTags(WString text);
};
