#pragma once

#include "data/SDaten.h"
#include "platform/Clock.h"
#include "platform/WArray.h"
#include "platform/WString.h"

#include <QFile>

class ProgressSink;

// Reads a CSV file into entries for the import buffer, by the common CSV rules: a value that
// begins with a double quote runs to the matching quote, a doubled quote inside stands for one,
// and line breaks and separators inside it belong to the value. Apostrophes and backslashes are
// ordinary characters, so a text like "geht's" never swallows the following rows.
class CsvReader
{
public:
    // What a column holds, one code per CSV column (the import wizard's choice).
    enum ColumnCode {
        CodeTitle = 0,
        CodeText = 1,
        CodeAuthor = 2,
        CodeKeywords = 3,
        CodeRemark = 4,
        CodeAttachments = 5,
        CodeTimeStamps = 6,
        CodeSkipped = 99,  // and any other number
    };

    struct Columns {
        QString separator;    // every character separates
        WArray<bool> fields;  // indexed by code: the columns to take; the text is always taken
        WArray<int> codes;    // one per column; values beyond the codes are ignored
    };

    explicit CsvReader(ProgressSink* progress = nullptr, const Clock& clock = Clock::system());

    // Opens the file and learns how to decode it as outside text (UTF-8 when the whole file is
    // valid UTF-8, else Windows-1252). False, with a German reason in `error`, when the file
    // cannot be read. Fill reads the file again, a piece at a time, and decodes each value once,
    // straight into its string.
    [[nodiscard]] bool Load(const QString& path, QString* error = nullptr);
    // For callers that already hold the text.
    void SetText(const QString& text);

    // Empties `target` and appends one entry per non-empty row after the header row. With
    // `importKeyword` not empty, a keywords column gets "," and the keyword appended. Text that
    // the code page cannot hold becomes "?", line breaks inside values become CR LF. False when
    // the loaded file could not be read to its end, with the German reason in `error`.
    [[nodiscard]] bool Fill(WArray<SDaten>& target, const Columns& columns, const WString& importKeyword,
                            QString* error = nullptr);

    // The values of the first row of `text` (the header line, for the import wizard).
    [[nodiscard]] static WArray<WString> SplitFirstRow(QStringView text, QStringView separator);

    // How a file is decoded as outside text, learnt by reading `device` from its position to the
    // end in pieces (never held whole): UTF-8 when all of it is valid UTF-8, then `textStart`
    // bytes of byte-order marks are left out; else Windows-1252. `readable` is false when
    // reading failed.
    struct Encoding {
        bool readable = false;
        bool utf8 = false;
        qsizetype textStart = 0;
    };
    [[nodiscard]] static Encoding ReadEncoding(QIODevice& device);

private:
    // Reads the loaded file through once for its encoding; false when it cannot be read.
    [[nodiscard]] bool checkEncoding();
    [[nodiscard]] bool fill(WArray<SDaten>& target, const Columns& columns, const WString& importKeyword);

    ProgressSink* progress_;
    const Clock& clock_;
    QString text_;  // the text given to SetText
    QFile file_;    // the file opened by Load
    QString path_;  // its name
    bool fromFile_ = false;
    bool utf8_ = false;
    qsizetype textStart_ = 0;  // behind the byte-order marks of UTF-8
};
