/*
 * Keeps the foreign-word pairs in list order and reports every change that alters the list to
 * `file_`, so the pair file knows the list has changed. Lookups run over the list in memory: exact
 * matching by word, and looser matching in which the text and a pair's word or meaning may each
 * contain the other. Loading and saving pass the list to `file_`, which does the reading and
 * writing.
 */
#include "editor/WFremd.h"

#include <algorithm>

namespace {

// A substring test folding A-Z; an empty text on either side never matches.
bool containsIgnoreCase(const WString& haystack, const WString& needle)
{
    return !haystack.isEmpty() && !needle.isEmpty() && haystack.Find(needle, 0, true) >= 0;
}

}  // namespace

WFremd::WFremd() : file_(QString::fromUtf16(kFileName)) {}

void WFremd::AddPair(const SFremd& pair)
{
    pairs_.append(pair);
    file_.NoteListChanged();
}

SFremd WFremd::GetPair(qsizetype index) const
{
    return index >= 0 && index < pairs_.size() ? pairs_.at(index) : SFremd{};
}

void WFremd::SetPair(const SFremd& pair, qsizetype index)
{
    if (index < 0 || index >= pairs_.size())
        return;
    pairs_[index] = pair;
    file_.NoteListChanged();
}

int WFremd::IndexOf(const WString& word) const
{
    for (qsizetype i = 0; i < pairs_.size(); ++i) {
        if (pairs_.at(i).fremdwort == word)
            return int(i);
    }
    return -1;
}

void WFremd::RemoveAt(qsizetype index)
{
    if (index < 0 || index >= pairs_.size())
        return;
    pairs_.removeAt(index);
    file_.NoteListChanged();
}

WString WFremd::GetMeaning(const WString& word) const
{
    const int index = IndexOf(word);
    return index < 0 ? WString() : pairs_.at(index).bedeutung;
}

WString WFremd::FindTranslation(const WString& text) const
{
    // First pass: the word contains the text, so "Anam" finds the pair for "Anamnese"; only when
    // no word does, the second pass looks for a word inside the text, so "Anamnesebogen" finds it
    // too.
    auto best = std::find_if(pairs_.begin(), pairs_.end(),
                             [&](const SFremd& pair) { return containsIgnoreCase(pair.fremdwort, text); });
    if (best == pairs_.end()) {
        best = std::find_if(pairs_.begin(), pairs_.end(),
                            [&](const SFremd& pair) { return containsIgnoreCase(text, pair.fremdwort); });
    }
    // Meaning first, then the word, joined by a tilde.
    return best != pairs_.end() ? WString(best->bedeutung + u'~' + best->fremdwort) : WString();
}

WArray<WString> WFremd::CollectMatches(const WString& text) const
{
    using Test = bool (*)(const SFremd&, const WString&);
    // The order of these tests is the order of the result: with pair ("Dialog", "Gespräch") and
    // text "log", only the first test passes, giving "Gespräch", "Dialog".
    static constexpr Test kPasses[] = {
        [](const SFremd& pair, const WString& t) { return containsIgnoreCase(pair.fremdwort, t); },
        [](const SFremd& pair, const WString& t) { return containsIgnoreCase(pair.bedeutung, t); },
        [](const SFremd& pair, const WString& t) { return containsIgnoreCase(t, pair.bedeutung); },
        [](const SFremd& pair, const WString& t) { return containsIgnoreCase(t, pair.fremdwort); },
    };
    WArray<WString> matches;
    for (Test passes : kPasses) {
        for (const SFremd& pair : pairs_) {
            if (passes(pair, text))
                matches << pair.bedeutung << pair.fremdwort;
        }
    }
    return matches;
}

bool WFremd::LoadPairs()
{
    // The detailed read result is reduced to a plain success flag here.
    return WordPairFile::ReadWhole(file_.ReadItems(pairs_));
}

bool WFremd::SavePairs(QString* error)
{
    return file_.WriteItems(pairs_, error);
}
