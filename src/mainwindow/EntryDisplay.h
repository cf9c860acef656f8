#pragma once

#include "platform/WArray.h"
#include "platform/WString.h"

class WDaten;

// The texts the main window shows for an entry, computed apart from the widgets.
class EntryDisplay
{
public:
    struct ReferenceRow {
        qint64 number;  // 1-based; a token that names no entry gives a number out of range
        WString title;  // empty when the number names no entry
    };
    // One row per token of the references field (0-based indexes separated by white space),
    // in field order.
    [[nodiscard]] static WArray<ReferenceRow> ReferenceRows(const WDaten& data, const WString& references);

    // The data file's name as the caption shows it: without the card index's own ending (".nhn" in
    // any case), whole with any other ending or none.
    [[nodiscard]] static QString NameShown(const QString& dataPath);
    // "Notizenhorst - [name]" with the title and the folder as the options ask; without a data
    // file only "Notizenhorst" and the title.
    [[nodiscard]] static QString Caption(const QString& dataPath, const WString& title, bool showTitle, bool showPath);

    // Status panes: with time stamps four, else three. An empty card index shows entry 0.
    [[nodiscard]] static WArray<QString> StatusTexts(unsigned current, unsigned count, unsigned shown,
                                                     bool shownBookmarked, bool modified, bool withTimeStamps,
                                                     const WString& timeStamps);

    // The keyword field split into its keywords.
    [[nodiscard]] static WArray<WString> Keywords(const WString& field) { return field.Split(u","); }
    // Keywords joined back into a field so that Keywords() gives the same items again.
    [[nodiscard]] static WString KeywordField(const WArray<WString>& keywords) { return WString::Join(keywords, u','); }
    // True when every wanted keyword is one of the field's keywords (exact, whole string).
    static bool HasAllKeywords(const WString& field, const WArray<WString>& wanted);
    // True when one part of the field, split at `separator`, equals `item` exactly.
    static bool ListHasItem(const WString& field, const WString& item, QStringView separator = u";");
    static bool KeywordListHasItem(const WString& field, const WString& item) { return ListHasItem(field, item, u","); }

    // The part of each status pane's text that is never shortened: the entry numbers and the change
    // mark, not the time stamps nor the bookmark mark.
    [[nodiscard]] static WArray<QString> StatusTextsKeptWhole(const WArray<QString>& texts, bool withTimeStamps);

    // The status-bar pane edges for a bar `width` pixels wide (-1 = to the end): each pane its share
    // of the bar, and at least its least width (pixels, by pane) while the bar has room for it.
    [[nodiscard]] static WArray<int> PaneEdges(int width, bool withTimeStamps, const WArray<int>& leastWidths = {});
};
