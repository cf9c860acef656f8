#include "services/ReferenceRebuildQuestion.h"

#include "data/WDaten.h"
#include "platform/widgets/MessageBox.h"
#include "services/FormStarthinweis.h"

bool ReferenceRebuildQuestion::Offer(QWidget* parent, FormStarthinweis& jobWindow, WDaten& data,
                                     const QString& question, const std::function<void()>& record)
{
    record();
    const quint64 changes = data.ChangeCount();
    if (MessageBox::yesNo(parent, QStringLiteral("Verweise aktualisieren"), question, MessageBox::Answer::Yes)
        != MessageBox::Answer::Yes)
        return false;
    jobWindow.SetData(&data, JobBuildReferences, QString(), WString(), nullptr);
    jobWindow.Create(parent);
    // A stopped or refused rebuild changed nothing and says nothing more.
    if (jobWindow.GetReport().outcome != JobOutcome::Completed)
        return false;
    if (data.ChangeCount() != changes)
        record();
    MessageBox::information(parent, QStringLiteral("Fertig"), QStringLiteral("Die Einträge wurden aktualisiert."));
    return true;
}
