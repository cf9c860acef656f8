#pragma once

#include "platform/WString.h"

#include <QByteArray>
#include <QFile>

// Reads the NUL-terminated Windows-1252 strings of a data file through a window of the file, so
// a large card index is never held twice (raw bytes and decoded text) while it loads.
class DataFileReader
{
public:
    explicit DataFileReader(const QString& path);

    [[nodiscard]] bool open();
    // The next string, or false when the file ends (or cannot be read) before its NUL.
    [[nodiscard]] bool next(WString& text);
    // Bytes not read yet: bounds what a claimed count can hold.
    qint64 remainingBytes() const { return fileSize_ - consumed_; }

private:
    bool fill();

    QFile file_;
    QByteArray window_;
    qsizetype begin_ = 0;  // first unread byte in the window
    qsizetype end_ = 0;    // one past the last valid byte in the window
    qint64 fileSize_ = 0;
    qint64 consumed_ = 0;  // bytes handed out, NULs included
    bool eof_ = false;
};
