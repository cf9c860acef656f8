/*
 * Converts between stored CR LF text and widget LF text, and cuts pasted text down to what a
 * one-line or Tab-moving box takes. fromWidget first brings every kind of line end to LF, through
 * toWidget and separatorsToLineFeeds, and then turns each LF into CR LF.
 */
#include "platform/LineEnds.h"

#include <algorithm>

QString LineEnds::toWidget(const QString& stored)
{
    // Text without CR comes back as the same string, with no characters copied.
    if (!stored.contains(u'\r'))
        return stored;
    QString shown = stored;
    // CR LF must go first: turning lone CRs into LF first would make each CR LF two LFs.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

QString LineEnds::fromWidget(const QString& shown)
{
    // Bringing everything to LF first keeps an existing CR LF from becoming CR CR LF.
    QString text = separatorsToLineFeeds(toWidget(shown));
    text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
    return text;
}

QString LineEnds::separatorsToLineFeeds(QString text)
{
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    return text;
}

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// No key writes it where Tab moves on: Tab itself, and the control characters no key types at all.
bool isTypedAsBlank(QChar c)
{
    return c.unicode() < 0x20 && c != u'\n' && c != u'\r';
}

}  // namespace

bool LineEnds::holdsLineBreak(QStringView text)
{
    return std::any_of(text.begin(), text.end(), isLineBreak);
}

bool LineEnds::isOneTypedLine(QStringView pasted)
{
    return std::none_of(pasted.begin(), pasted.end(), [](QChar c) { return isLineBreak(c) || isTypedAsBlank(c); });
}

QString LineEnds::typedForm(QString pasted)
{
    // Nothing to replace: the string comes back untouched, without detaching its data.
    if (std::none_of(pasted.cbegin(), pasted.cend(), isTypedAsBlank))
        return pasted;
    for (QChar& c : pasted)
        if (isTypedAsBlank(c))
            c = u' ';
    return pasted;
}

QString LineEnds::firstLineOf(const QString& pasted)
{
    qsizetype start = 0;
    while (start < pasted.size()) {
        qsizetype end = start;
        while (end < pasted.size() && !isLineBreak(pasted.at(end)))
            ++end;
        const QStringView line = QStringView(pasted).sliced(start, end - start);
        // Whitespace-only lines are skipped. start moves one past the break, so CR LF leaves an
        // empty line that is skipped too: "\r\n  x\ty" gives "  x y".
        if (!line.trimmed().isEmpty())
            return typedForm(line.toString());
        start = end + 1;
    }
    return QString();
}
