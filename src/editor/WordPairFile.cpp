#include "editor/WordPairFile.h"

#include "platform/AtomicFile.h"
#include "platform/NulStringReader.h"
#include "platform/NulStringWriter.h"
#include "platform/ProfileNumbers.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Whether the count is just what the writer puts there: a non-negative decimal number.
bool isWrittenCount(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

WordPairFile::WordPairFile(QString fileName) : fileName_(std::move(fileName)) {}

void WordPairFile::SetFolder(const QString& folder)
{
    path_ = QDir(folder).filePath(fileName_);
}

WordPairFile::ReadResult WordPairFile::Read(WArray<Pair>& pairs)
{
    ReadResult result = ReadResult::Missing;
    QByteArray bytes;
    if (!path_.isEmpty() && QFileInfo::exists(path_))
        result = AtomicFile::read(path_, bytes) ? readPairs(bytes, pairs) : ReadResult::Unreadable;
    keepFile_ = result == ReadResult::Unreadable || result == ReadResult::Damaged;
    return result;
}

WordPairFile::ReadResult WordPairFile::readPairs(const QByteArray& bytes, WArray<Pair>& pairs) const
{
    pairs.clear();
    NulStringReader reader(bytes);
    QString countText;
    if (!reader.next(countText))
        return ReadResult::Damaged;
    // Read as the C library's atoi would, so a damaged count still yields the pairs it covers.
    const int count = ProfileNumbers::leadingInt(countText);
    for (int i = 0; i < count; ++i) {
        QString first;
        QString second;
        // A pair cut off by the end of the file is not taken: its texts may be incomplete.
        if (!reader.next(first) || !reader.next(second))
            return ReadResult::Damaged;
        pairs.append({WString(std::move(first)), WString(std::move(second))});
    }
    return isWrittenCount(countText) && reader.atEnd() ? ReadResult::Read : ReadResult::Damaged;
}

bool WordPairFile::Write(const WArray<Pair>& pairs, QString* error)
{
    if (keepFile_)
        return true;
    if (path_.isEmpty()) {
        if (error)
            *error = QStringLiteral("Kein Ordner für die Datei %1 angegeben.").arg(fileName_);
        return false;
    }
    if (pairs.isEmpty())
        return AtomicFile::remove(path_, error);
    NulStringWriter writer;
    writer.append(QString::number(pairs.size()));
    for (const Pair& pair : pairs) {
        writer.append(pair.first);
        writer.append(pair.second);
    }
    return AtomicFile::write(path_, writer.bytes(), error);
}
