#pragma once

#include <QTextCursor>
#include <QTextDocument>

// The character format of the character at `position` (a cursor reports the one before it).
inline QTextCharFormat charFormatAt(QTextDocument& document, int position)
{
    QTextCursor cursor(&document);
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}
