// Reading and writing whole data files.
#include "data/WDaten.h"

#include "data/DataFileHeader.h"
#include "data/DataFileReader.h"
#include "data/DataFileWriter.h"
#include "platform/AtomicFile.h"
#include "platform/HeapPolicy.h"
#include "platform/ProgressLoop.h"

#include <QFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t kLoadProgressText[] = u"Lade Eintrag %1 von %2... Ladezeit noch ca. %3";
constexpr char16_t kCreatedLabel[] = u"Erstellt am:";
constexpr char16_t kChangedLabel[] = u"Zuletzt geändert am:";

// Cuts the stamp that starts with `label` up to its ";" out of `remark`; the ";" stays.
bool cutStamp(WString& remark, QStringView label, QString& stamp)
{
    const qsizetype begin = remark.Find(label, 0, true);
    if (begin < 0)
        return false;
    const qsizetype end = remark.indexOf(u';', begin);
    if (end < 0)
        return false;
    stamp = remark.mid(begin, end - begin);
    remark.remove(begin, end - begin);
    return true;
}

}  // namespace

int WDaten::VersionClass(QStringView version)
{
    return DataFileHeader::versionClassOf(version);
}

bool WDaten::IsNewFormat(QStringView version) const
{
    return DataFileHeader::isNewFormatVersion(version.isEmpty() ? QStringView(version_) : version);
}

WString WDaten::ConvertAttachmentSeparators(const WString& text)
{
    WString converted = text;
    converted.replace(u',', u';');
    return converted;
}

WString WDaten::ExtractTimestamps(WString& remark)
{
    WString rest = remark;
    QString stamps;
    cutStamp(rest, kCreatedLabel, stamps);
    QString changed;
    if (cutStamp(rest, kChangedLabel, changed))
        stamps += u';' + changed;
    if (!stamps.isEmpty())
        remark = rest;
    return stamps;
}

void WDaten::normaliseFields(SDaten& entry, bool newFormat)
{
    if (entry[SDaten::Attachments] == u"0")
        entry[SDaten::Attachments].clear();
    if (entry[SDaten::TimeStamps] == u"0")
        entry[SDaten::TimeStamps].clear();
    if (newFormat)
        return;
    if (!entry[SDaten::Attachments].isEmpty())
        entry[SDaten::Attachments] = ConvertAttachmentSeparators(entry[SDaten::Attachments]);
    if (!entry[SDaten::Remark].isEmpty()) {
        // Only stamps found in the remark replace the field: an exchange file without titles
        // has this layout and carries its stamps in field 5 already.
        WString stamps = ExtractTimestamps(entry[SDaten::Remark]);
        if (!stamps.isEmpty())
            entry[SDaten::TimeStamps] = std::move(stamps);
    }
}

WDaten::LoadResult WDaten::readEntries(DataFileReader& reader, const DataFileHeader& header, WArray<SDaten>& target,
                                       const WString& keyword, ProgressLoop& progress, QStringView progressText)
{
    const int fields = header.fieldsPerEntry();
    const bool newFormat = header.isNewFormat();
    // Every field takes at least its NUL, so a claimed count beyond that cannot be real.
    const qint64 room = reader.remainingBytes() / fields;
    target.clear();
    target.reserve(qsizetype(std::min<qint64>(header.count, room)));
    // Filled at once like the texts' blocks (TextArena), so it takes huge pages where it can.
    HeapPolicy::PreferHugePages(target.data(), size_t(target.capacity()) * sizeof(SDaten));
    const QString keywordSuffix = u',' + keyword;
    for (quint32 i = 0; i < header.count; ++i) {
        SDaten& entry = target.emplaceBack();
        if (!reader.next(std::span<WString>(entry.fields.data(), size_t(fields)))) {
            target.removeLast();
            if (!target.isEmpty())
                return LoadResult::Damaged;
            // Not one entry of those claimed: nothing to keep, and only a version header tells a
            // card index cut off from any other file.
            return header.hasVersionHeader() ? LoadResult::CutOff : LoadResult::NotACardIndex;
        }
        if (!keyword.isEmpty())
            entry[SDaten::Keywords] += keywordSuffix;
        normaliseFields(entry, newFormat);
        progress.itemDone(qint64(i) + 1, header.count, progressText);
    }
    // Every writer stops after the last entry's NUL; copy and sync tools may append bytes (a line
    // end, a word). A version header or a complete entry vouches for the card index before them,
    // a bare count of nothing does not.
    if (reader.remainingBytes() == 0)
        return LoadResult::Ok;
    return header.hasVersionHeader() || !target.isEmpty() ? LoadResult::ExtraBytes : LoadResult::NotACardIndex;
}

WDaten::LoadResult WDaten::readFile(DataFileHeader& header, WArray<SDaten>& target, const WString& keyword,
                                    QStringView progressText, std::optional<BytesStamp>* stamp)
{
    DataFileReader reader(filePath_, stamp != nullptr);
    if (!reader.open()) {
        openError_ = reader.errorString();
        return LoadResult::CannotOpen;
    }
    switch (header.read(reader)) {
    case DataFileHeader::Status::Complete: break;
    case DataFileHeader::Status::NotACardIndex: return LoadResult::NotACardIndex;
    case DataFileHeader::Status::UnknownVersion: return LoadResult::Unreadable;
    case DataFileHeader::Status::CutOff: return LoadResult::CutOff;
    }
    ProgressLoop progress(progressSink_, header.count, ProgressLoop::BarRange::Scaled, *clock_);
    const LoadResult result = readEntries(reader, header, target, keyword, progress, progressText);
    if (stamp && keepsEntries(result))
        *stamp = reader.StampOfFile();
    return result;
}

bool WDaten::LoadDataFile()
{
    DataFileHeader header;
    WArray<SDaten> read;
    std::optional<BytesStamp> stamp;
    const LoadResult result = readFile(header, read, WString(), kLoadProgressText, &stamp);
    loadResult_ = result;
    loadedStamp_ = stamp;
    // A file that gives no entries replaces nothing: the open card index stays as it was.
    if (!keepsEntries(result))
        return true;
    if (!entries_.isEmpty())
        ClearData();
    entries_ = std::move(read);
    lastPath_ = filePath_;
    if (header.descriptionRead)
        description_ = header.description;
    entriesClaimed_ = header.count;
    entriesChanged();
    if (result == LoadResult::Damaged)
        entriesRead_ = unsigned(entries_.size());
    version_ = DataFileHeader::kCurrentVersion;
    currentEntry_ = 1;
    return result != LoadResult::Ok;
}

bool WDaten::SaveDataFile(const QString& path, QString* error)
{
    if (!Snapshot().Save(path, error))
        return false;
    version_ = DataFileHeader::kCurrentVersion;
    return true;
}

WString WDaten::ReadFileDescription(const QString& path)
{
    DataFileReader reader(path);
    if (!reader.open())
        return WString();
    DataFileHeader header;
    // Only the description matters here, and descriptionRead tells whether the header held one.
    (void)header.read(reader);
    return header.descriptionRead ? header.description : WString();
}

WString WDaten::GetLoadErrorText() const
{
    switch (loadResult_) {
    case LoadResult::CannotOpen:
        return u"Die Datendatei \"%1\" konnte nicht geöffnet werden."_s.arg(filePath_)
               + (openError_.isEmpty() ? QString() : u"\r\n\r\n"_s + openError_);
    case LoadResult::CutOff:
        return u"Die Datendatei \"%1\" ist beschädigt: Sie endet vor ihrem ersten vollständigen Eintrag. "
               u"Es konnte kein Eintrag gelesen werden."_s.arg(filePath_);
    case LoadResult::ExtraBytes:
        return u"Die Datendatei \"%1\" enthält hinter ihrem letzten Eintrag weitere Daten, die zu keinem "
               u"Eintrag gehören. Alle Einträge davor wurden gelesen, die weiteren Daten nicht."_s.arg(filePath_);
    case LoadResult::Unreadable:
        return u"Die Datendatei \"%1\" hat ein unbekanntes Format und kann nicht gelesen werden."_s.arg(filePath_);
    case LoadResult::NotACardIndex: return u"Die Datei \"%1\" ist keine Notizenhorst-Datei."_s.arg(filePath_);
    case LoadResult::Ok:
    case LoadResult::Damaged: break;
    }
    return u"%1 Einträge sollten in der Datendatei \"%2\" vorhanden sein. "
           u"%3 Einträge konnten nur geladen werden."_s.arg(QString::number(entriesClaimed_), lastPath_,
                                                            QString::number(entriesRead_));
}
