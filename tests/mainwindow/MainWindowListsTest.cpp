/*
 * Tests the list windows the main window opens: the keyword list, the author list and its
 * deletions, the literature list, the keyword tree, the reference chooser and the hyperlink
 * chooser. It also checks what they leave behind in the card index, bookmarks and result window.
 * Each test writes a sample data file, starts the window on it, and queues message-box answers and
 * window callbacks (whenUp, whenReady, whenModal) before it gives the command, so they are waiting
 * when the command brings its window up. CloseRequests and HeldWork let one test try to quit while
 * the keyword tree is still being built.
 */
#include "MainWindowFixture.h"

#include "controls/ExtendedRTB.h"
#include "controls/WListViewEx.h"
#include "data/EntryTimeStamp.h"
#include "lists/FormAddLinks.h"
#include "lists/FormAuliste.h"
#include "lists/FormAutorenLoeschenFrage.h"
#include "lists/FormLinkListe.h"
#include "lists/FormLitListe.h"
#include "lists/FormStichliste.h"
#include "lists/FormStichwahl.h"
#include "lists/FormTreeview.h"
#include "lists/ListTestSupport.h"
#include "lists/SortedListBox.h"
#include "platform/ManualClock.h"
#include "platform/widgets/PrivateMessage.h"
#include "search/FormShow.h"
#include "services/WindowWorker.h"
#include "support/HeldWork.h"
#include "support/ModalDriver.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace mainwindowtest {
namespace {

using MainWindowLists = MainWindowTest;

using liststest::whenReady;
using liststest::whenUp;

// authors[i] goes to the entry at index i, so each name needs an entry at that index.
void setAuthors(Notizenhorst& window, const QStringList& authors)
{
    for (long i = 0; i < authors.size(); ++i) {
        SDaten entry = window.CardIndex().GetEntry(i);
        entry[SDaten::Author] = WString(authors[i]);
        window.CardIndex().SetEntry(entry, i);
    }
}

// The author list: select `author`, ask to delete it and answer the question with `choice`.
void requestDeletion(const QString& author, int choice)
{
    // The question callback is queued before cb_del is clicked, because the delete button is what
    // brings the question up. Choice 1 clears the author from its entries; any other choice
    // deletes the entries.
    whenUp<FormAuliste>([author, choice](FormAuliste* list) {
        auto* box = list->findChild<SortedListBox*>("lb_1");
        box->SelectOnly(box->List().FindExact(author));
        whenUp<FormAutorenLoeschenFrage>([choice](FormAutorenLoeschenFrage* question) {
            question->findChild<QRadioButton*>(choice == 1 ? "optb_1" : "optb_2")->setChecked(true);
            question->findChild<QPushButton*>("cb_ok")->click();
        });
        list->findChild<QPushButton*>("cb_del")->click();
    });
}

TEST_F(MainWindowLists, TheListCommandsAreOfferedWithEntries)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    start({file("a.nhn")});
    // A data file with entries enables all four list commands and both tool buttons.
    for (MainCommand command : {MainCommand::KeywordList, MainCommand::KeywordFrequencies, MainCommand::AuthorList,
                                MainCommand::LiteratureList})
        EXPECT_TRUE(enabled(command)) << MainCommands::Id(command);
    EXPECT_TRUE(button(ToolButton::KeywordList)->isEnabled());
    EXPECT_TRUE(button(ToolButton::AuthorList)->isEnabled());
}

TEST_F(MainWindowLists, RemovingAKeywordMarksTheFileChangedAndShowsTheEntryAgain)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    start({file("a.nhn")});
    // The Yes answers the question asked before the keyword is removed from every entry.
    boxes.queue(MessageBox::Answer::Yes);
    int mode = 0;
    whenReady<FormStichliste>([](FormStichliste* list) { return list->IsBuilt(); },
                              [&mode](FormStichliste* list) {
                                  mode = list->Mode();
                                  auto* box = list->findChild<SortedListBox*>("lb_1");
                                  box->SelectOnly(box->List().FindExact(QStringLiteral("gemeinsam")));
                                  // Sample entry 1's keywords are "k1,gemeinsam", so only "k1"
                                  // remains once "gemeinsam" is gone everywhere.
                                  list->RemoveKeywordEverywhere();
                                  list->close();
                              });
    button(ToolButton::KeywordList)->trigger();
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(window->CardIndex().GetEntry(0)[SDaten::Keywords], QStringLiteral("k1"));
    EXPECT_TRUE(window->Settings().dataChanged);
}

TEST_F(MainWindowLists, TheFrequencyCommandOpensModeTwo)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    start({file("a.nhn")});
    int mode = 0;
    whenReady<FormStichliste>([](FormStichliste* list) { return list->IsBuilt(); },
                              [&mode](FormStichliste* list) {
                                  mode = list->Mode();
                                  list->close();
                              });
    trigger(MainCommand::KeywordFrequencies);
    EXPECT_EQ(mode, 2);
    // Only looking at the frequencies leaves the file unchanged.
    EXPECT_FALSE(window->Settings().dataChanged);
}

TEST_F(MainWindowLists, AnAuthorIsRemovedFromItsEntries)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 3));
    start({file("a.nhn")});
    setAuthors(*window, {"Meier", "Schulz", "Meier"});
    boxes.queue(MessageBox::Answer::Yes);
    requestDeletion(QStringLiteral("Meier"), 1);
    trigger(MainCommand::AuthorList);
    // Choice 1 keeps all three entries and clears only Meier's name. Schulz's entry is left alone.
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 3u);
    EXPECT_EQ(window->CardIndex().GetEntry(0)[SDaten::Author], QString());
    EXPECT_EQ(window->CardIndex().GetEntry(1)[SDaten::Author], QStringLiteral("Schulz"));
    EXPECT_EQ(window->CardIndex().GetEntry(2)[SDaten::Author], QString());
    EXPECT_TRUE(window->Settings().dataChanged);
}

TEST_F(MainWindowLists, TheEntriesOfAnAuthorAreDeletedAndTheBookmarksFollow)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 4));
    start({file("a.nhn")});
    setAuthors(*window, {"Meier", "Schulz", "Meier", "Adler"});
    // Bookmarks take one-based entry numbers: 4 is Adler and 3 is the second Meier.
    window->Bookmarks().AddBookmark(4);
    window->Bookmarks().AddBookmark(3);
    boxes.queue(MessageBox::Answer::Yes);  // continue
    boxes.queue(MessageBox::Answer::Yes);  // every entry of the author
    requestDeletion(QStringLiteral("Meier"), 2);
    trigger(MainCommand::AuthorList);
    ASSERT_EQ(window->CardIndex().GetEntryCount(), 2u);
    EXPECT_EQ(window->CardIndex().GetEntry(0)[SDaten::Author], QStringLiteral("Schulz"));
    EXPECT_EQ(window->CardIndex().GetEntry(1)[SDaten::Author], QStringLiteral("Adler"));
    // Entries 1 and 3 are deleted. Bookmark 3 went with its entry, and Adler moved from 4 to 2, so
    // a single bookmark remains on 2.
    ASSERT_EQ(window->Bookmarks().GetBookmarkCount(), 1);
    EXPECT_EQ(window->Bookmarks().GetBookmark(0), 2u);
}

TEST_F(MainWindowLists, DeletingTheEntriesOfAnAuthorRenumbersTheOpenResults)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 4));
    start({file("a.nhn")});
    setAuthors(*window, {"Meier", "Schulz", "Meier", "Adler"});
    SearchParameters everyEntry;
    everyEntry.searchTerm1 = WString(u"gemeinsam");
    // Every sample entry holds the keyword "gemeinsam", so the search lists all four.
    window->ShowSearch(everyEntry);
    ASSERT_EQ(window->Children().ResultWindow().ListedEntries(), (WArray<long>{1, 2, 3, 4}));
    boxes.queue(MessageBox::Answer::Yes);  // continue
    boxes.queue(MessageBox::Answer::Yes);  // every entry of the author
    requestDeletion(QStringLiteral("Meier"), 2);
    trigger(MainCommand::AuthorList);
    // After entries 1 and 3 are deleted, Schulz's entry becomes number 1 and Adler's number 2. The
    // open results are renumbered to match instead of being closed.
    EXPECT_EQ(window->Children().ResultWindow().ListedEntries(), (WArray<long>{1, 2}));
    window->Children().ResultWindow().ClearAndClose();
}

TEST_F(MainWindowLists, TheLiteratureListShowsEveryAuthor)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    start({file("a.nhn")});
    QString shown;
    whenUp<FormLitListe>([&shown](FormLitListe* list) {
        shown = list->LiteratureText();
        list->close();
    });
    trigger(MainCommand::LiteratureList);
    // Each author is followed by an empty line, with CRLF line ends.
    EXPECT_EQ(shown, QStringLiteral("Autor 1\r\n\r\nAutor 2\r\n\r\n"));
}

TEST_F(MainWindowLists, TheModelessListsOpenOnceAndComeBack)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    start({file("a.nhn")});
    ASSERT_TRUE(enabled(MainCommand::AttachmentList));
    ASSERT_TRUE(button(ToolButton::KeywordTree)->isEnabled());
    trigger(MainCommand::AttachmentList);
    // The tree opens from its tool button and the attachment list from its menu command; both
    // windows are modeless and stay open together.
    button(ToolButton::KeywordTree)->trigger();
    EXPECT_TRUE(window->Children().AttachmentListWindow().IsOpen());
    ASSERT_TRUE(window->Children().KeywordTreeWindow().isOpen);
    window->Children().KeywordTreeWindow().showMinimized();
    trigger(MainCommand::KeywordTree);
    EXPECT_FALSE(window->Children().KeywordTreeWindow().isMinimized());
    EXPECT_EQ(window->findChildren<FormTreeview*>().size(), 1);
    window->Children().KeywordTreeWindow().close();
    window->Children().AttachmentListWindow().close();
}

TEST_F(MainWindowLists, AnEntryChosenInTheTreeIsShown)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 3));
    start({file("a.nhn")});
    trigger(MainCommand::KeywordTree);
    FormTreeview& tree = window->Children().KeywordTreeWindow();
    // Both messages are posted before any is delivered. sendPostedEvents delivers them in order;
    // entry 3 is shown and 7 is refused, since only three entries exist.
    PrivateMessage::post(window.get(), 3, &tree);
    PrivateMessage::post(window.get(), 7, &tree);  // no such entry: refused
    QCoreApplication::sendPostedEvents(window.get());
    EXPECT_EQ(current(), 3u);
    tree.close();
}

TEST_F(MainWindowLists, TheReferenceListKeepsTheEntriesWithAChosenKeyword)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 3));
    start({file("a.nhn")});
    SDaten first = window->CardIndex().GetEntry(0);
    first[SDaten::References] = WString(u"1 2");
    window->CardIndex().SetEntry(first, 0);
    window->ShowCurrentEntry();
    auto* references = window->findChild<WListViewEx*>(QStringLiteral("lv_verweise"));
    ASSERT_EQ(references->GetItemCount(), 2);
    ASSERT_TRUE(enabled(MainCommand::FilterReferencesLoosely));
    QStringList offered;
    whenReady<FormStichwahl>([](FormStichwahl* chooser) { return chooser->IsBuilt(); },
                             [&offered](FormStichwahl* chooser) {
                                 offered = chooser->Items();
                                 auto* box = chooser->findChild<SortedListBox*>("lb_1");
                                 box->SetSelected(box->List().FindExact(QStringLiteral("k3")), true);
                                 chooser->findChild<QPushButton*>("cb_ok")->click();
                             });
    trigger(MainCommand::FilterReferencesLoosely);
    // The loose filter offers the keywords of the referenced entries 2 and 3: their shared
    // "gemeinsam", k2 and k3.
    EXPECT_EQ(offered, QStringList({"gemeinsam", "k2", "k3"}));
    ASSERT_EQ(references->GetItemCount(), 1);
    // Only entry 3 holds k3, so its row alone remains.
    EXPECT_EQ(references->GetItemText(0, 0), QStringLiteral("3"));
}

// Counts the requests to close `window` that reach it while it lives.
class CloseRequests : public QObject
{
public:
    // The filter is installed on the window itself, so every close request sent to it passes
    // through eventFilter first.
    explicit CloseRequests(QWidget* window) : window_(window) { window_->installEventFilter(this); }
    ~CloseRequests() override
    {
        // window_ is a QPointer, so it is null once the window is destroyed, and removal is then
        // skipped.
        if (window_)
            window_->removeEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // Only Close events for the watched window are counted.
        if (receiver == window_ && event->type() == QEvent::Close)
            ++count;
        // Returning false lets the event go on, so counting never stops a close.
        return false;
    }

private:
    QPointer<QWidget> window_;
};

// Quitting while the keyword tree builds asks again once the build is over, but never inside a
// modal window opened meanwhile: the program ends once that window has closed.
TEST_F(MainWindowLists, AQuitWhileAListBuildsWaitsForAModalWindowOpenedMeanwhile)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 3));
    start({file("a.nhn")});
    {
        HeldWork held;
        // This reschedules itself on every turn of the event loop until a worker is busy, then
        // waits until the held build has stopped. A quit tried at that point must fail, after
        // which the build is let go.
        std::function<void()> quitWhileHeld = [&] {
            if (!WindowWorker::AnyBusy()) {
                QTimer::singleShot(0, quitWhileHeld);
                return;
            }
            held.waitUntilHeld();
            EXPECT_FALSE(closeWindow()) << "closed while the tree was built";
            held.release();
        };
        QTimer::singleShot(0, quitWhileHeld);
        // The command runs the tree build with the timer already queued.
        trigger(MainCommand::KeywordTree);
    }
    // By here the build is over and the window is still open, so the refused quit is still
    // pending.
    ASSERT_FALSE(WindowWorker::AnyBusy());
    ASSERT_TRUE(window->isVisible());

    // From here the retries come due inside the modal window.
    CloseRequests closes(window.get());
    int due = 0;
    // If no timer named closeRetry exists, due stays 0, and only a close arriving can end the wait
    // before its 10 s limit.
    if (auto* retry = window->findChild<QTimer*>(QStringLiteral("closeRetry")))
        QObject::connect(retry, &QTimer::timeout, &closes, [&due] { ++due; });
    whenModal([&](QDialog* meanwhile) {
        // The wait ends as soon as a close arrives or two retries have come due, so either outcome
        // is seen without waiting out the full 10 s.
        EXPECT_TRUE(QTest::qWaitFor([&] { return closes.count > 0 || due >= 2; }, 10000));
        EXPECT_EQ(closes.count, 0) << "the close ran inside the modal window";
        EXPECT_TRUE(window->isVisible());
        meanwhile->reject();
    });
    // exec blocks until the callback rejects the dialog. Only after that may the pending quit
    // close the window.
    QDialog meanwhile(window.get());
    (void)meanwhile.exec();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); }, 10000)) << "the program did not end";
    // Ending the program also closed the keyword tree.
    EXPECT_FALSE(window->Children().KeywordTreeWindow().isVisible());
}

class MainWindowHyperlinks : public MainWindowTest
{
protected:
    // One entry with `text` and `attachments`, shown.
    void startWithEntry(const QString& text, const QString& attachments = QString())
    {
        ASSERT_TRUE(writeDataFile(file("a.nhn"), 1));
        start({file("a.nhn")});
        SDaten entry = window->CardIndex().GetEntry(0);
        entry[SDaten::Text] = WString(text);
        entry[SDaten::Attachments] = WString(attachments);
        window->CardIndex().SetEntry(entry, 0);
        window->ShowCurrentEntry();
    }
    // Runs the command, `choose` selecting in the chooser's list; returns the offered addresses.
    QStringList harvest(const std::function<void(QListWidget*)>& choose)
    {
        QStringList offered;
        // Every offered address is recorded before `choose` selects any of them. cb_2 then takes
        // the selection into the attachments.
        whenUp<FormAddLinks>([&offered, choose](FormAddLinks* links) {
            auto* list = links->findChild<QListWidget*>("lb_1");
            for (int row = 0; row < list->count(); ++row)
                offered.append(list->item(row)->text());
            choose(list);
            links->findChild<QPushButton*>("cb_2")->click();
        });
        // The command is given from the main menu.
        trigger(MainCommand::HyperlinksToAttachments);
        return offered;
    }
    WString attachments() const { return window->CardIndex().GetEntry(0)[SDaten::Attachments]; }
};

TEST_F(MainWindowHyperlinks, HyperlinksOfTheTextBecomeAttachments)
{
    startWithEntry("Siehe http://b.de/x und mailto:a@b.de\r\nsowie http://alt.de/y.", "http://alt.de/y.");
    static const ManualClock clock;  // outlives the window
    // The fixed clock makes the time stamp that the change writes predictable.
    window->CardIndex().SetClock(clock);
    window->Settings().Zeitstempel = true;
    const QStringList offered = harvest([](QListWidget* list) { list->item(0)->setSelected(true); });
    EXPECT_EQ(offered, QStringList({"http://b.de/x", "mailto:a@b.de"}));
    EXPECT_EQ(attachments(), QStringLiteral("http://alt.de/y.;http://b.de/x"));
    // With time stamps switched on, the entry's empty stamp field gets a change stamp from the
    // fixed clock.
    EXPECT_EQ(window->CardIndex().GetEntry(0)[SDaten::TimeStamps],
              EntryTimeStamp::Changed(WString(), clock.localNow()));
    EXPECT_TRUE(window->Settings().dataChanged);
}

// The editor's rules: a short address is no address, and one holding the list separator is
// offered and stored as one item.
TEST_F(MainWindowHyperlinks, AnAddressHoldingTheSeparatorBecomesOneAttachment)
{
    // "news:a b" yields nothing, while the address with ";" in it is offered whole.
    startWithEntry("Siehe http://x.de/a;b=1 oder news:a b");
    const QStringList offered = harvest([](QListWidget* list) { list->selectAll(); });
    EXPECT_EQ(offered, QStringList({"http://x.de/a;b=1"}));
    // Splitting the stored attachments at ";" still gives the whole address as a single item.
    EXPECT_EQ(attachments().Split(u";"), WArray<WString>({WString(u"http://x.de/a;b=1")}))
        << attachments().toStdString();
}

}  // namespace
}  // namespace mainwindowtest
