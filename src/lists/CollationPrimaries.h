#pragma once

#include <QStringView>

#include <array>
#include <string>

// The first level of the lists' collation (German, letter case ignored) for text made of the
// characters German text mostly holds: printable ASCII and the Latin-1 letters with accents,
// umlauts and ß. Each such character stands for one or two base characters (ä for a, ß for ss)
// whose ranks the collator itself gives, once per process; a text's key is the ranks of its base
// characters. Texts whose keys differ stand in the collation in the order of their keys; texts of
// one key may still differ in their accents, which only the collator tells. A character whose
// weights the collator does not confirm is left out, and texts holding it have no key.
class CollationPrimaries
{
public:
    // The key of `text` appended to `key`, one byte a rank, so keys compare as unsigned bytes;
    // false when the text holds a character without ranks (`key` then holds a part).
    [[nodiscard]] static bool AppendKey(QStringView text, std::string& key);

private:
    // Up to two ranks per character below U+0100; 0 for none.
    using Ranks = std::array<std::array<char, 2>, 256>;
    static Ranks BuildRanks();
};
