#include "lists/KeywordNumbering.h"

#include "data/SDaten.h"
#include "platform/ProgressLoop.h"
#include "platform/ScanAhead.h"
#include "platform/StringPieces.h"

#include <algorithm>
#include <thread>

namespace {

// A card index of this many entries is numbered in parts, each on a thread of its own: numbering
// waits mostly on memory (every keyword looked up in a table larger than a core's cache), and the
// cores wait side by side.
constexpr qsizetype kEntriesForParts = 20000;
constexpr unsigned kMostParts = 4;

// The numbering of a run of entries, as if they were the only ones.
struct Part {
    StringIdTable ids;
    std::vector<int> keywordIds;
    std::vector<size_t> ends;  // where each entry's run ends in keywordIds
};

using FieldOf = std::function<const WString&(qsizetype)>;

void numberPart(Part& part, qsizetype begin, qsizetype end, const FieldOf& field,
                const std::function<void(qsizetype)>& done)
{
    part.ends.reserve(size_t(end - begin));
    const auto fieldAt = [&](qsizetype k) -> const WString& { return field(begin + k); };
    ScanAhead::ForEach(end - begin, fieldAt, [&](qsizetype k) {
        StringPieces::ForEach(fieldAt(k), u",",
                              [&](QStringView keyword) { part.keywordIds.push_back(part.ids.Add(keyword)); });
        part.ends.push_back(part.keywordIds.size());
        if (done)
            done(k + 1);
    });
}

}  // namespace

KeywordNumbering KeywordNumbering::Build(qsizetype count, const FieldOf& field, ProgressSink* progress,
                                         const QString& progressText)
{
    ProgressLoop loop(progress, count, ProgressLoop::BarRange::PerItem);
    const unsigned partCount =
        count < kEntriesForParts ? 1 : std::clamp(std::thread::hardware_concurrency(), 1u, kMostParts);
    const qsizetype partSize = (count + partCount - 1) / partCount;
    std::vector<Part> parts(partCount);
    {
        // Every part reads the fields only; the card index is left alone meanwhile.
        std::vector<std::jthread> helpers;
        for (unsigned p = 1; p < partCount; ++p)
            helpers.emplace_back([&, p] {
                numberPart(parts[p], std::min(count, p * partSize), std::min(count, (p + 1) * partSize), field, {});
            });
        // The first part tells the progress of all, which go at about the same pace.
        numberPart(parts[0], 0, std::min(count, partSize), field,
                   [&](qsizetype done) { loop.itemDone(std::min(count, done * partCount), count, progressText); });
    }
    // The parts join in order: a keyword new to the parts before gets the next number in the order
    // its part met it, which is the order of first appearance in the whole card index.
    KeywordNumbering numbering;
    numbering.ids_ = std::move(parts[0].ids);
    numbering.keywordIds_ = std::move(parts[0].keywordIds);
    numbering.firstOf_.reserve(size_t(count) + 1);
    numbering.firstOf_.insert(numbering.firstOf_.end(), parts[0].ends.cbegin(), parts[0].ends.cend());
    for (size_t p = 1; p < parts.size(); ++p) {
        const Part& part = parts[p];
        std::vector<int> numberOf(size_t(part.ids.Size()));
        for (int id = 0; id < int(numberOf.size()); ++id)
            numberOf[size_t(id)] = numbering.ids_.Add(part.ids.TextOf(id));
        const size_t before = numbering.keywordIds_.size();
        for (const int id : part.keywordIds)
            numbering.keywordIds_.push_back(numberOf[size_t(id)]);
        for (const size_t end : part.ends)
            numbering.firstOf_.push_back(before + end);
    }
    numbering.keywords_ = numbering.ids_.Strings();
    return numbering;
}

KeywordNumbering KeywordNumbering::Build(const WArray<SDaten>& entries, ProgressSink* progress,
                                         const QString& progressText)
{
    return Build(
        entries.size(), [&](qsizetype entry) -> const WString& { return entries[entry][SDaten::Keywords]; }, progress,
        progressText);
}

std::span<const int> KeywordNumbering::KeywordsOf(qsizetype entry) const
{
    const size_t start = firstOf_[size_t(entry)];
    return {keywordIds_.data() + start, firstOf_[size_t(entry) + 1] - start};
}
