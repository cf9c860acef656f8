#pragma once

#include "editor/SFremd.h"
#include "editor/WordPairFile.h"

// The foreign-word list: words with their meanings in list order, stored in "fremdworte.nhl" in
// the per-user folder. It keeps whatever the file holds, duplicates included; the foreign-word
// window refuses a word that is already present. Comparisons without case fold A-Z only.
class WFremd
{
public:
    static constexpr const char16_t* kFileName = u"fremdworte.nhl";

    WFremd();

    void SetFolder(const QString& folder) { file_.SetFolder(folder); }
    const QString& GetFilePath() const { return file_.GetPath(); }

    void AddPair(const SFremd& pair);
    int GetCount() const { return int(pairs_.size()); }
    // A copy of the pair; two empty texts outside the list.
    SFremd GetPair(qsizetype index) const;
    // Replaces the pair at the index; an index outside the list changes nothing.
    void SetPair(const SFremd& pair, qsizetype index);
    // The first pair whose word equals `word` exactly, or -1.
    [[nodiscard]] int IndexOf(const WString& word) const;
    // Removes the pair at the index; an index outside the list changes nothing.
    void RemoveAt(qsizetype index);
    // The meaning of the first pair whose word equals `word` exactly; empty when there is none.
    [[nodiscard]] WString GetMeaning(const WString& word) const;

    // The best pair for a text as "meaning~word": the first pair whose word contains the text,
    // else the first whose word occurs in the text; empty when none fits.
    [[nodiscard]] WString FindTranslation(const WString& text) const;
    // Every pair related to the text, as meaning, word, meaning, word ...: first the pairs whose
    // word contains the text, then those whose meaning contains it, whose meaning occurs in it,
    // whose word occurs in it. A pair is listed once for every test it passes.
    [[nodiscard]] WArray<WString> CollectMatches(const WString& text) const;

    // Replaces the list by the file's pairs. Without a readable file the list keeps its pairs.
    // False when a file exists but could not be read whole; the file is then not overwritten
    // until the list changes.
    [[nodiscard]] bool LoadPairs();
    // Writes the list; an empty list removes the file. False when writing failed.
    [[nodiscard]] bool SavePairs(QString* error = nullptr);

private:
    WArray<SFremd> pairs_;
    WordPairFile file_;
};
