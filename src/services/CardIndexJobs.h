#pragma once

#include "services/JobRunner.h"
#include "platform/WString.h"

#include <QString>

#include <atomic>
#include <optional>

class ProgressSink;
class WDaten;

// The job bodies that walk the whole card index: build the cross-references (3), find
// duplicates (4) and check the attachments (5). Each is a plain function of the card index, a
// progress sink (may be null) and the stop flag, tested before every entry; a stopped job hands
// back nothing and changes nothing. Jobs 3 and 4 use an inverted index and a hash, so they grow
// with the entries and the references they produce, not with the square of the entries.
class CardIndexJobs
{
public:
    // The largest total length of all cross-reference fields that job 3 builds (500 MB in
    // memory). Where many entries share a keyword the references grow with the square of the
    // entries; beyond this the job refuses before it builds anything, and the card index stays.
    static constexpr qint64 kMaximumReferenceCharacters = 250'000'000;

    static void Install(JobRunner& runner);
    // The runner's body of job 3, 4 or 5; job 5 looks for attachments from `programFolder`.
    [[nodiscard]] static JobBody Body(int code, const QString& programFolder,
                                      qint64 maximumReferenceCharacters = kMaximumReferenceCharacters);


    enum class ReferencesResult {
        Built,
        Stopped,
        TooLarge
    };
    // Field 3 of every entry := the ascending 0-based positions of all other entries that share
    // at least one keyword (exact, case-sensitive), separated by single blanks.
    [[nodiscard]] static ReferencesResult BuildReferences(WDaten& data, ProgressSink* progress,
                                                          const std::atomic<bool>& stop,
                                                          qint64 maximumCharacters = kMaximumReferenceCharacters);
    [[nodiscard]] static QString TooManyReferencesText(qint64 maximumCharacters);

    // "s,i,s,i" of 1-based numbers: each entry with the first other entry whose chosen fields
    // (bit 1 text, 2 author/source, 4 keywords) are equal, unless its number stands in a pair
    // already. Empty when nothing was found or the mask is outside 1 to 7; nullopt when stopped.
    [[nodiscard]] static std::optional<WString> FindDuplicates(const WDaten& data, int criteria,
                                                              ProgressSink* progress, const std::atomic<bool>& stop);

    // The report of attachment files that cannot be found: an absolute item as written, a relative
    // one neither below `dataFolder` nor from `programFolder` (leading ".." climbing up), never in
    // the working folder. Addresses count by their scheme at the item's start (AttachmentPath).
    // Empty when every one was found; nullopt when stopped. Backslashes count as "/".
    [[nodiscard]] static std::optional<WString> CheckAttachments(const WDaten& data, const QString& dataFolder,
                                                                const QString& programFolder, ProgressSink* progress,
                                                                const std::atomic<bool>& stop);
    // The path the program-folder try looks at for an attachment item.
    [[nodiscard]] static QString ProgramFolderPath(const QString& programFolder, QString item);
};
