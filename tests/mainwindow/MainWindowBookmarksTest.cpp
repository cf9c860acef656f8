#include "mainwindow/FormLesezeichen.h"
#include "mainwindow/MainWindowFixture.h"
#include "platform/IniFile.h"
#include "platform/widgets/PrivateMessage.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenuBar>
#include <QTest>

#include <sys/stat.h>
#include <vector>

namespace {

using namespace mainwindowtest;

class MainWindowBookmarks : public MainWindowTest
{
protected:
    // Six entries in "b.nhn", with `bookmarks` in its side file; `entry` current.
    void startWith(std::initializer_list<unsigned> bookmarks, const QString& entry = "1", bool autoPop = false)
    {
        ASSERT_TRUE(writeNewCardIndex(file("b.nhn"), 6));
        WLesezeichen side;
        for (unsigned number : bookmarks)
            side.AddBookmark(number);
        ASSERT_TRUE(side.SaveBookmarks(file("b.nhn")));
        if (autoPop) {
            QDir().mkpath(userFolder());
            WSettings stored;
            stored.SetFilePath(QDir(userFolder()).filePath(WSettings::kFileName));
            stored.LZAutoPop = true;
            ASSERT_TRUE(stored.SaveSettings());
        }
        start({file("b.nhn"), entry});
    }

    // A change of the bookmarks as the user makes it: the shown entry's bookmark toggled, or all
    // bookmarks deleted in the bookmark window.
    struct BookmarkChange {
        const char* what;
        std::function<void()> change;
    };
    std::vector<BookmarkChange> toggledOrAllDeleted()
    {
        return {{"toggled", [this] { trigger(MainCommand::ToggleBookmark); }},
                {"all deleted in the bookmark window", [this] {
                     trigger(MainCommand::ShowBookmarks);
                     windowItem(FormLesezeichen::kDeleteAllBookmarks)->trigger();
                     deliver();
                 }}};
    }
    // Entries 1 and 3 of six bookmarked, entry 1 deleted, and its backup copy written.
    void deleteTheFirstOfTwoBookmarkedEntries()
    {
        startWith({1, 3});
        window->Settings().Autobackup = true;
        boxes.queue(MessageBox::Answer::Yes);
        boxes.queue(MessageBox::Answer::No);  // no rebuild of the references
        trigger(MainCommand::DeleteEntry);
        ASSERT_EQ(stored(), WArray<unsigned>{2});
        ASSERT_TRUE(window->Backups().WaitForWrites());
    }
    // The next start, after a crash, loads the newer backup copy and keeps the data file's name.
    void restartLoadingTheCopy()
    {
        boxes.clear();
        boxes.queue(MessageBox::Answer::No);
        boxes.queue(MessageBox::Answer::No);
        start({file("b.nhn")});
        ASSERT_EQ(boxes.asked().size(), 2);
    }

    FormLesezeichen* bookmarkWindow() const { return &window->Children().BookmarkWindow(); }
    QListWidget* list() const { return bookmarkWindow()->findChild<QListWidget*>("lb_1"); }
    QStringList lines() const
    {
        QStringList texts;
        for (int row = 0; row < list()->count(); ++row)
            texts << list()->item(row)->text();
        return texts;
    }
    WArray<unsigned> stored() const
    {
        WArray<unsigned> numbers;
        for (qsizetype i = 0; i < window->Bookmarks().GetBookmarkCount(); ++i)
            numbers << window->Bookmarks().GetBookmark(i);
        return numbers;
    }
    // Chooses a line as the user does, by a click.
    void clickLine(int row)
    {
        const QRect line = list()->visualItemRect(list()->item(row));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, line.center());
    }
    // Hands every queued notification on, also those a window relays, and lets the windows'
    // activation take effect.
    static void deliver()
    {
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
    }
    // The main window active, as after the user worked in it.
    void activateMainWindow()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // The bookmark window active with the list focused.
    bool focusInList() const
    {
        return QApplication::activeWindow() == bookmarkWindow() && QApplication::focusWidget() == list();
    }
    // The bytes of the data file's bookmarks file.
    QByteArray sideFile() const
    {
        QFile side(file("b.nhl"));
        return side.open(QIODevice::ReadOnly) ? side.readAll() : QByteArray("(missing)");
    }
    QAction* windowItem(int id) const { return bookmarkWindow()->MenuAction(id); }
    bool commandsForBookmarksEnabled() const { return enabled(MainCommand::ShowBookmarks); }
};

TEST_F(MainWindowBookmarks, TogglingMarksTheShownEntryAndFollowsInMenuButtonAndStatusBar)
{
    startWith({}, "3");
    EXPECT_FALSE(enabled(MainCommand::ShowBookmarks));
    trigger(MainCommand::ToggleBookmark);
    EXPECT_EQ(stored(), WArray<unsigned>{3});
    EXPECT_TRUE(action(MainCommand::ToggleBookmark)->isChecked());
    EXPECT_TRUE(button(ToolButton::ToggleBookmark)->isChecked());
    EXPECT_TRUE(pane(1).contains("(Lesezeichen gesetzt)")) << pane(1).toStdString();
    EXPECT_TRUE(enabled(MainCommand::ShowBookmarks));
    EXPECT_TRUE(enabled(MainCommand::BookmarksToResults));
    EXPECT_FALSE(bookmarkWindow()->IsOpen()) << "without LZAutoPop the window waits for its command";

    // An entry shown for a moment is the one marked, not the current one.
    window->ShowEntryTemporarily(5);
    button(ToolButton::ToggleBookmark)->trigger();
    EXPECT_EQ(stored(), (WArray<unsigned>{3, 5}));
    EXPECT_EQ(current(), 3u);

    trigger(MainCommand::FirstEntry);
    trigger(MainCommand::NextEntry);
    trigger(MainCommand::NextEntry);
    trigger(MainCommand::ToggleBookmark);
    EXPECT_EQ(stored(), WArray<unsigned>{5});
    EXPECT_FALSE(action(MainCommand::ToggleBookmark)->isChecked());
    EXPECT_FALSE(pane(1).contains("Lesezeichen"));
}

TEST_F(MainWindowBookmarks, TheWindowListsAscendingAndAChosenLineShowsItsEntryWithTheFocusKept)
{
    startWith({5, 2, 4});
    trigger(MainCommand::ShowBookmarks);
    ASSERT_TRUE(bookmarkWindow()->IsOpen());
    EXPECT_TRUE(bookmarkWindow()->isVisible());
    EXPECT_EQ(bookmarkWindow()->windowTitle(), "Lesezeichen");
    EXPECT_EQ(lines(), (QStringList{"2", "4", "5"}));
    EXPECT_EQ(stored(), (WArray<unsigned>{5, 2, 4})) << "the store keeps the order they were added in";
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_TRUE(windowItem(FormLesezeichen::kDeleteBookmark)->isEnabled()) << "the first line is selected";
    EXPECT_TRUE(windowItem(FormLesezeichen::kToSearchResults)->isEnabled());
    deliver();
    EXPECT_EQ(current(), 1u) << "opening shows no entry";

    activateMainWindow();
    clickLine(1);
    EXPECT_EQ(current(), 1u) << "the notification waits until the window's handler has returned";
    EXPECT_TRUE(bookmarkWindow()->entryRequested);
    deliver();
    EXPECT_EQ(current(), 4u);
    EXPECT_EQ(title(), "Titel 4");
    EXPECT_FALSE(bookmarkWindow()->entryRequested) << "cleared once acted on";
    EXPECT_TRUE(focusInList()) << "the user goes on in the bookmark list";
    EXPECT_TRUE(windowItem(FormLesezeichen::kDeleteBookmark)->isEnabled());

    // Paging elsewhere and clicking the same line again goes back to its entry, once.
    trigger(MainCommand::NextEntry);
    clickLine(1);
    deliver();
    EXPECT_EQ(current(), 4u);
    trigger(MainCommand::HistoryBack);
    EXPECT_EQ(current(), 5u) << "the click on the line already chosen made one history step";

    // Opening again while open keeps the one window and refreshes it.
    window->Bookmarks().AddBookmark(1);
    trigger(MainCommand::ShowBookmarks);
    EXPECT_EQ(window->findChildren<FormLesezeichen*>().size(), 1);
    EXPECT_EQ(lines(), (QStringList{"1", "2", "4", "5"}));
}

// The keyboard alone: the window opens with its first line selected, Return shows that line's
// entry, the arrows choose another, and a refill keeps the selected line.
TEST_F(MainWindowBookmarks, TheFirstLineIsSelectedAndReturnShowsItsEntry)
{
    startWith({5, 2, 4});
    trigger(MainCommand::ShowBookmarks);
    ASSERT_TRUE(QTest::qWaitForWindowActive(bookmarkWindow()));
    ASSERT_TRUE(list()->hasFocus());
    ASSERT_EQ(list()->selectedItems().size(), 1);
    EXPECT_EQ(list()->selectedItems().first()->text(), "2");
    deliver();
    EXPECT_EQ(current(), 1u);

    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        trigger(MainCommand::FirstEntry);
        QTest::keyClick(list(), key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        deliver();
        EXPECT_EQ(current(), 2u) << QKeySequence(key).toString().toStdString();
        EXPECT_TRUE(focusInList()) << "the user goes on in the bookmark list";
    }

    QTest::keyClick(list(), Qt::Key_Down);
    deliver();
    EXPECT_EQ(current(), 4u);
    window->Bookmarks().AddBookmark(1);
    trigger(MainCommand::ShowBookmarks);
    EXPECT_EQ(lines(), (QStringList{"1", "2", "4", "5"}));
    EXPECT_EQ(list()->currentItem()->text(), "4") << "the refill keeps the selected line";
    trigger(MainCommand::FirstEntry);
    QTest::keyClick(list(), Qt::Key_Return);
    deliver();
    EXPECT_EQ(current(), 4u);
}

TEST_F(MainWindowBookmarks, DeletingTheLastLineChoosesTheNewLastAndShowsItsEntry)
{
    startWith({5, 2, 4});
    trigger(MainCommand::ShowBookmarks);
    clickLine(2);
    deliver();
    ASSERT_EQ(current(), 5u);
    windowItem(FormLesezeichen::kDeleteBookmark)->trigger();
    EXPECT_EQ(lines(), (QStringList{"2", "4"}));
    EXPECT_EQ(stored(), (WArray<unsigned>{2, 4}));
    EXPECT_EQ(list()->currentRow(), 1);
    deliver();
    EXPECT_EQ(current(), 4u);
    EXPECT_TRUE(bookmarkWindow()->IsOpen());

    // A line in the middle: the line after it takes its place.
    clickLine(0);
    deliver();
    windowItem(FormLesezeichen::kDeleteBookmark)->trigger();
    deliver();
    EXPECT_EQ(lines(), QStringList{"4"});
    EXPECT_EQ(current(), 4u);
}

TEST_F(MainWindowBookmarks, TheDeleteKeyDeletesTheChosenLine)
{
    startWith({2, 4});
    trigger(MainCommand::ShowBookmarks);
    clickLine(0);
    deliver();
    ASSERT_TRUE(QTest::qWaitForWindowActive(bookmarkWindow()));
    QTest::keyClick(list(), Qt::Key_Delete);
    deliver();
    EXPECT_EQ(stored(), WArray<unsigned>{4});
    EXPECT_EQ(current(), 4u);
    EXPECT_TRUE(windowItem(FormLesezeichen::kDeleteBookmark)->shortcut() == QKeySequence(Qt::Key_Delete));
}

TEST_F(MainWindowBookmarks, RemovingTheLastBookmarkClosesTheWindowAndDisablesItsCommands)
{
    struct Case {
        const char* name;
        int item;
    };
    for (const Case& c : {Case{"delete the only line", FormLesezeichen::kDeleteBookmark},
                          Case{"delete all", FormLesezeichen::kDeleteAllBookmarks}}) {
        SCOPED_TRACE(c.name);
        startWith({3}, "2");
        trigger(MainCommand::ShowBookmarks);
        if (c.item == FormLesezeichen::kDeleteBookmark) {
            clickLine(0);
            deliver();
            ASSERT_EQ(current(), 3u);
            ASSERT_TRUE(action(MainCommand::ToggleBookmark)->isChecked());
        }
        const unsigned shown = current();
        windowItem(c.item)->trigger();
        EXPECT_TRUE(bookmarkWindow()->listEmptied);
        deliver();
        EXPECT_EQ(stored(), WArray<unsigned>{});
        EXPECT_FALSE(bookmarkWindow()->IsOpen());
        EXPECT_FALSE(bookmarkWindow()->isVisible());
        EXPECT_FALSE(bookmarkWindow()->listEmptied);
        EXPECT_FALSE(enabled(MainCommand::ShowBookmarks));
        EXPECT_EQ(current(), shown) << "the current entry stays";
        EXPECT_FALSE(action(MainCommand::ToggleBookmark)->isChecked()) << "the shown entry is no longer marked";
        window.reset();
    }
}

TEST_F(MainWindowBookmarks, WithLZAutoPopTheWindowOpensAtStartUpAndWithTheFirstBookmark)
{
    startWith({6, 1}, "1", true);
    ASSERT_TRUE(bookmarkWindow()->IsOpen()) << "bookmarks at start-up";
    EXPECT_EQ(lines(), (QStringList{"1", "6"}));
    window.reset();

    startWith({}, "2", true);
    EXPECT_FALSE(bookmarkWindow()->IsOpen());
    trigger(MainCommand::ToggleBookmark);
    ASSERT_TRUE(bookmarkWindow()->IsOpen()) << "the first bookmark";
    EXPECT_EQ(lines(), QStringList{"2"});
    trigger(MainCommand::ToggleBookmark);
    EXPECT_FALSE(bookmarkWindow()->IsOpen()) << "the last one removed";
}

TEST_F(MainWindowBookmarks, AnotherDataFileRefreshesTheWindow)
{
    startWith({4, 2});
    trigger(MainCommand::ShowBookmarks);
    ASSERT_TRUE(writeDataFile(file("c.nhn"), 3));
    WLesezeichen side;
    side.AddBookmark(3);
    ASSERT_TRUE(side.SaveBookmarks(file("c.nhn")));
    window->OpenPath(file("c.nhn"));
    ASSERT_TRUE(bookmarkWindow()->IsOpen());
    EXPECT_EQ(lines(), QStringList{"3"});

    window->NewCardIndexCommand();
    EXPECT_FALSE(bookmarkWindow()->IsOpen()) << "a new card index has no bookmarks";
}

// "Nein" at the question about unsaved changes leaves the data file as it was, and so its side file:
// the numbers in memory name the entries of the changes that were not kept. Without such a change,
// bookmarks set meanwhile go beside the file wherever it is left.
TEST_F(MainWindowBookmarks, LeavingTheFileKeepsItsSideFileUnlessItsChangesAreKept)
{
    const struct {
        const char* what;
        std::function<void()> leave;
    } leavings[] = {
        {"quit", [this] { EXPECT_TRUE(closeWindow()); }},
        {"new", [this] { trigger(MainCommand::NewCardIndex); }},
        {"open",
         [this] {
             answers << file("c.nhn");
             trigger(MainCommand::Open);
         }},
        {"load a given path", [this] { window->OpenPath(file("c.nhn")); }},
    };
    for (const auto& leaving : leavings) {
        SCOPED_TRACE(leaving.what);
        ASSERT_TRUE(writeDataFile(file("c.nhn"), 2));

        // Entries 1 and 3 bookmarked, entry 1 deleted, "Nein".
        startWith({1, 3});
        boxes.queue(MessageBox::Answer::Yes);
        boxes.queue(MessageBox::Answer::No);  // no rebuild of the references
        trigger(MainCommand::DeleteEntry);
        ASSERT_EQ(stored(), WArray<unsigned>{2});
        boxes.clear();
        boxes.queue(MessageBox::Answer::No);
        leaving.leave();
        ASSERT_EQ(boxes.asked().size(), 1);
        EXPECT_EQ(boxes.asked().first().kind, MessageBox::Kind::YesNoCancel);
        EXPECT_EQ(sideFile(), QByteArray("1,3\0", 4));
        window.reset();

        // A bookmark set in a card index without changes is kept.
        startWith({1, 3}, "5");
        trigger(MainCommand::ToggleBookmark);
        boxes.clear();
        leaving.leave();
        EXPECT_TRUE(boxes.asked().isEmpty());
        EXPECT_EQ(sideFile(), QByteArray("1,3,5\0", 6));
        window.reset();
    }
}

// Bookmarks set and taken back again leave the list as it was read: the quit writes nothing, asks
// nothing and ends (in the sanitizer build too, which stops at undefined behaviour).
TEST_F(MainWindowBookmarks, BookmarksSetAndTakenBackLeaveNothingToWriteAtQuit)
{
    for (const BookmarkChange& row : toggledOrAllDeleted()) {
        SCOPED_TRACE(row.what);
        startWith({}, "2");
        trigger(MainCommand::ToggleBookmark);
        row.change();
        ASSERT_EQ(stored(), WArray<unsigned>{});
        boxes.clear();
        EXPECT_TRUE(closeWindow());
        EXPECT_TRUE(boxes.asked().isEmpty()) << boxes.lastText().toStdString();
        EXPECT_FALSE(QFile::exists(file("b.nhl")));
        window.reset();
    }
}

// A backup copy recovered after a crash numbers the entries as they were when it was written: it
// gets the bookmarks written with it, and the data file's side file stays as it is until a save.
// Where the copy's own bookmarks cannot be known none are set, and the question after the load
// says so.
TEST_F(MainWindowBookmarks, ARecoveredBackupCopyKeepsItsOwnBookmarks)
{
    const QString unknown = QStringLiteral("Die Lesezeichen der Sicherheitskopie konnten nicht ermittelt werden");
    const struct {
        const char* what;
        std::function<void()> afterTheCrash;
        WArray<unsigned> recovered;
        QByteArray savedSideFile;
    } rows[] = {
        {"the copy's own", [] {}, {2}, QByteArray("2\0", 2)},
        {"none beside the copy", [this] { ASSERT_TRUE(QFile::remove(file("b.nhbl"))); }, {}, "(missing)"},
        {"the copy written again after them",
         [this] { ASSERT_TRUE(writeDataFile(file("b.nhb"), 5)); },
         {},
         "(missing)"},
        // Larger than any bookmarks file: not read whole, the opening goes on at once.
        {"a side file grown past any bookmarks file",
         [this] { ASSERT_TRUE(QFile(file("b.nhbl")).resize(WLesezeichen::kLargestSideFile + 1)); },
         {},
         "(missing)"},
        // Never opened in a way that waits: no writer would ever answer.
        {"a pipe in the side file's place",
         [this] {
             ASSERT_TRUE(QFile::remove(file("b.nhbl")));
             ASSERT_EQ(::mkfifo(QFile::encodeName(file("b.nhbl")).constData(), 0600), 0);
         },
         {},
         "(missing)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Entries 1 and 3 bookmarked, entry 1 deleted, then a crash.
        deleteTheFirstOfTwoBookmarkedEntries();
        window.reset();
        row.afterTheCrash();

        restartLoadingTheCopy();
        EXPECT_EQ(window->CardIndex().GetEntryCount(), 5u);
        EXPECT_EQ(stored(), row.recovered);
        EXPECT_EQ(boxes.asked()[1].text.contains(unknown), row.recovered.isEmpty()) << boxes.lastText().toStdString();
        EXPECT_EQ(sideFile(), QByteArray("1,3\0", 4)) << "the data file's side file changed before a save";

        trigger(MainCommand::Save);
        ASSERT_TRUE(window->WaitForSave());
        EXPECT_EQ(sideFile(), row.savedSideFile);
        window.reset();
    }
}

// A pipe where the bookmarks belong is never opened in a way that waits: the card index opens
// without bookmarks, and the pipe stays a pipe.
TEST_F(MainWindowBookmarks, APipeInTheSideFilesPlaceIsNotRead)
{
    ASSERT_TRUE(writeDataFile(file("b.nhn"), 6));
    ASSERT_EQ(::mkfifo(QFile::encodeName(file("b.nhl")).constData(), 0600), 0);
    start({file("b.nhn")});
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 6u);
    EXPECT_EQ(stored(), WArray<unsigned>{});
    EXPECT_TRUE(closeWindow());
    struct stat named {};
    ASSERT_EQ(::lstat(QFile::encodeName(file("b.nhl")).constData(), &named), 0);
    EXPECT_TRUE(S_ISFIFO(named.st_mode));
}

// A bookmark set or removed after the last copy reaches the copy's bookmarks at once: the copy
// recovered after a crash marks the entries the user marked last. The copy recovered is such a
// copy too: a second crash recovers the bookmarks set after the first.
TEST_F(MainWindowBookmarks, BookmarksChangedAfterTheLastCopyAreRecoveredWithIt)
{
    const struct {
        const char* what;
        std::function<void()> lastCopy;
    } copies[] = {
        {"the copy of a change", [this] { deleteTheFirstOfTwoBookmarkedEntries(); }},
        {"the copy recovered",
         [this] {
             deleteTheFirstOfTwoBookmarkedEntries();
             window.reset();
             restartLoadingTheCopy();
         }},
    };
    for (const auto& copy : copies) {
        for (const BookmarkChange& row : toggledOrAllDeleted()) {
            SCOPED_TRACE(std::string(copy.what) + ", " + row.what);
            // Entries 1 and 3 bookmarked, entry 1 deleted, a bookmark changed, then a crash.
            copy.lastCopy();
            row.change();
            const WArray<unsigned> marked = stored();
            ASSERT_NE(marked, WArray<unsigned>{2});
            ASSERT_TRUE(window->Backups().WaitForWrites());
            window.reset();

            restartLoadingTheCopy();
            EXPECT_EQ(stored(), marked);
            EXPECT_FALSE(boxes.asked()[1].text.contains("Lesezeichen der Sicherheitskopie"))
                << boxes.lastText().toStdString();
            window.reset();
        }
    }
}

// A side file that cannot be written (a read-only share) is no failure while nothing changed: the
// quit asks nothing about bookmarks it would not write.
TEST_F(MainWindowBookmarks, UnchangedBookmarksAreNotWrittenAtQuit)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 3));
    // A folder where the side file belongs can be replaced by no one, root included.
    ASSERT_TRUE(QDir().mkpath(file("a.nhl")));
    start({file("a.nhn")});
    EXPECT_TRUE(closeWindow());
    EXPECT_TRUE(boxes.asked().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_TRUE(QFileInfo(file("a.nhl")).isDir());
}

TEST_F(MainWindowBookmarks, TheWindowRemembersItsPlacement)
{
    startWith({2});
    trigger(MainCommand::ShowBookmarks);
    bookmarkWindow()->setGeometry(40, 50, 300, 400);
    bookmarkWindow()->close();
    EXPECT_FALSE(bookmarkWindow()->IsOpen());
    const QString settingsFile = QDir(userFolder()).filePath(WSettings::kFileName);
    EXPECT_FALSE(IniFile::read(settingsFile, u"ShowLZWinKoordinaten", u"Koordinaten", {}).isEmpty());
    EXPECT_EQ(IniFile::read(settingsFile, u"ShowLZWinKoordinaten", u"Maximized", {}), "0");

    trigger(MainCommand::ShowBookmarks);
    EXPECT_EQ(bookmarkWindow()->size(), QSize(300, 400));
    EXPECT_EQ(lines(), QStringList{"2"}) << "reopened with its list";
    EXPECT_EQ(list()->geometry().bottom(), bookmarkWindow()->height() - 1) << "the list fills the client area";
    EXPECT_EQ(list()->geometry().top(), bookmarkWindow()->MenuBar()->height());
}

TEST_F(MainWindowBookmarks, TheWindowOpensBesideTheMainWindowsText)
{
    startWith({2});
    const auto textArea = [this] {
        const QWidget* text = window->findChild<QWidget*>("rtb_main");
        return QRect(text->mapToGlobal(QPoint(0, 0)), text->size());
    };
    // Room on the right of the main window: there.
    window->showNormal();
    window->setGeometry(10, 40, 420, 420);
    trigger(MainCommand::ShowBookmarks);
    EXPECT_GT(bookmarkWindow()->frameGeometry().left(), window->frameGeometry().right());
    bookmarkWindow()->close();
    QFile::remove(QDir(userFolder()).filePath(WSettings::kFileName));  // no remembered placement

    // No room beside it: over its lists, not over its text.
    window->showMaximized();
    trigger(MainCommand::ShowBookmarks);
    EXPECT_FALSE(bookmarkWindow()->frameGeometry().intersects(textArea()))
        << "text " << textArea().x() << "+" << textArea().width() << ", window "
        << bookmarkWindow()->frameGeometry().x();
}

// Numbers that name no entry come from outside (a side file of an older state of the data file,
// a stale window): they are refused, and the requests of their sender are still answered.
TEST_F(MainWindowBookmarks, EntryNumbersOutsideTheCardIndexAreRefused)
{
    startWith({9, 2}, "3");
    trigger(MainCommand::ShowBookmarks);
    activateMainWindow();
    clickLine(1);
    deliver();
    EXPECT_EQ(current(), 3u);
    EXPECT_EQ(title(), "Titel 3");
    EXPECT_FALSE(bookmarkWindow()->entryRequested);
    EXPECT_TRUE(focusInList());

    for (qint64 value : {qint64(-1), qint64(7), qint64(1) << 32}) {
        PrivateMessage::post(window.get(), value);
        deliver();
        EXPECT_EQ(current(), 3u) << value;
    }
}

TEST_F(MainWindowBookmarks, OnlyTheSendersRequestsAreReadAndRelayedNotificationsKeepTheirSender)
{
    startWith({2, 4}, "1");
    trigger(MainCommand::ShowBookmarks);
    QObject otherWindow;

    // Another window's entry number does not act on the bookmark window's flags.
    bookmarkWindow()->entryRequested = true;
    bookmarkWindow()->listEmptied = true;
    PrivateMessage::post(window.get(), 5, &otherWindow);
    deliver();
    EXPECT_EQ(current(), 5u);
    EXPECT_TRUE(bookmarkWindow()->IsOpen());
    EXPECT_TRUE(bookmarkWindow()->entryRequested);
    EXPECT_TRUE(bookmarkWindow()->listEmptied);
    bookmarkWindow()->entryRequested = false;
    bookmarkWindow()->listEmptied = false;

    // A window the bookmark window opened reports through it, as itself.
    PrivateMessage::post(bookmarkWindow(), 6, &otherWindow);
    deliver();
    EXPECT_EQ(current(), 6u);
}

}  // namespace
