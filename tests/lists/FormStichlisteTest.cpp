/*
 * Checks FormStichliste, the keyword list, whose items split at commas while quoted items stay
 * whole. Mode 1 shows each keyword once in a sorted list box; mode 2 shows a table counting each
 * spelling, ordered by the clicked heading. The tests cover copy, save as text or RTF with the
 * overwrite question and error boxes, removing a keyword from the entries, and filtering. They
 * also cover builds that read the entries as they were and cannot be closed while held, and
 * refusals to write over the open card index or into a closed folder. run() waits with whenReady
 * until IsBuilt before the test's steps.
 */
#include "lists/FormStichliste.h"

#include "ListTestSupport.h"
#include "controls/WListViewEx.h"
#include "lists/FormStichlistFilter.h"
#include "lists/KeywordCounts.h"
#include "lists/SortedListBox.h"
#include "lists/WSharedFunctions.h"
#include "platform/widgets/MessageBoxHook.h"
#include "services/WindowWorker.h"
#include "settings/WSettings.h"
#include "support/CardIndexOnDisk.h"
#include "support/CountedRecords.h"
#include "support/FileBytes.h"
#include "support/FolderWithoutNewFiles.h"
#include "support/RowName.h"
#include "support/UnprivilegedFiles.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using fixtures::RowName;
using liststest::cardIndexWith;
using liststest::OutputDialogs;
using liststest::whenReady;

class FormStichlisteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Mode 1 gives Garten, Haus, Hof: "haus" falls together with "Haus" and the repeated "Hof"
        // is listed once. Mode 2 counts every item, so Hof=3 (once in the first entry, twice in
        // the third), while Haus=1 and haus=1 stay apart.
        data = cardIndexWith(SDaten::Keywords,
                             {QStringLiteral("Haus,Hof"), QStringLiteral("haus,Garten"), QStringLiteral("Hof,Hof")});
        // Keeps the settings file in the temporary directory.
        settings.SetFilePath(dir.filePath(QStringLiteral("notizenhorst.ini")));
    }

    // Opens the list in `mode` and runs `drive` once its build has ended.
    int run(int mode, const std::function<void(FormStichliste*)>& drive)
    {
        list.SetData(data.get(), &shared, &settings, mode);
        // The list is built in the background; steps run earlier would see an unfinished list.
        whenReady<FormStichliste>([](FormStichliste* window) { return window->IsBuilt(); }, drive);
        // 1 when a keyword is chosen with OK, 0 when the window is closed otherwise.
        return list.Create(nullptr);
    }

    static SortedListBox* box(FormStichliste* window) { return window->findChild<SortedListBox*>("lb_1"); }
    static WListViewEx* table(FormStichliste* window) { return window->findChild<WListViewEx*>("lv_1"); }
    static QString status(FormStichliste* window)
    {
        return window->findChild<QStatusBar*>("statusb")->currentMessage();
    }
    static QStringList rows(WListViewEx* view)
    {
        QStringList texts;
        for (int row = 0; row < view->GetItemCount(); ++row)
            texts.append(view->GetItemText(row, 0) + QLatin1Char('=') + view->GetItemText(row, 1));
        return texts;
    }

    QTemporaryDir dir;
    std::unique_ptr<WDaten> data;
    WSettings settings;
    WSharedFunctions shared;
    fixtures::CountedRecords records;
    // Built with the recorder so the test can count what the list records while it changes
    // entries.
    FormStichliste list{records.recorder()};
    MessageBoxHook boxes;
};

TEST_F(FormStichlisteTest, ModeOneListsEachKeywordOnceAlphabetically)
{
    QStringList items;
    QString count;
    // Closing without a choice gives 0.
    EXPECT_EQ(run(1,
                  [&](FormStichliste* window) {
                      items = box(window)->List().Items();
                      count = status(window);
                      window->close();
                  }),
              0);
    EXPECT_EQ(items, QStringList({"Garten", "Haus", "Hof"}));
    EXPECT_EQ(count, QStringLiteral(" Es wurden 3 Einträge gefunden."));
}

TEST_F(FormStichlisteTest, ModeTwoCountsEverySpellingAndSortsByTheClickedHeading)
{
    QStringList opened;
    QStringList afterClick;
    QString clipboard;
    (void)run(2, [&](FormStichliste* window) {
        opened = rows(table(window));
        QHeaderView* header = table(window)->header();
        // Clicks three pixels into the first heading, the keyword column, which starts ascending,
        // so the rows come back reversed.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 3, header->height() / 2));
        afterClick = rows(table(window));
        // Command 1 copies the table to the clipboard, each row written as "keyword (count)".
        window->ListCommand(1);
        clipboard = QApplication::clipboard()->text();
        window->close();
    });
    // Both spellings of "Haus" have their own row; the heading click turns the table round.
    ASSERT_EQ(opened.size(), 4);
    EXPECT_TRUE(opened.contains("Haus=1") && opened.contains("haus=1") && opened.contains("Hof=3"));
    EXPECT_EQ(opened.first(), QStringLiteral("Garten=1"));
    QStringList reversed(opened.crbegin(), opened.crend());
    EXPECT_EQ(afterClick, reversed);
    EXPECT_TRUE(clipboard.contains(QStringLiteral("Hof (3)"))) << clipboard.toStdString();
    // The click is also kept in the list's fields: column 0, keyword descending.
    EXPECT_EQ(list.sortColumn, 0);
    EXPECT_FALSE(list.keywordAscending);
}

TEST_F(FormStichlisteTest, SavesAsRtfOrAsExactText)
{
    OutputDialogs dialogs;
    (void)run(1, [&](FormStichliste* window) {
        // File type 2 is RTF and ".rtf" is added; the second save keeps the typed ".TXT" and
        // writes plain text, one keyword per CRLF line with no empty lines.
        dialogs.saveAnswer = {dir.filePath(QStringLiteral("liste")), 2};
        window->ListCommand(2);
        dialogs.saveAnswer = {dir.filePath(QStringLiteral("liste.TXT")), 1};
        window->ListCommand(2);
        window->close();
    });
    EXPECT_TRUE(readFileBytes(dir.filePath(QStringLiteral("liste.rtf"))).startsWith("{\\rtf1"));
    EXPECT_EQ(readFileBytes(dir.filePath(QStringLiteral("liste.TXT"))), QByteArray("Garten\r\nHaus\r\nHof\r\n"));
    EXPECT_EQ(dialogs.saveTitles.value(0), QStringLiteral("Datei speichern"));
    // Both files were new, so no overwrite question comes up.
    EXPECT_TRUE(boxes.asked().isEmpty());
}

TEST_F(FormStichlisteTest, AnExistingFileIsOverwrittenOnlyAfterYes)
{
    OutputDialogs dialogs;
    const QString path = dir.filePath(QStringLiteral("liste.txt"));
    writeFileBytes(path, "alt");
    // The only queued answer is No to the overwrite question.
    boxes.queue(MessageBox::Answer::No);
    (void)run(1, [&](FormStichliste* window) {
        dialogs.saveAnswers = {{dir.filePath(QStringLiteral("liste")), 1}};  // then the dialog is cancelled
        window->ListCommand(2);
        window->close();
    });
    EXPECT_EQ(readFileBytes(path), QByteArray("alt"));
    EXPECT_EQ(boxes.lastTitle(), QStringLiteral("Datei speichern"));
    EXPECT_EQ(boxes.asked().last().defaultAnswer, MessageBox::Answer::No) << "Return keeps the file";
}

TEST_F(FormStichlisteTest, AFailedTextSaveIsReported)
{
    OutputDialogs dialogs;
    (void)run(1, [&](FormStichliste* window) {
        // The folder "fehlt" does not exist, so the write fails with ENOENT, and the box adds the
        // system's text for it after two CRLFs.
        dialogs.saveAnswer = {dir.filePath(QStringLiteral("fehlt/liste.txt")), 1};
        window->ListCommand(2);
        window->close();
    });
    EXPECT_EQ(boxes.lastTitle(), QStringLiteral("Fehler"));
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Fehler beim Speichern der Datei!\r\n\r\n") + qt_error_string(ENOENT));
}

TEST_F(FormStichlisteTest, RemovingAKeywordChangesOnlyTheEntriesThatHoldItAsWritten)
{
    // Yes confirms the removal.
    boxes.queue(MessageBox::Answer::Yes);
    QStringList after;
    int selected = -1;
    (void)run(1, [&](FormStichliste* window) {
        box(window)->SelectOnly(1);  // Haus
        // Only items written exactly "Haus" go: the first entry becomes "Hof" and "haus" in the
        // second stays. The list then shows "haus" under its own spelling in row 1, which stays
        // selected.
        window->findChild<QPushButton*>("cb_del")->click();
        after = box(window)->List().Items();
        selected = box(window)->SelectedRow();
        window->close();
    });
    EXPECT_TRUE(list.keywordsDeleted);
    EXPECT_EQ(records.count, 1) << "the removal is recorded as it is made";
    EXPECT_EQ(data->GetEntry(0)[SDaten::Keywords], QStringLiteral("Hof"));
    EXPECT_EQ(data->GetEntry(1)[SDaten::Keywords], QStringLiteral("haus,Garten"));
    EXPECT_EQ(data->GetEntry(2)[SDaten::Keywords], QStringLiteral("Hof,Hof"));
    EXPECT_EQ(after, QStringList({"Garten", "haus", "Hof"}));
    EXPECT_EQ(selected, 1);
}

TEST_F(FormStichlisteTest, AQuotedKeywordCanBeRemovedAndIsChosenInQuotes)
{
    // Replaces the fixture's data; run() passes data.get() afresh, so the list sees the new card
    // index. The comma inside the quotes does not split the item.
    data = cardIndexWith(SDaten::Keywords, {QStringLiteral("\"Ort, Raum\",Zeit")});
    QStringList items;
    (void)run(1, [&](FormStichliste* window) {
        items = box(window)->List().Items();
        window->close();
    });
    ASSERT_EQ(items, QStringList({"Ort, Raum", "Zeit"}));

    EXPECT_EQ(run(1,
                  [](FormStichliste* window) {
                      box(window)->SelectOnly(0);
                      // OK with the item selected gives 1.
                      window->findChild<QPushButton*>("cb_ok")->click();
                  }),
              1);
    // The chosen keyword comes back with its quotes, as it is written in the field.
    EXPECT_EQ(list.chosenKeyword, QStringLiteral("\"Ort, Raum\""));

    boxes.queue(MessageBox::Answer::Yes);
    (void)run(1, [](FormStichliste* window) {
        box(window)->SelectOnly(0);
        // Called directly; the queued Yes confirms it, and "Zeit" is what remains of the field.
        window->RemoveKeywordEverywhere();
        window->close();
    });
    EXPECT_EQ(data->GetEntry(0)[SDaten::Keywords], QStringLiteral("Zeit"));
}

TEST_F(FormStichlisteTest, AFilterNarrowsTheListAndResetRestoresIt)
{
    QStringList filtered;
    QStringList reset;
    QString filteredCount;
    QString resetCount;
    (void)run(1, [&](FormStichliste* window) {
        // With "ho" in the box, the filter dialog's OK keeps only "Hof"; neither "Haus" nor
        // "Garten" contains it.
        window->findChild<QLineEdit*>("textb_1")->setText(QStringLiteral("ho"));
        liststest::whenUp<FormStichlistFilter>(
            [](FormStichlistFilter* filter) { filter->findChild<QPushButton*>("cb_ok")->click(); });
        window->findChild<QPushButton*>("cb_filter")->click();
        filtered = box(window)->List().Items();
        filteredCount = status(window);
        // An empty box and another click on cb_filter bring back all three keywords and their
        // count.
        window->findChild<QLineEdit*>("textb_1")->clear();
        window->findChild<QPushButton*>("cb_filter")->click();
        reset = box(window)->List().Items();
        resetCount = status(window);
        window->close();
    });
    EXPECT_EQ(filtered, QStringList({"Hof"}));
    EXPECT_EQ(filteredCount, QStringLiteral(" Es wurden 1 Einträge gefunden.")) << "the count follows the filter";
    EXPECT_EQ(reset, QStringList({"Garten", "Haus", "Hof"}));
    EXPECT_EQ(resetCount, QStringLiteral(" Es wurden 3 Einträge gefunden."));
}

// The worker reads its own copy of the entries: what the card index becomes while the list is
// built reaches neither the build nor the list.
TEST_F(FormStichlisteTest, ABuildReadsTheEntriesAsTheyWereWhenItBegan)
{
    // Both modes in turn; SetUp runs again each round because the previous round replaced the
    // keywords in data.
    for (const int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        SetUp();
        liststest::HeldBuild held;
        // Runs while the build is held after it has begun, and changes every keyword in the card
        // index itself.
        held.whileHeld<FormStichliste>([&](FormStichliste*) { liststest::replaceEveryKeyword(*data); });
        QStringList items;
        EXPECT_EQ(run(mode,
                      [&](FormStichliste* window) {
                          items = mode == 1 ? box(window)->List().Items() : rows(table(window));
                          window->close();
                      }),
                  0);
        // Sorting makes the check independent of display order; QStringList::sort compares by
        // character code, so "haus=1" sorts after "Hof=3".
        items.sort();
        EXPECT_EQ(items, mode == 1 ? QStringList({"Garten", "Haus", "Hof"})
                                   : QStringList({"Garten=1", "Haus=1", "Hof=3", "haus=1"}));
    }
}

TEST_F(FormStichlisteTest, ClosingDuringAHeldBuildIsRefused)
{
    liststest::HeldBuild held;
    bool openWhileHeld = false;
    bool tried = false;
    list.SetData(data.get(), &shared, &settings, 1);
    // Reschedules itself through zero-delay timers while Create runs the modal window. It first
    // waits until the window is up and busy, then tries to close it while the build is held, then
    // waits for the build to end and closes it for good. It captures itself by reference to do so.
    std::function<void()> poll = [&] {
        auto* window = qobject_cast<FormStichliste*>(QApplication::activeModalWidget());
        // Until the window is modal and IsBusy, try again on the next pass of the event loop.
        if (!tried && (window == nullptr || !window->IsBusy())) {
            QTimer::singleShot(0, poll);
            return;
        }
        if (!tried) {
            tried = true;
            // Waits until the worker is held, so both close attempts fall inside the build.
            held.waitUntilHeld();
            // Both the close box and Escape are tried; the window must still be visible after
            // them.
            window->close();
            QTest::keyClick(window, Qt::Key_Escape);
            openWhileHeld = window->isVisible();
            // Releasing lets the build finish, so the final close is accepted.
            held.release();
            QTimer::singleShot(0, poll);
            return;
        }
        if (!window->IsBuilt()) {
            QTimer::singleShot(0, poll);
            return;
        }
        window->close();
    };
    QTimer::singleShot(0, poll);
    // Closed without a choice, so 0, and the window is gone afterwards.
    EXPECT_EQ(list.Create(nullptr), 0);
    EXPECT_TRUE(openWhileHeld);
    EXPECT_FALSE(list.isVisible());
}

struct RemovalCase {
    const char* name;
    // The keyword field before "Haus" is removed.
    const char16_t* field;
    // The field expected afterwards.
    const char16_t* after;
};

class KeywordRemovalTest : public ::testing::TestWithParam<RemovalCase>
{};

TEST_P(KeywordRemovalTest, RemovesTheItemsEqualToTheKeyword)
{
    bool changed = false;
    const WString field(GetParam().field);
    // Removes "Haus"; changed reports whether anything was removed.
    const WString after = KeywordCounts::WithoutKeyword(field, QStringLiteral("Haus"), &changed);
    EXPECT_EQ(after, QString::fromUtf16(GetParam().after));
    // changed must be true exactly when the text differs from the input.
    EXPECT_EQ(changed, after != field);
}

// Only whole items equal to "Haus" in its letter case go. "Gartenhaus", "Mein Haus" and "haus"
// stay, every copy goes, and a quoted "Haus" counts. A field with nothing removed keeps its empty
// item and quotes as they were.
INSTANTIATE_TEST_SUITE_P(Rows, KeywordRemovalTest,
                         ::testing::Values(RemovalCase{"Middle", u"Gartenhaus,Haus,Hof", u"Gartenhaus,Hof"},
                                           RemovalCase{"Last", u"Hof,Haus", u"Hof"}, RemovalCase{"Only", u"Haus", u""},
                                           RemovalCase{"Twice", u"Haus,Hof,Haus", u"Hof"},
                                           RemovalCase{"PartOfAnItem", u"Mein Haus,Garten", u"Mein Haus,Garten"},
                                           RemovalCase{"OtherCase", u"haus", u"haus"},
                                           RemovalCase{"QuotedItem", u"\"Haus\",\"Ort, Raum\"", u"\"Ort, Raum\""},
                                           RemovalCase{"UnchangedKeepsItsBytes", u"Hof,,'x'", u"Hof,,'x'"}),
                         [](const ::testing::TestParamInfo<RemovalCase>& info) {
                             // The row name becomes the test's name, so it must be a valid gtest
                             // name without spaces.
                             return std::string(info.param.name);
                         });

// ---- the targets of the list's save and print --------------------------------------------------

constexpr int kSaveCommand = 2;
// Numbers for ListCommand: 2 saves the list and 3 prints it.
constexpr int kPrintCommand = 3;

struct ListTargetCase {
    // The instance's name, given by RowName.
    std::string name;
    int command;
    QString typed;  // the dialog's first answer, in the card index's folder
    int type;       // the save dialog's file type: 1 text, 2 RTF
    QString role;   // what the refusal calls it
};

// Three files of the card index "kartei", each paired with the name the refusal box must give it;
// the last row prints instead of saving.
const ListTargetCase kListTargetCases[] = {
    {"SavedAsTextOverTheDataFile", kSaveCommand, "kartei.nhn", 1, "die Datei"},
    {"SavedAsRtfOverTheBackupCopy", kSaveCommand, "kartei.nhb", 2, "die Backup-Datei"},
    {"SavedOverTheBookmarks", kSaveCommand, "kartei.nhl", 1, "die Lesezeichen-Datei"},
    {"PrintedIntoTheDataFile", kPrintCommand, "kartei.nhn", 1, "die Datei"},
};

// A list saved or printed into a file of the open card index "kartei.nhn": a box names it as such,
// the dialog comes back, and the card index's files stay as they were, even after "Ja" to the
// overwrite question a save would ask.
class ListTargetTest : public FormStichlisteTest, public ::testing::WithParamInterface<ListTargetCase>
{
protected:
    void SetUp() override
    {
        FormStichlisteTest::SetUp();
        // Tells the list which card index is open, so it can recognise that card index's files as
        // targets.
        settings.Datenpfad = cardIndex.dataFile();
    }

    // Made with the test object, before SetUp runs, so SetUp can read its data file's path.
    const CardIndexOnDisk cardIndex{dir.path()};
};

TEST_P(ListTargetTest, IsRefusedAndTheDialogComesBack)
{
    const ListTargetCase& row = GetParam();
    OutputDialogs dialogs;
    // The first answer is the refused target; the second, "anders", is written as "anders.txt".
    // Printing gets the same pair of files.
    dialogs.saveAnswers = {{dir.filePath(row.typed), row.type}, {dir.filePath("anders"), 1}};
    dialogs.printFiles = {dir.filePath(row.typed), dir.filePath("anders.pdf")};
    boxes.queue(MessageBox::Answer::Yes);  // replace the file, should the save ask
    (void)run(1, [&](FormStichliste* window) {
        window->ListCommand(row.command);
        window->close();
    });

    // The refusal box must name the typed file and its role.
    CardIndexOnDisk::expectRefused(boxes, dir.filePath(row.typed), row.role);
    const bool saved = row.command == kSaveCommand;
    EXPECT_EQ(saved ? dialogs.saveTitles.size() : dialogs.printTitles.size(), 2) << "the user chooses again";
    // The card index's files must still hold what they held before.
    cardIndex.expectUnchanged();
    EXPECT_GT(QFileInfo(dir.filePath(saved ? "anders.txt" : "anders.pdf")).size(), 0) << "the second choice is written";
}

INSTANTIATE_TEST_SUITE_P(KeywordList, ListTargetTest, ::testing::ValuesIn(kListTargetCases), RowName());

// "Nein" at the question before an existing file is replaced keeps it and asks for another name,
// as the exports do and as a refused target does.
TEST_F(FormStichlisteTest, NeinAtTheOverwriteQuestionBringsTheDialogBack)
{
    writeFileBytes(dir.filePath("liste.txt"), "alt");
    OutputDialogs dialogs;
    // The first answer hits the existing file; after No the dialog comes back and "neu" is written
    // as "neu.txt".
    dialogs.saveAnswers = {{dir.filePath("liste.txt"), 1}, {dir.filePath("neu"), 1}};
    boxes.queue(MessageBox::Answer::No);
    (void)run(1, [&](FormStichliste* window) {
        window->ListCommand(kSaveCommand);
        window->close();
    });

    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastText(), "Die Datei existiert bereits!\n\n\rSoll die vorhandene Datei überschrieben werden?");
    EXPECT_EQ(dialogs.saveTitles.size(), 2) << "the user chooses again";
    // The old content "alt" is untouched.
    EXPECT_EQ(readFileBytes(dir.filePath("liste.txt")), "alt");
    EXPECT_GT(QFileInfo(dir.filePath("neu.txt")).size(), 0);
}

// A list saved or printed into a folder that takes no new file: the failure names the folder and
// why, not only the system's "access denied". A printer's own failures are the printing system's
// to tell; a print into a file tells its own (the font question comes before it).
TEST_F(FormStichlisteTest, ASaveOrPrintIntoAFolderThatTakesNoNewFileNamesTheFolder)
{
    // An absolute path, since the expected message quotes the folder in full.
    const QString folder = QFileInfo(dir.filePath("geschlossen")).absoluteFilePath();
    const FolderWithoutNewFiles closed(folder);
    // Both conditions must hold before the rows below mean anything.
    ASSERT_TRUE(closed.holds());
    const UnprivilegedFiles unprivileged;
    ASSERT_TRUE(unprivileged.holds());
    // Saving asks one box, titled "Fehler"; printing asks two, the last titled "Fehler beim
    // Drucken".
    const struct {
        const char* name;
        int command;
        qsizetype boxes;
        QString title;
    } rows[] = {
        {"saved", kSaveCommand, 1, "Fehler"},
        {"printed", kPrintCommand, 2, "Fehler beim Drucken"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared each round, so the counts and the last box belong to this row.
        boxes.clear();
        OutputDialogs dialogs;
        dialogs.saveAnswer = {QDir(folder).filePath("liste"), 1};
        dialogs.printFiles = {QDir(folder).filePath("liste.pdf")};
        (void)run(1, [&](FormStichliste* window) {
            window->ListCommand(row.command);
            window->close();
        });

        EXPECT_EQ(boxes.asked().size(), row.boxes);
        EXPECT_EQ(boxes.lastTitle(), row.title);
        EXPECT_TRUE(
            boxes.lastText().contains(QStringLiteral("Der Ordner \"%1\" erlaubt keine neuen Dateien.").arg(folder)))
            << boxes.lastText().toStdString();
        // The message must not fall back to the system's plain access-denied text.
        EXPECT_FALSE(boxes.lastText().contains(qt_error_string(EACCES))) << boxes.lastText().toStdString();
        // Nothing may be left in the folder, not even a hidden file.
        EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }
}

}  // namespace
