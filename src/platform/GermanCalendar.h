#pragma once

#include <QDate>
#include <QString>

// German weekday and month names as the program writes them in its date texts, independent of the
// system locale (the texts must read the same on every machine).
class GermanCalendar
{
public:
    [[nodiscard]] static QString weekdayName(const QDate& date);  // "Sonntag" .. "Samstag"
    [[nodiscard]] static QString monthName(int month);            // 1 -> "Januar" .. 12 -> "Dezember"
};
