#include "exchange/RtfTableScan.h"

#include "data/MarkupRenderer.h"
#include "platform/RtfWriter.h"

namespace {

// Texts with many different tags are checked tag by tag rather than kept.
constexpr qsizetype kMostKnownTags = 64;

// The fields the layout writes as they are (the title in the heading). Each stands between
// fixed texts without "<" (heading, captions, none of which starts like a tag's name) or line
// breaks, so no tag reaches from one into another unless it runs to a field's end, which
// FontAndColourTags does not take as told. The references are written as numbers.
constexpr SDaten::Field kWrittenFields[] = {SDaten::Title, SDaten::Text, SDaten::Author, SDaten::Keywords,
                                            SDaten::Remark};

}  // namespace

bool RtfTableScan::MayAdd(const SDaten& entry)
{
    // Attachment items are regrouped by the tokenizer, which may drop quotes: only rendering
    // tells what their tags become.
    if (entry[SDaten::Attachments].contains(u'<'))
        return true;
    for (const SDaten::Field field : kWrittenFields) {
        if (mayAdd(entry[field]))
            return true;
    }
    return false;
}

bool RtfTableScan::mayAdd(QStringView field)
{
    if (!field.contains(u'<'))
        return false;
    if (!MarkupRenderer::FontAndColourTags(field, tags_))
        return true;
    for (const QStringView tag : tags_) {
        if (knownTags_.contains(tag))
            continue;
        if (writer_.WouldCollect(MarkupRenderer::TagFormat(tag)))
            return true;
        if (knownTags_.size() < kMostKnownTags)
            knownTags_.append(tag.toString());
    }
    return false;
}
