#include "editor/WordPairFile.h"

#include "platform/AtomicFile.h"
#include "platform/NulStringReader.h"
#include "platform/NulStringWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool isCWhiteSpace(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// The count as the C library's atoi reads it (leading white space, an optional sign, digits up to
// the first other character; 0 without digits). `exact` tells whether the text is just what the
// writer puts there, a non-negative decimal number and nothing else.
qint64 parseCount(const QString& text, bool& exact)
{
    qsizetype i = 0;
    while (i < text.size() && isCWhiteSpace(text.at(i)))
        ++i;
    const qsizetype signAt = i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        negative = text.at(i++) == u'-';
    const qsizetype digitsAt = i;
    // More pairs than any file could hold: the reader stops at the end of the file anyway.
    constexpr qint64 kCap = qint64(1) << 40;
    qint64 value = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i)
        value = qMin(kCap, value * 10 + (text.at(i).unicode() - u'0'));
    exact = signAt == 0 && digitsAt == 0 && i > 0 && i == text.size();
    return negative ? -value : value;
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
    bool exact = false;
    const qint64 count = parseCount(countText, exact);
    for (qint64 i = 0; i < count; ++i) {
        QString first;
        QString second;
        // A pair cut off by the end of the file is not taken: its texts may be incomplete.
        if (!reader.next(first) || !reader.next(second))
            return ReadResult::Damaged;
        pairs.append({WString(std::move(first)), WString(std::move(second))});
    }
    return exact && reader.atEnd() ? ReadResult::Read : ReadResult::Damaged;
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
    if (pairs.isEmpty()) {
        QFile file(path_);
        if (!file.exists() || file.remove())
            return true;
        if (error)
            *error = file.errorString();
        return false;
    }
    NulStringWriter writer;
    writer.append(QString::number(pairs.size()));
    for (const Pair& pair : pairs) {
        writer.append(pair.first);
        writer.append(pair.second);
    }
    return AtomicFile::write(path_, writer.bytes(), error);
}
