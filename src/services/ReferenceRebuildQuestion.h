#pragma once

#include <QString>

#include <functional>

class FormStarthinweis;
class QWidget;
class WDaten;

// "Verweise aktualisieren" after a change that may have left the cross-references behind (an
// insert, a delete, a move). The change is recorded before the question, so a crash while it waits
// for an answer keeps it; "Ja" runs job 3 in the job window, and what a completed rebuild changed is
// recorded again before "Fertig" says so.
class ReferenceRebuildQuestion
{
public:
    // Asks `question` over `parent` about `data`, recording through `record` (the modified flag
    // and the backup copy); true when the references were rebuilt.
    static bool Offer(QWidget* parent, FormStarthinweis& jobWindow, WDaten& data, const QString& question,
                      const std::function<void()>& record);
};
