#pragma once

#include "search/FormReplace_Base.h"

#include "platform/WString.h"
#include "services/DataChange.h"

class Clock;
class WDaten;

// Search and replace: replaces every occurrence of a text in the chosen fields of all entries in
// one run, without asking per occurrence. The run is recorded before "Fertig" tells its count and
// ends the dialog with result 1; the owner then shows its entry again.
class FormReplace : public FormReplace_Base
{
    Q_OBJECT
public:
    // `record` records the run before "Fertig" waits for its answer.
    explicit FormReplace(DataChange::Recorder record);

    // The card index, and whether entries with replacements get their change time stamped.
    void SetData(WDaten* data, bool stampChangeTime);
    // Tests set their own clock for the change stamp; it must outlive the dialog.
    void SetClock(const Clock& clock) { clock_ = &clock; }

    // Replaces in every entry with the texts and options taken at "&Start"; adds to replaceCount.
    void ReplaceInEntries();
    // Replaces every occurrence of `search` in `text` from the start to the end, going on behind
    // each inserted replacement, so matches never overlap and a replacement is never searched
    // again. Without `matchCase` only A-Z fold; a whole word has no letter, digit or "_" on
    // either side. The text keeps every other character, CR LF included. Returns the count.
    [[nodiscard]] static quint32 ReplaceInText(WString& text, const QString& search, const QString& replace,
                                               bool matchCase, bool wholeWord);

    // The options and texts of the last "&Start".
    bool matchCase = false;
    bool wholeWord = false;
    bool updateTimeStamp = false;
    WString searchText;
    WString replaceText;
    // Replacements made by the last run.
    quint32 replaceCount = 0;

protected:
    void OnStart() override;

private:
    // The ticked fields in the order the run treats them.
    QList<int> ChosenFields() const;

    WDaten* data_ = nullptr;
    const Clock* clock_;
    const DataChange::Recorder record_;
};
