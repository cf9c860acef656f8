#pragma once

#include "platform/WArray.h"
#include "platform/WString.h"

class WDaten;

// The parameters of the next job, set by the hand-over calls of the job runner window. Every
// member keeps its value from one job to the next until a hand-over call or a body changes it.
struct JobParameters {
    WDaten* cardIndex = nullptr;
    int code = 0;
    // Jobs 1 and 2: the data file; job 9: the CSV file.
    QString filePath;
    // Jobs 2 and 9: keyword added to every imported entry (empty: none).
    WString importKeyword;
    // Job 2: what the file is read into, which a failure is told as.
    enum class Merge {
        Import,   // the open card index
        Combine,  // a new card index made of several files
    };
    Merge merge = Merge::Import;
    // Job 5: the settings object; otherwise null.
    void* ownerData = nullptr;
    // Jobs 4 and 5: the result handed back to the caller.
    WString resultText;
    // Job 4: bit mask 1 text, 2 author/source, 4 keywords.
    int duplicateCriteria = 0;
    // Job 7: 1-based positions of the entry to move and of its target.
    int from = 0;
    int to = 0;
    // Job 9.
    bool csvAdd = false;
    WString csvSeparator;
    WArray<bool> csvFieldFlags;
    WArray<int> csvColumnCodes;
};
