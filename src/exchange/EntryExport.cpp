/*
 * Writes the chosen entries to disk. Run picks one of three ways: one file per entry, one
 * continuous RTF file, or one continuous text file. Each entry is taken from a copy of the entries
 * made at construction and laid out through EntryLayout. It then becomes bytes through RtfWriter,
 * or through tag removal and Windows-1252 encoding. Continuous files are produced inside the
 * AtomicFile callback in pieces of about 1 MiB; the RTF file takes two passes, first the tables
 * and then the bodies. Every target path is first checked by CardIndexFiles, and the stop flag is
 * tested before each entry.
 */
#include "exchange/EntryExport.h"

#include "data/MarkupRenderer.h"
#include "data/WDaten.h"
#include "exchange/RtfTableScan.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/FileExtension.h"
#include "platform/FragmentText.h"
#include "platform/ProgressLoop.h"
#include "platform/RtfWriter.h"
#include "services/CardIndexFiles.h"

#include <QFileInfo>
#include <QIODevice>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The longest file name most Linux file systems take, in bytes of UTF-8.
constexpr qsizetype kMaximumNameBytes = 255;
// A continuous file goes to the disk in pieces of about this size.
constexpr qsizetype kWritePieceBytes = 1 << 20;
const QString kProgressText = QStringLiteral("Exportiere Eintrag %1 von %2... Restdauer noch ca. %3");

QString withExtension(const QString& folder, QString name, bool rtf)
{
    // An extension is added only when the name has none of its own, for example a heading that
    // ends in ".doc".
    const QString extension =
        FileExtension::of(name).isEmpty() ? (rtf ? QStringLiteral(".rtf") : QStringLiteral(".txt")) : QString();
    // size() counts UTF-16 units, which equal UTF-8 bytes here because both extensions are ASCII.
    // With ".txt", for example, room is 255 - 4 = 251.
    const qsizetype room = kMaximumNameBytes - extension.size();
    // Chops one unit at a time and measures again in UTF-8, since one character may take 1 to 4
    // bytes.
    while (name.toUtf8().size() > room) {
        name.chop(1);
        // If the unit just chopped was a low surrogate, its high surrogate would be left alone at
        // the end, so it goes as well and no pair is ever split.
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return folder + name + extension;
}

QString baseNameOf(const QString& dataFilePath)
{
    // Backslashes become slashes so that a Windows-style path still yields its base name.
    // completeBaseName keeps everything before the last dot: "x.y.z" gives "x.y".
    return QFileInfo(QString(dataFilePath).replace(u'\\', u'/')).completeBaseName();
}

}  // namespace

EntryExport::EntryExport(const WDaten& data, const Settings& settings)
    : entries_(data.GetEntries()),
      settings_(settings)
{}

QString EntryExport::MakeFileNameSafe(const QString& text)
{
    QString safe = text;
    for (QChar& c : safe) {
        // Replaces unit by unit in place, so the result is as long as the heading; the length
        // limit is applied later in withExtension.
        if (QStringView(u":\\/\"<>*?|").contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u'_';
    }
    return safe;
}

QString EntryExport::EntryFilePath(const Target& target, const QString& heading, bool rtf)
{
    return withExtension(target.folder,
                         baseNameOf(target.dataFilePath) + QStringLiteral(" - ") + MakeFileNameSafe(heading), rtf);
}

QString EntryExport::ContinuousFilePath(const Target& target, bool rtf)
{
    return withExtension(target.folder, baseNameOf(target.dataFilePath) + QStringLiteral(" - NotizenhorstExport"), rtf);
}

const SDaten& EntryExport::entryAt(long number) const
{
    // Read in place; a number outside the card index gives an empty record as GetEntry does.
    static const SDaten kEmpty;
    // The static empty record lives as long as the program, so the returned reference stays valid.
    return number >= 1 && number <= entries_.size() ? entries_.at(number - 1) : kEmpty;
}

void EntryExport::LayOut(QTextDocument& document, long number) const
{
    // The same document is reused from entry to entry; clearing it and setting the font again
    // keeps the previous entry's text out.
    document.clear();
    document.setDefaultFont(settings_.font);
    const SDaten& entry = entryAt(number);
    QTextCursor cursor(&document);
    EntryLayout::AppendEntry(cursor, EntryLayout::Heading(number, entry), entry, settings_.layout);
    // Markup in the inserted text becomes formatting only once the whole entry is in the document.
    WDaten::RenderMarkup(&document);
}

void EntryExport::LayOut(FragmentText& text, long number) const
{
    text.Clear();
    const SDaten& entry = entryAt(number);
    EntryLayout::AppendEntry(text, EntryLayout::Heading(number, entry), entry, settings_.layout);
    MarkupRenderer::Render(text);
}

QByteArray EntryExport::TextBytes(long number) const
{
    QByteArray bytes;
    // A new TextRoom serves this one entry; writeContinuousText passes a single room for all
    // entries instead.
    TextRoom room;
    appendTextBytes(bytes, room, number);
    return bytes;
}

void EntryExport::appendTextBytes(QByteArray& bytes, TextRoom& room, long number) const
{
    const SDaten& entry = entryAt(number);
    room.heading.resize(0);  // resizing keeps the memory
    EntryLayout::AppendHeading(room.heading, number, entry);
    room.raw.resize(0);
    EntryLayout::AppendEntry(room.raw, room.heading, entry, settings_.layout);
    // Tags are stripped, not rendered: a text file holds no formatting.
    MarkupRenderer::RemoveTagsInPlace(room.raw);
    Cp1252::appendEncodedLines(bytes, room.raw);
}

QByteArray EntryExport::TextBytes(const QTextDocument& document)
{
    QByteArray bytes;
    Cp1252::appendEncodedLines(bytes, document.toRawText());
    return bytes;
}

EntryExport::Result EntryExport::Job::Failed(const QString& path, const QString& error) const
{
    // When a stop was asked, the path and the error are dropped and only stopped is set, so the
    // caller reports a stop and not a failed write.
    if (Stopped())
        return {false, {}, {}, true};
    return {false, path, error};
}

QString EntryExport::Job::RefusalOf(const QString& path) const
{
    return CardIndexFiles(target.dataFilePath).RefusalFor(path);
}

EntryExport::Result EntryExport::Run(const WArray<long>& numbers, const Target& target, ProgressSink* progress,
                                     const std::atomic<bool>* stop) const
{
    // Job holds only references; numbers and target are Run's own arguments, so they outlive the
    // writers that use them.
    const Job job{numbers, target, progress, stop};
    if (!settings_.layout.continuous)
        return writeEach(job);
    return settings_.rtf ? writeContinuousRtf(job) : writeContinuousText(job);
}

EntryExport::Result EntryExport::writeEach(const Job& job) const
{
    const WArray<long>& numbers = job.numbers;
    ProgressLoop loop(job.progress, numbers.size(), ProgressLoop::BarRange::PerItem);
    FragmentText text;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (job.Stopped())
            return job.Failed({}, {});
        const long number = numbers.at(i);
        // With singleFile set, every entry of the list would be written to that one path.
        const QString path =
            job.target.singleFile.isEmpty()
                ? EntryFilePath(job.target, EntryLayout::Heading(number, entryAt(number)), settings_.rtf)
                : job.target.singleFile;
        QByteArray bytes;
        if (settings_.rtf) {
            LayOut(text, number);
            bytes = RtfWriter::write(text, settings_.font);
        } else {
            bytes = TextBytes(number);
        }
        // The refusal is checked before writing, so a refused path is never touched, and its
        // reason is returned as the error.
        QString error = job.RefusalOf(path);
        if (!error.isEmpty() || !AtomicFile::write(path, bytes, &error))
            return {false, path, error};
        // Progress counts finished entries out of the total; kProgressText takes the entry number,
        // the total and the time left.
        loop.itemDone(i + 1, numbers.size(), kProgressText);
    }
    return {};
}

EntryExport::Result EntryExport::writeContinuousRtf(const Job& job) const
{
    const WArray<long>& numbers = job.numbers;
    const QString path = ContinuousFilePath(job.target, true);
    // Two steps per entry, one for each pass, so the bar reaches its end only when the second pass
    // is done.
    const qsizetype steps = 2 * numbers.size();
    ProgressLoop loop(job.progress, steps, ProgressLoop::BarRange::PerItem);
    FragmentText text;
    RtfWriter rtf(settings_.font);
    // The tables first; an entry is laid out for them only when it may add to them.
    RtfTableScan scan(rtf);
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        if (job.Stopped())
            return job.Failed({}, {});
        const long number = numbers.at(i);
        // Entries that cannot add a table are not laid out in this first pass.
        if (scan.MayAdd(entryAt(number))) {
            LayOut(text, number);
            rtf.CollectTables(text);
        }
        loop.itemDone(i + 1, steps, kProgressText);
    }
    // Runs inside AtomicFile::write with its device; returning false makes that write fail, so a
    // stopped or broken file is not put in place.
    const auto produce = [&](QIODevice& device) {
        // The head is taken only after CollectTables has seen every entry that may add a table.
        QByteArray piece = rtf.Head();
        // Leaves room for a full piece plus the entry that pushes it over the limit.
        piece.reserve(2 * kWritePieceBytes);
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            if (job.Stopped())
                return false;
            LayOut(text, numbers.at(i));
            // The second argument tells AppendBody whether this is the last entry.
            rtf.AppendBody(text, i + 1 == numbers.size(), piece);
            // A piece goes out once it reaches 1 MiB. If an entry brings the piece from 1,000,000
            // to 1,100,000 bytes, all 1,100,000 bytes go out together, so a single long entry can
            // make one piece far larger.
            if (piece.size() >= kWritePieceBytes) {
                if (device.write(piece) != piece.size())
                    return false;
                piece.resize(0);  // keeps the capacity
            }
            // The steps of the second pass continue after the numbers.size() steps of the first
            // pass.
            loop.itemDone(numbers.size() + i + 1, steps, kProgressText);
        }
        // The tail goes out with the last, possibly short, piece.
        piece += rtf.Tail();
        return device.write(piece) == piece.size();
    };
    QString error = job.RefusalOf(path);
    if (!error.isEmpty() || !AtomicFile::write(path, produce, &error))
        return job.Failed(path, error);
    return {};
}

EntryExport::Result EntryExport::writeContinuousText(const Job& job) const
{
    const WArray<long>& numbers = job.numbers;
    const QString path = ContinuousFilePath(job.target, false);
    ProgressLoop loop(job.progress, numbers.size(), ProgressLoop::BarRange::PerItem);
    const auto produce = [&](QIODevice& device) {
        // One entry at a time into a piece that goes out when full: memory holds one piece and
        // one entry, and the strings keep their memory from entry to entry.
        QByteArray piece;
        // That is 1.25 MiB: the limit plus room for the entry that crosses it.
        piece.reserve(kWritePieceBytes + kWritePieceBytes / 4);
        TextRoom room;
        const auto flush = [&] {
            const bool written = device.write(piece) == piece.size();
            // The piece is emptied even after a failed write; the false result then ends the loop.
            piece.resize(0);
            return written;
        };
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            if (job.Stopped())
                return false;
            appendTextBytes(piece, room, numbers.at(i));
            if (piece.size() >= kWritePieceBytes && !flush())
                return false;
            loop.itemDone(i + 1, numbers.size(), kProgressText);
        }
        // Writes the remainder; an empty piece writes 0 of 0 bytes and still counts as written.
        return flush();
    };
    QString error = job.RefusalOf(path);
    if (!error.isEmpty() || !AtomicFile::write(path, produce, &error))
        return job.Failed(path, error);
    return {};
}
