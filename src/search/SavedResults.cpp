/*
 * Turns the result tabs into the saved-results file's bytes and back: Bytes writes the tab count
 * and then five NUL-ended strings per tab, and Parse reads them in that order, filling each tab as
 * far as the bytes go.
 */
#include "search/SavedResults.h"

#include "data/FileKind.h"
#include "platform/LeadingNumber.h"
#include "platform/NulStringReader.h"
#include "platform/NulStringWriter.h"
#include "search/ResultTabs.h"

#include <QStringList>

#include <limits>

namespace {

constexpr qint64 kCodeLimit = std::numeric_limits<qint32>::max();

qint32 CodeOf(const QString& text)
{
    // The lower clamp keeps a very negative code within qint32 before the cast.
    return qint32(std::max<qint64>(LeadingNumber::read(text, kCodeLimit), -kCodeLimit));
}

}  // namespace

QString SavedResults::PathFor(const QString& dataFilePath)
{
    return FileKind::BesideOnDisk(dataFilePath, FileKind::Kind::SavedResults);
}

QByteArray SavedResults::Bytes(const WArray<Ssearchtabs>& tabs)
{
    NulStringWriter writer;
    writer.append(QString::number(tabs.size()));
    for (const Ssearchtabs& tab : tabs) {
        QStringList numbers;
        numbers.reserve(tab.numbers.size());
        for (long number : tab.numbers)
            numbers.append(QString::number(number));
        writer.append(numbers.join(u','));
        writer.append(tab.term1);
        writer.append(QString::number(tab.code1));
        writer.append(tab.term2);
        writer.append(QString::number(tab.code2));
    }
    return writer.bytes();
}

WArray<Ssearchtabs> SavedResults::Parse(const QByteArray& bytes, unsigned entryCount)
{
    NulStringReader reader(bytes);
    WArray<Ssearchtabs> tabs;
    QString text;
    if (!reader.next(text))
        return tabs;
    const qint64 count = LeadingNumber::read(text, std::numeric_limits<qint32>::max());
    // Ends at the stated count or at the bytes' end, whichever comes first; a count of 0 or less
    // reads no tab.
    for (qint64 i = 0; i < count && reader.next(text); ++i) {
        Ssearchtabs tab;
        // Defaults for what the file lacks: AND linking is never stored, and a code stays -1 when
        // its field is missing.
        tab.andLinked = true;
        tab.numbers = ResultTabs::NumbersIn(text, entryCount);
        tab.code1 = -1;
        tab.code2 = -1;
        if (reader.next(text))
            tab.term1 = text;
        if (reader.next(text))
            tab.code1 = CodeOf(text);
        if (reader.next(text))
            tab.term2 = text;
        if (reader.next(text))
            tab.code2 = CodeOf(text);
        tabs.append(tab);
    }
    return tabs;
}
