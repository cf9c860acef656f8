// The main window's search windows: the title list and the reference analysis beside it, search
// and replace, the duplicate pairs after the duplicate search, and the preview of a referenced
// entry's keywords while the mouse rests on the reference list.
#include "mainwindow/FormDubletten.h"
#include "mainwindow/FormLesezeichen.h"
#include "mainwindow/Notizenhorst.h"
#include "platform/widgets/FocusReturn.h"
#include "platform/widgets/MessageBox.h"
#include "search/FormPopup.h"
#include "search/FormReplace.h"
#include "search/FormShow.h"
#include "search/FormShowDubletten.h"
#include "search/FormShowTitles.h"
#include "search/FormVerweisAnalyse.h"
#include "services/FormStarthinweis.h"

#include <QListWidget>

namespace {

constexpr int kTitleLength = 40;

// The preview of a referenced entry: its title (or number), then its keywords one a line, those
// the shown entry has too marked with "» ". Blanks do not break.
QString LinkTooltipText(const SDaten& linked, unsigned number, const WString& shownKeywords)
{
    const WString& title = linked[SDaten::Title];
    QString text = title.isEmpty()               ? QStringLiteral("Eintrag %1:").arg(number)
                   : title.size() > kTitleLength ? title.left(kTitleLength) + QStringLiteral("...")
                                                 : QString(title);
    const WArray<WString> shared = shownKeywords.Split(u",");
    for (const WString& keyword : linked[SDaten::Keywords].Split(u","))
        text += QStringLiteral("\r\n") + (shared.contains(keyword) ? QStringLiteral("» ") : QStringLiteral("   "))
                + keyword;
    return text.replace(QLatin1Char(' '), QChar(0xA0));
}

}  // namespace

void Notizenhorst::TitleListCommand()
{
    if (children_.TitleListWindow().isOpen) {
        FocusReturn::ShowInFront(&children_.TitleListWindow());
        return;
    }
    children_.TitleListWindow().SetData(&daten_, &children_.SharedFunctions(), &settings_);
    // False when no entry has a title; the user has been told.
    (void)children_.TitleListWindow().Create(this);
}

void Notizenhorst::ReferenceAnalysisCommand()
{
    if (children_.ReferenceAnalysisWindow().isOpen) {
        FocusReturn::ShowInFront(&children_.ReferenceAnalysisWindow());
        return;
    }
    children_.ReferenceAnalysisWindow().SetData(&daten_, &settings_);
    (void)children_.ReferenceAnalysisWindow().Create(this);  // a modeless window always opens
}

void Notizenhorst::ReplaceCommand()
{
    children_.ReplaceWindow().SetData(&daten_, settings_.Zeitstempel);
    // The run has been recorded before its "Fertig".
    if (children_.ReplaceWindow().Create(this) == 0)
        return;
    ShowCurrentEntry();
    UpdateCommandStates();
}

void Notizenhorst::FindDuplicatesCommand()
{
    FormDubletten& question = children_.DuplicateCriteriaDialog();
    question.SetMode(FormDubletten::kDuplicateSearch);
    if (question.Create(this) == 0)
        return;
    children_.JobWindow().SetDataForDuplicates(&daten_, JobFindDuplicates, question.criteria);
    children_.JobWindow().Create(this);
    const JobReport& report = children_.JobWindow().GetReport();
    // A stopped search found nothing out.
    if (report.outcome != JobOutcome::Completed)
        return;
    if (report.dialogResult == 0) {
        MessageBox::information(this, QStringLiteral("Dubletten"),
                                QStringLiteral("Es wurden keine doppelten Einträge gefunden!"));
        return;
    }
    children_.DuplicatePairsWindow().SetData(children_.JobWindow().GetResultText(), &daten_, &bookmarks_, &settings_);
    (void)children_.DuplicatePairsWindow().Create(this);  // its result is always 0
    if (!children_.DuplicatePairsWindow().entriesDeleted)
        return;
    // The window renumbered the bookmarks; other lists of numbers follow `deletedNumbers`.
    if (children_.ResultWindow().isOpen)
        children_.ResultWindow().RenumberAfterDeletions(children_.DuplicatePairsWindow().deletedNumbers);
    SyncBookmarkWindow();
    EnableBookmarkCommands();
    if (children_.TitleListWindow().isOpen)
        children_.TitleListWindow().entriesChanged = true;
    (void)OfferReferenceRebuild(QStringLiteral("Ein oder mehrere Einträge wurden gelöscht. Soll die Verweisliste "
                                               "jetzt aktualisiert werden?"));
    ShowCurrentEntry();
    UpdateCommandStates();
}

void Notizenhorst::ReadSearchWindowRequests(QObject* sender)
{
    FormVerweisAnalyse* analysis = &children_.ReferenceAnalysisWindow();
    if (sender == analysis && analysis->requestPending) {
        analysis->requestPending = false;
        if (analysis->bookmarkRequest)
            AddRequestedBookmark(analysis->bookmarkEntry);
    }
    if (sender == &children_.TitleListWindow() && children_.TitleListWindow().refreshRequest) {
        children_.TitleListWindow().refreshRequest = false;
        ShowCurrentEntry();
    }
}

bool Notizenhorst::SearchWindowStaysInFront(QObject* sender)
{
    // After a bookmark request the user goes on working in the analysis.
    if (sender != &children_.ReferenceAnalysisWindow() || !children_.ReferenceAnalysisWindow().bookmarkRequest)
        return false;
    children_.ReferenceAnalysisWindow().bookmarkRequest = false;
    return true;
}

void Notizenhorst::AddRequestedBookmark(unsigned entry)
{
    if (entry < 1 || entry > daten_.GetEntryCount() || bookmarks_.HasBookmark(entry))
        return;
    bookmarks_.AddBookmark(entry);
    ShowBookmarkState(ShownEntry());
    SyncBookmarkWindow();
    EnableBookmarkCommands();
    UpdateStatusBar();
}

void Notizenhorst::ConnectLinkPreview()
{
    lv_verweise->setMouseTracking(true);
    connect(lv_verweise, &QAbstractItemView::entered, this,
            [this](const QModelIndex& index) { ShowLinkTooltip(index.row()); });
    connect(lv_verweise, &QAbstractItemView::viewportEntered, this, [this] { hoverRow_ = QPersistentModelIndex(); });
}

void Notizenhorst::ShowLinkTooltip(int row)
{
    if (!settings_.ShowStichTip || children_.PreviewPopup().clicked || row < 0 || row >= lv_verweise->GetItemCount())
        return;
    // Moving along the row's cells shows nothing new.
    if (hoverRow_.isValid() && hoverRow_.row() == row)
        return;
    hoverRow_ = lv_verweise->model()->index(row, 0);
    const unsigned number = EntryNumberIn(lv_verweise->GetItemText(row, 0));
    if (number == 0)
        return;
    const WString shownKeywords = daten_.GetEntry(long(daten_.GetCurrentEntry()) - 1)[SDaten::Keywords];
    const QString text = LinkTooltipText(daten_.GetEntry(long(number) - 1), number, shownKeywords);
    const QPoint corner(lv_verweise->geometry().right() - 2,
                        lb_stichwort->geometry().top() + lb_stichwort->height() / 2);
    children_.PreviewPopup().SetData(WString(text), lv_verweise->parentWidget()->mapToGlobal(corner),
                                     settings_.TooltipSek);
    if (!children_.PreviewPopup().isOpen)
        (void)children_.PreviewPopup().Create(this);  // the popup window always exists afterwards
    children_.PreviewPopup().ShowPopup();
}
