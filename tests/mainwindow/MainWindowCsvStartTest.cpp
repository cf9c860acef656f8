// A CSV file named at start goes through the CSV wizard, as when it is opened; an empty card
// index names no entry in the status bar.
#include "mainwindow/MainWindowFixture.h"

#include "platform/AtomicFile.h"
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QDialog>

namespace mainwindowtest {
namespace {

class MainWindowCsvStart : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(writeDataFile(file("last.nhn"), 3));
        start({file("last.nhn")});
        ASSERT_TRUE(closeWindow());  // the settings remember it as the file used last time
        boxes.clear();
    }

    void writeCsv(const QString& name)
    {
        ASSERT_TRUE(AtomicFile::write(file(name), QByteArray("\"Anmerkung/Text\";\"Autor/Quelle\"\r\n"
                                                             "eins;Erster\r\nzwei;Zweiter\r\n")));
    }

    // The wizard asks its own questions; reading the file as a data file would report it damaged.
    bool damageReported() const
    {
        for (const MessageBox::Request& box : boxes.asked())
            if (box.text.contains(QStringLiteral("Datendatei ist beschädigt")))
                return true;
        return false;
    }
};

void readAll(QDialog* wizard)
{
    auto* next = wizard->findChild<QAbstractButton*>("cb_weiter");
    auto* read = wizard->findChild<QAbstractButton*>("cb_import");
    ASSERT_TRUE(next && read) << "not the CSV wizard: " << wizard->objectName().toStdString();
    next->click();
    read->click();
}

TEST_F(MainWindowCsvStart, TheWizardReadsTheRowsAsAnUnnamedCardIndex)
{
    for (const QString name : {"liste.csv", "LISTE.CSV"}) {
        writeCsv(name);
        whenModal(readAll);
        start({file(name), "2"});
        EXPECT_FALSE(damageReported()) << name.toStdString();
        EXPECT_EQ(boxes.asked().last().title, "CSV-Daten einlesen") << name.toStdString();
        EXPECT_EQ(window->CardIndex().GetEntryCount(), 2u) << name.toStdString();
        EXPECT_EQ(window->CardIndex().GetEntry(1)[SDaten::Author], "Zweiter") << name.toStdString();
        EXPECT_EQ(current(), 2u) << name.toStdString();
        EXPECT_EQ(pane(0), " aktiv: Eintrag 2 von 2") << name.toStdString();
        EXPECT_TRUE(window->Settings().Datenpfad.isEmpty()) << name.toStdString();
        EXPECT_FALSE(window->Settings().dataChanged) << name.toStdString();
        // Without a data file the caption names no file, also after paging.
        EXPECT_EQ(window->windowTitle(), "Notizenhorst") << name.toStdString();
        trigger(MainCommand::NextEntry);
        EXPECT_EQ(window->windowTitle(), "Notizenhorst") << name.toStdString();
        boxes.clear();
    }
}

TEST_F(MainWindowCsvStart, AClosedWizardStartsWithAnEmptyCardIndex)
{
    writeCsv("liste.csv");
    whenModal([](QDialog* wizard) { wizard->reject(); });
    start({file("liste.csv")});
    EXPECT_FALSE(damageReported());
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 0u);
    EXPECT_TRUE(window->Settings().Datenpfad.isEmpty());
    EXPECT_EQ(window->windowTitle(), "Notizenhorst");
    EXPECT_EQ(pane(0), " aktiv: Eintrag 0 von 0");
}

TEST_F(MainWindowCsvStart, ADataFileWithoutEntriesShowsEntryZero)
{
    // "Version2.6", an empty description and the count 0, each ended by a NUL.
    ASSERT_TRUE(AtomicFile::write(file("leer.nhn"), QByteArray("Version2.6") + '\0' + '\0' + '0' + '\0'));
    start({file("leer.nhn")});
    EXPECT_TRUE(boxes.asked().isEmpty());
    EXPECT_EQ(window->CardIndex().GetEntryCount(), 0u);
    EXPECT_EQ(pane(0), " aktiv: Eintrag 0 von 0");
    EXPECT_EQ(pane(1), " Anzeige: Eintrag 0");
}

}  // namespace
}  // namespace mainwindowtest
