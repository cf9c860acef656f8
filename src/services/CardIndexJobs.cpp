/*
 * Runs three long jobs over the entries of a card index: cross-references from shared keywords,
 * pairs of duplicate entries by chosen fields, and a report of attachment paths that lead to no
 * file. Each job walks the entries once with a ProgressLoop, checks `stop` before every entry, and
 * ends without result or change when it is set. The references job stores its fields into the card
 * index, while the other two hand back a text that withResultText puts into the job parameters'
 * resultText. Body wraps each job for a JobRunner under its job code, and Install registers all
 * three with the program folder looked up once.
 */
#include "services/CardIndexJobs.h"

#include "data/AttachmentPath.h"
#include "data/WDaten.h"
#include "services/JobRunner.h"
#include "platform/AppPaths.h"
#include "platform/ProgressLoop.h"
#include "settings/WSettings.h"

#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

namespace {

const QString kReferencesText = QStringLiteral("Erstelle Verweis für Eintrag %1 von %2... Restdauer noch ca. %3");
const QString kDuplicatesText = QStringLiteral("Durchsuche Eintrag %1 von %2... Restdauer noch ca. %3");
const QString kAttachmentsText = QStringLiteral("Prüfe Eintrag %1 von %2... Restdauer noch ca. %3");

// ---- cross-references ---------------------------------------------------------------------

// Which entries hold each keyword (ascending positions) and which keywords each entry holds.
struct SharedKeywordIndex {
    // entriesOf is indexed by keyword id and lists entry positions in ascending order, because
    // entries are visited by rising position. keywordsOf is indexed by entry position and holds
    // each keyword id at most once.
    std::vector<std::vector<int>> entriesOf;
    std::vector<std::vector<int>> keywordsOf;
};

// False when stopped.
bool buildSharedKeywordIndex(const WArray<SDaten>& entries, const std::atomic<bool>& stop, SharedKeywordIndex& index)
{
    // Keyword text to a dense id, handed out in first-seen order, so a new id always equals
    // entriesOf's size. Example: entry 0 "a,b" and entry 1 "b" give a=0, b=1, entriesOf
    // [[0],[0,1]] and keywordsOf [[0,1],[1]].
    QHash<QString, int> ids;
    index.keywordsOf.resize(size_t(entries.size()));
    for (qsizetype s = 0; s < entries.size(); ++s) {
        if (stop)
            return false;
        const WString& keywords = entries[s][SDaten::Keywords];
        if (keywords.isEmpty())
            continue;
        std::vector<int>& own = index.keywordsOf[size_t(s)];
        for (const WString& keyword : keywords.Split(u",")) {
            auto found = ids.constFind(keyword);
            if (found == ids.cend()) {
                found = ids.insert(keyword, int(index.entriesOf.size()));
                index.entriesOf.emplace_back();
            }
            const int id = found.value();
            // A keyword repeated in one entry ("a,a") is kept once, so the entry appears only once
            // in that keyword's list.
            if (std::find(own.begin(), own.end(), id) != own.end())
                continue;
            own.push_back(id);
            index.entriesOf[size_t(id)].push_back(int(s));
        }
    }
    return true;
}

// Counts the digits of a non-negative value: 0 gives 1, 9 gives 1, 123 gives 3.
int decimalDigits(int value)
{
    int digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

// Calls `visit` once for every other entry sharing a keyword with entry `s`, in no order.
// `seen` holds for each entry the last visitor's stamp.
template <typename Visit>
void forEachPartner(const SharedKeywordIndex& index, int s, int stamp, std::vector<int>& seen, Visit visit)
{
    // The stamp is the visiting entry's own position, so it differs for every entry, and `seen`
    // needs no clearing between entries of one pass. A partner sharing several keywords with `s`
    // is still visited only once.
    for (const int keyword : index.keywordsOf[size_t(s)]) {
        for (const int other : index.entriesOf[size_t(keyword)]) {
            if (other == s || seen[size_t(other)] == stamp)
                continue;
            seen[size_t(other)] = stamp;
            visit(other);
        }
    }
}

enum class Measure {
    Fits,
    Stopped,
    TooLarge
};

// Adds up the length of the fields before any is built; stops counting once past the limit,
// so a keyword shared by every entry costs no more than the limit.
Measure measureReferences(const SharedKeywordIndex& index, const std::atomic<bool>& stop, qint64 maximumCharacters,
                          std::vector<int>& seen)
{
    // Each partner adds its digits plus a separator, so every field with partners is counted one
    // character longer than its text. The limit is checked after each entry, so the count can
    // overshoot by at most one entry's worth.
    qint64 characters = 0;
    const int n = int(index.keywordsOf.size());
    for (int s = 0; s < n; ++s) {
        if (stop)
            return Measure::Stopped;
        forEachPartner(index, s, s, seen, [&characters](int other) { characters += decimalDigits(other) + 1; });
        if (characters > maximumCharacters)
            return Measure::TooLarge;
    }
    return Measure::Fits;
}

// The numbers written straight into the field's characters: for fields of thousands of numbers
// this is several times faster than appending one number text after the other.
WString referencesField(std::vector<int>& partners)
{
    // An entry without partners gets an empty field. Partners are zero-based positions, sorted so
    // the field lists them in ascending order.
    if (partners.empty())
        return WString();
    std::sort(partners.begin(), partners.end());
    qsizetype length = 0;
    for (const int other : partners)
        length += decimalDigits(other) + 1;
    // One less than the sum because the last number has no space after it. Example: partners {12,
    // 3} sort to "3 12": length 2+3 = 5, field size 4; 12 is written backwards, '2' at out[1],
    // then '1' at out[0].
    WString field(length - 1, Qt::Uninitialized);
    QChar* out = field.data();
    for (const int other : partners) {
        const int digits = decimalDigits(other);
        for (int value = other, d = digits - 1; d >= 0; --d, value /= 10)
            out[d] = QChar(u'0' + value % 10);
        out += digits;
        if (out != field.data() + field.size())
            *out++ = u' ';
    }
    return field;
}

// ---- duplicates -----------------------------------------------------------------------------

constexpr std::array<std::pair<int, int>, 3> kCriteriaFields = {{
    {1, SDaten::Text},
    {2, SDaten::Author},
    {4, SDaten::Keywords},
}};

// Chosen fields are combined in the table's fixed order, each seeded with the hash so far. Entries
// equal in the chosen fields always hash alike, and colliding unequal ones are told apart by
// equalInChosen.
size_t hashOfChosen(const SDaten& entry, int criteria)
{
    size_t hash = 0;
    for (const auto& [bit, field] : kCriteriaFields)
        if (criteria & bit)
            hash = qHash(static_cast<const QString&>(entry[field]), hash);
    return hash;
}

bool equalInChosen(const SDaten& a, const SDaten& b, int criteria)
{
    for (const auto& [bit, field] : kCriteriaFields)
        if ((criteria & bit) && a[field] != b[field])
            return false;
    return true;
}

// Entries with equal chosen fields, by the first two of them: the partner of each is the
// first other one.
struct DuplicateGroup {
    // `first` is the lowest position in the group and `second` the next one, -1 while alone.
    // nextWithSameHash chains groups whose hashes collide although their fields differ.
    int first;
    int second = -1;
    int nextWithSameHash = -1;
};

// ---- attachments ----------------------------------------------------------------------------

bool names(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

// The path a missing file item was last looked for at; empty when the file is there. An absolute
// item is looked for as written, a relative one below the data folder, then from the program's
// folder, never in the working folder, whatever that happens to be.
QString missingPath(const QString& item, const QString& dataFolder, const QString& programFolder)
{
    const QString path = AttachmentPath::WithSlashes(item);
    if (AttachmentPath::IsAbsolute(path))
        return names(path) ? QString() : path;
    if (!dataFolder.isEmpty() && names(AttachmentPath::Resolve(path, dataFolder, programFolder)))
        return {};
    const QString tried = CardIndexJobs::ProgramFolderPath(programFolder, path);
    return names(tried) ? QString() : tried;
}

}  // namespace

// ---- the jobs -------------------------------------------------------------------------------

CardIndexJobs::ReferencesResult CardIndexJobs::BuildReferences(WDaten& data, ProgressSink* progress,
                                                               const std::atomic<bool>& stop, qint64 maximumCharacters)
{
    const WArray<SDaten>& entries = data.GetEntries();
    const int n = int(entries.size());
    SharedKeywordIndex index;
    if (!buildSharedKeywordIndex(entries, stop, index))
        return ReferencesResult::Stopped;
    // Stamps are positions 0 to n-1, so -1 marks an entry that no visitor has seen yet.
    std::vector<int> seen(size_t(n), -1);
    switch (measureReferences(index, stop, maximumCharacters, seen)) {
    case Measure::Stopped: return ReferencesResult::Stopped;
    case Measure::TooLarge: return ReferencesResult::TooLarge;
    case Measure::Fits: break;
    }
    // The fields are built aside and stored only once all are done: a stopped job changes nothing.
    std::vector<WString> fields(static_cast<size_t>(n));
    std::vector<int> partners;
    // The measuring pass left each partner stamped with a visitor's position, and without this
    // reset the building pass would skip those partners.
    std::fill(seen.begin(), seen.end(), -1);
    ProgressLoop loop(progress, n, ProgressLoop::BarRange::PerItem, data.GetClock());
    for (int s = 0; s < n; ++s) {
        if (stop)
            return ReferencesResult::Stopped;
        partners.clear();
        forEachPartner(index, s, s, seen, [&partners](int other) { partners.push_back(other); });
        fields[size_t(s)] = referencesField(partners);
        loop.itemDone(s + 1, n, kReferencesText);
    }
    // Checked once more so that a stop requested during the last entry still leaves every stored
    // field untouched.
    if (stop)
        return ReferencesResult::Stopped;
    // Only entries whose references field changes are written back through SetEntry.
    for (int s = 0; s < n; ++s) {
        SDaten entry = data.GetEntry(s);
        if (entry[SDaten::References] == fields[size_t(s)])
            continue;
        entry[SDaten::References] = std::move(fields[size_t(s)]);
        data.SetEntry(entry, s);
    }
    return ReferencesResult::Built;
}

// The limit is written with German digit grouping, e.g. 1000000 as "1.000.000".
QString CardIndexJobs::TooManyReferencesText(qint64 maximumCharacters)
{
    return QStringLiteral("Die Verweise wurden nicht erstellt: Zu viele Einträge haben gemeinsame Stichworte, "
                          "die Verweise wären zusammen länger als %1 Zeichen. Die bisherigen Verweise bleiben "
                          "unverändert.")
        .arg(QLocale(QLocale::German).toString(maximumCharacters));
}

std::optional<WString> CardIndexJobs::FindDuplicates(const WDaten& data, int criteria, ProgressSink* progress,
                                                     const std::atomic<bool>& stop)
{
    const WArray<SDaten>& entries = data.GetEntries();
    const int n = int(entries.size());
    // With criteria outside 1 to 7 no entry is grouped: progress still runs and the result is an
    // empty text.
    const bool validCriteria = criteria >= 1 && criteria <= 7;
    std::vector<DuplicateGroup> groups;
    std::vector<int> groupOf(size_t(n), -1);
    std::unordered_map<size_t, int> firstGroupWithHash;
    firstGroupWithHash.reserve(size_t(n));
    ProgressLoop loop(progress, n, ProgressLoop::BarRange::PerItem, data.GetClock());
    for (int s = 0; s < n; ++s) {
        if (stop)
            return std::nullopt;
        loop.itemDone(s + 1, n, kDuplicatesText);
        if (!validCriteria)
            continue;
        const SDaten& entry = entries[s];
        // try_emplace stores the position the new group would get. When the hash is new, `group`
        // starts at -1 and a group is created exactly there; otherwise the chain is walked, with
        // `last` ending on its tail for appending.
        const auto [head, added] = firstGroupWithHash.try_emplace(hashOfChosen(entry, criteria), int(groups.size()));
        int group = added ? -1 : head->second;
        int last = -1;
        for (; group >= 0 && !equalInChosen(entries[groups[size_t(group)].first], entry, criteria);
             group = groups[size_t(group)].nextWithSameHash)
            last = group;
        if (group < 0) {
            group = int(groups.size());
            groups.push_back({s});
            if (last >= 0)
                groups[size_t(last)].nextWithSameHash = group;
        } else if (groups[size_t(group)].second < 0) {
            groups[size_t(group)].second = s;
        }
        groupOf[size_t(s)] = group;
    }
    // Each entry pairs with the first other one of its group, unless its number stands in a
    // pair already.
    std::vector<bool> listed(size_t(n), false);
    QStringList pairs;
    for (int s = 0; s < n; ++s) {
        if (groupOf[size_t(s)] < 0 || listed[size_t(s)])
            continue;
        const DuplicateGroup& group = groups[size_t(groupOf[size_t(s)])];
        const int partner = group.first != s ? group.first : group.second;
        if (partner < 0)
            continue;
        listed[size_t(s)] = listed[size_t(partner)] = true;
        // Positions become one-based numbers, and all pairs are joined into one flat
        // comma-separated list.
        pairs << QString::number(s + 1) << QString::number(partner + 1);
    }
    return WString(pairs.join(u','));
}

// Trailing slashes are dropped except from a lone "/", and each leading ".." removes three
// characters of the item and one folder level. Example: "/opt/app/" with "../docs/x.pdf" becomes
// "/opt/docs/x.pdf", and "/opt" with "../x" becomes "/x". A folder without any slash keeps its
// text.
QString CardIndexJobs::ProgramFolderPath(const QString& programFolder, QString item)
{
    QString folder = AttachmentPath::WithSlashes(programFolder);
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    item = AttachmentPath::WithSlashes(item);
    while (item.startsWith(u"..")) {
        item.remove(0, 3);
        const qsizetype cut = folder.lastIndexOf(u'/');
        // Never above the root.
        if (cut > 0)
            folder.truncate(cut);
        else if (cut == 0)
            folder = QStringLiteral("/");
    }
    return folder.endsWith(u'/') ? folder + item : folder + u'/' + item;
}

std::optional<WString> CardIndexJobs::CheckAttachments(const WDaten& data, const QString& dataFolder,
                                                       const QString& programFolder, ProgressSink* progress,
                                                       const std::atomic<bool>& stop)
{
    const WArray<SDaten>& entries = data.GetEntries();
    const int n = int(entries.size());
    QString report;
    ProgressLoop loop(progress, n, ProgressLoop::BarRange::PerItem, data.GetClock());
    for (int s = 0; s < n; ++s) {
        if (stop)
            return std::nullopt;
        loop.itemDone(s + 1, n, kAttachmentsText);
        const WString& attachments = entries[s][SDaten::Attachments];
        if (attachments.isEmpty())
            continue;
        // Items are separated by ';'; items that AttachmentPath::IsAddress accepts are not checked
        // as files.
        for (const WString& item : attachments.Split(u";")) {
            if (AttachmentPath::IsAddress(item))
                continue;
            const QString tried = missingPath(item, dataFolder, programFolder);
            if (tried.isEmpty())
                continue;
            // One block per missing item, with the one-based entry number, the item as written and
            // the path last tried, in CRLF lines.
            report += QStringLiteral("Fehler in Eintrag %1:\r\n%2\r\n(Pfad: %3)\r\n\r\n")
                          .arg(QString::number(s + 1), item, tried);
        }
    }
    // An empty text means no item is missing; std::nullopt is kept for a stopped job, so the
    // caller can tell the two apart.
    if (report.isEmpty())
        return WString();
    return WString(QStringLiteral("Fehlerhafte Verknüpfungen:\r\n\r\n") + report);
}

// ---- the runner's bodies --------------------------------------------------------------------

namespace {

// TooLarge leaves the references unchanged and sets the job message's title and text before
// reporting failure.
JobStep buildReferences(JobContext& context, qint64 maximumCharacters)
{
    switch (CardIndexJobs::BuildReferences(*context.parameters.cardIndex, &context.progress, context.stopRequested,
                                           maximumCharacters)) {
    case CardIndexJobs::ReferencesResult::Built: return JobStep::Done;
    case CardIndexJobs::ReferencesResult::Stopped: return JobStep::Stopped;
    case CardIndexJobs::ReferencesResult::TooLarge: break;
    }
    context.message = {QStringLiteral("Verweise erstellen"), CardIndexJobs::TooManyReferencesText(maximumCharacters)};
    return JobStep::Failed;
}

// Jobs 4 and 5 hand their result text back; a stopped one hands back none.
JobStep withResultText(JobContext& context, const std::function<std::optional<WString>()>& job)
{
    // Cleared first so a stopped job leaves no earlier result behind.
    context.parameters.resultText.clear();
    const std::optional<WString> result = job();
    if (!result)
        return JobStep::Stopped;
    context.parameters.resultText = *result;
    return JobStep::Done;
}

}  // namespace

// An unknown code yields an empty JobBody. Install passes no limit, so the declaration's default
// for maximumReferenceCharacters applies.
JobBody CardIndexJobs::Body(int code, const QString& programFolder, qint64 maximumReferenceCharacters)
{
    switch (code) {
    case JobBuildReferences:
        return [maximumReferenceCharacters](JobContext& context) {
            return buildReferences(context, maximumReferenceCharacters);
        };
    case JobFindDuplicates:
        return [](JobContext& context) {
            return withResultText(context, [&context] {
                const JobParameters& p = context.parameters;
                return FindDuplicates(*p.cardIndex, p.duplicateCriteria, &context.progress, context.stopRequested);
            });
        };
    case JobCheckAttachments:
        // The outer lambda holds its own copy of programFolder; the inner one may refer to it
        // because it runs within the outer call.
        return [programFolder](JobContext& context) {
            return withResultText(context, [&context, &programFolder] {
                const JobParameters& p = context.parameters;
                const auto* settings = static_cast<const WSettings*>(p.ownerData);
                // Without settings in ownerData the data folder is empty, and relative items are
                // then looked for only from the program folder.
                const QString dataFolder = settings ? settings->AttachmentFolder() : QString();
                return CheckAttachments(*p.cardIndex, dataFolder, programFolder, &context.progress,
                                        context.stopRequested);
            });
        };
    default: return {};
    }
}

void CardIndexJobs::Install(JobRunner& runner)
{
    // The program folder is looked up once and copied into every body.
    const QString programFolder = AppPaths().programFolder();
    for (const int code : {JobBuildReferences, JobFindDuplicates, JobCheckAttachments})
        runner.SetBodies(code, {Body(code, programFolder)});
}
