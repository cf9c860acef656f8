/*
 * Holds a profile file as a list of lines, each with its own line end, so saving writes every
 * untouched line back unchanged. load reads the bytes and splits them with parse. find walks the
 * lines for the first matching section and key, and value, contains and setValue build on it.
 * setValue edits the key's line in place, or inserts lines through insertLine, which marks the
 * file modified. save writes only then, or when the file does not exist yet.
 */
#include "platform/IniFile.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"

#include <QFileInfo>

namespace {

const QByteArray kUtf8ByteOrderMark("\xEF\xBB\xBF");
const QString kCrLf = QStringLiteral("\r\n");

bool isBlank(QChar c)
{
    // Only these four characters count as blanks. Parsed lines hold no CR or LF, and any other
    // white space stays part of names and values.
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

QStringView trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

bool hasEnclosingQuotes(QStringView text)
{
    // Needs at least two characters, so a lone quote is not a pair: 'x' qualifies, 'x" does not.
    return text.size() > 1 && isQuote(text.front()) && text.back() == text.front();
}

// The name of a "[Section]" line, or a null view for any other line.
QStringView sectionName(QStringView line)
{
    const QStringView text = trimmed(line);
    if (!text.startsWith(u'['))
        return {};
    // lastIndexOf takes the last bracket, so "[a]b]" names "a]b". A line with no closing bracket
    // names everything after "[".
    const qsizetype close = text.lastIndexOf(u']');
    return trimmed(close > 0 ? text.mid(1, close - 1) : text.mid(1));
}

// Key and value of a line inside a section; a line without "=" is a key without a value.
QStringView keyOf(QStringView line)
{
    // Only the first "=" splits, so in "a=b=c" the key is "a" and the value is "b=c".
    const qsizetype equals = line.indexOf(u'=');
    return trimmed(equals < 0 ? line : line.left(equals));
}

QString valueOf(QStringView line)
{
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return QString();
    QStringView value = trimmed(line.mid(equals + 1));
    // Trimming comes before the quotes go, so a value written as ' x ' reads " x " with its blanks
    // kept.
    if (hasEnclosingQuotes(value))
        value = value.mid(1, value.size() - 2);
    return value.toString();
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A value that would lose blanks or quotes on reading is put in quotes, which reading removes.
QString encodedValue(const QString& value)
{
    // For example, " a" and "'b'" are written in double quotes, and reading gives them back; "a b"
    // is written as it stands.
    if (trimmed(value).size() != value.size() || hasEnclosingQuotes(value))
        return u'"' + value + u'"';
    return value;
}

bool isValidName(QStringView name, QStringView forbidden)
{
    // Rejects names that reading would change: empty ones, and ones with outer blanks. A key
    // starting with "[" would make its line read as a section, and a key holding "=" would be cut
    // there.
    if (name.isEmpty() || trimmed(name).size() != name.size() || name.startsWith(u'['))
        return false;
    for (QChar c : name) {
        if (c == u'\r' || c == u'\n' || forbidden.contains(c))
            return false;
    }
    return true;
}

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {}

bool IniFile::exists() const
{
    return QFileInfo(path_).isFile();
}

bool IniFile::load(QString* error)
{
    // Each load starts from nothing, so no lines of an earlier load survive a failed read.
    lines_.clear();
    byteOrderMark_ = false;
    modified_ = false;
    // A missing file is an empty one; its first save creates it, even with nothing set.
    if (!QFileInfo::exists(path_))
        return true;
    QByteArray bytes;
    if (!AtomicFile::read(path_, bytes, error))
        return false;
    // Remembered so that bytes() writes the mark again on saving.
    byteOrderMark_ = bytes.startsWith(kUtf8ByteOrderMark);
    // decodeOutside drops the mark itself; the flag puts it back on writing.
    parse(Cp1252::decodeOutside(bytes));
    return true;
}

void IniFile::parse(const QString& text)
{
    qsizetype start = 0;
    const qsizetype length = text.size();
    while (start < length) {
        qsizetype end = start;
        while (end < length && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        // The loop stops at the text's length, so a text ending in a line end yields no empty last
        // line.
        Line line{text.mid(start, end - start), QString()};
        if (end < length) {
            // CR LF is one line end of two characters, so "a\r\nb" gives the lines "a" and "b"
            // with no empty line between them.
            const qsizetype endLength = (text[end] == u'\r' && end + 1 < length && text[end + 1] == u'\n') ? 2 : 1;
            line.end = text.mid(end, endLength);
            end += endLength;
        }
        lines_.append(line);
        start = end;
    }
}

bool IniFile::save(QString* error)
{
    if (path_.isEmpty()) {
        // AppPaths gives no path when the per-user folder cannot be made.
        if (error)
            *error = QStringLiteral("Der Ordner für die Einstellungen kann nicht angelegt werden.");
        return false;
    }
    // An unchanged file that exists is not written again.
    if (!modified_ && exists())
        return true;
    if (!AtomicFile::write(path_, bytes(), error))
        return false;
    // Cleared only after a successful write, so a failed save can be tried again.
    modified_ = false;
    return true;
}

QByteArray IniFile::bytes() const
{
    QByteArray out = byteOrderMark_ ? kUtf8ByteOrderMark : QByteArray();
    for (const Line& line : lines_) {
        // Line text always goes out as UTF-8, so a file read as Windows-1252 becomes UTF-8 on its
        // first save.
        out += line.text.toUtf8();
        out += line.end.toLatin1();
    }
    return out;
}

IniFile::KeyLine IniFile::find(QStringView section, QStringView key) const
{
    KeyLine found;
    bool inSection = false;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const QStringView line = lines_[i].text;
        const QStringView name = sectionName(line);
        if (!name.isNull()) {
            if (inSection)
                break;  // only the first section of that name counts
            inSection = sameName(name, section);
            // sectionEnd starts just after the header, so a key added to an empty section goes
            // right under it.
            if (inSection)
                found.sectionEnd = i + 1;
            continue;
        }
        // Blank lines do not move sectionEnd. With "[A]", "x=1", "", "[B]", sectionEnd is 2, so a
        // new key goes before the blank line.
        if (!inSection || trimmed(line).isEmpty())
            continue;
        found.sectionEnd = i + 1;
        // Only the first matching key is kept. Scanning goes on to the section's end so that
        // sectionEnd is right.
        if (found.index < 0 && sameName(keyOf(line), key))
            found.index = i;
    }
    return found;
}

QString IniFile::value(QStringView section, QStringView key, const QString& defaultValue) const
{
    const KeyLine found = find(section, key);
    // A key present without "=" reads as a null string, not as the default.
    return found.index < 0 ? defaultValue : valueOf(lines_[found.index].text);
}

bool IniFile::contains(QStringView section, QStringView key) const
{
    return find(section, key).index >= 0;
}

bool IniFile::isWritableValue(QStringView value)
{
    return !value.contains(u'\r') && !value.contains(u'\n');
}

bool IniFile::setValue(QStringView section, QStringView key, const QString& value)
{
    if (!isWritableValue(value) || !isValidName(section, u"]") || !isValidName(key, u"="))
        return false;
    const KeyLine found = find(section, key);
    if (found.index >= 0) {
        QString& text = lines_[found.index].text;
        // An equal value leaves the line and modified_ as they are. A key line without "=" gets
        // one, even for an empty value.
        if (text.contains(u'=') && valueOf(text) == value)
            return true;
        const qsizetype equals = text.indexOf(u'=');
        // The key part stays as written, blanks and case included: "Name = a" set to b becomes
        // "Name =b".
        text = (equals < 0 ? text + u'=' : text.left(equals + 1)) + encodedValue(value);
        modified_ = true;
        return true;
    }
    const QString keyLine = key.toString() + u'=' + encodedValue(value);
    // The key goes right after the section's last non-blank line, which find reported.
    if (found.sectionEnd >= 0) {
        insertLine(found.sectionEnd, keyLine);
        return true;
    }
    // A new section goes to the end of the file, set off by a blank line.
    if (!lines_.isEmpty() && !trimmed(lines_.last().text).isEmpty())
        insertLine(lines_.size(), QString());
    insertLine(lines_.size(), u'[' + section.toString() + u']');
    insertLine(lines_.size(), keyLine);
    return true;
}

void IniFile::insertLine(qsizetype index, const QString& text)
{
    // Taken from the first line that has an end, so new lines match the file's own line ends.
    const QString end = newLineEnd();
    if (index > 0 && lines_[index - 1].end.isEmpty())
        lines_[index - 1].end = end;  // an unterminated last line gets its line end first
    lines_.insert(index, Line{text, end});
    modified_ = true;
}

QString IniFile::newLineEnd() const
{
    for (const Line& line : lines_) {
        if (!line.end.isEmpty())
            return line.end;
    }
    // A file with no terminated line, such as a new or one-line file, gets CR LF.
    return kCrLf;
}

QString IniFile::read(const QString& path, QStringView section, QStringView key, const QString& defaultValue)
{
    IniFile file(path);
    // A file that cannot be read gives the default, just as a missing key does.
    if (!file.load())
        return defaultValue;
    return file.value(section, key, defaultValue);
}

bool IniFile::write(const QString& path, QStringView section, QStringView key, const QString& value, QString* error)
{
    IniFile file(path);
    // The load comes before setValue and save, so a file that cannot be read is never overwritten.
    if (!file.load(error))
        return false;
    if (!file.setValue(section, key, value)) {
        if (error)
            *error = QStringLiteral("Der Wert von \"%1\" kann nicht gespeichert werden.").arg(key.toString());
        return false;
    }
    return file.save(error);
}
