#pragma once

#include <QString>

// The four line-break counts of the entry layout, in the order of the settings key
// "Formatierung". n line breaks leave n - 1 empty lines.
struct BlankLineCounts {
    int afterHeading = 2;     // between the heading and the first section's caption
    int afterCaption = 1;     // between a caption and its content; 0 puts one blank there
    int betweenSections = 2;  // before every further section
    int betweenEntries = 3;   // after each entry of a continuous document

    // The allowed range of each count, in key order.
    struct Range {
        int lowest;
        int highest;
        int reset;
    };
    static constexpr Range kRanges[4] = {{1, 9, 2}, {0, 5, 1}, {1, 10, 2}, {1, 30, 3}};

    int& at(int index);
    int at(int index) const;
    static bool IsAllowed(int index, int value);

    // "Formatierung": four numbers separated by blanks. A count outside its range becomes its
    // default, as the layout dialog would put it back.
    [[nodiscard]] static BlankLineCounts FromSetting(const QString& value);
    [[nodiscard]] QString ToSetting() const;

    bool operator==(const BlankLineCounts&) const = default;
};
