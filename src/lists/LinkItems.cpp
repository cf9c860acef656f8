/*
 * Gathers the attachments of all entries into one shared text buffer with per-item offsets,
 * encodes each item's Windows-1252 bytes alongside, and then reorders the items by those bytes.
 * Collect appends to texts_, items_ and the byte slices in the same step, so item k and slice k
 * always describe the same attachment. Sort depends on that parallel order.
 */
#include "lists/LinkItems.h"

#include "lists/ByteSliceOrder.h"
#include "platform/Cp1252.h"
#include "platform/ScanAhead.h"
#include "platform/StringPieces.h"
#include "platform/TextRules.h"

#include <string_view>

LinkItems LinkItems::Collect(const WArray<SDaten>& entries, const QString& term)
{
    LinkItems links;
    // The fields' lengths stand beside their text pointers: room for every character without
    // touching the texts themselves.
    qsizetype characters = 0;
    for (const SDaten& entry : entries)
        characters += entry[SDaten::Attachments].size();
    links.texts_.reserve(characters);
    links.items_.reserve(size_t(entries.size()));
    // The sort keys are made while each item is still in the cache.
    QByteArray bytes;
    bytes.reserve(characters);
    std::vector<qsizetype> byteEnds;
    byteEnds.reserve(size_t(entries.size()));
    const auto attachmentsOf = [&](qsizetype i) -> const WString& { return entries[i][SDaten::Attachments]; };
    ScanAhead::ForEach(entries.size(), attachmentsOf, [&](qsizetype i) {
        StringPieces::ForEach(attachmentsOf(i), u";", [&](QStringView item) {
            // A non-empty term keeps only the items containing it, A-Z folded.
            if (!term.isEmpty() && TextRules::findFoldingAZ(item, term) < 0)
                return;
            // start is the buffer size before the append, so each item points at its own text.
            links.items_.push_back({links.texts_.size(), item.size(), long(i)});
            links.texts_.append(item);
            Cp1252::appendEncoded(bytes, item);
            byteEnds.push_back(bytes.size());
        });
    });
    links.Sort(bytes, byteEnds);
    return links;
}

void LinkItems::Sort(const QByteArray& bytes, const std::vector<qsizetype>& byteEnds)
{
    std::vector<std::string_view> slices;
    slices.reserve(byteEnds.size());
    // Each slice runs from the previous end to its own. Ends 3, 5 give bytes 0 to 2 and 3 to 4.
    for (size_t i = 0, start = 0; i < byteEnds.size(); start = size_t(byteEnds[i++]))
        slices.emplace_back(bytes.constData() + start, size_t(byteEnds[i]) - start);
    const std::vector<qsizetype> order = ByteSliceOrder::Of(slices);
    std::vector<Item> sorted;
    sorted.reserve(items_.size());
    // order lists the old item positions in sorted order, so copying along it applies the sort.
    for (const qsizetype from : order)
        sorted.push_back(items_[size_t(from)]);
    items_ = std::move(sorted);
}
