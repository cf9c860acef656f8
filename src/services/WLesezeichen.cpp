#include "services/WLesezeichen.h"

#include "data/FileKind.h"
#include "platform/AtomicFile.h"
#include "platform/FileStamp.h"
#include "platform/WString.h"
#include "services/CardIndexFiles.h"
#include "services/CopyRecord.h"
#include "services/SaveFailureReason.h"

#include <QFile>

#include <algorithm>
#include <optional>

namespace {

// A bookmark token is an entry number: decimal digits only, 1 or more, within 32 bits.
[[nodiscard]] bool readEntryNumber(const WString& token, unsigned& entry)
{
    if (token.isEmpty() || token.size() > 10)
        return false;
    for (QChar c : token) {
        if (c < u'0' || c > u'9')
            return false;
    }
    bool ok = false;
    const qulonglong value = token.toULongLong(&ok);
    if (!ok || value == 0 || value > 0xFFFFFFFFull)
        return false;
    entry = unsigned(value);
    return true;
}

// The file holds one word: everything up to the NUL or the first white space.
WString firstWord(const QByteArray& contents)
{
    qsizetype start = 0;
    while (start < contents.size() && QChar::isSpace(uchar(contents.at(start))))
        ++start;
    qsizetype end = start;
    while (end < contents.size() && contents.at(end) != '\0' && !QChar::isSpace(uchar(contents.at(end))))
        ++end;
    return WString(QString::fromLatin1(contents.mid(start, end - start)));
}

// Element by element: QList's own comparison hands an empty list that was never filled to memcmp
// as a null pointer, which is undefined even for no bytes.
[[nodiscard]] bool sameNumbers(const WArray<unsigned>& one, const WArray<unsigned>& other)
{
    return one.size() == other.size() && std::equal(one.begin(), one.end(), other.begin());
}

}  // namespace

QString WLesezeichen::SidePath(const QString& dataPath)
{
    return FileKind::BesideOnDisk(dataPath, FileKind::Kind::Bookmarks);
}

void WLesezeichen::LoadBookmarks(const QString& dataPath)
{
    list_.clear();
    if (dataPath.isEmpty()) {
        noteStored(QString(), list_);
        return;
    }
    // Another card index's bookmarks beside this one number its entries, not these.
    QByteArray contents;
    if (CardIndexFiles(dataPath).RefusalOf(CardIndexFiles::Role::Bookmarks, CardIndexFiles::Use::Read).isEmpty()
        && AtomicFile::read(SidePath(dataPath), contents, kLargestSideFile))
        list_ = Parse(contents);
    // A file that could not be read counts as holding no bookmarks: it is written only once
    // bookmarks are set.
    noteStored(SidePath(dataPath), list_);
}

bool WLesezeichen::ChangedSinceStored(const QString& dataPath) const
{
    return differsFromStored(dataPath, list_);
}

bool WLesezeichen::differsFromStored(const QString& dataPath, const WArray<unsigned>& list) const
{
    return SidePath(dataPath) != storedPath_ || !sameNumbers(list, stored_);
}

void WLesezeichen::noteStored(const QString& sidePath, const WArray<unsigned>& list)
{
    storedPath_ = sidePath;
    stored_ = list;
}

bool WLesezeichen::SaveBookmarks(const QString& dataPath, QString* error)
{
    return SaveBookmarks(dataPath, list_, error);
}

bool WLesezeichen::SaveBookmarks(const QString& dataPath, const WArray<unsigned>& list, QString* error)
{
    if (dataPath.isEmpty() || !differsFromStored(dataPath, list))
        return true;
    const QString sidePath = SidePath(dataPath);
    // The data file or another of its side files, reached from the side file's name by a link, or a
    // card index saved under that name: neither written nor removed (nor is a link someone else
    // planted: the write's own walk refuses it). No bookmarks lose nothing there; the others are told.
    // The copy's record naming the data file comes first where only it keeps the file this one's.
    const CardIndexFiles files(dataPath);
    if (const QString refusal = list.isEmpty()
                                    ? files.RefusalOf(CardIndexFiles::Role::Bookmarks, CardIndexFiles::Use::Write)
                                    : files.ReadyToWrite(CardIndexFiles::Role::Bookmarks);
        !refusal.isEmpty()) {
        if (list.isEmpty())
            return true;
        if (error)
            *error = refusal;
        return false;
    }
    AtomicFile::Failure failure;
    const bool saved = list.isEmpty()
                           ? AtomicFile::remove(sidePath, failure, AtomicFile::Links::Protected)
                           : AtomicFile::write(sidePath, Serialize(list), failure, AtomicFile::Links::Protected);
    if (saved)
        noteStored(sidePath, list);
    else if (error)
        *error = SaveFailureReason::Of(failure);
    return saved;
}

bool WLesezeichen::LoadCopyBookmarks(const QString& copyPath, const FileStamp& copy)
{
    list_.clear();
    // No data file's side file holds these: a save writes the data file's own.
    noteStored(CopyRecord::PathOf(copyPath), list_);
    const std::optional<CopyRecord> record = CopyRecord::Of(copyPath);
    if (!record || !record->BookmarkNumbers() || !record->NamesCopyAsRead(copyPath, copy))
        return false;
    list_ = Parse(*record->BookmarkNumbers());
    return true;
}

unsigned WLesezeichen::GetBookmark(qsizetype position) const
{
    return position >= 0 && position < list_.size() ? list_.at(position) : 0;
}

WArray<unsigned> WLesezeichen::EntriesWithin(unsigned count) const
{
    WArray<unsigned> entries;
    for (unsigned entry : list_)
        if (entry >= 1 && entry <= count)
            entries.append(entry);
    return entries;
}

void WLesezeichen::changed() const
{
    if (changed_)
        changed_();
}

void WLesezeichen::ClearBookmarks()
{
    list_.clear();
    changed();
}

void WLesezeichen::AddBookmark(unsigned entry)
{
    list_.append(entry);
    changed();
}

void WLesezeichen::RemoveBookmark(unsigned entry)
{
    if (list_.removeOne(entry))
        changed();
}

void WLesezeichen::RenumberBookmarks(unsigned entry, bool inserted)
{
    if (!inserted)
        list_.removeAll(entry);
    for (unsigned& bookmark : list_) {
        if (inserted && bookmark >= entry)
            ++bookmark;
        else if (!inserted && bookmark > entry)
            --bookmark;
    }
    changed();
}

void WLesezeichen::RenumberAfterMove(unsigned from, unsigned to)
{
    for (unsigned& bookmark : list_) {
        if (from < to && bookmark >= from && bookmark <= to)
            bookmark = bookmark == from ? to : bookmark - 1;
        else if (from >= to && bookmark >= to && bookmark <= from)
            bookmark = bookmark == from ? to : bookmark + 1;
    }
    changed();
}

QByteArray WLesezeichen::Serialize(const WArray<unsigned>& list)
{
    if (list.isEmpty())
        return {};
    QByteArray bytes;
    for (unsigned entry : list) {
        bytes += QByteArray::number(entry);
        bytes += ',';
    }
    bytes.back() = '\0';
    return bytes;
}

WArray<unsigned> WLesezeichen::Parse(const QByteArray& contents)
{
    WArray<unsigned> entries;
    unsigned entry = 0;
    for (const WString& token : firstWord(contents).Split(u","))
        if (readEntryNumber(token, entry))
            entries.append(entry);
    return entries;
}
