// The import buffer, the merge with its duplicate check, and the exchange file.
#include "data/WDaten.h"

#include "data/DataFileHeader.h"
#include "data/DataFileReader.h"
#include "platform/AtomicFile.h"
#include "platform/NulStringWriter.h"
#include "platform/ProgressLoop.h"

#include <QHashFunctions>

namespace {

constexpr char16_t kImportProgressText[] = u"Importiere Eintrag %1 von %2... Restdauer noch ca. %3";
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

WDaten::MergeKey WDaten::mergeKey(const SDaten& entry) const
{
    MergeKey key;
    if (mergeCheck_ & MergeText)
        key.text = entry[SDaten::Text];
    if (mergeCheck_ & MergeAuthor)
        key.author = entry[SDaten::Author];
    if (mergeCheck_ & MergeKeywords)
        key.keywords = entry[SDaten::Keywords];
    key.hash = qHashMulti(0, key.text, key.author, key.keywords);
    return key;
}

void WDaten::buildMergeIndex()
{
    mergeIndex_.clear();
    mergeIndex_.reserve(entries_.size() + importBuffer_.size());
    for (const SDaten& entry : std::as_const(entries_))
        mergeIndex_.insert(mergeKey(entry));
    mergeIndexValid_ = true;
}

bool WDaten::MergeImportedEntry(long index)
{
    if (index < 0 || index >= importBuffer_.size())
        return false;
    const SDaten& imported = importBuffer_[index];
    if (mergeCheck_ != 0 && !entries_.isEmpty()) {
        // The set holds every present entry, including those appended by earlier merges, so
        // the answer is the one a comparison with each entry in turn would give.
        if (!mergeIndexValid_)
            buildMergeIndex();
        if (mergeIndex_.contains(mergeKey(imported)))
            return false;
    }
    AppendEntry(imported);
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
    NulStringWriter writer;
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
    return AtomicFile::write(path, writer.bytes());
}
