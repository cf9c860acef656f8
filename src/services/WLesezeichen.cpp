#include "services/WLesezeichen.h"

#include "data/FileKind.h"
#include "platform/AtomicFile.h"
#include "platform/WString.h"
#include "services/CardIndexFiles.h"
#include "services/SaveFailureReason.h"

#include <QFile>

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

}  // namespace

QString WLesezeichen::SidePath(const QString& dataPath)
{
    return FileKind::Beside(dataPath, FileKind::Kind::Bookmarks);
}

void WLesezeichen::LoadBookmarks(const QString& dataPath)
{
    list_.clear();
    if (dataPath.isEmpty()) {
        noteStored(QString());
        return;
    }
    QByteArray contents;
    if (AtomicFile::read(SidePath(dataPath), contents))
        list_ = Parse(contents);
    // A file that could not be read counts as holding no bookmarks: it is written only once
    // bookmarks are set.
    noteStored(SidePath(dataPath));
}

bool WLesezeichen::ChangedSinceStored(const QString& dataPath) const
{
    return SidePath(dataPath) != storedPath_ || list_ != stored_;
}

void WLesezeichen::noteStored(const QString& sidePath)
{
    storedPath_ = sidePath;
    stored_ = list_;
}

bool WLesezeichen::SaveBookmarks(const QString& dataPath, QString* error)
{
    if (dataPath.isEmpty() || !ChangedSinceStored(dataPath))
        return true;
    const QString sidePath = SidePath(dataPath);
    // A data file named like its side file (".nhl"), reached from the side file's name by a link,
    // or a card index saved under that name: neither written nor removed. No bookmarks lose
    // nothing there; the others are told.
    if (const QString refusal = CardIndexFiles(dataPath).RefusalFor(sidePath, CardIndexFiles::Writer::Bookmarks);
        !refusal.isEmpty()) {
        if (list_.isEmpty())
            return true;
        if (error)
            *error = refusal;
        return false;
    }
    AtomicFile::Failure failure;
    const bool saved =
        list_.isEmpty() ? AtomicFile::remove(sidePath, failure) : AtomicFile::write(sidePath, Serialize(), failure);
    if (saved)
        noteStored(sidePath);
    else if (error)
        *error = SaveFailureReason::Of(failure);
    return saved;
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

void WLesezeichen::RemoveBookmark(unsigned entry)
{
    list_.removeOne(entry);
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
}

void WLesezeichen::RenumberAfterMove(unsigned from, unsigned to)
{
    for (unsigned& bookmark : list_) {
        if (from < to && bookmark >= from && bookmark <= to)
            bookmark = bookmark == from ? to : bookmark - 1;
        else if (from >= to && bookmark >= to && bookmark <= from)
            bookmark = bookmark == from ? to : bookmark + 1;
    }
}

QByteArray WLesezeichen::Serialize() const
{
    if (list_.isEmpty())
        return {};
    QByteArray bytes;
    for (unsigned entry : list_) {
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
