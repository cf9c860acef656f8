#pragma once

#include "platform/WArray.h"

#include <QString>

// The program's string: a QString (implicitly shared) with the tokenizer and the
// comparisons the card index relies on.
class WString : public QString
{
public:
    using QString::QString;
    WString() = default;
    WString(const QString& other) : QString(other) {}
    WString(QString&& other) noexcept : QString(std::move(other)) {}
    WString(const char16_t* text) : QString(QString::fromUtf16(text)) {}

    // Cuts the text at every character of `separators` (so "\r\n" cuts at CR and at LF).
    // A pair of double or single quotes groups text holding separators and is removed; inside
    // a pair a backslash followed by that pair's quote or by a backslash stands for that
    // character. Runs of separators count as one, so no empty piece arises; blanks are kept.
    // An opening quote without its partner groups the rest of the text.
    [[nodiscard]] WArray<WString> Split(QStringView separators) const;

    // Removes blanks (character 32) at both ends; tabs and line ends stay.
    [[nodiscard]] WString Trim() const;

    // Position of `needle` at or after `from`, or -1. With `ignoreCase` only A-Z fold,
    // so umlauts must match exactly (the rules: TextRules).
    [[nodiscard]] qsizetype Find(QStringView needle, qsizetype from = 0, bool ignoreCase = false) const;

    // Joins items with `separator`, quoting an item that holds the separator or a quote
    // character so that Split gives the same items back.
    [[nodiscard]] static WString Join(const WArray<WString>& items, QChar separator);
};

// The profile and hashing code uses WString as a key like QString.
inline size_t qHash(const WString& key, size_t seed = 0) noexcept
{
    return qHash(static_cast<const QString&>(key), seed);
}
