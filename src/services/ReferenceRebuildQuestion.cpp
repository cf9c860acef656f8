/*
 * Offers, asks for and runs the rebuild of cross-references as job 3 through the job window. Offer
 * records the change, then calls Ask; Ask shows a yes/no box and calls Rebuild only on "Ja".
 * Rebuild reads the job window's report and records again only when it completed. The recorder is
 * called before each box that follows.
 */
#include "services/ReferenceRebuildQuestion.h"

#include "data/WDaten.h"
#include "platform/widgets/MessageBox.h"
#include "services/FormStarthinweis.h"

#include <utility>

ReferenceRebuildQuestion::ReferenceRebuildQuestion(QWidget* parent, FormStarthinweis& jobWindow, WDaten& data,
                                                   DataChange::Recorder record)
    : parent_(parent), jobWindow_(jobWindow), data_(data), record_(std::move(record))
{}

ReferenceRebuildQuestion::Texts ReferenceRebuildQuestion::AfterEntriesChanged(const QString& question)
{
    return {QStringLiteral("Verweise aktualisieren"), question, QStringLiteral("Die Einträge wurden aktualisiert."),
            true};
}

bool ReferenceRebuildQuestion::Offer(const Texts& texts) const
{
    record_();
    return Ask(texts);
}

bool ReferenceRebuildQuestion::Ask(const Texts& texts) const
{
    // No box is shown when texts.asked is false, so the change stays recorded only; "Ja" is the
    // default answer.
    if (!texts.asked
        || MessageBox::yesNo(parent_, texts.caption, texts.question, MessageBox::Answer::Yes)
               != MessageBox::Answer::Yes)
        return false;
    return Rebuild(texts.done);
}

bool ReferenceRebuildQuestion::Rebuild(const QString& done) const
{
    jobWindow_.SetData(&data_, JobBuildReferences, QString(), WString(), nullptr);
    jobWindow_.Create(parent_);
    // A failed, cancelled or not-started rebuild returns false here, with no second recording and
    // no box.
    if (jobWindow_.GetReport().outcome != JobOutcome::Completed)
        return false;
    record_();
    MessageBox::information(parent_, QStringLiteral("Fertig"), done);
    return true;
}
