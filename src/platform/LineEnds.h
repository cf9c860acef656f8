#pragma once

#include <QString>

// Fields keep CR LF line ends as the files have them; widgets work with LF.
class LineEnds
{
public:
    // CR LF (and a lone CR) to LF, for showing a field in a widget.
    [[nodiscard]] static QString toWidget(const QString& stored);
    // Any line end (LF, CR LF, CR, U+2029) to CR LF, for storing a widget's text.
    [[nodiscard]] static QString fromWidget(const QString& shown);
    // Qt's paragraph and line separators (U+2029, U+2028) to LF, as plain text writes them.
    [[nodiscard]] static QString separatorsToLineFeeds(QString text);
    // What a one-line box takes of a pasted text: its first line that holds more than white space
    // (a line copied with the end of the line before it still comes in), else nothing; in the
    // typed form (below), as Tab moves on from a one-line box.
    [[nodiscard]] static QString firstLineOf(const QString& pasted);
    // What a box in which Tab moves on takes of a pasted text: what the user could type there. A tab,
    // and any other control character (the box would show it as a blank), becomes a blank; the line
    // ends stay.
    [[nodiscard]] static QString typedForm(QString pasted);
    [[nodiscard]] static bool holdsLineBreak(QStringView text);
    // Whether a one-line box takes `pasted` as it stands: one line in its typed form.
    [[nodiscard]] static bool isOneTypedLine(QStringView pasted);
};
