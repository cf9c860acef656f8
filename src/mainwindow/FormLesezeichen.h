#pragma once

#include "mainwindow/FormLesezeichen_Base.h"
#include "platform/WArray.h"

class FormShow;
class WDaten;
class WLesezeichen;
class WSettings;

// The bookmark window: lists the bookmarks of the open data file in ascending order beside the
// main window. A chosen line (a click, a selection by the arrows, Return) asks the owner to show
// that entry; deleting the last bookmark asks it to close this window. It never calls the owner: it
// sets its request flags and posts a notification (the value an entry number, or 0 to read the
// flags).
class FormLesezeichen : public FormLesezeichen_Base
{
    Q_OBJECT
public:
    static constexpr const char* kPlacementSection = "ShowLZWinKoordinaten";

    FormLesezeichen() = default;

    // The owner's bookmarks, card index and settings; handed over before every opening.
    void SetData(WLesezeichen* bookmarks, WDaten* cardIndex, WSettings* settings);
    // The owner's result window, which menu 1001 fills with the bookmarks.
    void SetResultWindow(FormShow* resultWindow) { resultWindow_ = resultWindow; }
    // Menu 1001: the bookmarks as a result tab "Lesezeichen"; a result window this window opens
    // reports through it and closes with it.
    void BookmarksToSearchResults();

    // Refills the list; the line selected before stays selected, else the first is.
    void FillBookmarkList();
    void DeleteSelectedBookmark();
    void DeleteAllBookmarks();
    void RequestSelectedEntry();
    // Gives the list the keyboard focus, the user working on in this window.
    void FocusList();
    bool IsOpen() const { return isOpen_; }
    // The listed numbers, ascending.
    const WArray<unsigned>& Numbers() const { return numbers_; }

    // Request flags the owner reads and clears: the last notification's entry number came from
    // the list; no bookmark is left.
    bool entryRequested = false;
    bool listEmptied = false;

protected:
    void OnCreate() override;
    bool OnCloseQuery() override;
    void OnInitMenu() override;
    void OnSelect() override;
    void OnResize() override;
    void OnUser(qint64 value, QObject* sender) override;
    void OnMenuItem(int id) override;

private:
    void ReportEmptied();
    void ApplyListLook();
    // Beside the owner, where its text stays in view; a remembered placement replaces it.
    void PlaceBesideOwner();
    // The selected line's number; 0 without a selection.
    unsigned SelectedNumber() const;
    void SelectRow(int row);

    WLesezeichen* bookmarks_ = nullptr;
    WDaten* cardIndex_ = nullptr;
    WSettings* settings_ = nullptr;
    FormShow* resultWindow_ = nullptr;
    bool isOpen_ = false;
    bool openedResults_ = false;
    WArray<unsigned> numbers_;
};
