// The import buffer, the merge with its duplicate check, and the exchange file.
#include "data/WDaten.h"

#include "data/DataFileHeader.h"
#include "data/DataFileReader.h"
#include "platform/ProgressLoop.h"

#include <QHashFunctions>

#include <algorithm>
#include <cstring>
#include <thread>

namespace {

constexpr char16_t kImportProgressText[] = u"Importiere Eintrag %1 von %2... Restdauer noch ca. %3";
constexpr char16_t kMergeProgressText[] = u"Füge Eintrag %1 von %2 dem Datensatz hinzu... Restdauer ca. %3";
constexpr size_t kMergeHashSeed = 0x6e6f74697a656eu;
constexpr qsizetype kMaxHashThreads = 4;
constexpr size_t kPrefetchDistance = 8;
constexpr qsizetype kEntriesPerHashThread = 4096;
constexpr int kMergeFields[] = {SDaten::Text, SDaten::Author, SDaten::Keywords};

// Equal texts, compared as memory (the duplicate check compares long texts that are mostly equal).
bool sameText(const WString& a, const WString& b)
{
    return a.size() == b.size()
           && (a.constData() == b.constData()
               || std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(QChar)) == 0);
}

unsigned mergeBit(int field)
{
    switch (field) {
    case SDaten::Text: return WDaten::MergeText;
    case SDaten::Author: return WDaten::MergeAuthor;
    default: return WDaten::MergeKeywords;
    }
}

}  // namespace

bool WDaten::ImportDataFile()
{
    DataFileHeader header;
    const LoadResult result = readFile(header, importBuffer_, importKeyword_, kImportProgressText);
    loadResult_ = result;
    if (!keepsEntries(result)) {
        // The merge step that follows a failed import must not merge an earlier import again.
        importBuffer_.clear();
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
    if (result == LoadResult::Damaged)
        entriesRead_ = unsigned(importBuffer_.size());
    return result != LoadResult::Ok;
}

void WDaten::SetMergeCheck(unsigned fields)
{
    // Another check hashes other fields; the entries stay as they are.
    if (fields != mergeCheck_)
        dropMergeIndex();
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
        if ((mergeCheck_ & mergeBit(field)) && !sameText(a[field], b[field]))
            return false;
    }
    return true;
}

bool WDaten::findOrIndex(const SDaten& entry, size_t hash, qsizetype newIndex)
{
    // One lookup: a new hash gets its slot right away.
    const qsizetype found = mergeIndex_.findOrInsert(hash, newIndex);
    if (found == MergeIndex::kNone)
        return false;
    if (sameMergeFields(entries_[found], entry))
        return true;
    const auto [first, last] = mergeOverflow_.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (sameMergeFields(entries_[*it], entry))
            return true;
    }
    mergeOverflow_.insert(hash, newIndex);
    return false;
}

std::vector<size_t> WDaten::mergeHashes(const WArray<SDaten>& list) const
{
    std::vector<size_t> hashes(size_t(list.size()));
    auto hashRange = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i)
            hashes[size_t(i)] = mergeHash(list[i]);
    };
    // Hashing reads every checked text once: the bulk of a merge, and independent per entry.
    const qsizetype threads = std::clamp<qsizetype>(qsizetype(std::thread::hardware_concurrency()), 1, kMaxHashThreads);
    if (list.size() < kEntriesPerHashThread || threads == 1) {
        hashRange(0, list.size());
        return hashes;
    }
    const qsizetype share = (list.size() + threads - 1) / threads;
    std::vector<std::thread> helpers;
    for (qsizetype from = share; from < list.size(); from += share)
        helpers.emplace_back(hashRange, from, std::min(from + share, list.size()));
    hashRange(0, std::min(share, list.size()));
    for (std::thread& helper : helpers)
        helper.join();
    return hashes;
}

void WDaten::buildMergeIndex()
{
    mergeIndex_.clear();
    mergeOverflow_.clear();
    mergeIndex_.reserve(entries_.size() + importBuffer_.size());
    mergeIndexValid_ = true;
    const std::vector<size_t> hashes = mergeHashes(entries_);
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        if (size_t(i) + kPrefetchDistance < hashes.size())
            mergeIndex_.prefetch(hashes[size_t(i) + kPrefetchDistance]);
        // Of equal entries the first stays indexed; merges only ask whether one is present.
        (void)findOrIndex(entries_[i], hashes[size_t(i)], i);
    }
}

bool WDaten::MergeImportedEntry(long index)
{
    if (index < 0 || index >= importBuffer_.size())
        return false;
    const SDaten& imported = importBuffer_[index];
    return mergeWithHash(imported, mergeCheck_ != 0 && !entries_.isEmpty() ? mergeHash(imported) : 0);
}

bool WDaten::mergeWithHash(const SDaten& imported, size_t hash)
{
    if (mergeCheck_ == 0 || entries_.isEmpty()) {
        AppendEntry(imported);
        return true;
    }
    // The index holds every present entry, including those appended by earlier merges, so the
    // answer is the one a comparison with each entry in turn would give.
    if (!mergeIndexValid_)
        buildMergeIndex();
    if (findOrIndex(imported, hash, entries_.size()))
        return false;
    beforeChange();
    entries_.append(imported);
    currentEntry_ = unsigned(entries_.size());
    return true;
}

unsigned WDaten::MergeImportBuffer()
{
    const long count = long(importBuffer_.size());
    if (count == 0)
        return 0;
    const std::vector<size_t> hashes = mergeCheck_ != 0 ? mergeHashes(importBuffer_) : std::vector<size_t>();
    ProgressLoop progress(progressSink_, count, ProgressLoop::BarRange::PerItem, *clock_);
    if (mergeCheck_ == 0 && !mergeIndexValid_) {
        // Without a duplicate check every entry is appended, so all go in at once; an empty
        // card index shares the buffer's array (copied only when either changes).
        beforeChange();
        if (entries_.isEmpty())
            entries_ = importBuffer_;
        else
            entries_.append(importBuffer_);
        currentEntry_ = unsigned(entries_.size());
        for (long i = 0; i < count; ++i)
            progress.itemDone(i + 1, count, kMergeProgressText);
        return unsigned(count);
    }
    unsigned appended = 0;
    for (long i = 0; i < count; ++i) {
        if (size_t(i) + kPrefetchDistance < hashes.size())
            mergeIndex_.prefetch(hashes[size_t(i) + kPrefetchDistance]);
        if (mergeWithHash(importBuffer_[i], hashes.empty() ? 0 : hashes[size_t(i)]))
            ++appended;
        progress.itemDone(i + 1, count, kMergeProgressText);
    }
    return appended;
}
