/*
 * The bookmark window. SetData must come first, because opening reads the settings and the list
 * actions read the bookmarks. The list rows mirror numbers_, a sorted copy of the bookmarks, so a
 * row index picks its number. FillBookmarkList and SelectRow block the list's signals, so only a
 * user's choice requests an entry. Requests reach the owner as posted notifications, and
 * entryRequested and listEmptied tell it what each value means.
 */
#include "mainwindow/FormLesezeichen.h"

#include "editor/WindowPlace.h"
#include "editor/WordListLook.h"
#include "services/WLesezeichen.h"
#include "platform/widgets/KeyboardFocus.h"
#include "platform/widgets/PrivateMessage.h"
#include "search/FormShow.h"
#include "settings/WSettings.h"

#include <QAction>
#include <QScreen>
#include <QSignalBlocker>
#include <QStringList>

#include <algorithm>

void FormLesezeichen::SetData(WLesezeichen* bookmarks, WDaten* cardIndex, WSettings* settings)
{
    bookmarks_ = bookmarks;
    cardIndex_ = cardIndex;
    settings_ = settings;
}

void FormLesezeichen::OnCreate()
{
    PlaceBesideOwner();
    // Runs after PlaceBesideOwner, so a remembered placement replaces the computed one. Without
    // settings, an empty path is passed.
    WindowPlace::Restore(windowSettings_, this, settings_ ? settings_->FilePath() : QString(), kPlacementSection);
    isOpen_ = true;
    listEmptied = false;
    ApplyListLook();
    openedResults_ = false;
    OnResize();
    OnInitMenu();
}

void FormLesezeichen::PlaceBesideOwner()
{
    const QWidget* owner = Owner();
    if (!owner || !owner->screen())
        return;
    const QRect beside = owner->frameGeometry();
    const QRect area = owner->screen()->availableGeometry();
    const int width = frameGeometry().width();
    // Right of the owner, else left of it; with no room on either side inside its right edge,
    // over its lists, which lie right of its text.
    int left = beside.right() + 1;
    // Worked case: an owner frame at 100..899 on a 0..1279 area, with a window 400 wide. Placing
    // it right gives 900..1299, past the edge. Placing it left gives -300, before the area. So the
    // window goes to min(899,1279)+1-400 = 500, over the owner's right part.
    if (left + width - 1 > area.right())
        left = beside.left() - width;
    if (left < area.left())
        left = std::min(beside.right(), area.right()) + 1 - width;
    // The top follows the owner's top, clamped so the whole frame fits. The inner max keeps the
    // range valid when the window is taller than the area.
    const int top =
        std::clamp(beside.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frameGeometry().height()));
    move(left, top);
}

void FormLesezeichen::ApplyListLook()
{
    if (!settings_)
        return;
    WordListLook::FromSettings(*settings_).Apply(lb_1, {lb_1});
}

bool FormLesezeichen::OnCloseQuery()
{
    WindowPlace::Store(windowSettings_);
    isOpen_ = false;
    listEmptied = false;
    // Closes the result window only when this window opened it; a result window opened elsewhere
    // stays.
    if (openedResults_ && resultWindow_) {
        // The result window this window opened goes with it.
        openedResults_ = false;
        resultWindow_->close();
        resultWindow_->isOpen = false;
        resultWindow_->hide();
    }
    return false;
}

void FormLesezeichen::OnResize()
{
    lb_1->setGeometry(ClientRect());
}

void FormLesezeichen::OnInitMenu()
{
    if (QAction* item = MenuAction(kDeleteBookmark))
        item->setEnabled(!lb_1->selectedItems().isEmpty());
}

void FormLesezeichen::OnSelect()
{
    OnInitMenu();
    RequestSelectedEntry();
}

void FormLesezeichen::OnMenuItem(int id)
{
    switch (id) {
    case kDeleteBookmark: DeleteSelectedBookmark(); break;
    case kDeleteAllBookmarks: DeleteAllBookmarks(); break;
    case kToSearchResults: BookmarksToSearchResults(); break;
    default: break;
    }
}

void FormLesezeichen::OnUser(qint64 value, QObject* sender)
{
    // A window this one opened reports to the main window through it; the sender stays its own,
    // so the main window reads that window's requests.
    PrivateMessage::post(Owner(), value, sender);
}

void FormLesezeichen::BookmarksToSearchResults()
{
    if (!resultWindow_ || !bookmarks_)
        return;
    QStringList numbers;
    for (qsizetype i = 0; i < bookmarks_->GetBookmarkCount(); ++i)
        numbers.append(QString::number(bookmarks_->GetBookmark(i)));
    const WString list(numbers.join(u','));
    SearchParameters none;
    none.searchField2 = 0;
    resultWindow_->SetData(cardIndex_, nullptr, settings_, none);
    resultWindow_->mode = FormShow::kBookmarkList;
    // An open result window gets a new tab. A closed one keeps the list pending until Create opens
    // it, and this window then closes it with itself.
    if (resultWindow_->isOpen) {
        resultWindow_->AddListTab(list, WString(u"Lesezeichen"));
        resultWindow_->ShowNormal();
        return;
    }
    resultWindow_->SetPendingList(list);
    (void)resultWindow_->Create(this);  // a modeless window always opens
    openedResults_ = true;
}

void FormLesezeichen::FillBookmarkList()
{
    // Read before numbers_ is cleared, because SelectedNumber maps the current row through
    // numbers_. If the number is gone after the refill, indexOf gives -1, and max turns that into
    // row 0.
    const unsigned selected = SelectedNumber();
    numbers_.clear();
    if (bookmarks_)
        for (qsizetype i = 0; i < bookmarks_->GetBookmarkCount(); ++i)
            numbers_.append(bookmarks_->GetBookmark(i));
    // Sorted so the rows ascend and a row index maps straight to numbers_.
    std::sort(numbers_.begin(), numbers_.end());
    {
        const QSignalBlocker quiet(lb_1);
        lb_1->clear();
        for (unsigned number : std::as_const(numbers_))
            lb_1->addItem(QString::number(number));
    }
    // The keyboard always has a line to act on (Return, Entf, the arrows): the one selected before
    // the refill, else the first. Selecting it shows no entry: only a choice does.
    if (numbers_.isEmpty())
        OnInitMenu();
    else
        SelectRow(int(std::max<qsizetype>(numbers_.indexOf(selected), 0)));
}

unsigned FormLesezeichen::SelectedNumber() const
{
    const int row = lb_1->currentRow();
    // A current row without a selected item counts as no selection. The bounds check keeps the row
    // inside numbers_.
    if (lb_1->selectedItems().isEmpty() || row < 0 || row >= numbers_.size())
        return 0;
    return numbers_[row];
}

void FormLesezeichen::SelectRow(int row)
{
    const QSignalBlocker quiet(lb_1);
    lb_1->setCurrentRow(row);
    OnInitMenu();
}

void FormLesezeichen::RequestSelectedEntry()
{
    const unsigned number = SelectedNumber();
    // 0 means no selection, so nothing is posted; the value 0 is kept for the emptied report.
    if (number == 0)
        return;
    entryRequested = true;
    PostPrivateMessage(number);
}

void FormLesezeichen::ReportEmptied()
{
    // Cleared so the owner reads this 0 as an emptied list, not as an entry request.
    entryRequested = false;
    listEmptied = true;
    PostPrivateMessage(0);
}

void FormLesezeichen::DeleteSelectedBookmark()
{
    // The row is taken before the delete and refill so the next line moves into the same place.
    // Deleting row 2 of 5 selects the new row 2; deleting row 4 of 5 selects row 3.
    const int row = lb_1->currentRow();
    if (bookmarks_)
        bookmarks_->RemoveBookmark(SelectedNumber());
    if (!bookmarks_ || bookmarks_->GetBookmarkCount() == 0) {
        ReportEmptied();
        return;
    }
    FillBookmarkList();
    // Without a current row there is nothing to move to or request.
    if (row < 0)
        return;
    SelectRow(std::min(row, int(lb_1->count()) - 1));
    RequestSelectedEntry();
}

void FormLesezeichen::DeleteAllBookmarks()
{
    if (bookmarks_)
        bookmarks_->ClearBookmarks();
    numbers_.clear();
    lb_1->clear();
    ReportEmptied();
}

void FormLesezeichen::FocusList()
{
    (void)KeyboardFocus::Give(this);
    lb_1->setFocus();
}
