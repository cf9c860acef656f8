#include "lists/FormLitListe.h"

#include "data/WDaten.h"
#include "lists/ListLook.h"
#include "lists/ListOutput.h"
#include "lists/ListWindowFrame.h"
#include "lists/SortedList.h"
#include "platform/LineEnds.h"
#include "settings/WSettings.h"

#include <QSet>

namespace {

const ListOutput::Texts kOutputTexts{
    QStringLiteral("Datei speichern."),
    QStringLiteral("Fehler."),
    QStringLiteral("Schriftart auswählen."),
    QStringLiteral("Möchtest du jetzt noch Schiftart und -größe einstellen bzw. ändern?"),
    QStringLiteral("Schriftart zum Drucken wählen."),
    QStringLiteral("Drucken."),
};

}  // namespace

void FormLitListe::SetData(WDaten* data, int newMode)
{
    data_ = data;
    mode = newMode;
}

QString FormLitListe::JoinLiterature(const QStringList& values)
{
    SortedList::Distinct distinct;
    for (const QString& value : values)
        if (!value.isEmpty())
            distinct.add(value);
    QString text;
    for (const QString& value : SortedList::Sorted(distinct.take()))
        text += value + QStringLiteral("\r\n\r\n");
    return text;
}

void FormLitListe::OnCreate()
{
    ListWindowFrame::RestorePlacement(this, WSettings::DefaultFilePath(), QString::fromLatin1(kPlacementSection));
    const ListLook look = ListLook::FromSettingsFile();
    look.ApplyListFont(rtb_1);
    look.ApplyBackColor(rtb_1);
    text_.clear();
    if (mode == 1)
        BuildLiteratureList();
    else if (mode == 2)
        BuildLiteratureListFromAuthorList();
}

void FormLitListe::BuildLiteratureList()
{
    Build(false);
}

void FormLitListe::BuildLiteratureListFromAuthorList()
{
    Build(true);
}

void FormLitListe::Build(bool onlyGiven)
{
    (void)rtb_1->SetTextLimit(0);  // the default limit always applies
    QSet<QString> allowed;
    for (const WString& author : std::as_const(authorList))
        allowed.insert(author);
    QStringList values;
    for (long i = 0; data_ && i < long(data_->GetEntryCount()); ++i) {
        const WString value = data_->GetEntry(i)[SDaten::Author];
        if (!value.isEmpty() && (!onlyGiven || allowed.contains(value)))
            values.append(value);
    }
    text_ = JoinLiterature(values);
    lb_1->List().SetItems(values);
    rtb_1->setPlainText(LineEnds::toWidget(text_));
}

void FormLitListe::OnMenuItem(int id)
{
    switch (id) {
    case kCopy: ListOutput::Copy(*rtb_1); break;
    case kSave:
        ListOutput::Save(this, *rtb_1, kOutputTexts, ListOutput::StartFolder(data_ ? data_->GetFilePath() : QString()),
                         saveFileType);
        break;
    case kPrint: ListOutput::Print(this, *rtb_1, kOutputTexts); break;
    default: break;
    }
}

bool FormLitListe::OnCloseQuery()
{
    ListWindowFrame::SavePlacement(this, WSettings::DefaultFilePath(), QString::fromLatin1(kPlacementSection));
    return false;
}
