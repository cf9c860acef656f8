#pragma once

#include <QList>
#include <QString>

// Numbers in profile values ("10 20 300 200", "250 250 250"): parts split at white space
// (quotes group), each read by its leading decimal number as the C library would.
class ProfileNumbers
{
public:
    // Optional blanks, sign and digits; no digits give 0; the result is clamped to 32 bits.
    [[nodiscard]] static int leadingInt(QStringView text);
    // Exactly `count` numbers; a missing part reads as 0.
    [[nodiscard]] static QList<int> parse(const QString& text, qsizetype count);
    // "%d %d ..." with one blank between the numbers.
    [[nodiscard]] static QString format(const QList<int>& numbers);
};
