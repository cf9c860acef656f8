#pragma once

#include <QString>

// The first line of a CSV file, which names its columns.
class CsvHeaderLine
{
public:
    // Reads up to the first CR or LF, or to the end of a file without either. The line is decoded
    // as CsvReader decodes the whole file: UTF-8 (a byte-order mark skipped) when the whole file
    // is valid UTF-8, else Windows-1252. The file is checked in 64 KiB pieces. False when the
    // file cannot be opened.
    [[nodiscard]] static bool read(const QString& path, QString* line);
};
