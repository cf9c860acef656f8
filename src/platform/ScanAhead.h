#pragma once

#include <QString>

// A scan that reads one text of each of many entries (a field of every entry of the card index):
// the texts lie scattered over the heap, so the scan asks for the text some entries ahead, and the
// memory delivers it while the scan works on the ones before.
class ScanAhead
{
public:
    static constexpr qsizetype kDistance = 16;

    // Calls visit(i) for every i from 0 to count - 1 in order, having asked for text(i + kDistance).
    template <typename Text, typename Visit>
    static void ForEach(qsizetype count, const Text& text, const Visit& visit)
    {
        for (qsizetype i = 0; i < count; ++i) {
            if (i + kDistance < count)
                Request(text(i + kDistance));
            visit(i);
        }
    }

    static void Request(const QString& text) { __builtin_prefetch(text.constData()); }
};
