#pragma once

#include "platform/WString.h"

// The web, mail, news and mail-program addresses written in an entry's text, for the
// attachments.
class HyperlinkHarvest
{
public:
    // The address prefixes looked for, in this order; letter case does not matter.
    static const WArray<WString>& Prefixes();
    // Whether the text holds one of the prefixes.
    [[nodiscard]] static bool HoldsHyperlink(QStringView text);

    // Every address in `text` (LF line ends) that is not yet an item of one of the ";"-lists
    // in `known`, each once, as ";" before each address. An address ends before a line end, a
    // blank, ">" or a double quote, or with the text; one of ten characters or fewer is no
    // address, and the search goes on behind it.
    [[nodiscard]] static WString Find(const QString& text, const WArray<WString>& known);

    // Whether one item of the ";"-list equals `item` exactly.
    [[nodiscard]] static bool IsInItemList(const WString& list, const WString& item);
};
