/*
 * Shows the distinct author/source values of the card index as one text, to copy, save or print.
 * After SetData (and SetAuthorList for mode 2), OnCreate applies the saved placement and look,
 * then picks a build from `mode`. Build has SortedList sort and de-duplicate the values once, and
 * the same sorted list fills both lb_1 and, through JoinSorted, the text in rtb_1. Menu commands
 * pass rtb_1 to ListOutput. When the window is released, ReleaseContents drops the built values.
 */
#include "lists/FormLitListe.h"

#include "data/WDaten.h"
#include "lists/ListLook.h"
#include "lists/ListOutput.h"
#include "lists/ListWindowFrame.h"
#include "lists/SortedList.h"
#include "platform/LineEnds.h"
#include "platform/widgets/WindowRelease.h"
#include "settings/WSettings.h"

#include <QSet>

namespace {

const ListOutput::Texts kOutputTexts{
    QStringLiteral("Datei speichern."),
    QStringLiteral("Fehler."),
    QStringLiteral("Schriftart auswählen."),
    QStringLiteral("Möchtest du jetzt noch Schriftart und -größe einstellen bzw. ändern?"),
    QStringLiteral("Schriftart zum Drucken wählen."),
    QStringLiteral("Drucken."),
};

}  // namespace

FormLitListe::FormLitListe()
{
    // Registered in the constructor, so the release hook is in place before any build fills the
    // window.
    WindowRelease::Attach(this, [this] { ReleaseContents(); });
}

void FormLitListe::SetData(WDaten* data, int newMode, const QString& dataFile)
{
    data_ = data;
    mode = newMode;
    dataFile_ = dataFile;
}

// Works in two passes: first the final length is summed so one reserve covers every append, then
// the values are appended. For example, {"A","B"} reserves 1+4+1+4 = 10 and yields "A\r\nA" style
// text "A\r\n\r\nB\r\n\r\n". An empty list gives an empty string.
QString FormLitListe::JoinSorted(const QStringList& sorted)
{
    const QString gap = QStringLiteral("\r\n\r\n");
    qsizetype size = 0;
    for (const QString& value : sorted)
        size += value.size() + gap.size();
    QString text;
    text.reserve(size);
    for (const QString& value : sorted) {
        text += value;
        text += gap;
    }
    return text;
}

void FormLitListe::OnCreate()
{
    ListWindowFrame::RestorePlacement(this, WSettings::DefaultFilePath(), QString::fromLatin1(kPlacementSection));
    const ListLook look = ListLook::FromSettingsFile();
    look.ApplyListFont(rtb_1);
    look.ApplyBackColor(rtb_1);
    text_.clear();
    // Any mode other than 1 or 2 builds nothing and leaves the cleared text.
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
    // Values are compared exactly as stored, so "Müller" and "müller" are different authors.
    QSet<QString> allowed;
    for (const WString& author : std::as_const(authorList))
        allowed.insert(author);
    // The list and the text show the same values: de-duplicated and sorted once.
    QStringList sorted = SortedList::DistinctValues(data_ ? data_->GetEntries() : WArray<SDaten>(), SDaten::Author,
                                                    onlyGiven ? &allowed : nullptr);
    text_ = JoinSorted(sorted);
    lb_1->List().SetSortedItems(std::move(sorted));
    // text_ keeps CR LF line ends for output, while the widget gets them converted by LineEnds.
    rtb_1->setPlainText(LineEnds::toWidget(text_));
}

void FormLitListe::OnMenuItem(int id)
{
    switch (id) {
    case kCopy: ListOutput::Copy(*rtb_1); break;
    case kSave: ListOutput::Save(this, *rtb_1, kOutputTexts, dataFile_, saveFileType); break;
    case kPrint: ListOutput::Print(this, *rtb_1, kOutputTexts, dataFile_); break;
    default: break;
    }
}

bool FormLitListe::OnCloseQuery()
{
    ListWindowFrame::SavePlacement(this, WSettings::DefaultFilePath(), QString::fromLatin1(kPlacementSection));
    // Returning false lets the window close once its placement has been saved.
    return false;
}

void FormLitListe::ReleaseContents()
{
    authorList = {};
    text_ = QString();
    lb_1->List().Clear();
    rtb_1->clear();
}
