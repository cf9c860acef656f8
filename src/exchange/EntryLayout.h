#pragma once

#include "data/SDaten.h"
#include "exchange/BlankLineCounts.h"

#include <QString>
#include <QStringList>

class FragmentText;
class QTextCursor;

// Lays entries out for the printout, the text and RTF export and the layout dialog's preview:
// a bold underlined heading, then the chosen sections, each an underlined caption and its plain
// content, spaced by the blank-line counts. Works on any QTextDocument, so the print job runs
// it on its worker thread. A line break is a paragraph break (CR LF in a text file).
class EntryLayout
{
public:
    // The sections, in output order.
    enum Section {
        Text,
        Author,
        Keywords,
        Remark,
        References,
        WebLinks,
        FileLinks,
        SectionCount
    };

    // Where the printout and the export differ.
    enum class Scheme {
        // References joined by ", "; "http://" or "https://" makes a web attachment; the text
        // section follows afterHeading breaks and every other section betweenSections breaks.
        Print,
        // References joined by ";"; only "http://" makes a web attachment; the first section
        // written follows afterHeading breaks, the others betweenSections breaks.
        Export,
    };

    struct Options {
        Scheme scheme = Scheme::Print;
        BlankLineCounts counts;
        bool sections[SectionCount] = {true, true, false, false, false, false, false};
        // betweenEntries breaks after the entry (one continuous document).
        bool continuous = false;
    };

    // "Eintrag 12:" and, when the entry has a title, " " and the title.
    [[nodiscard]] static QString Heading(long number, const SDaten& entry);
    // The same appended to `heading` (the text export keeps one string for every entry's heading).
    static void AppendHeading(QString& heading, long number, const SDaten& entry);
    // Appends one entry at the cursor, headed by `heading`.
    static void AppendEntry(QTextCursor& cursor, const QString& heading, const SDaten& entry, const Options& options);
    // The same at the end of a FragmentText (the RTF export without a document), or as the
    // document's raw text (U+2029 between paragraphs; the text export).
    static void AppendEntry(FragmentText& text, const QString& heading, const SDaten& entry, const Options& options);
    static void AppendEntry(QString& text, const QString& heading, const SDaten& entry, const Options& options);
    // The layout dialog's two sample entries, without colons after the heading and captions.
    static void AppendPreview(QTextCursor& cursor, const BlankLineCounts& counts);

    // The content of a section as it is written; empty when the section is left out.
    [[nodiscard]] static QString Content(Section section, const SDaten& entry, Scheme scheme);
    [[nodiscard]] static QString Caption(Section section);
    // The attachment items that count as web addresses (or, with `web` false, the others).
    [[nodiscard]] static QStringList Attachments(const SDaten& entry, Scheme scheme, bool web);
};
