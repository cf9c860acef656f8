// The main window's child windows: made on first use, closed together.
#include "mainwindow/ChildWindows.h"

#include "editor/FormAutoKorrekt.h"
#include "editor/FormBigView.h"
#include "editor/FormFremdwort.h"
#include "editor/FormLink.h"
#include "editor/FormNeueingabe.h"
#include "editor/FormSynonyme.h"
#include "exchange/FormCSVImport.h"
#include "exchange/FormDatinfo.h"
#include "exchange/FormDrucken.h"
#include "exchange/FormExport.h"
#include "exchange/FormExportType.h"
#include "exchange/FormTHExport.h"
#include "lists/FormAddLinks.h"
#include "lists/FormAuliste.h"
#include "lists/FormLinkListe.h"
#include "lists/FormLitListe.h"
#include "lists/FormStichliste.h"
#include "lists/FormStichwahl.h"
#include "lists/FormTreeview.h"
#include "lists/WSharedFunctions.h"
#include "mainwindow/FormDatKorrekt.h"
#include "mainwindow/FormDubletten.h"
#include "mainwindow/FormGlobalStich.h"
#include "mainwindow/FormLesezeichen.h"
#include "mainwindow/FormNotizChange.h"
#include "services/FormDropFrage.h"
#include "services/FormStarthinweis.h"
#include "platform/widgets/WFindReplaceDialog.h"
#include "preferences/FormSettings.h"
#include "preferences/FormShortCut.h"
#include "preferences/Info.h"
#include "search/FormGoto.h"
#include "search/FormPopup.h"
#include "search/FormReplace.h"
#include "search/FormShow.h"
#include "search/FormShowDubletten.h"
#include "search/FormShowTitles.h"
#include "search/FormSuchen.h"
#include "search/FormVerweisAnalyse.h"

#include <QApplication>
#include <QPointer>
#include <QPrinter>

#include <utility>

namespace {

// Makes the object on the first call, forwarding the arguments to its constructor, and returns
// that same object on every later call. The arguments of later calls are then ignored.
template <typename Made, typename... Arguments>
Made& MadeOnFirstUse(std::unique_ptr<Made>& slot, Arguments&&... arguments)
{
    if (!slot)
        slot = std::make_unique<Made>(std::forward<Arguments>(arguments)...);
    return *slot;
}

}  // namespace

// Only stores the owner and the recorder; no window exists until its accessor is first called.
ChildWindows::ChildWindows(QWidget* owner, DataChange::Recorder record) : owner_(owner), record_(std::move(record)) {}

// Defined here, where every window type is complete, as the unique_ptr members need for deleting
// them.
ChildWindows::~ChildWindows() = default;

bool ChildWindows::CloseAll()
{
    // Not only the windows held here: those they opened go too, so nothing outlives the program.
    // Watched from the start: closing one window can delete another further on in the list.
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        windows.append(window);
    for (const QPointer<QWidget>& window : windows) {
        // The main window and hidden windows are skipped, so only visible windows are asked to
        // close.
        if (!window || window == owner_ || !window->isVisible())
            continue;
        window->close();
        // Still visible after close() means its close handler refused. The windows after it are
        // not tried, and the caller gets false. A window that its own close deleted reads as null
        // and counts as closed.
        if (window && window->isVisible())
            return false;
    }
    // Also true when no other window was open.
    return true;
}

QList<FormShow*> ChildWindows::OpenResultWindows()
{
    // Every result window, the editor's and the one a bookmark window opened too.
    QList<FormShow*> windows;
    // qobject_cast finds every FormShow among all top-level windows, whoever made it; hidden ones
    // are left out.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* results = qobject_cast<FormShow*>(window); results && results->isVisible())
            windows.append(results);
    return windows;
}

bool ChildWindows::OfferToSaveResults()
{
    // Stops at the first refusal, so the windows after it are not asked.
    for (FormShow* results : OpenResultWindows())
        if (!results->OfferToSaveResults())
            return false;
    return true;
}

void ChildWindows::DropUnsavedResults()
{
    for (FormShow* results : OpenResultWindows())
        results->DropUnsavedResults();
}

void ChildWindows::CloseResults()
{
    // Emptied first, so a remembered search does not keep the window open, hidden.
    for (FormShow* results : {results_.get(), editorResults_.get()}) {
        // Only the two members held here: a null member is skipped, so no window is made just to
        // close it, and one that is not open is left alone.
        if (results && results->isOpen)
            results->ClearAndClose();
    }
}

QPrinter& ChildWindows::Printer()
{
    // The printer is made in high-resolution mode on first use and keeps that object for the run.
    return MadeOnFirstUse(printer_, QPrinter::HighResolution);
}

WSharedFunctions& ChildWindows::SharedFunctions()
{
    return MadeOnFirstUse(sharedFunctions_);
}

FormStarthinweis& ChildWindows::JobWindow()
{
    return MadeOnFirstUse(jobs_);
}

FormGoto& ChildWindows::GoToDialog()
{
    return MadeOnFirstUse(goTo_);
}

FormLesezeichen& ChildWindows::BookmarkWindow()
{
    return MadeOnFirstUse(bookmarks_);
}

WFindReplaceDialog& ChildWindows::FindDialog()
{
    // The only window here constructed with owner_ as its argument.
    return MadeOnFirstUse(find_, owner_);
}

FormNotizChange& ChildWindows::FileChooser()
{
    return MadeOnFirstUse(fileChooser_);
}

FormDropFrage& ChildWindows::DropQuestion()
{
    return MadeOnFirstUse(dropQuestion_);
}

FormGlobalStich& ChildWindows::ImportKeywordDialog()
{
    return MadeOnFirstUse(importKeyword_);
}

FormDubletten& ChildWindows::DuplicateCriteriaDialog()
{
    return MadeOnFirstUse(duplicateCriteria_);
}

FormDatKorrekt& ChildWindows::FileCorrectionDialog()
{
    return MadeOnFirstUse(fileCorrection_);
}

FormAutoKorrekt& ChildWindows::AutocorrectWindow()
{
    return MadeOnFirstUse(autocorrect_);
}

FormFremdwort& ChildWindows::ForeignWordWindow()
{
    return MadeOnFirstUse(foreignWords_);
}

FormSynonyme& ChildWindows::SynonymsWindow()
{
    return MadeOnFirstUse(synonyms_);
}

FormShowTitles& ChildWindows::TitleListWindow()
{
    // Built with the change recorder, as are the replace, duplicate pairs, keyword list and file
    // properties windows.
    return MadeOnFirstUse(titleList_, record_);
}

FormVerweisAnalyse& ChildWindows::ReferenceAnalysisWindow()
{
    return MadeOnFirstUse(referenceAnalysis_);
}

FormReplace& ChildWindows::ReplaceWindow()
{
    return MadeOnFirstUse(replace_, record_);
}

FormShowDubletten& ChildWindows::DuplicatePairsWindow()
{
    return MadeOnFirstUse(duplicatePairs_, record_);
}

FormPopup& ChildWindows::PreviewPopup()
{
    return MadeOnFirstUse(previewPopup_);
}

Info& ChildWindows::InfoWindow()
{
    return MadeOnFirstUse(info_);
}

FormSettings& ChildWindows::SettingsDialog()
{
    return MadeOnFirstUse(settings_);
}

FormShortCut& ChildWindows::ShortcutDialog()
{
    return MadeOnFirstUse(shortcuts_);
}

FormLink& ChildWindows::AttachmentsWindow()
{
    return MadeOnFirstUse(attachments_);
}

FormBigView& ChildWindows::FullViewWindow()
{
    return MadeOnFirstUse(fullView_);
}

FormSuchen& ChildWindows::SearchDialog()
{
    return MadeOnFirstUse(search_);
}

// After this call, ResultWindowIfMade is non-null for the rest of the run.
FormShow& ChildWindows::ResultWindow()
{
    return MadeOnFirstUse(results_);
}

FormStichliste& ChildWindows::KeywordListWindow()
{
    return MadeOnFirstUse(keywordList_, record_);
}

FormAuliste& ChildWindows::AuthorListWindow()
{
    return MadeOnFirstUse(authorList_);
}

FormLitListe& ChildWindows::LiteratureListWindow()
{
    return MadeOnFirstUse(literatureList_);
}

FormLinkListe& ChildWindows::AttachmentListWindow()
{
    return MadeOnFirstUse(attachmentList_);
}

FormTreeview& ChildWindows::KeywordTreeWindow()
{
    return MadeOnFirstUse(keywordTree_);
}

FormStichwahl& ChildWindows::KeywordChooser()
{
    return MadeOnFirstUse(keywordChooser_);
}

FormAddLinks& ChildWindows::HyperlinkChooser()
{
    return MadeOnFirstUse(hyperlinkChooser_);
}

FormDrucken& ChildWindows::PrintDialog()
{
    return MadeOnFirstUse(print_);
}

FormTHExport& ChildWindows::TextExportDialog()
{
    return MadeOnFirstUse(textExport_);
}

FormExport& ChildWindows::ExportDialog()
{
    return MadeOnFirstUse(export_);
}

FormExportType& ChildWindows::ExportFormatDialog()
{
    return MadeOnFirstUse(exportFormat_);
}

FormCSVImport& ChildWindows::CsvImportWizard()
{
    return MadeOnFirstUse(csvImport_);
}

FormDatinfo& ChildWindows::FilePropertiesDialog()
{
    return MadeOnFirstUse(fileProperties_, record_);
}

FormNeueingabe& ChildWindows::EntryEditor()
{
    // The editor's search dialog and result window below are separate objects from SearchDialog
    // and ResultWindow, each made on its own first use.
    return MadeOnFirstUse(editor_);
}

FormSuchen& ChildWindows::EditorSearchDialog()
{
    return MadeOnFirstUse(editorSearch_);
}

FormShow& ChildWindows::EditorResultWindow()
{
    // After this call, EditorResultWindowIfMade is non-null, and CloseResults closes this window
    // alongside the main result window.
    return MadeOnFirstUse(editorResults_);
}
