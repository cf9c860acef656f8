#pragma once

#include "services/DataChange.h"

#include <QString>

class FormStarthinweis;
class QWidget;
class WDaten;

// The one way the cross-references are rebuilt (job 3), after a change that may have left them
// behind (an insert, a delete, a move, a removed keyword, an import) and as a command of its own.
// Every step is recorded before the next box: the change before the question, what a completed
// rebuild changed before "Fertig", so a crash while a box waits for an answer keeps all that was
// done before it.
class ReferenceRebuildQuestion
{
public:
    // What the user is asked and told.
    struct Texts {
        QString caption;
        QString question;
        // What "Fertig" says after a completed rebuild.
        QString done;
        // False when the user chose not to be asked ("Verweisabfrage" off): the change is recorded only.
        bool asked = true;
    };
    // The question after an entry was inserted, deleted or moved: always asked.
    [[nodiscard]] static Texts AfterEntriesChanged(const QString& question);

    // `record` marks the card index modified and asks for its backup copy.
    ReferenceRebuildQuestion(QWidget* parent, FormStarthinweis& jobWindow, WDaten& data, DataChange::Recorder record);

    // After a change: records it, then Ask.
    bool Offer(const Texts& texts) const;
    // Asks, and on "Ja" rebuilds; true when the references were rebuilt. Alone only where the
    // change is in the data file already (a combination saved under its new name).
    bool Ask(const Texts& texts) const;
    // Rebuilds the references; a completed rebuild is recorded, then "Fertig" says `done`. A stopped
    // or refused rebuild changed nothing and says nothing more. True when it completed.
    bool Rebuild(const QString& done) const;

private:
    QWidget* parent_;
    FormStarthinweis& jobWindow_;
    WDaten& data_;
    const DataChange::Recorder record_;
};
