#include "data/DataFileHeader.h"

#include "data/DataFileReader.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr char16_t kVersionWord[] = u"Version";
constexpr qsizetype kVersionWordLength = std::size(kVersionWord) - 1;

}  // namespace

DataFileHeader::Status DataFileHeader::read(DataFileReader& reader)
{
    if (reader.remainingBytes() == 0)
        return Status::Complete;  // an empty card index: no count, no entries
    WString first;
    if (!reader.next(first))
        return Status::NotACardIndex;
    if (first.Find(kVersionWord, 0, true) < 0)
        return takeCount(first);
    versionText = first.mid(kVersionWordLength);
    versionClass = versionClassOf(versionText);
    if (versionClass == 0)
        return Status::UnknownVersion;
    if (!reader.next(description))
        return Status::NotACardIndex;
    descriptionRead = true;
    WString countText;
    if (!reader.next(countText))
        return Status::NotACardIndex;
    return takeCount(countText);
}

DataFileHeader::Status DataFileHeader::takeCount(QStringView text)
{
    const std::optional<quint32> parsed = parseCount(text);
    if (!parsed)
        return Status::NotACardIndex;
    count = *parsed;
    return Status::Complete;
}

int DataFileHeader::versionClassOf(QStringView version)
{
    if (version == u"2.4" || version == u"2.45")
        return 1;
    if (version == kCurrentVersion)
        return 2;
    return 0;
}

bool DataFileHeader::isNewFormatVersion(QStringView version)
{
    return version == u"2.45" || version == kCurrentVersion;
}

std::optional<quint32> DataFileHeader::parseCount(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = std::min<quint64>(value * 10 + quint64(c.unicode() - u'0'), 0xFFFFFFFFull);
    }
    return quint32(value);
}
