#include "data/DataFileHeader.h"

#include "data/DataFileReader.h"

#include <iterator>

namespace {

constexpr char16_t kVersionWord[] = u"Version";
constexpr qsizetype kVersionWordLength = std::size(kVersionWord) - 1;

bool isCountSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

}  // namespace

DataFileHeader::Status DataFileHeader::read(DataFileReader& reader)
{
    WString first;
    if (!reader.next(first))
        return Status::Truncated;
    if (first.Find(kVersionWord, 0, true) < 0) {
        count = parseCount(first);
        return Status::Complete;
    }
    versionText = first.mid(kVersionWordLength);
    versionClass = versionClassOf(versionText);
    if (versionClass == 0)
        return Status::UnknownVersion;
    if (!reader.next(description))
        return Status::Truncated;
    descriptionRead = true;
    WString countText;
    if (!reader.next(countText))
        return Status::Truncated;
    count = parseCount(countText);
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

quint32 DataFileHeader::parseCount(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isCountSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    quint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + quint64(text[i].unicode() - u'0');
        if (value > 0xFFFFFFFFull)
            return 0xFFFFFFFFu;
    }
    const auto count = quint32(value);
    return negative ? quint32(0u - count) : count;
}
