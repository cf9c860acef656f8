/*
 * Turns an entry's semicolon-separated attachment list into one searchable string. Each item is
 * resolved to an existing regular file. It is then read directly when its extension is in
 * kRawExtensions, or passed through the converter when it is a PDF; any other extension adds
 * nothing. Converted PDF text is cached in converted_ for the object's life, and conversions_
 * counts the converter runs.
 */
#include "search/AttachmentTexts.h"

#include "platform/Cp1252.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <array>

namespace {

// These are compared with the result of ExtensionOf, which keeps the point and lower-cases A to Z,
// so "Notes.TXT" matches ".txt".
constexpr std::array<const char16_t*, 25> kRawExtensions = {
    u".doc", u".rtf", u".txt", u".html", u".htm", u".ini", u".bat", u".vbs", u".dat", u".bas", u".c",   u".cpp", u".h",
    u".hpp", u".js",  u".php", u".css",  u".pas", u".pl",  u".pad", u".csv", u".bak", u".xml", u".inf", u".log"};

struct Entity {
    const char16_t* name;
    char16_t character;
};
constexpr std::array<Entity, 7> kEntities = {{{u"&Auml;", u'Ä'},
                                              {u"&auml;", u'ä'},
                                              {u"&Ouml;", u'Ö'},
                                              {u"&ouml;", u'ö'},
                                              {u"&Uuml;", u'Ü'},
                                              {u"&uuml;", u'ü'},
                                              {u"&szlig;", u'ß'}}};

// Items written on Windows use "\"; a folder without its closing separator gets one.
QString Below(const QString& folder, const QString& item)
{
    // An empty folder gives "" rather than a path relative to the working folder, and Resolve then
    // skips it; ("/data", "a.pdf") gives "/data/a.pdf".
    if (folder.isEmpty())
        return {};
    QString path = folder;
    if (!path.endsWith(u'/'))
        path += u'/';
    return path + item;
}

// The extension with its point, A-Z made lower case.
QString ExtensionOf(const QString& path)
{
    // Only the file name is searched, so a point in a folder name is never taken; "x.tar.gz" gives
    // ".gz", and a name without a point gives "".
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    QString extension = dot < 0 ? QString() : name.mid(dot);
    for (QChar& c : extension) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return extension;
}

}  // namespace

void AttachmentTexts::SetFolders(const QString& dataFolder, const QString& programFolder)
{
    dataFolder_ = QString(dataFolder).replace(u'\\', u'/');
    programFolder_ = programFolder;
}

QString AttachmentTexts::FindConverter(const QString& programFolder)
{
    const QString plugin = Below(programFolder, QStringLiteral("plugins/pdftotext"));
    if (!plugin.isEmpty() && QFileInfo(plugin).isExecutable() && QFileInfo(plugin).isFile())
        return plugin;
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
}

QString AttachmentTexts::Resolve(const QString& item) const
{
    const QString path = QString(item).replace(u'\\', u'/');
    // The item is tried as given first, which covers absolute paths and paths relative to the
    // working folder, then below the data folder, then below the program folder; the first one
    // that exists wins.
    for (const QString& candidate : {path, Below(dataFolder_, path), Below(programFolder_, path)}) {
        if (!candidate.isEmpty() && QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

QString AttachmentTexts::TextOf(const WString& attachments)
{
    QString result;
    for (const WString& item : attachments.Split(u";")) {
        // An item naming an http or https address is skipped without being resolved.
        if (item.contains(u"http://") || item.contains(u"https://"))
            continue;
        const QString path = Resolve(item);
        // Only regular files: a folder, a pipe or a device is never read.
        if (path.isEmpty() || !QFileInfo(path).isFile())
            continue;
        const QString extension = ExtensionOf(path);
        const bool raw = std::any_of(kRawExtensions.begin(), kRawExtensions.end(),
                                     [&extension](const char16_t* known) { return extension == known; });
        if (raw)
            result += ReadRaw(path);
        else if (extension == u".pdf")
            result += PdfText(path);
        // The entities are replaced in the whole result gathered so far, not only in this file's
        // text, and this also happens when the file added nothing.
        if (extension == u".htm" || extension == u".html")
            ReplaceEntities(result);
    }
    return result;
}

QString AttachmentTexts::ReadRaw(const QString& path)
{
    QFile file;
    if (!RegularFile::openForReading(path, file))
        return {};
    QString text = Cp1252::decode(file.readAll());
    // NUL characters are dropped after decoding, for example those from binary formats such as
    // .doc that are read as raw bytes.
    text.remove(QChar(u'\0'));
    return text;
}

void AttachmentTexts::ReplaceEntities(QString& text)
{
    for (const Entity& entity : kEntities)
        text.replace(QString::fromUtf16(entity.name), QString(QChar(entity.character)), Qt::CaseSensitive);
}

QString AttachmentTexts::PdfText(const QString& path)
{
    if (converter_.isEmpty())
        return {};
    const QFileInfo info(path);
    const QString key = info.absoluteFilePath();
    const auto cached = converted_.constFind(key);
    // A cache hit needs the same size and modification time as well as the same path; otherwise
    // the file is converted again and its entry is replaced.
    if (cached != converted_.constEnd() && cached->size == info.size() && cached->modified == info.lastModified())
        return cached->text;
    // A failed conversion is cached as well, as empty text, so an unchanged PDF that fails is not
    // run again.
    Converted entry{info.size(), info.lastModified(), Convert(key)};
    converted_.insert(key, entry);
    return entry.text;
}

QString AttachmentTexts::Convert(const QString& absolutePath)
{
    QTemporaryDir folder;  // private (0700) and removed with everything in it
    if (!folder.isValid())
        return {};
    const QString target = folder.filePath(QStringLiteral("text.txt"));
    QProcess converter;
    converter.setProgram(converter_);
    // An absolute path starts with "/", so no file name is ever taken for an option.
    converter.setArguments({absolutePath, target});
    converter.setStandardInputFile(QProcess::nullDevice());
    converter.setStandardOutputFile(QProcess::nullDevice());
    converter.setStandardErrorFile(QProcess::nullDevice());
    // The run is counted before starting, so a converter that fails to start still counts.
    ++conversions_;
    converter.start();
    if (!converter.waitForStarted())
        return {};
    if (!converter.waitForFinished(timeoutMs_)) {
        converter.kill();
        // After the kill, the process is waited for so that it has ended before the temporary
        // folder and the QProcess go away.
        converter.waitForFinished();
        return {};
    }
    QFile file;
    if (!RegularFile::openForReading(target, file))
        return {};
    QString text = Cp1252::decodeOutside(file.readAll());
    text.remove(QChar(u'\0'));
    return text;
}
