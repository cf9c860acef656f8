#pragma once

#include "data/SDaten.h"
#include "platform/Clock.h"
#include "platform/WArray.h"
#include "platform/WString.h"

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

    // Reads the whole file as outside text (UTF-8 when valid, else Windows-1252). False, with a
    // German reason in `error`, when the file cannot be read.
    [[nodiscard]] bool Load(const QString& path, QString* error = nullptr);
    // For callers that already hold the text.
    void SetText(const QString& text) { text_ = text; }
    const QString& Text() const { return text_; }

    // Empties `target` and appends one entry per non-empty row after the header row. With
    // `importKeyword` not empty, a keywords column gets "," and the keyword appended. Text that
    // the code page cannot hold becomes "?", line breaks inside values become CR LF.
    void Fill(WArray<SDaten>& target, const Columns& columns, const WString& importKeyword) const;

    // The values of the first row of `text` (the header line, for the import wizard).
    [[nodiscard]] static WArray<WString> SplitFirstRow(QStringView text, QStringView separator);

private:
    void storeRow(WArray<SDaten>& target, const QList<QStringView>& values, const Columns& columns,
                  const WString& importKeyword) const;

    ProgressSink* progress_;
    const Clock& clock_;
    QString text_;
};
