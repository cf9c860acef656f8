/*
 * Tests a settings object whose public fields mirror the keys of a sectioned INI file.
 * LoadSettings reads the file at FilePath and writes every default when no file exists;
 * SaveSettings writes the fields back, keeps lines and line endings it does not own, and adds
 * missing keys and sections. The tests compare exact bytes of the first file and check how
 * booleans, number lists, fonts and colours are parsed. They also check that values with line
 * breaks are refused, that unreadable or unwritable paths are reported, and what
 * SetDefaultSettings resets. The last test covers reading and replacing the data file extension.
 * Each fixture test works in its own temporary folder.
 */
#include "settings/WSettings.h"

#include "support/FileBytes.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What a first start writes: every key with its default, each section's keys in the order
// they are saved, sections in the order they are first met.
const QByteArray kDefaultFile = "[Einstellungen]\r\n"
                                "ShowHervorhebenAktiv=0\r\n"
                                "Maximized=0\r\n"
                                "ShowStichTip=0\r\n"
                                "Oripaste=1\r\n"
                                "Autobackup=1\r\n"
                                "Steno=0\r\n"
                                "Showpath=0\r\n"
                                "Autoclip=0\r\n"
                                "ShowUeberschrift=0\r\n"
                                "Autokorrekt=1\r\n"
                                "Systray=0\r\n"
                                "MajorBackup=0\r\n"
                                "EmphStich=0\r\n"
                                "EmphWholeWord=0\r\n"
                                "SchnellErweitert=0\r\n"
                                "SpecialSensitiv=0\r\n"
                                "EmphEchtzeit=0\r\n"
                                "Zeitstempel=0\r\n"
                                "RememberSearch=0\r\n"
                                "Verweisabfrage=1\r\n"
                                "Backupabfrage=1\r\n"
                                "LZAutoPop=0\r\n"
                                "OneInstance=0\r\n"
                                "MainSchrift=10.Arial\r\n"
                                "AutorSchrift=9.Arial\r\n"
                                "StichSchrift=9.Arial\r\n"
                                "KommSchrift=9.Arial\r\n"
                                "ListviewSchrift=8.MS Sans Serif\r\n"
                                "BackColor=250 250 250\r\n"
                                "ShowFindColor=230 0 0\r\n"
                                "ListSort=1\r\n"
                                "TooltipSek=3\r\n"
                                "DateFormat=0\r\n"
                                "TimeFormat=0\r\n"
                                "Koordinaten=0 0 0 0\r\n"
                                "MainUserKoord=0 0 0 0\r\n"
                                "MainUserH1Koord=0 0 0 0\r\n"
                                "MainUserH2Koord=0 0 0 0\r\n"
                                "MainUserH3Koord=0 0 0 0\r\n"
                                "MainColWidth=0 0\r\n"
                                "Datenpfad=\r\n"
                                "Backuppfad=\r\n"
                                "Nhnpfad=\r\n"
                                "\r\n"
                                "[ShowWinKoordinaten]\r\n"
                                "ShowUserKoord=0 0 0 0\r\n"
                                "ShowUserH1Koord=0 0 0 0\r\n"
                                "SearchColWidth=0 0\r\n"
                                "\r\n"
                                "[TreeviewKoordinaten]\r\n"
                                "TreeviewUserKoord=0 0 0 0\r\n"
                                "TVColWidth=0 0\r\n"
                                "\r\n"
                                "[NotizWechselKoordinaten]\r\n"
                                "NHCColWidth=0 0 0\r\n"
                                "\r\n"
                                "[FormAnalyseVerweis]\r\n"
                                "VerweisColWidth=0 0 0 0\r\n";

class WSettingsTest : public ::testing::Test
{
protected:
    QString path() const { return dir_.filePath("notizenhorst.ini"); }

    // Returns the settings with only the path set; nothing is read until a test calls
    // LoadSettings.
    WSettings settingsOnFile() const
    {
        WSettings settings;
        settings.SetFilePath(path());
        return settings;
    }

    void writeFile(const QByteArray& bytes) const { writeFileBytes(path(), bytes); }

    QByteArray readFile() const { return readFileBytes(path()); }

    QTemporaryDir dir_;
};

TEST_F(WSettingsTest, FirstStartWritesEveryDefaultAndReadsItBack)
{
    WSettings first = settingsOnFile();
    // The file does not exist yet, so loading creates it, byte for byte kDefaultFile: CRLF endings
    // and a blank line between sections.
    ASSERT_TRUE(first.LoadSettings());
    EXPECT_EQ(readFile(), kDefaultFile);

    WSettings second = settingsOnFile();
    // These fields are changed before loading, and the file's values must replace them, or the
    // comparison with first fails.
    second.Oripaste = false;
    second.ListSort = 2;
    ASSERT_TRUE(second.LoadSettings());
    EXPECT_EQ(second, first);
    // "8.MS Sans Serif" yields point size 8, and "230 0 0" yields that RGB colour.
    EXPECT_EQ(second.ListviewSchrift.toQFont().pointSize(), 8);
    EXPECT_EQ(second.ShowFindColor.toQColor(), QColor(230, 0, 0));

    // An unchanged save leaves the file as it is.
    ASSERT_TRUE(second.SaveSettings());
    // Saving values equal to the file's leaves its bytes unchanged.
    EXPECT_EQ(readFile(), kDefaultFile);
}

TEST_F(WSettingsTest, DefaultFileLivesInThePerUserFolder)
{
    // The default path is the subfolder notizenhorst inside the folder named by XDG_CONFIG_HOME,
    // and a default-constructed object starts on it.
    const QString expected = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("notizenhorst/notizenhorst.ini");
    EXPECT_EQ(WSettings::DefaultFilePath(), expected);
    EXPECT_EQ(WSettings().FilePath(), expected);
}

TEST_F(WSettingsTest, KeepsLinesItDoesNotOwnAndAddsMissingKeysToTheirSections)
{
    // Hand-written file with LF endings, a comment, an unknown key, a foreign section, a
    // Koordinaten key outside [Einstellungen] and a double space inside a colour.
    const QByteArray before = "; written by hand\n"
                              "[Einstellungen]\n"
                              "ListviewSort=3\n"
                              "MainSchrift=12.Times New Roman.Bold.Italic\n"
                              "KommSchrift=11.Nicht Installiert\n"
                              "BackColor=1  2 3\n"
                              "Datenpfad=/home/anna/Notizen/haupt.nhn\n"
                              "\n"
                              "[EinstellungenDrucken]\n"
                              "Checkboxes=1 0 1\n"
                              "\n"
                              "[FormAnalyseVerweis]\n"
                              "Koordinaten=1 2 3 4\n"
                              "VerweisColWidth=10 20 30 40\n";
    writeFile(before);
    WSettings settings = settingsOnFile();
    ASSERT_TRUE(settings.LoadSettings());
    // The ".Bold" part of the font value gives weight 700, and "1  2 3" reads as 1, 2, 3 despite
    // the double space.
    EXPECT_EQ(settings.MainSchrift.weight(), 700);
    EXPECT_EQ(settings.BackColor, WColor(1, 2, 3));
    EXPECT_EQ(settings.VerweisColWidth, (WSettings::Numbers4{10, 20, 30, 40}));
    ASSERT_TRUE(settings.SaveSettings());

    const QList<QByteArray> lines = readFile().split('\n');
    // Every line of the old file is still there, unchanged and in order.
    qsizetype at = 0;
    // Ordered search: each old line must appear at or after the line following the previous match,
    // so new lines may be inserted between them, but none may be dropped, changed or reordered.
    for (const QByteArray& line : before.split('\n')) {
        at = lines.indexOf(line, at);
        ASSERT_GE(at, 0) << line.constData();
        ++at;
    }
    // Missing keys went to the end of their own section (before its blank line), LF kept.
    const qsizetype nhnpfad = lines.indexOf("Nhnpfad=");
    ASSERT_GT(nhnpfad, 0);
    EXPECT_EQ(lines[nhnpfad + 1], QByteArray());
    EXPECT_EQ(lines[nhnpfad + 2], QByteArray("[EinstellungenDrucken]"));
    EXPECT_TRUE(lines.contains("[ShowWinKoordinaten]"));
    EXPECT_FALSE(readFile().contains('\r'));

    WSettings reread = settingsOnFile();
    ASSERT_TRUE(reread.LoadSettings());
    EXPECT_EQ(reread, settings);
}

TEST_F(WSettingsTest, ReadsValuesAsTheFileFormatSays)
{
    // Each value below tests one parsing rule; the comments give the rule, and the expectations
    // after the load give the result.
    writeFile("[Einstellungen]\r\n"
              "Autobackup=true\r\n"  // only "1" is true
              "Steno=1\r\n"
              "Koordinaten=10 20\r\n"  // missing numbers read as 0
              "ListSort=2x\r\n"        // leading digits
              "DateFormat=abc\r\n"
              "OneInstance=1\r\n"  // read straight from the file at start-up, not here
              "MainColWidth='5 6' 7\r\n");
    WSettings settings = settingsOnFile();
    // Koordinaten is overwritten because its key is present. Datenpfad has no key, yet the path
    // set here is emptied, while missing keys like TooltipSek and Oripaste keep their defaults.
    settings.Datenpfad = "/alt.nhn";
    settings.Koordinaten = {9, 9, 9, 9};
    ASSERT_TRUE(settings.LoadSettings());
    EXPECT_FALSE(settings.Autobackup);
    EXPECT_TRUE(settings.Steno);
    EXPECT_EQ(settings.Koordinaten, (WSettings::Numbers4{10, 20, 0, 0}));
    EXPECT_EQ(settings.ListSort, 2);
    EXPECT_EQ(settings.DateFormat, 0);
    EXPECT_EQ(settings.TooltipSek, 3);  // missing key keeps the default
    EXPECT_TRUE(settings.Oripaste);
    EXPECT_FALSE(settings.OneInstance);
    // "'5 6' 7" is expected to give {5, 7}.
    EXPECT_EQ(settings.MainColWidth, (WSettings::Numbers2{5, 7}));
    EXPECT_EQ(settings.Datenpfad, WString());  // a missing path is no path

    ASSERT_TRUE(settings.SaveSettings());
    // Saving writes the field values, so OneInstance becomes 0 even though the file held 1.
    EXPECT_TRUE(readFile().contains("\r\nOneInstance=0\r\n"));
    EXPECT_TRUE(readFile().contains("\r\nAutobackup=0\r\n"));
}

TEST_F(WSettingsTest, ALineBreakInAValueCannotInjectKeys)
{
    WSettings settings = settingsOnFile();
    // The first save creates the file; only the next save sees the values containing line breaks.
    ASSERT_TRUE(settings.SaveSettings());
    settings.Datenpfad = "/tmp/a\r\n[Einstellungen]\r\nOneInstance=1";
    settings.Nhnpfad = "/tmp/b\nSystray=1";
    settings.Steno = true;
    QString error;
    // The save reports failure and names Datenpfad. Neither value with a line break reaches the
    // file, Datenpfad is written empty, and the other fields, such as Steno, are still saved.
    EXPECT_FALSE(settings.SaveSettings(&error));
    EXPECT_TRUE(error.contains("Datenpfad"));
    const QByteArray bytes = readFile();
    EXPECT_FALSE(bytes.contains("OneInstance=1"));
    EXPECT_FALSE(bytes.contains("Systray=1"));
    EXPECT_TRUE(bytes.contains("Steno=1"));  // the other values are still saved
    EXPECT_TRUE(bytes.contains("Datenpfad=\r\n"));
}

TEST_F(WSettingsTest, ReportsFilesItCannotReadOrWrite)
{
    WSettings settings;
    // The parent folder does not exist, so loading fails with an error; an empty path makes saving
    // fail too.
    settings.SetFilePath(dir_.filePath("missing/notizenhorst.ini"));
    QString error;
    EXPECT_FALSE(settings.LoadSettings(&error));
    EXPECT_FALSE(error.isEmpty());
    settings.SetFilePath(QString());
    EXPECT_FALSE(settings.SaveSettings(&error));

    // A settings file that cannot be read is neither overwritten nor taken for missing.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("notizenhorst.ini"));
    // A folder sits at the file's name. Loading fails, and saving must fail as well, so an
    // unreadable file is never replaced by defaults.
    WSettings unreadable = settingsOnFile();
    EXPECT_FALSE(unreadable.LoadSettings());
    EXPECT_FALSE(unreadable.SaveSettings());
}

TEST_F(WSettingsTest, DefaultsLeaveTheMainWindowPlacement)
{
    WSettings settings = settingsOnFile();
    settings.Koordinaten = {1, 2, 3, 4};
    settings.MainUserKoord = {5, 6, 7, 8};
    settings.Datenpfad = "/x.nhn";
    settings.dataChanged = true;
    settings.Autobackup = false;
    // Resets the fields to defaults but keeps Koordinaten and FilePath; MainUserKoord is zeroed,
    // Datenpfad emptied, dataChanged cleared and Autobackup set back to true.
    settings.SetDefaultSettings();
    EXPECT_EQ(settings.Koordinaten, (WSettings::Numbers4{1, 2, 3, 4}));
    EXPECT_EQ(settings.MainUserKoord, (WSettings::Numbers4{}));
    EXPECT_EQ(settings.Datenpfad, WString());
    EXPECT_FALSE(settings.dataChanged);
    EXPECT_TRUE(settings.Autobackup);
    EXPECT_EQ(settings.FilePath(), path());
}

TEST(WSettingsDataFileExtension, ReadsAndReplacesTheExtension)
{
    const struct {
        const char* path;
        const char* extension;
        const char* newExtension;
        const char* newPath;
        bool changed;
    } cases[] = {
        {"/home/anna/haupt.nhb", ".nhb", ".nhn", "/home/anna/haupt.nhn", true},
        {"/home/anna/haupt.nhb", ".nhb", "nhn", "/home/anna/haupt.nhn", true},
        {"/home/anna/haupt", "", ".nhn", "/home/anna/haupt.nhn", true},
        {"/home/an.na/haupt", "", ".nhb", "/home/an.na/haupt.nhb", true},
        {"C:\\Da.ten\\haupt", "", ".nhn", "C:\\Da.ten\\haupt.nhn", true},
        {"/a/b.tar.nhn", ".nhn", ".nhb", "/a/b.tar.nhb", true},
        {"", "", ".nhn", "", false},
        {"/home/anna/", "", ".nhn", "/home/anna/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        WSettings settings;
        settings.Datenpfad = c.path;
        EXPECT_EQ(settings.GetDataFileExtension(), WString(c.extension));
        EXPECT_EQ(settings.SetDataFileExtension(c.newExtension), c.changed);
        EXPECT_EQ(settings.Datenpfad, WString(c.newPath));
    }
}

}  // namespace
