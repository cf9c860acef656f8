/*
 * Builds the German stamp text and rewrites one part of the two-part time-stamp field: partsOf
 * splits the field by position, Created or Changed replaces its slot, and joined puts the first
 * two parts back together with ";".
 */
#include "data/EntryTimeStamp.h"

#include "platform/GermanCalendar.h"

namespace {

const QString kCreatedPrefix = QStringLiteral("Erstellt am: ");
const QString kChangedPrefix = QStringLiteral("Zuletzt geändert am: ");

// The parts of a field by position. A field that starts with ";" has an empty creation part: the
// tokenizer alone would drop it and read the change part as the creation part.
WArray<WString> partsOf(const WString& field)
{
    if (!field.startsWith(QLatin1Char(';')))
        return field.Split(u";");
    // ";Zuletzt geändert am: …;" thus gives an empty creation part first, then the change part.
    WArray<WString> parts{WString()};
    parts += WString(field.mid(1)).Split(u";");
    return parts;
}

WString joined(const WArray<WString>& parts)
{
    if (parts.size() == 1)
        return parts.first();
    // Only the first two parts are kept; any later part is dropped.
    return parts[0] + QLatin1Char(';') + parts[1];
}

QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

}  // namespace

WString EntryTimeStamp::StampText(const QDateTime& time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    return GermanCalendar::weekdayName(date) + QStringLiteral(", den ") + twoDigits(date.day()) + QStringLiteral(". ")
           + GermanCalendar::monthName(date.month()) + QLatin1Char(' ') + QString::number(date.year())
           + QStringLiteral(", um ") + twoDigits(clock.hour()) + QLatin1Char(':') + twoDigits(clock.minute())
           + QStringLiteral(" Uhr;");
}

WString EntryTimeStamp::Created(const WString& field, const QDateTime& time)
{
    WArray<WString> parts = partsOf(field);
    // An empty field may give no parts, so slot 0 is added before it is set.
    if (parts.isEmpty())
        parts.append(WString());
    parts[0] = kCreatedPrefix + StampText(time);
    return joined(parts);
}

WString EntryTimeStamp::Changed(const WString& field, const QDateTime& time)
{
    WArray<WString> parts = partsOf(field);
    // Padding makes parts[1] exist while an empty creation part keeps slot 0.
    while (parts.size() < 2)
        parts.append(WString());
    parts[1] = kChangedPrefix + StampText(time);
    return joined(parts);
}
