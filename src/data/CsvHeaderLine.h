#pragma once

#include <QString>

// The first line of a CSV file, which names its columns.
class CsvHeaderLine
{
public:
    // Reads up to the first CR or LF, or to the end of a file without either. The line is decoded
    // as CsvReader decodes the whole file (CsvReader::ReadEncoding): UTF-8 without its byte-order
    // marks when the whole file is valid UTF-8, else Windows-1252. False when the file cannot be
    // opened or read.
    [[nodiscard]] static bool read(const QString& path, QString* line);
};
