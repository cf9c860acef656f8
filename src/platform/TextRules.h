#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// The text rules that the searches, the lists and the editor share.
//
// Case: comparisons without regard to case fold only the letters A to Z onto a to z, and case
// conversions change only A-Z and a-z; umlauts, ß and every other character must match exactly.
//
// Words: where a word ends depends on who asks, so each use has its own delimiter test. A text's
// start and end always count as boundaries.
class TextRules
{
public:
    static constexpr bool isUpperAZ(QChar c) { return c.unicode() >= u'A' && c.unicode() <= u'Z'; }
    static constexpr bool isLowerAZ(QChar c) { return c.unicode() >= u'a' && c.unicode() <= u'z'; }
    // The folded form of a character: A-Z become a-z, everything else stays.
    static constexpr char16_t foldAZ(QChar c)
    {
        return isUpperAZ(c) ? char16_t(c.unicode() + kCaseDistance) : c.unicode();
    }
    static constexpr QChar toUpperAZ(QChar c)
    {
        return isLowerAZ(c) ? QChar(char16_t(c.unicode() - kCaseDistance)) : c;
    }
    static constexpr QChar toLowerAZ(QChar c) { return QChar(foldAZ(c)); }

    // The text with A-Z turned into a-z.
    [[nodiscard]] static QString foldedAZ(QStringView text);
    static bool equalsFoldingAZ(QStringView a, QStringView b);
    static bool startsWithFoldingAZ(QStringView text, QStringView prefix);
    // Position of `needle` in `text` at or after `from` (clamped to 0) comparing with A-Z folded,
    // or -1. Like QString::indexOf, an empty needle is found at `from` while that lies in the text.
    [[nodiscard]] static qsizetype findFoldingAZ(QStringView text, QStringView needle, qsizetype from = 0);
    // The same, comparing exactly unless `ignoreCase`.
    [[nodiscard]] static qsizetype find(QStringView text, QStringView needle, qsizetype from, bool ignoreCase);

    using DelimiterTest = bool (*)(QChar);

    // The list filter's whole-word test (keyword list, keyword chooser, title list): blank ! " ' ( )
    // , - . / : ; = ? _ and nothing else. Tab, CR and LF are no delimiters here: list items are
    // single lines.
    static bool isListDelimiter(QChar c);
    // The result search's whole-word test in every field but the keywords: the list delimiters
    // plus tab, LF and CR, so a word at a line end is whole.
    static bool isSearchDelimiter(QChar c);
    // The result search's whole-word test in the keywords field: only the comma between keywords.
    static bool isKeywordDelimiter(QChar c);
    // Find in a rich text box (find dialog, keyword highlighting, shorthand): everything but a
    // letter, a digit or the underscore, so paragraph and line separators end words too.
    static bool isTextBoxDelimiter(QChar c);
    // Autocorrect's word runs back to the nearest blank or to the start of its line; tabs,
    // brackets, quotes and other signs belong to the word.
    static bool isAutocorrectWordBreak(QChar c);

    // Whether text[start, start + length) stands as a whole word: each side is the text's edge
    // or a character `isDelimiter` accepts. Characters inside the word play no part.
    static bool isWholeWordAt(QStringView text, qsizetype start, qsizetype length, DelimiterTest isDelimiter);
    // The first occurrence of `word` at or after `from` that stands as a whole word, or -1 (also
    // for an empty word). Every occurrence is tried in turn, overlapping ones included.
    [[nodiscard]] static qsizetype findWholeWord(QStringView text, QStringView word, qsizetype from, bool matchCase,
                                                 DelimiterTest isDelimiter);

private:
    static constexpr char16_t kCaseDistance = u'a' - u'A';
};
