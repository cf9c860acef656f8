#pragma once

#include "platform/WString.h"

#include <QDateTime>

// The time-stamp field of an entry: "Erstellt am: …;" then "Zuletzt geändert am: …;", the two parts
// addressed by position. The editor, the main window's change stamp and the search-and-replace all
// write it through here, so every writer gives the field the same shape.
class EntryTimeStamp
{
public:
    // "Donnerstag, den 01. Dezember 2005, um 09:05 Uhr;"
    [[nodiscard]] static WString StampText(const QDateTime& time);

    // The field with its creation part set to `time`.
    [[nodiscard]] static WString Created(const WString& field, const QDateTime& time);

    // The field with its change part set to `time`; the creation part stays, also when it is empty
    // (";Zuletzt geändert am: …;"), so an older change time never moves into the creation slot.
    [[nodiscard]] static WString Changed(const WString& field, const QDateTime& time);
};
