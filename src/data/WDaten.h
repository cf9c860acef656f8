#pragma once

#include "data/CardIndexSnapshot.h"
#include "data/MergeIndex.h"
#include "data/SDaten.h"
#include "platform/BytesStamp.h"
#include "platform/WArray.h"
#include "platform/WString.h"

#include <QMultiHash>

#include <functional>
#include <optional>
#include <vector>

class Clock;
class DataFileReader;
class ProgressLoop;
class ProgressSink;
class QTextDocument;
struct DataFileHeader;

// The card index: every entry of the open data file in file order, the file's description, the
// format version, the current entry and a back/forward history of 30 entry numbers. It also holds
// the import buffer (another data file or a CSV file waiting to be merged) and a one-entry insert
// buffer. Indexes are 0-based; the current entry, the history, insert and move use 1-based numbers.
// The long operations (load, import, insert, move) report through a ProgressSink and may run on a
// worker thread while the user-interface thread waits; the class has no lock.
class WDaten
{
public:
    // What the last LoadDataFile or ImportDataFile found.
    enum class LoadResult {
        Ok,
        CannotOpen,     // nothing changed; the message names the file and the system's reason
        Damaged,        // the file ends inside an entry: the complete entries were kept; the counts named
        ExtraBytes,     // every claimed entry was read and kept, but bytes follow the last one
        CutOff,         // a card index that ends before its first complete entry; nothing changed
        Unreadable,     // "Version" followed by a version this program does not know; nothing changed
        NotACardIndex,  // no card index in any layout (a picture, a text); nothing changed
    };

    // Bits of the merge check: the fields that must all be equal for an imported entry to count
    // as present already.
    enum MergeField : unsigned {
        MergeText = 1,
        MergeAuthor = 2,
        MergeKeywords = 4,
    };

    static constexpr int kHistorySlots = 30;

    WDaten();
    ~WDaten();
    WDaten(const WDaten&) = delete;
    WDaten& operator=(const WDaten&) = delete;

    // --- entries ---------------------------------------------------------------------------
    // Empties the card index: no entries, no description, history back to entry 1, version "2.6".
    // The import buffer, insert buffer, merge check, file path, import keyword and sink stay.
    // The entries are taken apart on the release thread, so replacing a large card index costs
    // the caller nothing.
    void ClearData();
    void Reset();
    // Appends a copy; it becomes the current entry. The history is not touched.
    void AppendEntry(const SDaten& entry);
    // A copy of the entry; eight empty strings for an index out of range.
    SDaten GetEntry(long index) const;
    // Read access to every entry without copying (for searches and list builders).
    const WArray<SDaten>& GetEntries() const { return entries_; }
    // The entries and the description as a data file holds them, without copying an entry.
    [[nodiscard]] CardIndexSnapshot Snapshot() const { return {entries_, description_}; }
    // Hands the entries over and leaves the card index empty as ClearData does (the end of the
    // run keeps them rather than taking them apart).
    [[nodiscard]] WArray<SDaten> TakeEntries();
    // Runs on the changing thread before a change would copy every entry because a snapshot
    // still shares them (a backup copy being written): the holder may let go first, so the
    // change stays as cheap as without the snapshot.
    void SetBeforeSharedChange(std::function<void()> letGo) { beforeSharedChange_ = std::move(letGo); }
    // Runs on the user-interface thread as a long operation is handed to a worker, before the
    // worker starts: whoever would read the card index on that thread while the worker changes
    // it (the end of a save being written) finishes first. Every job calls ReadyForWorker.
    void SetBeforeWorker(std::function<void()> finish) { beforeWorker_ = std::move(finish); }
    void ReadyForWorker() const
    {
        if (beforeWorker_)
            beforeWorker_();
    }
    // Grows with every change of the entries or the description, and with nothing else: a save
    // written in the background compares it to know whether the file holds what the card index holds.
    [[nodiscard]] quint64 ChangeCount() const { return changes_; }
    // Replaces the entry field by field; an index out of range changes nothing.
    void SetEntry(const SDaten& entry, long index);
    unsigned GetEntryCount() const { return unsigned(entries_.size()); }
    // Removes the entry; later entries move down. The references of other entries are not renumbered.
    void DeleteEntry(long index);
    // Removes the entries at these indexes in one pass, leaving the card index and the current
    // entry as deleting them one by one from the highest down would. Indexes out of range and
    // repeated ones count once or not at all.
    void DeleteEntries(WArray<long> indexes);
    // Appends index `target` to the references field of entry `index`.
    void AddReference(long index, long target);
    // Empties fields 0 to 6 of a record that is not part of the card index; the title stays.
    static void ClearEntryFields(SDaten& entry);

    void SetDescription(const WString& text)
    {
        description_ = text;
        ++changes_;
    }
    WString GetDescription() const { return description_; }
    WString GetVersion() const { return version_; }

    // --- current entry and history ----------------------------------------------------------
    unsigned GetCurrentEntry() const { return currentEntry_; }
    // Makes `number` (1-based) current and records it in the history unless `noHistory`.
    void SetCurrentEntry(unsigned number, bool noHistory = false);
    enum HistoryDirection {
        HistoryForward = 1,
        HistoryBack = 2
    };
    bool CanMoveInHistory(int direction) const;
    // Step the history position and return the number there; the caller tests CanMoveInHistory
    // first and then makes the number current with `noHistory` set.
    [[nodiscard]] long HistoryBackEntry();
    [[nodiscard]] long HistoryForwardEntry();

    // --- insert and move (long operations) --------------------------------------------------
    void SetInsertBuffer(const SDaten& entry) { insertBuffer_ = entry; }
    // Puts the insert buffer behind the current entry and makes it current. With the current
    // entry at or past the last one it is appended.
    void InsertBufferedEntry();
    // Moves entry `from` to position `to` (both 1-based); the current entry number stays.
    // Positions out of range or equal change nothing.
    void MoveEntry(long from, long to);

    // --- progress ------------------------------------------------------------------------------
    // Where the long operations report; not owned, may be null.
    void SetProgressSink(ProgressSink* sink) { progressSink_ = sink; }
    ProgressSink* GetProgressSink() const { return progressSink_; }
    // The clock of the time-left estimate (tests inject a ManualClock); not owned.
    void SetClock(const Clock& clock) { clock_ = &clock; }
    const Clock& GetClock() const { return *clock_; }

    // --- data file ------------------------------------------------------------------------
    // The file that the next LoadDataFile or ImportDataFile reads (a failed load leaves it
    // naming the failed file). The open card index's name is the main window's alone.
    void SetFilePath(const QString& path) { filePath_ = path; }
    WString GetFilePath() const { return filePath_; }
    // Reads the data file named by SetFilePath into the card index and makes entry 1 current.
    // Returns true when loading failed (GetLoadResult tells how); a damaged file keeps the
    // entries read completely, a file with bytes after its last entry every entry (LoadedInPart).
    // An empty file is an empty card index without a description.
    [[nodiscard]] bool LoadDataFile();
    // Writes the card index in version 2.6 through a temporary file; without entries the file
    // is deleted instead. True when the file on disk is what the card index holds.
    [[nodiscard]] bool SaveDataFile(const QString& path, QString* error = nullptr);
    // The description from a data file's header; empty when the file cannot be read, has no
    // "Version" header or a version this program does not know.
    [[nodiscard]] static WString ReadFileDescription(const QString& path);
    // 1 for "2.4" and "2.45" (seven fields, with description), 2 for "2.6", else 0.
    [[nodiscard]] static int VersionClass(QStringView version);
    // True for "2.45" and "2.6"; an empty argument asks about the card index's own version.
    bool IsNewFormat(QStringView version = {}) const;
    // Old files separated attachments by ",".
    [[nodiscard]] static WString ConvertAttachmentSeparators(const WString& text);
    // Cuts the creation and change stamps out of an old remark and returns them as a time-stamp
    // field; the remark keeps the rest. A remark without stamps is unchanged and gives "".
    [[nodiscard]] static WString ExtractTimestamps(WString& remark);
    LoadResult GetLoadResult() const { return loadResult_; }
    // The bytes the last LoadDataFile read, all of the file (BytesStamp): the bytes that
    // work on the entries it gave begins from. None when that load gave no entries or could not read
    // the file to its end.
    [[nodiscard]] const std::optional<BytesStamp>& LoadedFileStamp() const { return loadedStamp_; }
    // The last load or import kept the entries of a file it could not read whole (Damaged,
    // ExtraBytes): that file holds more than the card index or the import buffer now has.
    bool LoadedInPart() const { return keepsEntries(loadResult_) && loadResult_ != LoadResult::Ok; }
    // The text for the last failed load or import: for a damaged file the claimed count, the
    // path and the count read; for a file that could not be opened or read, its path (and the
    // system's reason when it could not be opened).
    [[nodiscard]] WString GetLoadErrorText() const;

    // --- import and merge -------------------------------------------------------------------
    void SetImportKeyword(const WString& keyword) { importKeyword_ = keyword; }
    WString GetImportKeyword() const { return importKeyword_; }
    // Reads the data file named by SetFilePath into the import buffer. Returns true when
    // importing failed (GetLoadResult tells how); a file loaded in part (LoadedInPart) keeps its
    // complete entries in the buffer.
    [[nodiscard]] bool ImportDataFile();
    void SetMergeCheck(unsigned fields);
    unsigned GetMergeCheck() const { return mergeCheck_; }
    unsigned GetImportCount() const { return unsigned(importBuffer_.size()); }
    // Appends import entry `index` unless the merge check finds an entry with the same chosen
    // fields (including entries appended by earlier merges). True when it was appended.
    [[nodiscard]] bool MergeImportedEntry(long index);
    // The whole merge step: every import entry in order, with progress. Returns how many were
    // appended.
    [[nodiscard]] unsigned MergeImportBuffer();
    // The import buffer, for readers of other formats that fill it (the CSV reader).
    const WArray<SDaten>& GetImportBuffer() const { return importBuffer_; }
    void SetImportBuffer(WArray<SDaten> entries) { importBuffer_ = std::move(entries); }
    void ClearImportBuffer() { importBuffer_.clear(); }

    // --- CSV and format tags (WDatenCsv.cpp) ----------------------------------------------------
    // Reads a CSV file into the import buffer (CsvReader's column codes and field flags); without
    // `add` the card index is emptied and the merge check cleared first, but only once the file
    // has been read. Returns true when importing failed (like ImportDataFile): the file could
    // not be read, the card index is unchanged, the import buffer empty and `error` says why.
    [[nodiscard]] bool ImportCsv(const QString& path, bool add, const WString& separator, const WArray<bool>& fields,
                                 const WArray<int>& codes, QString* error = nullptr);
    // Turns the format tags of the document's text into formatting (MarkupRenderer).
    static void RenderMarkup(QTextDocument* document);

private:
    // Reads the entries behind a header into `target`, appending `keyword` to every keywords
    // field when it is not empty. Damaged: the file ended inside an entry (the partial entry is
    // dropped). ExtraBytes: bytes follow the last claimed entry. CutOff, NotACardIndex: no
    // claimed entry could be read, after a version header or after a bare count.
    [[nodiscard]] static LoadResult readEntries(DataFileReader& reader, const DataFileHeader& header,
                                                WArray<SDaten>& target, const WString& keyword, ProgressLoop& progress,
                                                QStringView progressText);
    // Reads the file named by SetFilePath into `header` and `target` (see readEntries); a result
    // that does not keep entries leaves nothing worth keeping in `target`. Keeps the system's
    // reason when the file cannot be opened.
    // `stamp`, where given, gets the stamp of the file's bytes (DataFileReader::StampOfFile) once
    // its entries were read.
    [[nodiscard]] LoadResult readFile(DataFileHeader& header, WArray<SDaten>& target, const WString& keyword,
                                      QStringView progressText, std::optional<BytesStamp>* stamp = nullptr);
    static bool keepsEntries(LoadResult result)
    {
        return result == LoadResult::Ok || result == LoadResult::Damaged || result == LoadResult::ExtraBytes;
    }
    // The "0" placeholders and the conversions of the old formats.
    static void normaliseFields(SDaten& entry, bool newFormat);

    void resetHistory();
    // Before every change of the entries in place.
    void beforeChange()
    {
        ++changes_;
        if (beforeSharedChange_ && !entries_.isDetached())
            beforeSharedChange_();
    }
    void entriesChanged()
    {
        ++changes_;
        dropMergeIndex();
    }
    // The merge index no longer answers for the entries or the merge check.
    void dropMergeIndex()
    {
        mergeIndexValid_ = false;
        mergeIndex_.clear();
        mergeOverflow_.clear();
    }
    // The duplicate check of the merge: a hash over the fields the merge check names, and the
    // comparison of those fields.
    size_t mergeHash(const SDaten& entry) const;
    // The merge hashes of a whole list, computed on several threads for long lists.
    std::vector<size_t> mergeHashes(const WArray<SDaten>& list) const;
    // The merge step for one import entry whose hash is known.
    [[nodiscard]] bool mergeWithHash(const SDaten& imported, size_t hash);
    bool sameMergeFields(const SDaten& a, const SDaten& b) const;
    // True when the index holds an entry with the same checked fields as `entry`; otherwise
    // indexes `entry` as entry `newIndex` (where the caller puts it).
    [[nodiscard]] bool findOrIndex(const SDaten& entry, size_t hash, qsizetype newIndex);
    void buildMergeIndex();

    WArray<SDaten> entries_;
    WArray<SDaten> importBuffer_;
    WArray<long> history_;
    unsigned currentEntry_ = 0;
    unsigned mergeCheck_ = 0;
    int historyTop_ = 0;
    int historyPos_ = 0;
    WString description_;
    ProgressSink* progressSink_ = nullptr;
    const Clock* clock_;
    WString filePath_;
    WString importKeyword_;
    WString lastPath_;
    unsigned entriesRead_ = 0;
    unsigned entriesClaimed_ = 0;
    SDaten insertBuffer_;
    WString version_;
    LoadResult loadResult_ = LoadResult::Ok;
    std::optional<BytesStamp> loadedStamp_;
    QString openError_;  // why the last file could not be opened

    // Merge hash -> index of one entry for every distinct set of checked fields, built at the
    // first merge, kept up by appending, dropped by any other change. Entries whose fields differ
    // but whose hashes are equal go to the overflow (hash -> index).
    MergeIndex mergeIndex_;
    QMultiHash<size_t, qsizetype> mergeOverflow_;
    bool mergeIndexValid_ = false;
    std::function<void()> beforeSharedChange_;
    std::function<void()> beforeWorker_;
    quint64 changes_ = 0;
};
