#include "data/DataFileHeader.h"

#include "data/DataFileReader.h"
#include "platform/AtomicFile.h"

#include <algorithm>
#include <iterator>

namespace {

// The longest first string a card index begins with: "Version" and a version, or a count, however
// many zeros a writer put before its digits. A file whose first string is longer (a text, an export:
// no NUL at all) is no card index's, and its rest is never read: a writer's check of its target
// reads a few KiB, not the whole earlier export.
constexpr qsizetype kLongestFirstString = 4096;

constexpr char16_t kVersionWord[] = u"Version";
constexpr qsizetype kVersionWordLength = std::size(kVersionWord) - 1;

// The whole file is the start of a version header this program reads ("Versi", "Version2.6"
// without its NUL): a card index cut off in its first string.
bool startsAVersionHeader(QStringView start)
{
    if (start.isEmpty())
        return false;
    for (QStringView header : {QStringView(u"Version2.6"), QStringView(u"Version2.45")})
        if (header.startsWith(start, Qt::CaseInsensitive))
            return true;
    return false;
}

}  // namespace

DataFileHeader::Status DataFileHeader::read(DataFileReader& reader)
{
    if (reader.remainingBytes() == 0) {
        // An empty card index: no description, no count, no entries.
        descriptionRead = true;
        return Status::Complete;
    }
    WString first;
    if (!reader.next(first))
        return startsAVersionHeader(first) ? Status::CutOff : Status::NotACardIndex;
    if (first.Find(kVersionWord, 0, true) < 0)
        return takeCount(first);
    versionText = first.mid(kVersionWordLength);
    versionClass = versionClassOf(versionText);
    if (versionClass == 0)
        return Status::UnknownVersion;
    // From here on the file is a card index's: where it ends early, it was cut off.
    if (!reader.next(description))
        return Status::CutOff;
    descriptionRead = true;
    WString countText;
    if (!reader.next(countText))
        return countText.isEmpty() || parseCount(countText) ? Status::CutOff : Status::NotACardIndex;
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

bool DataFileHeader::FileHoldsCardIndex(const QString& path, bool countedLayout)
{
    // Only a regular file, opened without waiting: a pipe of that name would never answer.
    QByteArray start;
    if (!AtomicFile::readStart(path, start, kLongestFirstString + 1) || !start.contains('\0'))
        return false;
    DataFileReader reader(path);
    if (!reader.open())
        return false;
    DataFileHeader header;
    switch (header.read(reader)) {
    case Status::NotACardIndex: return false;
    case Status::UnknownVersion: return true;
    case Status::CutOff: return header.hasVersionHeader();
    case Status::Complete: break;
    }
    if (header.hasVersionHeader())
        return true;
    // A bare count vouches for a card index only when a whole entry follows, as the load has it:
    // alone it is no more than a bookmarks file with one bookmark ("7" and its NUL).
    if (!countedLayout || header.count == 0)
        return false;
    if (!reader.skip(header.fieldsPerEntry()))
        return false;
    // Entries cut off by the file's end are what a failed write leaves, and the load keeps them. But
    // every writer ends the file with the count's last entry: bytes after it belong to another kind of
    // file whose first string happens to be digits (UTF-16 text beginning with one, a tar archive of a
    // member named by a number).
    for (quint32 entry = 1; entry < header.count; ++entry)
        if (!reader.skip(header.fieldsPerEntry()))
            return true;
    return reader.remainingBytes() == 0;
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
