// The main window's commands that run the long card-index jobs: build the cross-references and
// check the attachments.
#include "mainwindow/Notizenhorst.h"

#include "services/FormStarthinweis.h"
#include "platform/widgets/MessageBox.h"

namespace {

const QString kReferencesBuilt = QStringLiteral("Die Verweise auf die Einträge wurden erstellt.");

}  // namespace

void Notizenhorst::RebuildLinksCommand()
{
    // A stopped job changed nothing; a refused one has said why.
    if (ReferenceRebuild().Rebuild(kReferencesBuilt))
        ShowCurrentEntry();
}

ReferenceRebuildQuestion::Texts Notizenhorst::LinkRebuildTexts(const QString& question, const QString& caption) const
{
    return {caption.isEmpty() ? QStringLiteral("Verweise erstellen") : caption, question, kReferencesBuilt,
            settings_.Verweisabfrage};
}

void Notizenhorst::OfferLinkRebuild(const QString& question, const QString& caption)
{
    (void)ReferenceRebuild().Offer(LinkRebuildTexts(question, caption));
}

void Notizenhorst::CheckAttachmentsCommand()
{
    children_.JobWindow().SetData(&daten_, JobCheckAttachments, QString(), WString(), &settings_);
    children_.JobWindow().Create(this);
    const JobReport& report = children_.JobWindow().GetReport();
    // A stopped check found nothing out; it says neither that all is well nor what is missing.
    if (report.outcome != JobOutcome::Completed)
        return;
    if (report.dialogResult == 0) {
        MessageBox::information(
            this, QStringLiteral("Fehlerhafte Verknüpfungen"),
            QStringLiteral("Es wurden keine fehlerhaften Verknüpfungen zu Dateien auf Datenträgern gefunden!"));
        return;
    }
    ShowTextInFullView(children_.JobWindow().GetResultText());
}
