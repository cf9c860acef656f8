#pragma once

#include <QByteArray>
#include <QString>

// Reads a run of NUL-terminated Windows-1252 strings, the layout of the program's own files.
class NulStringReader
{
public:
    explicit NulStringReader(QByteArray bytes);

    // The next string, or false when the bytes end before its NUL (a truncated file).
    [[nodiscard]] bool next(QString& text);
    bool atEnd() const { return position_ >= bytes_.size(); }
    // Bytes not read yet: lets a reader refuse a claimed count the file cannot hold.
    qsizetype remainingBytes() const { return bytes_.size() - position_; }

private:
    QByteArray bytes_;
    qsizetype position_ = 0;
};
