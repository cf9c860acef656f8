#pragma once

#include "editor/SKorrekt.h"
#include "editor/WordPairFile.h"

#include <QTextCursor>

// The autocorrect list: the user's rules in list order, where the first rule that applies wins.
// Stored in "autokorrektur.nhl" in the per-user folder. Comparisons fold A-Z only, so umlauts
// must match exactly.
class WKorrekt
{
public:
    static constexpr const char16_t* kFileName = u"autokorrektur.nhl";

    // Virtual-key codes of the keys that end a word. Where the layout puts a comma on the
    // keypad's decimal key (German), that key arrives as the keypad separator.
    enum Key : unsigned {
        kKeyEnter = 13,
        kKeySpace = 32,
        kKeyKeypadSeparator = 108,
        kKeyDecimal = 110,
        kKeyComma = 188,
        kKeyPeriod = 190,
    };

    WKorrekt();

    void SetFolder(const QString& folder) { file_.SetFolder(folder); }
    const QString& GetFilePath() const { return file_.GetPath(); }

    // Appends the rule; false (and nothing changes) when an equal rule exists (compared with case).
    bool AddPair(const SKorrekt& rule);
    // Removes the first rule with exactly this wrong form.
    void RemovePair(const WString& falsch);
    // Removes the first rule equal to `rule` in both forms; false when there is none.
    bool RemoveRule(const SKorrekt& rule);
    unsigned GetCount() const { return unsigned(rules_.size()); }
    // A copy of the rule; two empty forms outside the list.
    SKorrekt GetPair(qsizetype index) const;

    // Replaces the list by the file's rules; a rule repeating an earlier one in both forms is
    // dropped. Without a readable file the list keeps its rules. False when a file exists but
    // could not be read whole; the file is then not overwritten until the list changes.
    [[nodiscard]] bool LoadPairs();
    // Writes the list; an empty list removes the file. False when writing failed.
    [[nodiscard]] bool SavePairs(QString* error = nullptr);

    // The right form of the first rule whose wrong form equals the word (a star is plain text
    // here); empty when there is none.
    [[nodiscard]] WString FindCorrection(const WString& word) const;
    // What is to replace the word, or empty when it stays.
    [[nodiscard]] WString CorrectWord(const WString& word) const;
    // Corrects the word that ends right before the character the key just typed; `caret` is the
    // editor's cursor and ends without a selection at the caret's new place. Only the keys above
    // do anything. True when the text changed.
    bool AutoCorrectAtCaret(QTextCursor& caret, unsigned virtualKey) const;

private:
    WString applyRules(const WString& word) const;
    void dropRepeatedRules();

    WArray<SKorrekt> rules_;
    WordPairFile file_;
};
