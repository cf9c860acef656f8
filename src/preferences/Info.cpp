/*
 * Fills the information box's texts once its controls exist: the program data, the link captions
 * and the notices taken from ProgramInfo.
 */
#include "preferences/Info.h"

#include "preferences/ProgramInfo.h"

#include <QCursor>

QString Info::ProgramData()
{
    // The line breaks are kept exactly as the box has always written them.
    return QStringLiteral(" Name:\t") + ProgramInfo::kNameAndVersion + QStringLiteral("\n\r Autor:\t")
           + ProgramInfo::kAuthor + QStringLiteral("\n\r Status:\tFreeware\n\r Datum:\t1. Dezember 2005\r\n Icons:\t")
           + ProgramInfo::kIconDesigner;
}

void Info::FillTexts()
{
    // label_1 shows the same string that the static ProgramData returns to any other caller.
    label_1->setText(ProgramData());
    const QCursor hand(Qt::PointingHandCursor);
    // Every LinkLabel anywhere below the box is found by type rather than by name, and each one
    // gets the pointing hand.
    for (LinkLabel* link : findChildren<LinkLabel*>())
        link->SetLinkCursor(hand);
    label_2->setText(QStringLiteral("Für Kritik, Lob und Anregungen bitte an diese Emailadresse schreiben."));
    label_3->setText(QStringLiteral("Updates, Freeware, Aktuelles.\r\nDie Homepage."));
    label_4->setText(QStringLiteral("Willst du über Updates und neue Software auf dem Laufenden gehalten werden?"));
    label_6->setText(ProgramInfo::kIconNotice);
    label_8->setText(ProgramInfo::kArticleCaption);
}
