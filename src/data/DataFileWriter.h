#pragma once

#include <QByteArray>
#include <QStringView>

class QIODevice;

// Writes NUL-terminated Windows-1252 strings to a device through a window of 1 MiB, so saving a
// large card index never builds the whole file in memory. A U+0000 inside a text is written as "?",
// so every field reads back in its place.
class DataFileWriter
{
public:
    explicit DataFileWriter(QIODevice& device);

    void append(QStringView text);
    // Writes what is left in the window; false when any write failed.
    [[nodiscard]] bool finish();

private:
    void flush();

    QIODevice& device_;
    QByteArray window_;
    bool ok_ = true;
};
