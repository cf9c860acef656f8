#include "exchange/EntryExport.h"

#include "data/WDaten.h"
#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/FileExtension.h"
#include "platform/ProgressLoop.h"
#include "platform/RichEdit.h"
#include "platform/RtfWriter.h"

#include <QFileInfo>
#include <QIODevice>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The longest file name most Linux file systems take, in bytes of UTF-8.
constexpr qsizetype kMaximumNameBytes = 255;
const QString kProgressText = QStringLiteral("Exportiere Eintrag %1 von %2... Restdauer noch ca. %3");

QString withExtension(const QString& folder, QString name, bool rtf)
{
    const QString extension = FileExtension::of(name).isEmpty() ? (rtf ? QStringLiteral(".rtf") : QStringLiteral(".txt"))
                                                                : QString();
    const qsizetype room = kMaximumNameBytes - extension.size();
    while (name.toUtf8().size() > room) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return folder + name + extension;
}

QString baseNameOf(const QString& dataFilePath)
{
    return QFileInfo(QString(dataFilePath).replace(u'\\', u'/')).completeBaseName();
}

QString textOf(const QTextDocument& document)
{
    return RichEdit::plainText(document).replace(u'\n', QStringLiteral("\r\n"));
}

}  // namespace

EntryExport::EntryExport(const WDaten& data, const Settings& settings) : data_(data), settings_(settings) {}

QString EntryExport::MakeFileNameSafe(const QString& text)
{
    QString safe = text;
    for (QChar& c : safe) {
        if (QStringView(u":\\/\"<>*?|").contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u'_';
    }
    return safe;
}

QString EntryExport::EntryFilePath(const Target& target, const QString& heading, bool rtf)
{
    return withExtension(target.folder, baseNameOf(target.dataFilePath) + QStringLiteral(" - ") + MakeFileNameSafe(heading),
                         rtf);
}

QString EntryExport::ContinuousFilePath(const Target& target, bool rtf)
{
    return withExtension(target.folder, baseNameOf(target.dataFilePath) + QStringLiteral(" - NotizenhorstExport"), rtf);
}

void EntryExport::LayOut(QTextDocument& document, long number) const
{
    document.clear();
    document.setDefaultFont(settings_.font);
    const SDaten entry = data_.GetEntry(number - 1);
    QTextCursor cursor(&document);
    EntryLayout::AppendEntry(cursor, EntryLayout::Heading(number, entry), entry, settings_.layout);
    WDaten::RenderMarkup(&document);
}

EntryExport::Result EntryExport::Run(const WArray<long>& numbers, const Target& target, ProgressSink* progress) const
{
    return settings_.layout.continuous ? writeContinuous(numbers, target, progress)
                                       : writeEach(numbers, target, progress);
}

EntryExport::Result EntryExport::writeEach(const WArray<long>& numbers, const Target& target,
                                           ProgressSink* progress) const
{
    ProgressLoop loop(progress, numbers.size(), ProgressLoop::BarRange::PerItem);
    QTextDocument document;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const long number = numbers.at(i);
        LayOut(document, number);
        const QString path = target.singleFile.isEmpty()
                                 ? EntryFilePath(target, EntryLayout::Heading(number, data_.GetEntry(number - 1)),
                                                 settings_.rtf)
                                 : target.singleFile;
        const QByteArray bytes = settings_.rtf ? RtfWriter::write(document) : Cp1252::encode(textOf(document));
        QString error;
        if (!AtomicFile::write(path, bytes, &error))
            return {false, path, error};
        loop.itemDone(i + 1, numbers.size(), kProgressText);
    }
    return {};
}

EntryExport::Result EntryExport::writeContinuous(const WArray<long>& numbers, const Target& target,
                                                 ProgressSink* progress) const
{
    const QString path = ContinuousFilePath(target, settings_.rtf);
    const qsizetype passes = settings_.rtf ? 2 : 1;
    const qsizetype steps = passes * numbers.size();
    ProgressLoop loop(progress, steps, ProgressLoop::BarRange::PerItem);
    QTextDocument document;
    RtfWriter rtf(settings_.font);
    if (settings_.rtf) {
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            LayOut(document, numbers.at(i));
            rtf.CollectTables(document);
            loop.itemDone(i + 1, steps, kProgressText);
        }
    }
    const auto produce = [&](QIODevice& device) {
        if (settings_.rtf && device.write(rtf.Head()) < 0)
            return false;
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            LayOut(document, numbers.at(i));
            const bool last = i + 1 == numbers.size();
            const QByteArray bytes = settings_.rtf ? rtf.Body(document, last) : Cp1252::encode(textOf(document));
            if (device.write(bytes) < 0)
                return false;
            loop.itemDone((passes - 1) * numbers.size() + i + 1, steps, kProgressText);
        }
        return !settings_.rtf || device.write(rtf.Tail()) >= 0;
    };
    QString error;
    if (!AtomicFile::write(path, produce, &error))
        return {false, path, error};
    return {};
}
