#pragma once

#include "services/DataChange.h"

#include <QList>

#include <memory>

class FormAddLinks;
class FormAuliste;
class FormAutoKorrekt;
class FormBigView;
class FormCSVImport;
class FormDatinfo;
class FormDatKorrekt;
class FormDrucken;
class FormDropFrage;
class FormDubletten;
class FormExport;
class FormExportType;
class FormFremdwort;
class FormGlobalStich;
class FormGoto;
class FormLesezeichen;
class FormLink;
class FormLinkListe;
class FormLitListe;
class FormNeueingabe;
class FormNotizChange;
class FormPopup;
class FormReplace;
class FormSettings;
class FormShortCut;
class FormShow;
class FormShowDubletten;
class FormShowTitles;
class FormStarthinweis;
class FormStichliste;
class FormStichwahl;
class FormSuchen;
class FormSynonyme;
class FormTHExport;
class FormTreeview;
class FormVerweisAnalyse;
class Info;
class QPrinter;
class QWidget;
class WFindReplaceDialog;
class WSharedFunctions;

// The child windows of the main window, one object each for the whole run, and what they share
// (the printer, the lists' whole-word test). Each is made on first use; all go together, in the
// reverse order of their members here, before the main window they open over.
class ChildWindows
{
public:
    // `owner` is the main window: the windows made with a parent get it. `record` is its record of a
    // change, which the windows that change the card index while they stay open are built with.
    ChildWindows(QWidget* owner, DataChange::Recorder record);
    ~ChildWindows();
    ChildWindows(const ChildWindows&) = delete;
    ChildWindows& operator=(const ChildWindows&) = delete;

    // Closes every other top-level window of the program, each through its own close handler (the
    // result window may ask about its saved results); false when one stayed open.
    [[nodiscard]] bool CloseAll();
    // The questions of the open result windows about their changed saved results, asked before the
    // program ends: false when one was answered "Abbrechen" or its save failed.
    [[nodiscard]] bool OfferToSaveResults();
    // Their questions were answered: the results they still hold go with them.
    void DropUnsavedResults();
    // Closes the result windows, emptied, when the card index whose entries they list is replaced.
    void CloseResults();

    // Shared by the windows.
    QPrinter& Printer();
    WSharedFunctions& SharedFunctions();

    // The job runner's window, which runs every long job of the main window.
    FormStarthinweis& JobWindow();
    FormGoto& GoToDialog();
    FormLesezeichen& BookmarkWindow();
    WFindReplaceDialog& FindDialog();
    // The small questions of the file commands.
    FormNotizChange& FileChooser();
    FormDropFrage& DropQuestion();
    FormGlobalStich& ImportKeywordDialog();
    FormDubletten& DuplicateCriteriaDialog();
    FormDatKorrekt& FileCorrectionDialog();
    // The word lists.
    FormAutoKorrekt& AutocorrectWindow();
    FormFremdwort& ForeignWordWindow();
    FormSynonyme& SynonymsWindow();
    // Search windows beside the card index.
    FormShowTitles& TitleListWindow();
    FormVerweisAnalyse& ReferenceAnalysisWindow();
    FormReplace& ReplaceWindow();
    FormShowDubletten& DuplicatePairsWindow();
    FormPopup& PreviewPopup();
    // Preferences and program information.
    Info& InfoWindow();
    FormSettings& SettingsDialog();
    FormShortCut& ShortcutDialog();
    // The windows of the entry commands.
    FormLink& AttachmentsWindow();
    FormBigView& FullViewWindow();
    // Search dialog and result window.
    FormSuchen& SearchDialog();
    FormShow& ResultWindow();
    // Null until the result window has been made.
    FormShow* ResultWindowIfMade() const { return results_.get(); }
    // The lists.
    FormStichliste& KeywordListWindow();
    FormAuliste& AuthorListWindow();
    FormLitListe& LiteratureListWindow();
    FormLinkListe& AttachmentListWindow();
    FormTreeview& KeywordTreeWindow();
    FormStichwahl& KeywordChooser();
    FormAddLinks& HyperlinkChooser();
    // Printing, exports, CSV import and file properties.
    FormDrucken& PrintDialog();
    FormTHExport& TextExportDialog();
    FormExport& ExportDialog();
    FormExportType& ExportFormatDialog();
    FormCSVImport& CsvImportWizard();
    FormDatinfo& FilePropertiesDialog();
    // The entry editor, and its own search dialog and result window.
    FormNeueingabe& EntryEditor();
    FormSuchen& EditorSearchDialog();
    FormShow& EditorResultWindow();
    // Null until the editor has shown search results.
    FormShow* EditorResultWindowIfMade() const { return editorResults_.get(); }

private:
    // The result windows on the screen.
    [[nodiscard]] static QList<FormShow*> OpenResultWindows();

    QWidget* owner_;
    const DataChange::Recorder record_;
    // What the windows share comes first, so it outlives them.
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<WSharedFunctions> sharedFunctions_;
    std::unique_ptr<FormGoto> goTo_;
    std::unique_ptr<FormStarthinweis> jobs_;
    std::unique_ptr<FormLesezeichen> bookmarks_;
    std::unique_ptr<FormNotizChange> fileChooser_;
    std::unique_ptr<FormDropFrage> dropQuestion_;
    std::unique_ptr<FormGlobalStich> importKeyword_;
    std::unique_ptr<FormDubletten> duplicateCriteria_;
    std::unique_ptr<FormDatKorrekt> fileCorrection_;
    std::unique_ptr<FormAutoKorrekt> autocorrect_;
    std::unique_ptr<FormFremdwort> foreignWords_;
    std::unique_ptr<FormShowTitles> titleList_;
    std::unique_ptr<FormVerweisAnalyse> referenceAnalysis_;
    std::unique_ptr<FormReplace> replace_;
    std::unique_ptr<FormShowDubletten> duplicatePairs_;
    std::unique_ptr<FormPopup> previewPopup_;
    std::unique_ptr<Info> info_;
    std::unique_ptr<FormSettings> settings_;
    std::unique_ptr<FormShortCut> shortcuts_;
    std::unique_ptr<FormLink> attachments_;
    std::unique_ptr<FormBigView> fullView_;
    std::unique_ptr<FormSuchen> search_;
    std::unique_ptr<FormShow> results_;
    std::unique_ptr<FormStichliste> keywordList_;
    std::unique_ptr<FormAuliste> authorList_;
    std::unique_ptr<FormLitListe> literatureList_;
    std::unique_ptr<FormLinkListe> attachmentList_;
    std::unique_ptr<FormTreeview> keywordTree_;
    std::unique_ptr<FormStichwahl> keywordChooser_;
    std::unique_ptr<FormAddLinks> hyperlinkChooser_;
    std::unique_ptr<FormDrucken> print_;
    std::unique_ptr<FormTHExport> textExport_;
    std::unique_ptr<FormExport> export_;
    std::unique_ptr<FormExportType> exportFormat_;
    std::unique_ptr<FormCSVImport> csvImport_;
    std::unique_ptr<FormDatinfo> fileProperties_;
    std::unique_ptr<FormNeueingabe> editor_;
    // The synonyms window stays open beside the editor.
    std::unique_ptr<FormSynonyme> synonyms_;
    // They live inside the editor's window, so they go before it.
    std::unique_ptr<FormSuchen> editorSearch_;
    std::unique_ptr<FormShow> editorResults_;
    std::unique_ptr<WFindReplaceDialog> find_;
};
