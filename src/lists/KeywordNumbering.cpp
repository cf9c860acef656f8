#include "lists/KeywordNumbering.h"

#include "data/WDaten.h"
#include "platform/ProgressLoop.h"
#include "platform/ScanAhead.h"
#include "platform/StringPieces.h"

KeywordNumbering KeywordNumbering::Build(qsizetype count, const std::function<const WString&(qsizetype)>& field,
                                         ProgressSink* progress, const QString& progressText)
{
    KeywordNumbering numbering;
    ProgressLoop loop(progress, count, ProgressLoop::BarRange::PerItem);
    numbering.firstOf_.reserve(size_t(count) + 1);
    ScanAhead::ForEach(count, field, [&](qsizetype i) {
        StringPieces::ForEach(
            field(i), u",", [&](QStringView keyword) { numbering.keywordIds_.push_back(numbering.ids_.Add(keyword)); });
        numbering.firstOf_.push_back(numbering.keywordIds_.size());
        loop.itemDone(i + 1, count, progressText);
    });
    numbering.keywords_ = numbering.ids_.Strings();
    return numbering;
}

KeywordNumbering KeywordNumbering::Build(const WDaten& data, ProgressSink* progress, const QString& progressText)
{
    const WArray<SDaten>& entries = data.GetEntries();
    return Build(
        entries.size(), [&](qsizetype entry) -> const WString& { return entries[entry][SDaten::Keywords]; }, progress,
        progressText);
}

std::span<const int> KeywordNumbering::KeywordsOf(qsizetype entry) const
{
    const size_t start = firstOf_[size_t(entry)];
    return {keywordIds_.data() + start, firstOf_[size_t(entry) + 1] - start};
}
