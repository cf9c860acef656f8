// The windows the result window opens for its listed entries, driven through the real window.
#include "search/FormShowFixture.h"

#include "controls/ExtendedRTB.h"
#include "editor/FormBigView.h"
#include "editor/FormLink.h"
#include "exchange/DialogAnswers.h"
#include "exchange/FormDrucken.h"
#include "exchange/FormExportType.h"
#include "exchange/FormTHExport.h"
#include "lists/FormAuliste.h"
#include "lists/FormLitListe.h"
#include "lists/FormStichwahl.h"
#include "lists/ListTestSupport.h"
#include "lists/SortedListBox.h"
#include "support/FileBytes.h"
#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

namespace {

using showtest::searchFor;

// Extends the result-window fixture with a helper that runs a menu command while a handler drives
// the modal window it opens. The answers member has pdf, files and folders fields, which tests set
// before a command and later find as output paths.
class FormShowWindowsTest : public showtest::FormShowFixture
{
protected:
    // Runs the menu command `id` with `drive` acting on the modal window of class Window it opens.
    template <typename Window>
    void runCommand(int id, const std::function<void(Window*)>& drive)
    {
        // Proves the expected dialog appeared at all; otherwise a handler that never ran would let
        // the test pass.
        bool opened = false;
        whenModal([&](QDialog* dialog) {
            opened = true;
            // qobject_cast gives null for a dialog of another class; the ASSERT then ends the
            // handler and reports the dialog's object name.
            auto* window = qobject_cast<Window*>(dialog);
            ASSERT_NE(window, nullptr) << dialog->objectName().toStdString();
            drive(window);
        });
        command(id);
        EXPECT_TRUE(opened);
    }
    // A click on a row, as the user selects an entry.
    void clickRow(int row)
    {
        // Clicks the centre of the row's first cell through the viewport, so the selection goes
        // through the mouse handling. The ASSERT confirms the click landed.
        const QRect cell = list()->visualRect(list()->model()->index(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_EQ(list()->GetSelectedItem(), row);
    }
    static void click(QWidget* window, const char* name)
    {
        window->findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
    }
    void setAuthor(long number, const QString& author)
    {
        // The number is one-based; the data is indexed from zero.
        SDaten e = data.GetEntry(number - 1);
        e[SDaten::Author] = author;
        data.SetEntry(e, number - 1);
    }
    DialogAnswers answers;
};

int pdfPages(const QString& path)
{
    // Counts page objects in the PDF. The trailing [^s] keeps the "/Pages" tree node from being
    // counted.
    return int(QString::fromLatin1(readFileBytes(path)).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

TEST_F(FormShowWindowsTest, PrintingTheResultsPrintsTheListedEntriesOnTheOwnersPrinter)
{
    QPrinter printer;
    form.SetPrinter(&printer);
    answers.pdf = dir.filePath("ergebnisse.pdf");
    open(searchFor("Garten", 1));
    runCommand<FormDrucken>(FormShow_Base::kPrint, [&](FormDrucken* dialog) {
        // The listed entries are the range: the other choices are off.
        EXPECT_FALSE(dialog->findChild<QRadioButton*>("optb_2")->isEnabled());
        click(dialog, "cb_1");
    });
    EXPECT_EQ(printer.outputFileName(), answers.pdf);
    EXPECT_EQ(pdfPages(answers.pdf), 2);  // entries 3 and 4, each from a new page
    EXPECT_EQ(boxes.lastTitle(), "Fertig.");
}

TEST_F(FormShowWindowsTest, ExportWritesTheListedEntriesInRowOrder)
{
    open(searchFor("Garten", 1));
    // A click on header section 0 reverses the listed order to entries 4 and 3.
    QTest::mouseClick(list()->header()->viewport(), Qt::LeftButton, {},
                      QPoint(list()->header()->sectionViewportPosition(0) + 5, 5));  // 4, 3
    answers.files = {dir.filePath("auswahl")};
    runCommand<FormExportType>(FormShow_Base::kExport, [&](FormExportType* dialog) {
        dialog->findChild<QCheckBox*>("checkbox_1")->setChecked(false);  // no titles
        click(dialog, "cb_1");
    });
    // The export is read as NUL-separated strings. The checks expect the count 2 first and
    // "Garten" ahead of "Haus und Garten", in line with the reversed rows.
    const QList<QByteArray> strings = readFileBytes(dir.filePath("auswahl.nhx")).split('\0');
    ASSERT_GE(strings.size(), 10);
    EXPECT_EQ(strings[0], "2");
    EXPECT_EQ(strings[1], "Garten");
    EXPECT_EQ(strings[8], "Haus und Garten");
}

TEST_F(FormShowWindowsTest, TextExportWritesOneFilePerListedEntry)
{
    open(searchFor("Haus", 1));
    // The "Haus" search lists entries 1, 3, 5, 7 and 9, so after removing the first row four files
    // are expected.
    command(FormShow_Base::kRemoveRow);  // entry 1 goes from the list
    answers.folders = {dir.path() + "/"};
    runCommand<FormTHExport>(FormShow_Base::kExportText, [&](FormTHExport* dialog) {
        EXPECT_FALSE(dialog->findChild<QRadioButton*>("optb_1")->isEnabled());
        click(dialog, "cb_1");
    });
    const QStringList written = QDir(dir.path()).entryList({"Notizen - *.txt"});
    EXPECT_EQ(written.size(), 4) << written.join(", ").toStdString();
    EXPECT_TRUE(written.contains("Notizen - Eintrag 5_ Titel 5.txt")) << written.join(", ").toStdString();
    EXPECT_FALSE(written.contains("Notizen - Eintrag 1_ Titel 1.txt"));
}

TEST_F(FormShowWindowsTest, TheLiteratureListGetsTheAuthorOfEveryRow)
{
    // Only entry 3 gets its own author; every other row keeps "Autor".
    setAuthor(3, "Meier");
    open(searchFor("Haus", 1));
    QString text;
    runCommand<FormLitListe>(FormShow_Base::kLiteratureList, [&](FormLitListe* window) {
        EXPECT_EQ(window->mode, 2);
        const WString autor(u"Autor");
        // One author per listed row, in row order, repeats included.
        EXPECT_EQ(window->authorList, (WArray<WString>{autor, WString(u"Meier"), autor, autor, autor}));
        text = window->LiteratureText();
    });
    // The text names each author once, "Autor" and then "Meier", each followed by a blank line.
    EXPECT_EQ(text, "Autor\r\n\r\nMeier\r\n\r\n");
}

TEST_F(FormShowWindowsTest, TheFullViewShowsTheSelectedTextAndFollowsTheSelection)
{
    open(searchFor("Haus", 6));
    QMenu* popup = form.PopupMenu(FormShow_Base::Popup::Main);
    QAction* popupItem = form.PopupAction(FormShow_Base::Popup::Main, FormShow_Base::kPopupFullView);
    EXPECT_TRUE(popupItem->isVisible());
    // Row 1 is too short for the full view, so both the popup item and the menu command are
    // disabled.
    clickRow(1);  // "Baum": too short for a window of its own
    // Emitting aboutToShow runs the handler that enables or disables the popup items, without
    // opening the menu.
    emit popup->aboutToShow();
    EXPECT_FALSE(popupItem->isEnabled());
    EXPECT_FALSE(form.MenuAction(FormShow_Base::kFullView)->isEnabled());

    clickRow(2);
    EXPECT_TRUE(form.MenuAction(FormShow_Base::kFullView)->isEnabled());
    command(FormShow_Base::kFullView);
    FormBigView& view = form.FullViewWindow();
    ASSERT_TRUE(view.IsOpen());
    EXPECT_TRUE(view.isVisible());
    auto* shown = view.findChild<ExtendedRTB*>("rtb_main");
    EXPECT_EQ(shown->toPlainText().trimmed(), "Haus und Garten");

    // With the view open, the popup item shows the newly selected row's text in the same view.
    clickRow(0);
    emit popup->aboutToShow();
    ASSERT_TRUE(popupItem->isEnabled());
    popupItem->trigger();
    EXPECT_EQ(shown->toPlainText().trimmed(), "ein Haus");
    view.close();
}

TEST_F(FormShowWindowsTest, TheKeywordFilterRunsTheChooserOverTheListedEntries)
{
    open(searchFor("Haus", 1));
    QStringList offered;
    // Acts only once the chooser is built and no longer busy, because its keyword list is filled
    // before then.
    liststest::whenReady<FormStichwahl>([](FormStichwahl* w) { return w->IsBuilt() && !w->IsBusy(); },
                                        [&](FormStichwahl* chooser) {
                                            offered = chooser->Items();
                                            auto* box = chooser->findChild<SortedListBox*>("lb_1");
                                            for (const char* item : {"k1", "k5"})
                                                box->SetSelected(box->List().FindExact(item), true);
                                            // With OR, entries carrying k1 or k5 are kept: 1 and
                                            // 5. The filter stays in the same tab and marks the
                                            // results as changed.
                                            click(chooser, "optb_2");  // OR
                                            click(chooser, "cb_ok");
                                        });
    form.findChild<QPushButton*>("cb_filter")->click();
    EXPECT_EQ(offered, (QStringList{"Haus", "k1", "k3", "k5", "k7", "k9"}));
    EXPECT_EQ(rows(), (WArray<long>{1, 5}));
    EXPECT_EQ(form.StatusText(), " Es wurden 2 Einträge gefunden. Suchbegriffe sind Oder-verknüpft.");
    EXPECT_TRUE(form.ResultsChanged());
    EXPECT_EQ(tabs()->count(), 1);
}

TEST_F(FormShowWindowsTest, TheAuthorFilterKeepsTheChosenAuthorsInANewTab)
{
    setAuthor(3, "Meier");
    // The lowercase "meier" on entry 7 is kept along with "Meier" because the match ignores case.
    setAuthor(7, "meier");
    open(searchFor("Haus", 1));
    QStringList offered;
    liststest::whenUp<FormAuliste>([&](FormAuliste* authors) {
        offered = authors->Authors();
        auto* box = authors->findChild<SortedListBox*>("lb_1");
        const int row = box->List().FindExact("Meier");
        box->SetSelected(row, true);
        box->SetCaretRow(row);
        authors->findChild<QCheckBox*>("checkbox_1")->setChecked(true);  // a new tab
        click(authors, "cb_ok");
    });
    form.findChild<QPushButton*>("cb_afilter")->click();
    EXPECT_TRUE(offered.contains("Meier")) << offered.join(", ").toStdString();
    EXPECT_EQ(rows(), (WArray<long>{3, 7}));  // letter case of A-Z aside
    EXPECT_EQ(tabs()->count(), 2);
    // The new tab holds the filtered rows, while the first tab keeps all five original numbers.
    EXPECT_EQ(form.Tabs().records.at(0).numbers, (WArray<long>{1, 3, 5, 7, 9}));
}

TEST_F(FormShowWindowsTest, ACancelledFilterChangesNothing)
{
    open(searchFor("Haus", 1));
    // Rejecting the author window must leave both the rows and the tabs as they were.
    liststest::whenUp<FormAuliste>([&](FormAuliste* authors) { authors->reject(); });
    form.findChild<QPushButton*>("cb_afilter")->click();
    EXPECT_EQ(rows(), (WArray<long>{1, 3, 5, 7, 9}));
    EXPECT_EQ(tabs()->count(), 1);
}

class FormShowAttachmentsTest : public FormShowWindowsTest
{
protected:
    FormShowAttachmentsTest()
    {
        // Gives entry 4 two attachments, separated by ';'.
        SDaten e = data.GetEntry(3);
        e[SDaten::Attachments] = "a.txt;b.txt";
        data.SetEntry(e, 3);  // entry 4
    }
    // Clicking the link label opens the attachment dialog for the selected entry.
    void clickLabel() { QTest::mouseClick(form.findChild<QLabel*>("label_link"), Qt::LeftButton); }
};

TEST_F(FormShowAttachmentsTest, AChangedListIsStoredAndTheOwnerTold)
{
    open(searchFor("Garten", 1));
    // In the "Garten" search row 1 is entry 4, the one with attachments.
    clickRow(1);
    whenModal([](QDialog* dialog) {
        auto* links = qobject_cast<FormLink*>(dialog);
        ASSERT_NE(links, nullptr);
        dialog->findChild<QListWidget*>("lb_1")->findItems("a.txt", Qt::MatchExactly).first()->setSelected(true);
        links->DeleteLink();
        click(dialog, "cb_1");
    });
    clickLabel();
    // Delivers the number posted to the owner, so owner.received can be checked directly.
    QCoreApplication::processEvents();
    EXPECT_EQ(data.GetEntry(3)[SDaten::Attachments], "b.txt");
    EXPECT_TRUE(form.entryChanged);
    EXPECT_TRUE(form.requestPending);
    // changedEntry is the zero-based index, so entry 4 is reported as 3.
    EXPECT_EQ(form.changedEntry, 3);
    EXPECT_EQ(owner.received, QList<qint64>{0});
}

TEST_F(FormShowAttachmentsTest, ACancelledDialogOrAnEntryWithoutAttachmentsWritesAndPostsNothing)
{
    open(searchFor("Garten", 1));
    clickRow(0);  // entry 3 has no attachments: the label is off
    EXPECT_FALSE(form.findChild<QLabel*>("label_link")->isEnabled());
    clickRow(1);
    whenModal([](QDialog* dialog) {
        dialog->findChild<QListWidget*>("lb_1")->item(0)->setSelected(true);
        qobject_cast<FormLink*>(dialog)->DeleteLink();
        // cb_2 closes the dialog without keeping the deletion, so the attachments stay unchanged.
        click(dialog, "cb_2");
    });
    clickLabel();
    QCoreApplication::processEvents();
    EXPECT_EQ(data.GetEntry(3)[SDaten::Attachments], "a.txt;b.txt");
    EXPECT_FALSE(form.entryChanged);
    EXPECT_TRUE(owner.received.isEmpty());
}

}  // namespace
