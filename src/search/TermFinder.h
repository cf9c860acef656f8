#pragma once

#include <QString>
#include <QStringView>

#include <array>

// Finds one search term in many texts: the term is prepared once (folded when case does not
// count, a skip table over the low byte of each character), then every text is scanned with
// Boyer-Moore-Horspool steps. Without match case only A to Z fold; umlauts must match exactly.
class TermFinder
{
public:
    TermFinder(QStringView term, bool matchCase);

    // Position of the term in `text` at or after `from`, or -1; an empty term is never found.
    [[nodiscard]] qsizetype find(QStringView text, qsizetype from) const;
    qsizetype length() const { return pattern_.size(); }

private:
    char16_t prepared(char16_t c) const;

    QString pattern_;
    bool fold_ = true;
    std::array<qsizetype, 256> skip_{};
};
