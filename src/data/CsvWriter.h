#pragma once

#include "data/SDaten.h"
#include "platform/WArray.h"
#include "platform/WString.h"

#include <atomic>
#include <functional>

class ProgressSink;

// Writes chosen entries as a CSV file with the German column names, Windows-1252 with CR LF
// between rows. Values follow the common CSV rules, so spreadsheets and our own reader get the
// same values back: a value holding a separator, a double quote or a line break is quoted and
// its double quotes are doubled; the text and keyword columns are always quoted.
class CsvWriter
{
public:
    // Slots of the option array as the export dialog fills it (eight slots; 1, 2, 3 unused).
    enum Option {
        OptionTitle = 0,
        OptionRemark = 4,
        OptionAttachments = 5,
        OptionTimeStamps = 6,
        OptionNumbersAndReferences = 7,  // the entry number in front and the references column
    };
    static constexpr int kOptionCount = 8;

    struct Format {
        WArray<bool> options;                     // missing slots count as off
        QString separator = QStringLiteral(";");  // written as typed; every character of it separates
        bool removeTags = false;                  // the text column loses the simple format tags
        bool keepLineBreaks = false;              // otherwise every CR LF inside a value becomes one blank
    };

    // `entries` is the card index; `progress` (may be null) gets the bar, one step per entry.
    CsvWriter(const WArray<SDaten>& entries, ProgressSink* progress = nullptr);

    // The whole file text: the header line, then CR LF and one row per number (1-based, list
    // order; a number outside the card index gives a row of empty values). No line break at the end.
    [[nodiscard]] QString BuildText(const WArray<long>& numbers, const Format& format) const;
    // Writes the text through a temporary file, piece by piece. False (with a reason) when the
    // file could not be written or `stop` was set meanwhile (tested before each row); the old
    // file then stays as it was.
    [[nodiscard]] bool Write(const QString& path, const WArray<long>& numbers, const Format& format,
                             QString* error = nullptr, const std::atomic<bool>* stop = nullptr) const;

    // Unless `keepLineBreaks`, every CR LF becomes one blank.
    [[nodiscard]] static WString PrepareCsvValue(const WString& text, bool keepLineBreaks);
    // Removes "<k>", "<f>", "<d>", "<u>", "<l>", "<c>" (any letter case) and the first matching
    // end tag behind each; colour and font tags stay. End tags without an opening tag stay too.
    [[nodiscard]] static WString StripMarkupTags(const WString& text);
    // The references field (0-based indexes separated by white space) as 1-based numbers
    // separated by one blank.
    [[nodiscard]] static WString ReferencesForCsv(const WString& references);
    // The value as it stands in the file: quoted (double quotes doubled) when `alwaysQuoted` or
    // when it holds a character of `separator`, a double quote, CR or LF.
    [[nodiscard]] static QString QuoteCsvValue(const QString& value, QStringView separator, bool alwaysQuoted);

private:
    // The header line and the rows, handed to `flush` in pieces (each piece emptied after);
    // false when a flush failed or `stop` (may be null) was set. `Out` is QString (the text) or
    // QByteArray (Windows-1252).
    template <class Out>
    bool produce(const WArray<long>& numbers, const Format& format, const std::function<bool(Out&)>& flush,
                 const std::atomic<bool>* stop = nullptr) const;
    QString headerLine(const Format& format) const;
    // `room` holds a value whose line breaks were changed, kept from row to row.
    template <class Out>
    void appendRow(Out& out, QString& room, long number, const Format& format) const;

    const WArray<SDaten>& entries_;
    ProgressSink* progress_;
};
