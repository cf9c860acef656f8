/*
 * Checks FormLinkListe, the list of the card index's attachments. Each entry's attachment field
 * splits at ';' into items that sort by character code and name their entry in the status bar. The
 * view scrolls wide enough for its widest item, and a filter term narrows the items while reset
 * restores them. Addresses open as they stand, files after a search of the program and data
 * folders, and programs or launchers only after a question. The fixture builds both folders in a
 * temporary directory; Create returns while the window stays open, so tests act on it directly and
 * TearDown closes it.
 */
#include "lists/FormLinkListe.h"

#include "ListTestSupport.h"
#include "platform/widgets/MessageBoxHook.h"
#include "settings/WSettings.h"
#include "support/FileBytes.h"
#include "support/OpenedUrls.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using liststest::cardIndexWith;

class FormLinkListeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings file lives in the temporary directory and goes away with it.
        settings.SetFilePath(dir.filePath(QStringLiteral("notizenhorst.ini")));
        QDir(dir.path()).mkdir(QStringLiteral("programm"));
        QDir(dir.path()).mkdir(QStringLiteral("daten"));
        // "programm" is the folder the list treats as the program's, and "daten" is the card
        // index's folder; the opening test puts a file of the same name in both.
        list.SetProgramFolder(dir.filePath(QStringLiteral("programm")));
        settings.Nhnpfad = WString(dir.filePath(QStringLiteral("daten")));
    }
    void TearDown() override
    {
        if (list.isVisible())
            list.close();
    }
    void open(const QStringList& attachments)
    {
        // Each string is one entry's attachment field and may hold several items separated by ';'.
        data = cardIndexWith(SDaten::Attachments, attachments);
        list.SetData(data.get(), &settings);
        // A failing ASSERT in a helper returns only from the helper, so the calling test goes on
        // unless it checks HasFatalFailure.
        ASSERT_TRUE(list.Create(&owner));
    }
    QListView* view() const { return list.findChild<QListView*>("lb_1"); }
    QString status() const { return list.findChild<QStatusBar*>("statusb")->currentMessage(); }
    // The rows as the list shows them.
    QStringList shown() const
    {
        QStringList rows;
        // Reads the view's model, so the rows are those the filter leaves.
        for (int row = 0; row < view()->model()->rowCount(); ++row)
            rows.append(view()->model()->index(row, 0).data().toString());
        return rows;
    }
    // Setting the current index is what makes the status bar name the item's entry.
    void select(int row) { view()->setCurrentIndex(view()->model()->index(row, 0)); }

    QTemporaryDir dir;
    std::unique_ptr<WDaten> data;
    WSettings settings;
    QWidget owner;
    FormLinkListe list;
    MessageBoxHook boxes;
};

TEST_F(FormLinkListeTest, ItemsSortByTheirCharacterCodesAndTellTheirEntry)
{
    // "B.txt" is entry 1 and "a.txt;A.txt" is entry 2. By code, 'A' (65) comes before 'B' (66) and
    // both come before 'a' (97), so the order is A.txt, B.txt, a.txt, and row 0 belongs to entry
    // 2.
    open({"B.txt", "a.txt;A.txt"});
    EXPECT_EQ(shown(), QStringList({"A.txt", "B.txt", "a.txt"}));
    EXPECT_EQ(status(), QStringLiteral(" Es wurden 3 Einträge gefunden."));
    select(0);
    EXPECT_EQ(status(), QStringLiteral(" Gehört zu Eintrag 2. Es wurden 3 Einträge gefunden."));
}

TEST_F(FormLinkListeTest, TheListScrollsToTheEndOfItsWidestItem)
{
    // A 74-character path, wide enough to overflow the list's viewport.
    const QString widest = QStringLiteral("dokumente\\") + QString(60, u'w') + QStringLiteral(".pdf");
    open({"a.txt;" + widest + ";b.txt"});
    // Lets the window lay itself out, so the viewport width below is its final one.
    QApplication::processEvents();
    const QFontMetrics metrics(view()->font());
    // Pixels of the widest item beyond the viewport; the ASSERT makes sure the item really
    // overflows, otherwise the scroll check would prove nothing.
    const int hidden = metrics.horizontalAdvance(widest) - view()->viewport()->width();
    ASSERT_GT(hidden, 0);
    EXPECT_GE(view()->horizontalScrollBar()->maximum(), hidden);
}

TEST_F(FormLinkListeTest, TheFilterKeepsItemsHoldingTheTermAndResetBringsAllBack)
{
    // "pdf" matches anywhere in an item and in any letter case: "Bericht.PDF" and "pdf\liste.txt"
    // stay, and "foto.jpg" goes.
    open({"Bericht.PDF;foto.jpg", "pdf\\liste.txt"});
    list.findChild<QLineEdit*>("textb_1")->setText(QStringLiteral("pdf"));
    list.findChild<QPushButton*>("cb_1")->click();
    EXPECT_EQ(shown(), QStringList({"Bericht.PDF", "pdf\\liste.txt"}));
    // cb_2 resets: all three items come back and the term box is emptied.
    list.findChild<QPushButton*>("cb_2")->click();
    EXPECT_EQ(list.linkItems().size(), 3);
    EXPECT_TRUE(list.findChild<QLineEdit*>("textb_1")->text().isEmpty());
}

TEST_F(FormLinkListeTest, AddressesOpenAsTheyStandAndFilesAfterBeingFound)
{
    // "notiz.txt" exists in both folders with different contents; the program folder's copy is the
    // one expected to open.
    writeFileBytes(dir.filePath(QStringLiteral("programm/notiz.txt")), "p");
    writeFileBytes(dir.filePath(QStringLiteral("daten/notiz.txt")), "d");
    QDir(dir.path()).mkpath(QStringLiteral("daten/sub"));
    writeFileBytes(dir.filePath(QStringLiteral("daten/sub/bild.png")), "b");
    // Two addresses, a file found in the program folder, one reached through a backslash path
    // below the data folder, and one item that is neither.
    open({"http://a.de;mailto:x@y.de", "notiz.txt;sub\\bild.png;/x http://y"});
    // Collects the URLs the list asks to open.
    OpenedUrls opened;
    // Every item is opened in turn; row order does not matter because the checks below use
    // contains and a total of four.
    for (int row = 0; row < int(list.linkItems().size()); ++row) {
        select(row);
        list.OpenSelectedLink();
    }
    // "/x http://y" names no file anywhere.
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), QStringLiteral("Fehler."));
    EXPECT_EQ(boxes.lastText(), QStringLiteral("Die Datei scheint unter dieser Pfadangabe nicht mehr zu existieren."));
    EXPECT_TRUE(opened.urls.contains(QUrl(QStringLiteral("http://a.de"))));
    EXPECT_TRUE(opened.urls.contains(QUrl(QStringLiteral("mailto:x@y.de"))));
    EXPECT_TRUE(opened.urls.contains(QUrl::fromLocalFile(dir.filePath(QStringLiteral("programm/notiz.txt")))));
    EXPECT_TRUE(opened.urls.contains(QUrl::fromLocalFile(dir.filePath(QStringLiteral("daten/sub/bild.png")))));
    EXPECT_EQ(opened.urls.size(), 4);
}

TEST_F(FormLinkListeTest, AProgramOrALauncherOpensOnlyAfterTheQuestion)
{
    writeFileBytes(dir.filePath(QStringLiteral("daten/start.sh")), "#!/bin/sh\n");
    QFile::setPermissions(dir.filePath(QStringLiteral("daten/start.sh")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    writeFileBytes(dir.filePath(QStringLiteral("daten/app.desktop")), "[Desktop Entry]\n");
    open({"start.sh;app.desktop"});
    OpenedUrls opened;
    // Each launcher asks first; the round answered No opens nothing and the round answered Yes
    // opens both, four questions in all.
    for (const MessageBox::Answer answer : {MessageBox::Answer::No, MessageBox::Answer::Yes}) {
        for (int row = 0; row < 2; ++row) {
            boxes.queue(answer);
            select(row);
            list.OpenSelectedLink();
        }
    }
    ASSERT_EQ(boxes.asked().size(), 4);
    for (const MessageBox::Request& request : boxes.asked())
        EXPECT_EQ(request.title, QStringLiteral("Verknüpfung öffnen"));
    // In list order, "app.desktop" sorts before "start.sh".
    EXPECT_EQ(opened.urls, QList<QUrl>({QUrl::fromLocalFile(dir.filePath(QStringLiteral("daten/app.desktop"))),
                                        QUrl::fromLocalFile(dir.filePath(QStringLiteral("daten/start.sh")))}));
}

TEST_F(FormLinkListeTest, EnterInTheListOpensTheSelectedItem)
{
    open({"http://a.de"});
    OpenedUrls opened;
    select(0);
    // Return in the list opens the current item and leaves the list still holding it.
    QTest::keyClick(view(), Qt::Key_Return);
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(list.linkItems().size(), 1);
}

TEST(FormLinkListeAddressTest, OnlyALeadingPrefixMakesAnAddress)
{
    // A scheme prefix counts in any letter case and need not be a web scheme; a scheme later in
    // the text, or a drive letter with a colon, does not make an address.
    EXPECT_TRUE(FormLinkListe::IsAddress(QStringLiteral("HTTPS://a.de")));
    EXPECT_TRUE(FormLinkListe::IsAddress(QStringLiteral("Outlook:abc")));
    EXPECT_FALSE(FormLinkListe::IsAddress(QStringLiteral("/x http://y")));
    EXPECT_FALSE(FormLinkListe::IsAddress(QStringLiteral("C:\\http.txt")));
}

}  // namespace
