// The import buffer, the merge with its duplicate check, and the exchange file.
#include "data/WDaten.h"

#include "data/DataFileHeader.h"
#include "data/DataFileReader.h"
#include "data/DataFileWriter.h"
#include "platform/AtomicFile.h"
#include "platform/ProgressLoop.h"

#include <QHashFunctions>

namespace {

constexpr char16_t kImportProgressText[] = u"Importiere Eintrag %1 von %2... Restdauer noch ca. %3";
constexpr size_t kMergeHashSeed = 0x6e6f74697a656eu;
constexpr int kMergeFields[] = {SDaten::Text, SDaten::Author, SDaten::Keywords};

unsigned mergeBit(int field)
{
    switch (field) {
    case SDaten::Text:
        return WDaten::MergeText;
    case SDaten::Author:
        return WDaten::MergeAuthor;
    default:
        return WDaten::MergeKeywords;
    }
}
constexpr char16_t kMergeProgressText[] = u"Füge Eintrag %1 von %2 dem Datensatz hinzu... Restdauer ca. %3";

}  // namespace

bool WDaten::ImportDataFile()
{
    DataFileReader reader(filePath_);
    DataFileHeader header;
    const bool opened = reader.open();
    const DataFileHeader::Status status = opened ? header.read(reader) : DataFileHeader::Status::Truncated;
    if (!opened || status == DataFileHeader::Status::UnknownVersion) {
        // The merge step that follows a failed import must not merge an earlier import again.
        importBuffer_.clear();
        loadResult_ = opened ? LoadResult::Unreadable : LoadResult::CannotOpen;
        return true;
    }
    lastPath_ = filePath_;
    if (header.descriptionRead && !header.description.isEmpty()) {
        if (description_.isEmpty()) {
            description_ = header.description;
        } else {
            description_ += QStringView(u"\r\n\r\n");
            description_ += header.description;
        }
    }
    entriesClaimed_ = header.count;
    bool damaged = status == DataFileHeader::Status::Truncated;
    if (damaged) {
        importBuffer_.clear();
    } else {
        ProgressLoop progress(progressSink_, header.count, ProgressLoop::BarRange::Scaled, *clock_);
        damaged = readEntries(reader, header, importBuffer_, importKeyword_, progress, kImportProgressText);
    }
    if (damaged)
        entriesRead_ = unsigned(importBuffer_.size());
    loadResult_ = damaged ? LoadResult::Damaged : LoadResult::Ok;
    return damaged;
}

void WDaten::SetMergeCheck(unsigned fields)
{
    if (fields != mergeCheck_)
        entriesChanged();
    mergeCheck_ = fields;
}

size_t WDaten::mergeHash(const SDaten& entry) const
{
    // Each field hashed with a seed other than 0, which lets Qt use its fast hardware hash for
    // long texts.
    size_t hash = kMergeHashSeed;
    for (const int field : kMergeFields) {
        if (mergeCheck_ & mergeBit(field))
            hash = hash * 31 + qHash(QStringView(entry[field]), kMergeHashSeed);
    }
    return hash;
}

bool WDaten::sameMergeFields(const SDaten& a, const SDaten& b) const
{
    for (const int field : kMergeFields) {
        if ((mergeCheck_ & mergeBit(field)) && a[field] != b[field])
            return false;
    }
    return true;
}

bool WDaten::isPresent(const SDaten& entry, size_t hash) const
{
    const auto found = mergeIndex_.constFind(hash);
    if (found == mergeIndex_.cend())
        return false;
    if (sameMergeFields(entries_[*found], entry))
        return true;
    const auto [first, last] = mergeOverflow_.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (sameMergeFields(entries_[*it], entry))
            return true;
    }
    return false;
}

void WDaten::addToMergeIndex(size_t hash, qsizetype index)
{
    if (!mergeIndex_.contains(hash))
        mergeIndex_.insert(hash, index);
    else if (!isPresent(entries_[index], hash))
        mergeOverflow_.insert(hash, index);
}

void WDaten::buildMergeIndex()
{
    mergeIndex_.clear();
    mergeOverflow_.clear();
    mergeIndex_.reserve(entries_.size() + importBuffer_.size());
    mergeIndexValid_ = true;
    for (qsizetype i = 0; i < entries_.size(); ++i)
        addToMergeIndex(mergeHash(entries_[i]), i);
}

bool WDaten::MergeImportedEntry(long index)
{
    if (index < 0 || index >= importBuffer_.size())
        return false;
    const SDaten& imported = importBuffer_[index];
    if (mergeCheck_ == 0 || entries_.isEmpty()) {
        AppendEntry(imported);
        return true;
    }
    // The index holds every present entry, including those appended by earlier merges, so the
    // answer is the one a comparison with each entry in turn would give.
    if (!mergeIndexValid_)
        buildMergeIndex();
    const size_t hash = mergeHash(imported);
    if (isPresent(imported, hash))
        return false;
    appendIndexed(imported, hash);
    return true;
}

unsigned WDaten::MergeImportBuffer()
{
    const long count = long(importBuffer_.size());
    if (count == 0)
        return 0;
    ProgressLoop progress(progressSink_, count, ProgressLoop::BarRange::PerItem, *clock_);
    unsigned appended = 0;
    for (long i = 0; i < count; ++i) {
        if (MergeImportedEntry(i))
            ++appended;
        progress.itemDone(i + 1, count, kMergeProgressText);
    }
    return appended;
}

bool WDaten::ExportExchangeFile(const QString& path, const WArray<long>& numbers, bool withTitles) const
{
    return AtomicFile::write(path, [&](QIODevice& device) {
        DataFileWriter writer(device);
        if (withTitles) {
            writer.append(u"Version2.6");
            writer.append(u"");
        }
        writer.append(QString::number(numbers.size()));
        const SDaten empty;
        for (const long number : numbers) {
            const bool inRange = number >= 1 && number <= entries_.size();
            const SDaten& entry = inRange ? entries_[number - 1] : empty;
            for (int field = 0; field < SDaten::kFieldCount; ++field) {
                if (field == SDaten::Title && !withTitles)
                    break;
                // Entry indexes would not fit the card index that reads the file.
                writer.append(field == SDaten::References ? QStringView() : QStringView(entry[field]));
            }
        }
        return writer.finish();
    });
}
