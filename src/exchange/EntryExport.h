#pragma once

#include "exchange/EntryLayout.h"
#include "platform/WArray.h"

#include <QFont>
#include <QString>

#include <atomic>

class FragmentText;
class ProgressSink;
class QTextDocument;
class WDaten;

// Writes chosen entries as text or RTF files: one file per entry, named after the data file and
// the entry's heading, or all entries one after the other in one file. Text files are
// Windows-1252 with CR LF; RTF comes from RtfWriter. A continuous file is written entry by entry
// (RTF in two passes: the tables, then the bodies), so memory holds one entry at a time. No
// QTextDocument is made: a document per entry cost far more than writing it. Every file goes
// through AtomicFile.
class EntryExport
{
public:
    struct Target {
        // Ends in "/": where the files go unless `singleFile` is set.
        QString folder;
        // The one file of a single entry (already with its extension); empty: files in `folder`.
        QString singleFile;
        // Its name without folder and extension starts every file name.
        QString dataFilePath;
    };

    struct Settings {
        EntryLayout::Options layout;  // scheme Export; `continuous` puts all entries in one file
        bool rtf = false;
        QFont font;  // of the whole text
    };

    // The first file that could not be written stops the export.
    struct Result {
        bool ok = true;
        QString failedPath;
        QString error;
        // Not ok because a stop was asked: the files written before stay, the one being written
        // was never put in place.
        bool stopped = false;
    };

    EntryExport(const WDaten& data, const Settings& settings);

    // Writes the entries `numbers` (1-based, in order; a number outside the card index gives an
    // empty record). `progress` (may be null) gets one step per entry; `stop` (may be null) is
    // tested before each entry.
    [[nodiscard]] Result Run(const WArray<long>& numbers, const Target& target, ProgressSink* progress,
                             const std::atomic<bool>* stop = nullptr) const;

    // ":", "\", "/", double quote, "<", ">", "*", "?", "|" and control characters become "_".
    [[nodiscard]] static QString MakeFileNameSafe(const QString& text);
    // folder + data file's base name + " - " + the safe heading, cut to 255 bytes, with ".rtf" or
    // ".txt" added when the name has no extension of its own.
    [[nodiscard]] static QString EntryFilePath(const Target& target, const QString& heading, bool rtf);
    // folder + data file's base name + " - NotizenhorstExport" (+ ".rtf" or ".txt" as above).
    [[nodiscard]] static QString ContinuousFilePath(const Target& target, bool rtf);

    // One entry laid out and rendered in `document`, which is emptied first: what the print
    // job and the preview show. The export writes the same from lighter forms: the text of a
    // FragmentText (RTF) and the raw text without tags (text files).
    void LayOut(QTextDocument& document, long number) const;
    void LayOut(FragmentText& text, long number) const;
    // One entry as the text file holds it: Windows-1252, CR LF.
    [[nodiscard]] QByteArray TextBytes(long number) const;
    // A laid-out document as the text file would hold it.
    [[nodiscard]] static QByteArray TextBytes(const QTextDocument& document);

private:
    // What one run works with.
    struct Job {
        const WArray<long>& numbers;
        const Target& target;
        ProgressSink* progress;
        const std::atomic<bool>* stop;
        [[nodiscard]] bool Stopped() const { return stop && stop->load(std::memory_order_relaxed); }
        // The result of a file that was not written: stopped when a stop was asked.
        [[nodiscard]] Result Failed(const QString& path, const QString& error) const;
        // Why `path` may not be written (a file of the open card index, or another card index
        // that an entry's heading happens to name); empty when it may.
        [[nodiscard]] QString RefusalOf(const QString& path) const;
    };
    [[nodiscard]] Result writeEach(const Job& job) const;
    [[nodiscard]] Result writeContinuousRtf(const Job& job) const;
    // The text file: entry by entry into pieces of 1 MiB, through strings kept from entry to entry.
    [[nodiscard]] Result writeContinuousText(const Job& job) const;
    // Working room of the text export, kept from entry to entry.
    struct TextRoom {
        QString heading;
        QString raw;
    };
    // One entry's text file bytes appended to `bytes`.
    void appendTextBytes(QByteArray& bytes, TextRoom& room, long number) const;
    // The entry of a 1-based number without a copy; an empty record outside the card index.
    [[nodiscard]] const SDaten& entryAt(long number) const;

    // The entries as they were when the export was made: a worker thread reads them while the
    // card index may change (they share their texts, so the copy costs nothing).
    const WArray<SDaten> entries_;
    Settings settings_;
};
