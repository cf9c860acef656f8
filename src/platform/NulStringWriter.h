#pragma once

#include <QByteArray>
#include <QStringView>

// Builds a run of NUL-terminated Windows-1252 strings in memory, to be written in one piece. A
// U+0000 inside a text is written as "?", so every string reads back in its place.
class NulStringWriter
{
public:
    void reserve(qsizetype bytes) { bytes_.reserve(bytes); }
    void append(QStringView text);
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};
