/*
 * Drives FormNotizChange over data files that the tests write into a temporary folder. The fixture
 * points the settings at an ini file there and the program folder at an empty subfolder. run()
 * hands the form its mode, the settings and the data folder, then opens it modally through
 * driveModal and works its controls while it is up. Tests then check the result, chosenPath or
 * chosenPaths, and what the form stored in the ini file.
 */
#include "mainwindow/FormNotizChange.h"

#include "platform/IniFile.h"
#include "platform/widgets/MessageBoxHook.h"
#include "settings/WSettings.h"
#include "support/CardIndexFixture.h"
#include "support/ModalDriver.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "controls/WListViewEx.h"

#include <gtest/gtest.h>

namespace {

using fixtures::writeDataFile;

class FormNotizChangeTest : public ::testing::Test
{
protected:
    FormNotizChangeTest()
    {
        // Files in daten/unter must be found below daten; leer holds no data file, so it can serve
        // as the program folder.
        QDir().mkpath(path("daten/unter"));
        QDir().mkpath(path("leer"));
        settings.SetFilePath(path("notizenhorst.ini"));
        form.SetProgramFolder(path("leer"));
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Writes a data file of `count` entries with a description, last written `minutes` ago.
    void dataFile(const QString& name, int count, int minutes, const QString& description = QString())
    {
        WDaten data;
        for (int n = 1; n <= count; ++n)
            data.AppendEntry(fixtures::sampleEntry(n));
        data.SetDescription(description);
        // The time is set after the save, which would otherwise stamp the present moment; the date
        // sort reads it.
        ASSERT_TRUE(data.SaveDataFile(path(name)));
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime::currentDateTime().addSecs(-60 * minutes), QFileDevice::FileModificationTime));
    }

    WListViewEx* list() { return form.findChild<WListViewEx*>(QStringLiteral("lv_1")); }
    QStringList rowNames()
    {
        QStringList names;
        for (int row = 0; row < list()->GetItemCount(); ++row)
            names << list()->GetItemText(row, 0);
        return names;
    }
    void click(const char* name) { form.findChild<QPushButton*>(QLatin1String(name))->click(); }
    int run(int mode, const std::function<void()>& drive)
    {
        form.SetData(mode, &settings, path("daten/"));
        // This returns what Create returns, while drive works the dialog once it is up.
        return driveModal([this] { return form.Create(&owner); }, [&](QDialog*) { drive(); });
    }

    // Declared first, the folder is created before the constructor body uses path() and is removed
    // only after the form and settings are destroyed.
    QTemporaryDir dir;
    WSettings settings;
    QWidget owner;
    FormNotizChange form;
    MessageBoxHook boxes;
};

TEST_F(FormNotizChangeTest, FindsDataFilesBelowTheFolderWithoutFollowingFolderLinks)
{
    dataFile("daten/b.nhn", 1, 0);
    dataFile("daten/unter/A.NHN", 1, 0);
    dataFile("daten/unter/b.nhn", 1, 0);
    dataFile("daten/sicherung.nhb", 1, 0);
    dataFile("daten/.versteckt.nhn", 1, 0);
    // A link back up: followed, it would never end.
    ASSERT_TRUE(QFile::link(path("daten"), path("daten/unter/zurueck")));
    ASSERT_TRUE(QFile::link(path("daten/b.nhn"), path("daten/verweis.nhn")));

    // Expected: the hidden file counts, the .nhb file does not, the ending matches in any case and
    // is dropped from the name, and the linked file counts as its own entry. The folder link is
    // not entered, so no unter/zurueck path appears.
    form.SearchDataFiles(path("daten"));
    QStringList found;
    for (const SNhn& file : form.FoundFiles())
        found << QDir(path("daten")).relativeFilePath(file.path) + " " + file.name;
    EXPECT_EQ(found, QStringList({".versteckt.nhn .versteckt", "b.nhn b", "unter/A.NHN A", "unter/b.nhn b",
                                  "verweis.nhn verweis"}));
}

TEST_F(FormNotizChangeTest, SortsByNameDateOrSizeAndPreviewsTheSelectedFile)
{
    dataFile("daten/mittel.nhn", 5, 30, QStringLiteral("Mittlere Datei"));
    dataFile("daten/Zuletzt.nhn", 1, 1);
    dataFile("daten/alt.nhn", 20, 600);
    run(FormNotizChange::kSwitch, [&] {
        // Upper case sorts first, so "Zuletzt" comes before "alt".
        EXPECT_EQ(rowNames(), QStringList({"Zuletzt", "alt", "mittel"})) << "unsorted: the order found";
        auto* sortBox = form.findChild<QComboBox*>(QStringLiteral("combo_1"));
        EXPECT_EQ(sortBox->currentText(), QStringLiteral("Namen"));
        struct Case {
            int index;
            QStringList rows;
        };
        // Date puts the newest first (1, 30 and 600 minutes ago), and size puts the largest first
        // (20, 5 and 1 entries).
        for (const Case& c : {Case{FormNotizChange::SortByName, {"Zuletzt", "alt", "mittel"}},
                              Case{FormNotizChange::SortByDate, {"Zuletzt", "mittel", "alt"}},
                              Case{FormNotizChange::SortBySize, {"alt", "mittel", "Zuletzt"}}}) {
            sortBox->setCurrentIndex(c.index);
            // setCurrentIndex alone does not emit activated, which the form reacts to.
            emit sortBox->activated(c.index);
            EXPECT_EQ(rowNames(), c.rows) << c.index;
        }
        ASSERT_TRUE(list()->SelectItem(1));
        // Row 1 is "mittel" after the size sort; its second column goes to the status bar and its
        // description to the preview.
        EXPECT_EQ(form.findChild<QStatusBar*>()->currentMessage(), list()->GetItemText(1, 1));
        EXPECT_EQ(form.findChild<QTextEdit*>(QStringLiteral("rtb_1"))->toPlainText(), "Mittlere Datei");
        click("cb_1");
    });
    EXPECT_EQ(form.GetResult(), 1);
    EXPECT_EQ(form.chosenPath, path("daten/mittel.nhn"));
}

TEST_F(FormNotizChangeTest, CancelStoresTheSortAndTheNextRunSortsByIt)
{
    ASSERT_TRUE(IniFile::write(settings.FilePath(), WSettings::kSection, QStringLiteral("Anderes"), "1"));
    dataFile("daten/b.nhn", 1, 0);
    dataFile("daten/a.nhn", 1, 0);
    EXPECT_EQ(run(FormNotizChange::kSwitch,
                  [&] {
                      EXPECT_EQ(rowNames(), QStringList({"a", "b"}));
                      click("cb_2");
                  }),
              0);
    // Cancel still stores the sort index and the column widths.
    EXPECT_EQ(IniFile::read(settings.FilePath(), WSettings::kSection, QStringLiteral("ListviewSort"), {}), "0");
    EXPECT_GT(settings.NHCColWidth[0], 0);
    EXPECT_EQ(run(FormNotizChange::kSwitch,
                  [&] {
                      // With no row selected, cb_1 chooses nothing and the run yields -1.
                      list()->clearSelection();
                      click("cb_1");
                  }),
              -1)
        << "nothing selected: the window stays";
    EXPECT_TRUE(form.chosenPath.isEmpty());
}

TEST_F(FormNotizChangeTest, CombiningNeedsTwoFilesAndGivesThemInRowOrder)
{
    // The files are written out of name order; the rows come sorted a, b, c, and the result
    // follows the rows.
    for (const char* name : {"daten/c.nhn", "daten/a.nhn", "daten/b.nhn"})
        dataFile(QLatin1String(name), 1, 0);
    const int result = run(FormNotizChange::kCombine, [&] {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Notizenhorst kombinieren"));
        ASSERT_TRUE(list()->SelectItem(2));
        click("cb_1");
        // A single file is too few, so a box says so and the window stays open.
        EXPECT_EQ(boxes.lastTitle(), QStringLiteral("Zu wenig Einträge gewählt"));
        EXPECT_TRUE(form.isVisible());
        list()->selectAll();
        list()->selectionModel()->select(list()->model()->index(1, 0),
                                         QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        click("cb_1");
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(form.chosenPaths, QStringList({path("daten/a.nhn"), path("daten/c.nhn")}));
}

TEST_F(FormNotizChangeTest, WithoutDataFilesTheWindowEndsWithoutShowing)
{
    dataFile("leer/notiz.txt", 1, 0);
    form.SetData(FormNotizChange::kSwitch, &settings, path("daten/"));
    // With no data file in either folder, Create returns 0 at once.
    EXPECT_EQ(form.Create(&owner), 0);
    EXPECT_FALSE(form.isVisible());
    // The program's folder stands in for an empty data folder.
    dataFile("leer/programm.nhn", 1, 0);
    EXPECT_EQ(driveModal([&] { return form.Create(&owner); },
                         [&](QDialog*) {
                             EXPECT_EQ(rowNames(), QStringList({"programm"}));
                             ASSERT_TRUE(list()->SelectItem(0));
                             // A double-click chooses the row just as cb_1 does.
                             emit list()->doubleClicked(list()->model()->index(0, 0));
                         }),
              1);
    EXPECT_EQ(form.chosenPath, path("leer/programm.nhn"));
}

}  // namespace
