#pragma once

#include <QString>

// The first line of a CSV file, which names its columns.
class CsvHeaderLine
{
public:
    // Reads up to the first CR or LF, or to the end of a file without either; the text is read
    // as outside text (UTF-8 when valid, else Windows-1252). False when the file cannot be opened.
    [[nodiscard]] static bool read(const QString& path, QString* line);
};
