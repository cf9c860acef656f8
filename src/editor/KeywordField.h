#pragma once

#include "platform/WString.h"

// The keyword field (items separated by ",", an item holding "," in double quotes) and the
// editor's keyword box (one keyword a line) turned into each other.
class KeywordField
{
public:
    static inline const WString kLineSeparator = WString(u"\r\n");
    static inline const WString kCommaSeparator = WString(u",");

    // The box's text (CR LF line ends) as the editor saves it: several lines give one keyword a
    // line, one line gives keywords separated by ","; blanks around a keyword and empty ones
    // dropped, a keyword holding "," quoted on both paths. `separator` receives which it is.
    [[nodiscard]] static WString FromBox(const WString& box, WString* separator);
    // The field as the box shows it: one keyword a line, CR LF between them.
    [[nodiscard]] static WString ToBox(const WString& field);
    // The keywords without repetitions (compared exactly, the first stays), joined by "," when
    // `joinWithComma`, else by `separator`; a keyword holding "," is quoted unless the join is
    // CR LF. `duplicates` tells whether one was dropped.
    [[nodiscard]] static WString RemoveDuplicates(const WString& keywords, const WString& separator, bool joinWithComma,
                                                  bool* duplicates);
    // The separator a keyword text uses: CR LF when it has one, else ",".
    [[nodiscard]] static WString SeparatorOf(const WString& keywords);
    // `item` quoted when it holds ",".
    [[nodiscard]] static WString Quoted(const WString& item);
};
