/*
 * Maps a QDate's weekday, and a month number from 1 to 12, to fixed German names held in two
 * constant tables; an invalid date or a month out of range gives an empty string.
 */
#include "platform/GermanCalendar.h"

namespace {

constexpr const char16_t* kWeekdays[7] = {u"Sonntag",    u"Montag",  u"Dienstag", u"Mittwoch",
                                          u"Donnerstag", u"Freitag", u"Samstag"};
constexpr const char16_t* kMonths[12] = {u"Januar", u"Februar", u"März",      u"April",   u"Mai",      u"Juni",
                                         u"Juli",   u"August",  u"September", u"Oktober", u"November", u"Dezember"};

}  // namespace

QString GermanCalendar::weekdayName(const QDate& date)
{
    if (!date.isValid())
        return {};
    // Sunday is 7 and 7 % 7 is 0, the table's first entry; Monday 1 stays at index 1.
    return QString::fromUtf16(kWeekdays[date.dayOfWeek() % 7]);  // Qt counts Monday 1 to Sunday 7
}

QString GermanCalendar::monthName(int month)
{
    if (month < 1 || month > 12)
        return {};
    return QString::fromUtf16(kMonths[month - 1]);
}
