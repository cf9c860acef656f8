/*
 * Converts keywords between the box's CR LF lines and the field's comma list. FromBox splits on
 * one separator, trims, drops empty keywords and quotes any keyword holding ","; RemoveDuplicates
 * quotes likewise whenever its join is a comma.
 */
#include "editor/KeywordField.h"

namespace {

WString joined(const WArray<WString>& items, const WString& separator)
{
    WString text;
    // No separator comes before the first item, and an empty list gives an empty text.
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += separator;
        text += items[i];
    }
    return text;
}

}  // namespace

WString KeywordField::Quoted(const WString& item)
{
    return item.contains(u',') ? WString(u'"' + item + u'"') : item;
}

WString KeywordField::SeparatorOf(const WString& keywords)
{
    return keywords.contains(kLineSeparator) ? kLineSeparator : kCommaSeparator;
}

WString KeywordField::FromBox(const WString& box, WString* separator)
{
    const bool lines = box.contains(kLineSeparator);
    *separator = lines ? kLineSeparator : kCommaSeparator;
    WArray<WString> kept;
    for (const WString& piece : box.Split(lines ? kLineSeparator : kCommaSeparator)) {
        const WString keyword = piece.Trim();
        if (!keyword.isEmpty())
            kept.append(Quoted(keyword));
    }
    return joined(kept, *separator);
}

WString KeywordField::ToBox(const WString& field)
{
    if (field.isEmpty())
        return {};
    // Each comma piece becomes one line, so "a,b" gives "a\r\nb".
    return joined(field.Split(kCommaSeparator), kLineSeparator);
}

WString KeywordField::RemoveDuplicates(const WString& keywords, const WString& separator, bool joinWithComma,
                                       bool* duplicates)
{
    const WArray<WString> pieces = keywords.Split(separator);
    WArray<WString> unique;
    for (const WString& piece : pieces)
        if (!unique.contains(piece))
            unique.append(piece);
    *duplicates = unique.size() < pieces.size();
    const WString join = joinWithComma ? kCommaSeparator : separator;
    // Lines need no quoting, so a CR LF join keeps the keywords as they are.
    if (join == kLineSeparator)
        return joined(unique, join);
    WArray<WString> quoted;
    for (const WString& keyword : unique)
        quoted.append(Quoted(keyword));
    return joined(quoted, join);
}
