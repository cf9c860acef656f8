// The backup copy written beside the main window's work, and the card index left to other threads
// when it is replaced and at the end of the run.
#include "ClosedDataFolder.h"
#include "MainWindowFixture.h"

#include "controls/ElidedLabel.h"
#include "controls/ExtendedRTB.h"
#include "controls/WListViewEx.h"
#include "lists/FormStichliste.h"
#include "lists/ListTestSupport.h"
#include "lists/SortedListBox.h"

#include "mainwindow/ApplicationClass.h"
#include "mainwindow/FormDubletten.h"
#include "platform/AtomicFile.h"
#include "platform/ReleaseThread.h"
#include "search/FormShowDubletten.h"
#include "search/FormShowTitles.h"
#include "support/HeldBackupWrites.h"
#include "support/HeldReleases.h"
#include "support/ModalDriver.h"
#include "support/WhileAsked.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

namespace mainwindowtest {
namespace {

using Answer = MessageBox::Answer;
using Hold = HeldBackupWrites::Hold;

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

class MainWindowBackup : public MainWindowTest
{
protected:
    // A write the window's writer still holds ends before `held` goes.
    ~MainWindowBackup() override
    {
        if (window)
            (void)window->Backups().WaitForWrites();
    }

    void startWith(int count)
    {
        ASSERT_TRUE(writeDataFile(file("a.nhn"), count));
        start({file("a.nhn")});
        window->Settings().Autobackup = true;
    }
    // Writes are held until something waits for them.
    void holdWrites(CardIndexWriter::Producer producer)
    {
        window->Backups().SetProducer(std::move(producer));
        window->Backups().SetWaitHook([this] { held.open(); });
    }
    QByteArray savedBytes()
    {
        EXPECT_TRUE(window->CardIndex().SaveDataFile(file("vergleich.nhn")));
        return bytesOf(file("vergleich.nhn"));
    }

    HeldBackupWrites held;
};

TEST_F(MainWindowBackup, ACommandsCopyHoldsTheBytesOfASave)
{
    startWith(3);
    boxes.queue(Answer::Yes);
    boxes.queue(Answer::Yes);
    trigger(MainCommand::DeleteEntry);
    ASSERT_TRUE(window->Backups().WaitForWrites());
    EXPECT_EQ(bytesOf(file("a.nhb")), savedBytes());
}

// A data file whose own name fits is saved under it and gets its backup copy, though the temporary
// file beside it would need a longer name than the system takes.
TEST_F(MainWindowBackup, ADataFileOfALongNameIsSavedWithItsCopy)
{
    const QString stem(245, u'n');
    const QString data = file(stem + QStringLiteral(".nhn"));  // 249 bytes
    ASSERT_TRUE(writeDataFile(data, 3));
    start({data});
    window->Settings().Autobackup = true;
    boxes.queue(Answer::Yes);
    boxes.queue(Answer::Yes);
    trigger(MainCommand::DeleteEntry);
    QString reason;
    EXPECT_TRUE(window->Backups().WaitForWrites(&reason)) << reason.toStdString();
    EXPECT_EQ(bytesOf(file(stem + QStringLiteral(".nhb"))), savedBytes());
    EXPECT_TRUE(backupWarning().isEmpty()) << backupWarning().toStdString();

    EXPECT_TRUE(window->SaveCommand());
    for (const MessageBox::Request& box : boxes.asked())
        EXPECT_NE(box.title, "Fehler beim Speichern!") << box.text.toStdString();
    EXPECT_FALSE(window->Settings().dataChanged);
    EXPECT_EQ(bytesOf(data), savedBytes());
}

// A card index whose name leaves no room for a side file's ending (the system takes 255 bytes) goes
// without that file: the window says so once, as it opens, and the note stands unchanged through
// changes, bookmarks and saves, with no box at any of them or at the end; the data file is saved.
TEST_F(MainWindowBackup, ASideFileWithoutRoomForItsNameIsSaidOnce)
{
    const QString withoutCopy =
        QStringLiteral("Warnung! Backup konnte nicht erstellt werden: Der Dateiname des "
                       "Notizenhorsts ist zu lang, um daneben die Backup-Datei, die "
                       "Lesezeichen-Datei und die Lesezeichen-Datei der Backup-Datei anzulegen.");
    const struct {
        const char* what;
        QString name;
        QString note;  // how the pane's note begins
        bool copyKept;
    } rows[] = {
        {"no ending", QString(252, u'n'), withoutCopy, false},
        // Its copy's name fits, but not the record that keeps it this card index's own.
        {"no ending, whose copy's record has no room", QString(251, u'n'), withoutCopy, false},
        {"another ending", QString(248, u'r') + QStringLiteral(".bak"), withoutCopy, false},
        {"the card index's own ending, at the longest name", QString(251, u'k') + QStringLiteral(".nhn"),
         QStringLiteral("Warnung! Der Dateiname des Notizenhorsts ist zu lang, um daneben die Lesezeichen-Datei der "
                        "Backup-Datei anzulegen."),
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const QString data = file(row.name);
        ASSERT_TRUE(writeDataFile(data, 5));
        boxes.clear();
        start({data});
        window->Settings().Autobackup = true;
        int saidTimes = 0;
        bool said = false;
        const auto look = [&] {
            (void)window->Backups().WaitForWrites();
            QCoreApplication::processEvents();
            const bool saidNow = backupWarning().startsWith(row.note);
            saidTimes += saidNow && !said ? 1 : 0;
            said = saidNow;
        };
        const auto deleteAnEntry = [&] {
            deleteTheShownEntry();
            look();
        };
        look();
        trigger(MainCommand::ToggleBookmark);  // the first entry's, kept to the end
        look();
        trigger(MainCommand::LastEntry);
        deleteAnEntry();
        EXPECT_TRUE(window->SaveCommand());
        look();
        deleteAnEntry();
        trigger(MainCommand::ToggleBookmark);
        EXPECT_TRUE(window->SaveCommand());
        look();
        deleteAnEntry();
        boxes.queue(Answer::Yes);  // the change is saved at the end
        EXPECT_TRUE(closeWindow());
        EXPECT_EQ(saidTimes, 1) << backupWarning().toStdString();
        EXPECT_TRUE(said);
        for (const MessageBox::Request& box : boxes.asked())
            EXPECT_TRUE(box.title != "Fehler beim Speichern!" && !box.text.contains(u"Lesezeichen")
                        && !box.text.contains(u"Backup"))
                << box.title.toStdString() << ": " << box.text.toStdString();
        EXPECT_EQ(entriesIn(data), 2u);
        EXPECT_EQ(QFile::exists(CardIndexWriter::CopyPath(data)), row.copyKept);
        window.reset();
    }
}

// A card index whose name differs from another's only in its ending ("Rezepte.bak" beside
// "Rezepte.nhn", "k.nhn" beside "k.NHN") keeps side files of its own: opening it offers none of the
// other's newer copy, and a deletion and a save leave the other's copy and bookmarks as they were.
TEST_F(MainWindowBackup, ACardIndexOfAnotherEndingLeavesTheOthersCopyAndBookmarksAlone)
{
    const struct {
        const char* opened;
        const char* other;
        const char* othersCopy;
        const char* othersBookmarks;
        const char* othersCopysBookmarks;
    } rows[] = {
        {"Rezepte.bak", "Rezepte.nhn", "Rezepte.nhb", "Rezepte.nhl", "Rezepte.nhbl"},
        {"k.nhn", "k.NHN", "k.NHB", "k.NHL", "k.NHBL"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.opened);
        ASSERT_TRUE(writeDataFile(file(row.other), 20));
        ASSERT_TRUE(writeDataFile(file(row.othersCopy), 21));
        QFile copy(file(row.othersCopy));
        ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
        ASSERT_TRUE(copy.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        copy.close();
        ASSERT_TRUE(AtomicFile::write(file(row.othersBookmarks), QByteArray("1,2\0", 4)));
        ASSERT_TRUE(AtomicFile::write(file(row.othersCopysBookmarks), QByteArray("Sicherheitskopie=\r\n")));
        QStringList others{row.other, row.othersCopy, row.othersBookmarks, row.othersCopysBookmarks};
        std::vector<QByteArray> before;
        for (const QString& name : others)
            before.push_back(bytesOf(file(name)));
        ASSERT_TRUE(writeDataFile(file(row.opened), 3));

        start({file(row.opened)});
        EXPECT_TRUE(boxes.asked().isEmpty()) << "another card index's copy was offered";
        ASSERT_EQ(window->Settings().Datenpfad, file(row.opened));
        window->Settings().Autobackup = true;
        boxes.queue(Answer::Yes);
        boxes.queue(Answer::Yes);
        trigger(MainCommand::DeleteEntry);
        ASSERT_TRUE(window->Backups().WaitForWrites());
        EXPECT_TRUE(window->SaveCommand());
        for (qsizetype i = 0; i < others.size(); ++i)
            EXPECT_EQ(bytesOf(file(others[i])), before[size_t(i)]) << others[i].toStdString();
        window.reset();
        boxes.clear();
    }
}

// Makes the third of five entries alike in its text to the second and deletes it through the
// duplicate search and its pairs window with `button` ("cb_del2" the selected pair's right entry,
// "cb_del_all_2" every pair's); `whileOpen` runs before the window closes.
void deleteADuplicate(
    Notizenhorst& window, const char* button = "cb_del2", const std::function<void()>& whileOpen = [] {})
{
    SDaten third = window.CardIndex().GetEntry(2);
    third[SDaten::Text] = WString(u"Text 2");
    window.CardIndex().SetEntry(third, 2);
    liststest::whenUp<FormDubletten>([](FormDubletten* criteria) {
        // Entries alike in their text.
        criteria->findChild<QCheckBox*>("checkbox_1")->setChecked(true);
        criteria->findChild<QCheckBox*>("checkbox_2")->setChecked(false);
        criteria->findChild<QCheckBox*>("checkbox_3")->setChecked(false);
        QTest::mouseClick(criteria->findChild<QPushButton*>("cb_ok"), Qt::LeftButton);
    });
    liststest::whenUp<FormShowDubletten>([button, whileOpen](FormShowDubletten* pairs) {
        pairs->findChild<QListWidget*>("lb_2")->setCurrentRow(0);
        QTest::mouseClick(pairs->findChild<QPushButton*>(button), Qt::LeftButton);
        whileOpen();
        pairs->close();
    });
    window.FindDuplicatesCommand();
    ASSERT_EQ(window.CardIndex().GetEntryCount(), 4u);
}

// Removes keyword "k2" from every entry in the keyword list (the caller answers its question);
// `whileOpen` runs before the list closes.
void removeAKeywordInTheList(
    Notizenhorst& window, const std::function<void()>& whileOpen = [] {})
{
    liststest::whenReady<FormStichliste>([](FormStichliste* list) { return list->IsBuilt(); },
                                         [whileOpen](FormStichliste* list) {
                                             auto* box = list->findChild<SortedListBox*>("lb_1");
                                             box->SelectOnly(box->List().FindExact(QStringLiteral("k2")));
                                             list->RemoveKeywordEverywhere();
                                             // The list is built again from the changed entries.
                                             ASSERT_TRUE(QTest::qWaitFor([list] { return !list->IsBusy(); }, 60000));
                                             whileOpen();
                                             list->close();
                                         });
    window.KeywordListCommand(1);
    ASSERT_EQ(window.CardIndex().GetEntry(1)[SDaten::Keywords], "gemeinsam");
}

// Imports a file of seven entries beside the open one, keeps the name and answers the reference
// question with `rebuild`.
void importSevenEntries(Notizenhorst& window, MessageBoxHook& boxes, Answer rebuild)
{
    const QString other = QFileInfo(window.Settings().Datenpfad).dir().filePath("b.nhn");
    ASSERT_TRUE(writeDataFile(other, 7));
    window.Settings().Verweisabfrage = true;
    window.ImportPath(other);
    boxes.queue(Answer::No);  // keep the name
    boxes.queue(rebuild);
    window.OfferSaveAfterImport();
    ASSERT_GT(window.CardIndex().GetEntryCount(), 5u);
}

// Every way the user changes the card index, each with what the backup copy used to miss.
struct ChangeCase {
    const char* name;
    std::function<void(Notizenhorst&, MessageBoxHook&)> change;
    // The title of the question about the references the change asks.
    const char* question = "Verweise aktualisieren";
};

class EveryChange : public MainWindowBackup, public ::testing::WithParamInterface<ChangeCase>
{};

TEST_P(EveryChange, IsInTheBackupCopy)
{
    startWith(5);
    GetParam().change(*window, boxes);
    EXPECT_TRUE(window->Settings().dataChanged);
    ASSERT_TRUE(window->Backups().WaitForWrites());
    EXPECT_EQ(bytesOf(file("a.nhb")), savedBytes());
}

const ChangeCase kChangeCases[] = {
    {"DeleteWithTheRebuildDeclined",
     [](Notizenhorst& window, MessageBoxHook& boxes) {
         boxes.queue(Answer::Yes);  // delete
         boxes.queue(Answer::No);   // no rebuild
         window.DeleteEntryCommand();
     }},
    {"Move",
     [](Notizenhorst& window, MessageBoxHook& boxes) {
         boxes.queue(Answer::No);  // no rebuild
         whenModal([](QDialog* dialog) {
             dialog->findChild<QLineEdit*>("textb_1")->setText("4");
             dialog->findChild<QPushButton*>("cb_1")->click();
         });
         window.MoveEntryCommand();
     }},
    {"DuplicatesDeletedWithTheRebuildDeclined",
     [](Notizenhorst& window, MessageBoxHook& boxes) {
         boxes.queue(Answer::No);  // no rebuild
         deleteADuplicate(window);
     }},
    {"AttachmentsChangedInAChildWindow",
     [](Notizenhorst& window, MessageBoxHook&) {
         SDaten second = window.CardIndex().GetEntry(1);
         second[SDaten::Attachments] = WString(u"doku.pdf");
         window.CardIndex().SetEntry(second, 1);
         window.EntryChangedByChild(1);
     }},
    {"TitleChangedInTheTitleList",
     [](Notizenhorst& window, MessageBoxHook&) {
         window.TitleListCommand();
         FormShowTitles& titles = window.Children().TitleListWindow();
         ASSERT_TRUE(titles.findChild<WListViewEx*>("lv_1")->SelectItem(1));
         titles.findChild<QLineEdit*>("textb_2")->setText("Neuer Titel");
         QTest::mouseClick(titles.findChild<QPushButton*>("cb_change"), Qt::LeftButton);
         ASSERT_EQ(window.CardIndex().GetEntry(1)[SDaten::Title], "Neuer Titel");
         titles.close();
     }},
    {"FileDescriptionChanged",
     [](Notizenhorst& window, MessageBoxHook&) {
         whenModal([](QDialog* dialog) {
             dialog->findChild<ExtendedRTB*>("rtb_1")->SetText("Beschreibung");
             dialog->findChild<QAbstractButton*>("cb_apply")->click();
             dialog->findChild<QAbstractButton*>("cb_ok")->click();
         });
         window.FilePropertiesCommand();
         ASSERT_EQ(window.CardIndex().GetDescription(), "Beschreibung");
     }},
    {"ImportWithTheRebuildDeclined",
     [](Notizenhorst& window, MessageBoxHook& boxes) { importSevenEntries(window, boxes, Answer::No); }},
};

INSTANTIATE_TEST_SUITE_P(UserChanges, EveryChange, ::testing::ValuesIn(kChangeCases),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

// Every change after which "Verweise aktualisieren" asks: the backup copy holds it while the
// question waits for an answer, so a crash then keeps it, and a rebuild's references follow.
class BeforeTheRebuildQuestion : public MainWindowBackup, public ::testing::WithParamInterface<ChangeCase>
{};

TEST_P(BeforeTheRebuildQuestion, TheChangeIsInTheBackupCopy)
{
    startWith(5);
    QByteArray copyAtTheQuestion;
    QByteArray changedAtTheQuestion;
    const WhileAsked question(QString::fromUtf8(GetParam().question), [&] {
        EXPECT_TRUE(window->Backups().WaitForWrites());
        copyAtTheQuestion = bytesOf(file("a.nhb"));
        changedAtTheQuestion = savedBytes();
    });
    // Answered with "Ja": the rebuilt references are in the copy by the time "Fertig" says so.
    QByteArray copyAtDone;
    QByteArray rebuiltAtDone;
    const WhileAsked done(QStringLiteral("Fertig"), [&] {
        EXPECT_TRUE(window->Backups().WaitForWrites());
        copyAtDone = bytesOf(file("a.nhb"));
        rebuiltAtDone = savedBytes();
    });
    GetParam().change(*window, boxes);
    ASSERT_EQ(question.seen(), 1);
    EXPECT_EQ(copyAtTheQuestion, changedAtTheQuestion);
    EXPECT_NE(changedAtTheQuestion, bytesOf(file("a.nhn")));

    ASSERT_FALSE(window->CardIndex().GetEntry(0)[SDaten::References].isEmpty());
    ASSERT_EQ(done.seen(), 1);
    EXPECT_EQ(copyAtDone, rebuiltAtDone);
    EXPECT_NE(rebuiltAtDone, changedAtTheQuestion);
    ASSERT_TRUE(window->Backups().WaitForWrites());
    EXPECT_EQ(bytesOf(file("a.nhb")), savedBytes());
}

const ChangeCase kRebuildQuestionCases[] = {
    {"EntryInsertedWithTheEditor",
     [](Notizenhorst& window, MessageBoxHook& boxes) {
         boxes.queue(Answer::Yes);  // rebuild
         whenModal([](QDialog* editor) {
             editor->findChild<ExtendedRTB*>("rtb_main")->SetText("Eingefügt");
             editor->findChild<QPushButton*>("cb_ok")->click();
         });
         window.InsertEntryCommand();
         ASSERT_EQ(window.CardIndex().GetEntry(1)[SDaten::Text], "Eingefügt");
     }},
    {"DuplicateInserted",
     [](Notizenhorst& window, MessageBoxHook& boxes) {
         boxes.queue(Answer::Yes);  // behind the shown entry
         boxes.queue(Answer::Yes);  // rebuild
         window.DuplicateEntryCommand();
         ASSERT_EQ(window.CardIndex().GetEntryCount(), 6u);
     }},
    {"Delete",
     [](Notizenhorst& window, MessageBoxHook& boxes) {
         boxes.queue(Answer::Yes);  // delete
         boxes.queue(Answer::Yes);  // rebuild
         window.DeleteEntryCommand();
         ASSERT_EQ(window.CardIndex().GetEntryCount(), 4u);
     }},
    {"Move",
     [](Notizenhorst& window, MessageBoxHook& boxes) {
         boxes.queue(Answer::Yes);  // rebuild
         whenModal([](QDialog* dialog) {
             dialog->findChild<QLineEdit*>("textb_1")->setText("4");
             dialog->findChild<QPushButton*>("cb_1")->click();
         });
         window.MoveEntryCommand();
         ASSERT_EQ(window.CardIndex().GetEntry(3)[SDaten::Text], "Text 1");
     }},
    {"DuplicatesDeleted",
     [](Notizenhorst& window, MessageBoxHook& boxes) {
         boxes.queue(Answer::Yes);  // rebuild
         deleteADuplicate(window);
     }},
    {"KeywordRemovedInTheKeywordList",
     [](Notizenhorst& window, MessageBoxHook& boxes) {
         window.Settings().Verweisabfrage = true;
         boxes.queue(Answer::Yes);  // remove the keyword
         boxes.queue(Answer::Yes);  // rebuild, asked as the list closes
         removeAKeywordInTheList(window);
     }},
    {"AuthorsEntriesDeleted",
     [](Notizenhorst& window, MessageBoxHook& boxes) {
         window.Settings().Verweisabfrage = true;
         boxes.queue(Answer::Yes);  // rebuild
         window.RemoveAuthorFromEntries(WString(u"Autor 3"), 2);
         ASSERT_EQ(window.CardIndex().GetEntryCount(), 4u);
     },
     "Verweise erstellen"},
    {"Import", [](Notizenhorst& window, MessageBoxHook& boxes) { importSevenEntries(window, boxes, Answer::Yes); },
     "Verweise erstellen"},
    {"KeywordsCorrected",
     [](Notizenhorst& window, MessageBoxHook& boxes) {
         // Untidy keywords the correction tidies.
         SDaten second = window.CardIndex().GetEntry(1);
         second[SDaten::Keywords] = WString(u" k2 , gemeinsam,, neu ");
         window.CardIndex().SetEntry(second, 1);
         window.Settings().Verweisabfrage = true;
         boxes.queue(Answer::Yes);  // correct the keywords
         boxes.queue(Answer::Yes);  // rebuild
         whenModal([](QDialog* dialog) { dialog->findChild<QAbstractButton*>("cb_1")->click(); });
         window.CorrectFileCommand();
         ASSERT_EQ(window.CardIndex().GetEntry(1)[SDaten::Keywords], "k2,gemeinsam,neu");
     },
     "Datei korrigieren beendet"},
};

INSTANTIATE_TEST_SUITE_P(UserChanges, BeforeTheRebuildQuestion, ::testing::ValuesIn(kRebuildQuestionCases),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

// Every window that changes the card index while it stays open, and the rebuild of the references
// as a command of its own: the backup copy holds the change while the window is still open or
// "Fertig" waits for an answer, so a crash then keeps it.
struct OpenWindowCase {
    const char* name;
    // Makes the change and calls `whileOpen` once, while the window or "Fertig" is still up.
    std::function<void(Notizenhorst&, MessageBoxHook&, const std::function<void()>& whileOpen)> change;
};

class WhileTheWindowIsOpen : public MainWindowBackup, public ::testing::WithParamInterface<OpenWindowCase>
{};

TEST_P(WhileTheWindowIsOpen, TheChangeIsInTheBackupCopy)
{
    startWith(5);
    int looks = 0;
    QByteArray copyWhileOpen;
    QByteArray changedWhileOpen;
    GetParam().change(*window, boxes, [&] {
        ++looks;
        EXPECT_TRUE(window->Backups().WaitForWrites());
        copyWhileOpen = bytesOf(file("a.nhb"));
        changedWhileOpen = savedBytes();
    });
    ASSERT_EQ(looks, 1);
    EXPECT_EQ(copyWhileOpen, changedWhileOpen);
    EXPECT_NE(changedWhileOpen, bytesOf(file("a.nhn")));
    EXPECT_TRUE(window->Settings().dataChanged);
}

// A look while the box titled `title` is up.
void whileAsked(const char* title, const std::function<void()>& look, const std::function<void()>& command)
{
    const WhileAsked asked(QString::fromUtf8(title), look);
    command();
    EXPECT_EQ(asked.seen(), 1) << title;
}

const OpenWindowCase kOpenWindowCases[] = {
    {"KeywordRemovedInTheKeywordList",
     [](Notizenhorst& window, MessageBoxHook& boxes, const std::function<void()>& whileOpen) {
         window.Settings().Verweisabfrage = false;
         boxes.queue(Answer::Yes);  // remove the keyword
         removeAKeywordInTheList(window, whileOpen);
     }},
    {"OneDuplicateDeleted",
     [](Notizenhorst& window, MessageBoxHook& boxes, const std::function<void()>& whileOpen) {
         boxes.queue(Answer::No);  // no rebuild as the window closes
         deleteADuplicate(window, "cb_del2", whileOpen);
     }},
    {"EveryPairsRightEntryDeleted",
     [](Notizenhorst& window, MessageBoxHook& boxes, const std::function<void()>& whileOpen) {
         boxes.queue(Answer::No);  // no rebuild as the window closes
         deleteADuplicate(window, "cb_del_all_2", whileOpen);
     }},
    {"SearchAndReplaceAtItsFertig",
     [](Notizenhorst& window, MessageBoxHook&, const std::function<void()>& whileOpen) {
         whenModal([](QDialog* dialog) {
             dialog->findChild<QCheckBox*>("checkbox_1")->setChecked(true);  // the text
             dialog->findChild<QLineEdit*>("textb_1")->setText("Text");
             dialog->findChild<QLineEdit*>("textb_2")->setText("Notiz");
             dialog->findChild<QPushButton*>("cb_1")->click();
         });
         whileAsked("Fertig", whileOpen, [&window] { window.ReplaceCommand(); });
         ASSERT_EQ(window.CardIndex().GetEntry(4)[SDaten::Text], "Notiz 5");
     }},
    {"TitleChangedInTheTitleList",
     [](Notizenhorst& window, MessageBoxHook&, const std::function<void()>& whileOpen) {
         window.TitleListCommand();
         FormShowTitles& titles = window.Children().TitleListWindow();
         ASSERT_TRUE(titles.findChild<WListViewEx*>("lv_1")->SelectItem(1));
         titles.findChild<QLineEdit*>("textb_2")->setText("Neuer Titel");
         QTest::mouseClick(titles.findChild<QPushButton*>("cb_change"), Qt::LeftButton);
         whileOpen();
         titles.close();
     }},
    {"FileDescriptionTakenOver",
     [](Notizenhorst& window, MessageBoxHook&, const std::function<void()>& whileOpen) {
         whenModal([whileOpen](QDialog* dialog) {
             dialog->findChild<ExtendedRTB*>("rtb_1")->SetText("Beschreibung");
             dialog->findChild<QAbstractButton*>("cb_apply")->click();
             whileOpen();
             dialog->findChild<QAbstractButton*>("cb_ok")->click();
         });
         window.FilePropertiesCommand();
     }},
    {"ReferencesBuiltAtTheirFertig",
     [](Notizenhorst& window, MessageBoxHook&, const std::function<void()>& whileOpen) {
         whileAsked("Fertig", whileOpen, [&window] { window.RebuildLinksCommand(); });
         ASSERT_FALSE(window.CardIndex().GetEntry(0)[SDaten::References].isEmpty());
     }},
};

INSTANTIATE_TEST_SUITE_P(UserChanges, WhileTheWindowIsOpen, ::testing::ValuesIn(kOpenWindowCases),
                         [](const ::testing::TestParamInfo<OpenWindowCase>& info) { return info.param.name; });

TEST_F(MainWindowBackup, TheCloseWaitsForTheCopyBeingWritten)
{
    startWith(3);
    holdWrites(held.producer(Hold::UntilOpened));
    window->CardIndex().AppendEntry(sampleEntry(4));
    window->WriteBackupCopy();
    held.waitUntilEntered(1);
    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(held.ends(), QStringList({":written"}));
    EXPECT_EQ(bytesOf(file("a.nhb")), savedBytes());
    EXPECT_TRUE(boxes.asked().isEmpty());
}

TEST_F(MainWindowBackup, AFailedCopysReasonStaysReadableInTheStatusBar)
{
    startWith(3);
    window->resize(window->minimumSize());
    held.failFromNowOn();
    holdWrites(held.producer(Hold::UntilOpened));
    QString reported;
    QObject::connect(&window->Backups(), &CardIndexWriter::Failed, window.get(),
                     [&](const QString& reason) { reported = reason; });
    window->WriteBackupCopy();
    held.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reported.isEmpty(); }, 60000));
    auto* pane = backupWarningPane();
    ASSERT_NE(pane, nullptr);
    const QString whole = QStringLiteral("Warnung! Backup konnte nicht erstellt werden: ") + reported;
    EXPECT_EQ(pane->text(), whole);
    ASSERT_TRUE(pane->isElided()) << "the pane is wide enough to show the whole text";
    // The reason's end is on show beside the warning's start, the whole text in the tool tip.
    EXPECT_TRUE(pane->shownText().startsWith(u"Warnung!")) << pane->shownText().toStdString();
    EXPECT_TRUE(pane->shownText().endsWith(reported.right(3))) << pane->shownText().toStdString();
}

// The warning of a copy that was not written stays while the user works on (a question answered,
// another entry shown), since the changes since are not safe from a crash; the next copy that is
// written takes it away.
TEST_F(MainWindowBackup, AFailedCopysWarningStaysUntilACopyIsWritten)
{
    startWith(3);
    std::atomic<bool> failing = true;
    window->Backups().SetProducer(
        [&failing](const CardIndexSnapshot& snapshot, QIODevice& device, const std::atomic<bool>& stop) {
            return !failing && snapshot.WriteTo(device, &stop);
        });
    auto* pane = backupWarningPane();
    ASSERT_NE(pane, nullptr);
    boxes.queue(Answer::Yes);
    boxes.queue(Answer::No);  // no rebuild of the references
    trigger(MainCommand::DeleteEntry);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane->text().startsWith(u"Warnung! Backup konnte nicht"); }, 60000))
        << pane->text().toStdString();
    const QString warning = pane->text();

    trigger(MainCommand::NextEntry);
    EXPECT_EQ(current(), 2u);
    EXPECT_EQ(pane->text(), warning);
    EXPECT_EQ(this->pane(0), " aktiv: Eintrag 2 von 2") << "the entry's pane keeps its text";
    boxes.queue(Answer::No);
    trigger(MainCommand::DeleteEntry);  // answered, nothing changed
    EXPECT_EQ(pane->text(), warning);

    failing = false;
    boxes.queue(Answer::Yes);
    boxes.queue(Answer::No);
    trigger(MainCommand::DeleteEntry);
    ASSERT_TRUE(QTest::qWaitFor([&] { return backupWarning().isEmpty(); }, 60000)) << pane->text().toStdString();
    EXPECT_EQ(this->pane(0), QStringLiteral(" aktiv: Eintrag %1 von 1").arg(current()));
    EXPECT_EQ(bytesOf(file("a.nhb")), savedBytes());
}

// A save that holds every change writes what a failed copy missed: the copy's warning goes with it,
// also when the copy failed just before the save and is reported only after it. A change after the
// save is not safe until its own copy is written.
TEST_F(MainWindowBackup, ASaveThatHoldsEveryChangeTakesAFailedCopysWarningAway)
{
    startWith(3);
    ASSERT_TRUE(QDir().mkpath(file("a.nhb")));  // no copy takes the place of a folder
    auto* warningPane = backupWarningPane();
    ASSERT_NE(warningPane, nullptr);
    const auto shown = [&] {
        return QStringLiteral(" aktiv: Eintrag %1 von %2").arg(current()).arg(window->CardIndex().GetEntryCount());
    };
    window->CardIndex().AppendEntry(sampleEntry(4));
    window->RecordChange();
    ASSERT_TRUE(QTest::qWaitFor([&] { return backupWarning().startsWith(u"Warnung! Backup konnte nicht"); }, 60000))
        << warningPane->text().toStdString();
    EXPECT_TRUE(window->SaveCommand());
    EXPECT_TRUE(backupWarning().isEmpty());
    EXPECT_EQ(pane(0), shown());

    window->CardIndex().AppendEntry(sampleEntry(5));
    window->RecordChange();
    EXPECT_TRUE(window->SaveCommand());
    EXPECT_TRUE(window->Backups().WaitForWrites()) << "a copy's failure that the save made good is told";
    QCoreApplication::processEvents();
    EXPECT_TRUE(backupWarning().isEmpty());
    EXPECT_EQ(pane(0), shown());
    EXPECT_FALSE(window->Settings().dataChanged);

    window->CardIndex().AppendEntry(sampleEntry(6));
    window->RecordChange();
    EXPECT_FALSE(window->Backups().WaitForWrites());
    EXPECT_TRUE(backupWarning().startsWith(u"Warnung! Backup konnte nicht")) << warningPane->text().toStdString();
}

// A backup copy whose name leads to the data file (a link a.nhb -> a.nhn) would put every change
// into the data file, and "Nein" at the quit would keep nothing: it is skipped, and the status bar
// says why as it does for a copy that failed.
TEST_F(MainWindowBackup, ACopyWhoseNameLeadsToTheDataFileIsSkippedAndSaysWhy)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 3));
    ASSERT_TRUE(QFile::link(file("a.nhn"), file("a.nhb")));
    const QByteArray before = bytesOf(file("a.nhn"));
    start({file("a.nhn")});
    window->Settings().Autobackup = true;
    auto* pane = backupWarningPane();
    ASSERT_NE(pane, nullptr);
    boxes.queue(Answer::Yes);
    boxes.queue(Answer::No);
    trigger(MainCommand::DeleteEntry);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane->text().startsWith(u"Warnung!"); }, 60000))
        << pane->text().toStdString();
    EXPECT_EQ(pane->text(), QStringLiteral("Warnung! Backup konnte nicht erstellt werden: Die Datei \"%1\" ist die "
                                           "Datei des geöffneten Notizenhorsts. Sie wird nur beim Speichern des "
                                           "Notizenhorsts geschrieben.")
                                .arg(file("a.nhb")));
    EXPECT_EQ(bytesOf(file("a.nhn")), before);

    boxes.clear();
    boxes.queue(Answer::No);
    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(boxes.asked().size(), 1) << boxes.lastText().toStdString();
    EXPECT_EQ(bytesOf(file("a.nhn")), before) << "\"Nein\" at the quit keeps the file as it was";
    EXPECT_TRUE(QFileInfo(file("a.nhb")).isSymLink());
}

TEST_F(MainWindowBackup, ACopyFailingAsTheProgramClosesIsToldInABox)
{
    startWith(3);
    held.failFromNowOn();
    holdWrites(held.producer(Hold::UntilOpened));
    window->WriteBackupCopy();
    held.waitUntilEntered(1);
    ASSERT_TRUE(closeWindow());
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Beenden");
    EXPECT_TRUE(boxes.lastText().startsWith("Warnung! Backup konnte nicht erstellt werden: "))
        << boxes.lastText().toStdString();
    EXPECT_FALSE(QFile::exists(file("a.nhb")));
}

// The copy beside a writable data file in a folder that takes no new file: its report says what a
// failed save there says, with the folder and the way out.
TEST_F(MainWindowBackup, ACopyInAFolderThatTakesNoNewFileIsToldWithTheFolderAndTheWayOut)
{
    const ClosedDataFolder closed(file("geschlossen"));
    ASSERT_TRUE(closed.holds());
    start({closed.path});
    window->Settings().Autobackup = true;
    window->CardIndex().AppendEntry(sampleEntry(4));
    window->RecordChange();

    auto* pane = backupWarningPane();
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane->text().startsWith(u"Warnung!"); }, 60000));
    EXPECT_TRUE(pane->text().startsWith(QStringLiteral("Warnung! Backup konnte nicht erstellt werden: Der Ordner "
                                                       "\"%1\" erlaubt keine neuen Dateien.")
                                            .arg(closed.folder)))
        << pane->text().toStdString();
    EXPECT_TRUE(pane->text().contains(QStringLiteral("mit \"Speichern unter\" in einem anderen Ordner")))
        << pane->text().toStdString();
    EXPECT_TRUE(window->Settings().dataChanged);
    EXPECT_EQ(closed.fileBytes(), closed.bytes);
    EXPECT_EQ(closed.files(), QStringList{"a.nhn"});
}

TEST_F(MainWindowBackup, ASaveWritesTheDataFileOnlyAfterTheCopyAskedForBeforeIt)
{
    startWith(3);
    const QByteArray before = bytesOf(file("a.nhn"));
    QByteArray dataFileWhileCopying;
    holdWrites([&, inner = held.producer(Hold::UntilOpened)](const CardIndexSnapshot& snapshot, QIODevice& device,
                                                             const std::atomic<bool>& stop) {
        const bool made = inner(snapshot, device, stop);
        dataFileWhileCopying = bytesOf(file("a.nhn"));
        return made;
    });
    window->CardIndex().AppendEntry(sampleEntry(4));
    window->Settings().dataChanged = true;
    window->WriteBackupCopy();
    held.waitUntilEntered(1);
    ASSERT_TRUE(window->SaveCommand());
    EXPECT_EQ(dataFileWhileCopying, before);
    EXPECT_EQ(bytesOf(file("a.nhb")), bytesOf(file("a.nhn")));
    EXPECT_LE(QFileInfo(file("a.nhb")).lastModified(), QFileInfo(file("a.nhn")).lastModified());
}

TEST_F(MainWindowBackup, OpeningAnotherFileLeavesTheOldEntriesToTheReleaseThread)
{
    ASSERT_TRUE(writeDataFile(file("b.nhn"), 2));
    startWith(3);
    // A text of its own: loaded texts share the blocks they were read into with other strings.
    {
        SDaten entry = window->CardIndex().GetEntries()[2];
        entry[SDaten::Text] = QStringLiteral("Probe %1").arg(3);
        window->CardIndex().SetEntry(entry, 2);
    }
    const QString probe = window->CardIndex().GetEntries()[2][SDaten::Text];
    HeldReleases releases;
    window->OpenPath(file("b.nhn"));
    ASSERT_EQ(window->CardIndex().GetEntryCount(), 2u);
    EXPECT_FALSE(probe.isDetached()) << "the old entries were taken apart while the user waited";
    releases.open();
    ReleaseThread::WaitUntilIdle();
    EXPECT_TRUE(probe.isDetached());
}

// The program's own end: the card index is left to the system, not taken apart entry by entry.
TEST_F(MainWindowBackup, TheEndOfTheRunLeavesTheCardIndexToTheSystem)
{
    ASSERT_TRUE(writeDataFile(file("k.nhn"), 3));
    QDir().mkpath(userFolder());
    QString probe;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // Shown once the start-up has read the file.
        if (!MainForm || !MainForm->isVisible())
            return;
        closer.stop();
        probe = MainForm->CardIndex().GetEntries()[2][SDaten::Text];
        MainForm->close();
    });
    closer.start(0);
    ApplicationClass application(userFolder(), CommandLine::FromArguments({file("k.nhn")}));
    EXPECT_EQ(application.Run(), 0);
    ReleaseThread::WaitUntilIdle();
    ASSERT_FALSE(probe.isEmpty());
    EXPECT_FALSE(probe.isDetached());
}

}  // namespace
}  // namespace mainwindowtest
