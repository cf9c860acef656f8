// The main window's searches and its result window: the search dialog, the searches the main
// window builds itself, lists shown as result tabs, saved results, and what the result window
// asks of the main window.
#include "controls/WListViewEx.h"
#include "mainwindow/FormLesezeichen.h"
#include "mainwindow/Notizenhorst.h"
#include "search/FormShow.h"
#include "search/FormSuchen.h"

#include <QApplication>
#include <QListWidget>
#include <QStringList>
#include <QWindow>

namespace {

// A term that the search's tokenizer reads back as exactly `text`: enclosed in double quotes,
// with every backslash and double quote inside escaped by a backslash.
WString QuotedTerm(const WString& text)
{
    QString quoted = text;
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    quoted.replace(u'"', QStringLiteral("\\\""));
    return WString(u'"' + quoted + u'"');
}

// Only a comma or a quote character forces quoting. KeywordSearchTerm joins keywords with commas,
// so an unquoted comma inside a keyword would split it into two terms.
bool NeedsQuotes(const WString& keyword)
{
    return keyword.contains(u',') || keyword.contains(u'"') || keyword.contains(u'\'');
}

SearchParameters KeywordSearch(const WString& terms, bool andLinked, bool wholeWord, bool matchCase)
{
    // Only the first condition gets a term, searched in field 0; the second condition's field is
    // set to 0 as well.
    SearchParameters search;
    search.searchTerm1 = terms;
    search.searchField1 = 0;
    search.andLinked1 = andLinked;
    search.wholeWord1 = wholeWord;
    search.matchCase1 = matchCase;
    search.searchField2 = 0;
    return search;
}

}  // namespace

WString Notizenhorst::AuthorSearchTerm(const WString& author)
{
    // An author is always quoted, so a comma or quote in a name stays part of one term.
    return QuotedTerm(author);
}

WString Notizenhorst::KeywordSearchTerm(const WArray<WString>& keywords)
{
    // Each keyword is quoted only when NeedsQuotes asks for it; {Rom, a,b} gives Rom,"a,b".
    QStringList terms;
    for (const WString& keyword : keywords)
        terms.append(NeedsQuotes(keyword) ? QuotedTerm(keyword) : keyword);
    return WString(terms.join(u','));
}

void Notizenhorst::ConnectSearchControls()
{
    // A double-click searches the selected keywords AND-linked, the same as the AND form of
    // SearchSelectedKeywords.
    connect(lb_stichwort, &QListWidget::itemDoubleClicked, this, [this] { SearchSelectedKeywords(true); });
    // OnFocusWindowChanged uses each focus change to minimise the result window when the user
    // clicks from it into this window.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &Notizenhorst::OnFocusWindowChanged);
    children_.ResultWindow().SetProgramFolder(programPaths_.programFolder());
    children_.ResultWindow().SetPrinter(&children_.Printer());
    children_.BookmarkWindow().SetResultWindow(&children_.ResultWindow());
    // "Suchfenster anzeigen" follows the result window's opening and closing.
    children_.ResultWindow().installEventFilter(this);
}

bool Notizenhorst::eventFilter(QObject* watched, QEvent* event)
{
    // Show and Hide of the result window refresh the command states; every event is then passed on
    // to the base filter unchanged.
    if (watched == children_.ResultWindowIfMade() && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        UpdateCommandStates();
    return Notizenhorst_Base::eventFilter(watched, event);
}

void Notizenhorst::SearchCommand(const WString& initialTerms)
{
    children_.SearchDialog().SetData(&daten_, &children_.SharedFunctions(), initialTerms);
    // A result of 0 from the dialog ends here without any search.
    if (children_.SearchDialog().Create(this) == 0)
        return;
    ShowSearch(children_.SearchDialog().Parameters());
}

void Notizenhorst::SearchSelectedText()
{
    SearchCommand(rtb_main->GetSelText().Trim());
}

void Notizenhorst::ShowSearch(const SearchParameters& search)
{
    ShowSearchIn(children_.ResultWindow(), this, search);
}

void Notizenhorst::ShowSearchIn(FormShow& results, QWidget* owner, const SearchParameters& search)
{
    results.SetData(&daten_, &children_.SharedFunctions(), &settings_, search);
    // An open window keeps its tabs and gets a new tab running this search; a closed one is
    // created with the parameters set just above.
    if (results.isOpen) {
        results.AddSearchTab();
        results.RunSearch();
        results.ShowNormal();
    } else {
        (void)results.Create(owner);  // a modeless window always opens
    }
}

void Notizenhorst::SearchKeyword(const WString& keyword)
{
    // A single keyword is searched AND-linked, as a whole word, with case matched.
    ShowSearch(KeywordSearch(KeywordSearchTerm({keyword}), true, true, true));
}

void Notizenhorst::SearchAuthor(const WString& author)
{
    SearchParameters search;
    search.searchTerm1 = AuthorSearchTerm(author);
    search.searchField1 = 3;
    search.andLinked1 = true;
    search.searchField2 = 0;
    ShowSearch(search);
}

void Notizenhorst::MissingFieldSearch(qint32 fieldCode)
{
    SearchParameters search;
    search.searchField1 = fieldCode;
    search.andLinked1 = false;
    search.searchField2 = 0;
    ShowSearch(search);
}

void Notizenhorst::SearchSelectedKeywords(bool andLinked)
{
    WArray<WString> keywords;
    for (const QListWidgetItem* item : lb_stichwort->selectedItems())
        keywords.append(WString(item->text()));
    // Nothing selected starts no search and leaves the result window as it is.
    if (keywords.isEmpty())
        return;
    ShowSearch(KeywordSearch(KeywordSearchTerm(keywords), andLinked, true, true));
}

void Notizenhorst::ShowListInResults(const WString& list, int mode, const SearchParameters& search)
{
    children_.ResultWindow().SetData(&daten_, &children_.SharedFunctions(), &settings_, search);
    children_.ResultWindow().mode = mode;
    if (children_.ResultWindow().isOpen) {
        // The tab is titled by mode: the reference list, or else the bookmark list.
        children_.ResultWindow().AddListTab(list, mode == FormShow::kReferenceList ? WString(u"Verweisliste")
                                                                                   : WString(u"Lesezeichen"));
        children_.ResultWindow().ShowNormal();
    } else {
        // A closed window gets the list before Create, because AddListTab needs an open window.
        children_.ResultWindow().SetPendingList(list);
        (void)children_.ResultWindow().Create(this);  // a modeless window always opens
    }
}

void Notizenhorst::ReferencesToResultWindow()
{
    const unsigned current = daten_.GetCurrentEntry();
    // Entry numbers start at 1, so 0 or anything above the count means no entry is shown; with 10
    // entries, 11 returns at once.
    if (current < 1 || current > daten_.GetEntryCount())
        return;
    // The shown entry comes first, then each row's first-column text; entry 7 referring to 3 and
    // 12 gives "7,3,12".
    QStringList numbers{QString::number(current)};
    for (int row = 0; row < lv_verweise->GetItemCount(); ++row)
        numbers.append(lv_verweise->GetItemText(row, 0));
    // GetEntry counts from 0, hence the minus one.
    const SDaten entry = daten_.GetEntry(long(current) - 1);
    ShowListInResults(WString(numbers.join(u',')), FormShow::kReferenceList,
                      KeywordSearch(entry[SDaten::Keywords], true, false, false));
}

void Notizenhorst::BookmarksToResultWindow()
{
    QStringList numbers;
    // The bookmarks are listed in their stored order; with none, the list is empty.
    for (qsizetype i = 0; i < bookmarks_.GetBookmarkCount(); ++i)
        numbers.append(QString::number(bookmarks_.GetBookmark(i)));
    ShowListInResults(WString(numbers.join(u',')), FormShow::kBookmarkList,
                      KeywordSearch(WString(), true, false, false));
}

void Notizenhorst::LoadSearchResultsCommand()
{
    SearchParameters none;
    none.andLinked1 = false;
    none.andLinked2 = false;
    none.searchField2 = 0;
    children_.ResultWindow().SetData(&daten_, &children_.SharedFunctions(), &settings_, none);
    children_.ResultWindow().mode = FormShow::kSavedResults;
    // A closed window is only created here; an open one reloads its saved results and rebuilds its
    // tabs in place.
    if (!children_.ResultWindow().isOpen) {
        (void)children_.ResultWindow().Create(this);  // a modeless window always opens
        return;
    }
    (void)children_.ResultWindow().LoadSavedResults();  // a missing file was told; the tabs are rebuilt as they are
    children_.ResultWindow().RebuildTabs();
    children_.ResultWindow().ShowNormal();
}

void Notizenhorst::ShowResultWindow()
{
    // Nothing happens while the window is closed.
    if (children_.ResultWindow().isOpen)
        children_.ResultWindow().ShowNormal();
}

void Notizenhorst::OnFocusWindowChanged(QWindow* window)
{
    const QWindow* previous = lastFocusWindow_;
    // The window is recorded before the checks, so a change that returns early still becomes the
    // next call's previous window.
    lastFocusWindow_ = window;
    // Only the user clicking from the result window into this one: the focus coming back when a
    // dialog closes, or after the result window has opened, leaves the results where they are.
    if (window == nullptr || window != windowHandle() || previous == nullptr
        || previous != children_.ResultWindow().windowHandle() || QGuiApplication::mouseButtons() == Qt::NoButton)
        return;
    if (children_.ResultWindow().isOpen && children_.ResultWindow().isVisible()
        && !children_.ResultWindow().isMinimized())
        children_.ResultWindow().showMinimized();
}

bool Notizenhorst::OnResultWindowRequest()
{
    FormShow& results = children_.ResultWindow();
    // The flags are cleared before they are acted on, so a repeated call does nothing. An entry
    // change wins over a bookmark request, and a request with neither flag minimises the window.
    // Only an entry change returns true.
    if (!results.requestPending)
        return false;
    results.requestPending = false;
    if (results.entryChanged) {
        results.entryChanged = false;
        EntryChangedByChild(results.changedEntry);
        return true;
    }
    if (results.bookmarkRequest) {
        AllResultsToBookmarks(results.bookmarkNumbers);
        return false;
    }
    results.showMinimized();
    return false;
}

void Notizenhorst::AllResultsToBookmarks(const WArray<long>& numbers)
{
    for (long number : numbers) {
        // Numbers outside 1..count are skipped and present bookmarks are not added again; with 50
        // entries, 0 and 51 are dropped.
        if (number < 1 || number > long(daten_.GetEntryCount()))
            continue;
        if (!bookmarks_.HasBookmark(unsigned(number)))
            bookmarks_.AddBookmark(unsigned(number));
    }
    // Every display is refreshed once after the loop, not once for each added bookmark.
    ShowBookmarkState(ShownEntry());
    SyncBookmarkWindow();
    EnableBookmarkCommands();
    UpdateStatusBar();
}
