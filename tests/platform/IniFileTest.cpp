/*
 * Tests IniFile's loading, lookup, in-place editing and saving. Lookups ignore case and take the
 * first match, and writes change only the affected line while all others are kept byte for byte.
 * Files are read as UTF-8 or else Windows-1252, and changed files are written as UTF-8. Names and
 * values that would not read back are refused, and save writes only when something changed.
 */
#include "platform/IniFile.h"

#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets its own QTemporaryDir, which removes its folder with the fixture, so no file from
// one test reaches another.
class IniFileTest : public ::testing::Test
{
protected:
    QString path() const { return dir_.filePath("test.ini"); }

    void writeFile(const QByteArray& bytes) const { writeFileBytes(path(), bytes); }

    QByteArray readFile() const { return readFileBytes(path()); }

    // Loads `before`, sets one value, saves and returns the file.
    QByteArray afterWrite(const QByteArray& before, const QString& section, const QString& key, const QString& value)
    {
        // afterWrite uses EXPECT rather than ASSERT, so the file bytes are still returned for
        // comparison when a step fails.
        writeFile(before);
        IniFile file(path());
        EXPECT_TRUE(file.load());
        EXPECT_TRUE(file.setValue(section, key, value));
        EXPECT_TRUE(file.save());
        return readFile();
    }

    QTemporaryDir dir_;
};

TEST_F(IniFileTest, LooksUpLikeTheProfileFunctions)
{
    // The sample covers a comment holding '=', a key outside any section, padded and quoted
    // values, a missing value, a line without '=', a duplicate key in another case and a second
    // section with the same name.
    writeFile("; comment=ignored\r\n"
              "top=outside any section\r\n"
              "[Einstellungen]\r\n"
              "  TooltipSek = 5  \r\n"
              "Quoted=\"  kept blanks  \"\r\n"
              "Single='x'\r\n"
              "Half=\"open\r\n"
              "Empty=\r\n"
              "NoEquals\r\n"
              "tooltipsek=second\r\n"
              "[einstellungen]\r\n"
              "Later=in a second section of the same name\r\n"
              "[Other]\r\n"
              "TooltipSek=7\r\n");
    IniFile file(path());
    ASSERT_TRUE(file.load());
    const struct {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Einstellungen", "TooltipSek", "5"},            // blanks around key and value go
        {"EINSTELLUNGEN", "tooltipsek", "5"},            // names ignore case, the first key wins
        {"Einstellungen", "Quoted", "  kept blanks  "},  // one pair of enclosing quotes goes
        {"Einstellungen", "Single", "x"},
        {"Einstellungen", "Half", "\"open"},
        {"Einstellungen", "Empty", ""},
        {"Einstellungen", "NoEquals", ""},
        {"Einstellungen", "Later", "NOT_FOUND"},  // only the first section of a name counts
        {"Other", "TooltipSek", "7"},
        {"Einstellungen", "top", "NOT_FOUND"},
        {"Missing", "TooltipSek", "NOT_FOUND"},
    };
    // "NOT_FOUND" as the default tells a missing key apart from an empty value such as the Empty
    // or NoEquals rows.
    for (const auto& c : cases)
        EXPECT_EQ(file.value(QString(c.section), QString(c.key), "NOT_FOUND"), QString(c.expected))
            << c.section << "/" << c.key;
}

TEST_F(IniFileTest, WritesKeepEveryOtherLineByteForByte)
{
    const struct {
        const char* name;
        QByteArray before;
        const char* section;
        const char* key;
        const char* value;
        QByteArray after;
    } cases[] = {
        {"replace in place, keeping the key's spelling and spacing", "; mine\r\n[A]\r\nKey = old ; tail\r\nother=1\r\n",
         "a", "KEY", "new", "; mine\r\n[A]\r\nKey =new\r\nother=1\r\n"},
        {"same value: nothing changes", "[A]\r\nKey = 1 \r\n", "A", "Key", "1", "[A]\r\nKey = 1 \r\n"},
        {"new key at the end of its section, before the blank line", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "New",
         "v", "[A]\r\nx=1\r\nNew=v\r\n\r\n[B]\r\ny=2\r\n"},
        {"new key in the last section without a final line end", "[A]\nx=1", "A", "New", "v", "[A]\nx=1\nNew=v\n"},
        {"new section at the end, LF file stays LF", "[A]\nx=1\n", "B", "k", "v", "[A]\nx=1\n\n[B]\nk=v\n"},
        {"new file gets CR LF", "", "A", "k", "v", "[A]\r\nk=v\r\n"},
        {"blanks at the ends are quoted so they read back", "[A]\r\n", "A", "k", " v ", "[A]\r\nk=\" v \"\r\n"},
        {"enclosing quotes are quoted so they read back", "[A]\r\n", "A", "k", "'v'", "[A]\r\nk=\"'v'\"\r\n"},
        {"a key without a value gets one", "[A]\r\nflag\r\n", "A", "flag", "1", "[A]\r\nflag=1\r\n"},
        {"byte order mark kept", "\xEF\xBB\xBF[A]\r\nk=1\r\n", "A", "k", "2", "\xEF\xBB\xBF[A]\r\nk=2\r\n"},
    };
    // Each row is written and then loaded afresh, so the value must read back exactly as it was
    // set. This is why values with blanks at the ends or enclosing quotes were wrapped in double
    // quotes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(afterWrite(c.before, c.section, c.key, c.value), c.after);
        IniFile reread(path());
        ASSERT_TRUE(reread.load());
        EXPECT_EQ(reread.value(QString(c.section), QString(c.key), "NOT_FOUND"), QString(c.value));
    }
}

TEST_F(IniFileTest, ReadsUtf8ElseWindows1252AndWritesUtf8)
{
    // 0xFC and 0xDF are not valid UTF-8, so the file loads as Windows-1252. After a change, save
    // rewrites the whole file as UTF-8, the untouched Pfad line included.
    writeFile("[A]\r\nPfad=C:\\Gr\xFC\xDF"
              "e\r\n");
    IniFile file(path());
    ASSERT_TRUE(file.load());
    EXPECT_EQ(file.value(u"A", u"Pfad", QString()), QString::fromUtf16(u"C:\\Grüße"));
    ASSERT_TRUE(file.setValue(u"A", u"Neu", QString::fromUtf16(u"/home/jürgen")));
    ASSERT_TRUE(file.save());
    EXPECT_EQ(readFile(), QByteArray("[A]\r\nPfad=C:\\Gr\xC3\xBC\xC3\x9F"
                                     "e\r\nNeu=/home/j\xC3\xBCrgen\r\n"));
    ASSERT_TRUE(file.load());
    EXPECT_EQ(file.value(u"A", u"Neu", QString()), QString::fromUtf16(u"/home/jürgen"));
}

TEST_F(IniFileTest, RefusesLineBreaksAndNamesThatWouldNotReadBack)
{
    const QByteArray before = "[A]\r\nk=1\r\n";
    writeFile(before);
    IniFile file(path());
    ASSERT_TRUE(file.load());
    // Values holding CR or LF are refused, and so are keys holding '=', section names holding ']'
    // or a line end, and empty keys. Nothing changes, so isModified stays false and save keeps the
    // original bytes.
    for (const char* value : {"x\r\n[B]\r\nevil=1", "x\nevil=1", "x\r"})
        EXPECT_FALSE(file.setValue(u"A", u"k", QString(value))) << value;
    EXPECT_FALSE(file.setValue(u"A", u"k=x", "1"));
    EXPECT_FALSE(file.setValue(u"A]", u"k", "1"));
    EXPECT_FALSE(file.setValue(u"A", u"", "1"));
    EXPECT_FALSE(file.setValue(u"A\n[B", u"k", "1"));
    EXPECT_FALSE(file.isModified());
    ASSERT_TRUE(file.save());
    EXPECT_EQ(readFile(), before);
    // No injected "[B]" section reached the file.
    EXPECT_EQ(IniFile::read(path(), u"B", u"evil", "NOT_FOUND"), QString("NOT_FOUND"));

    QString error;
    // The static write refuses the same values and reports why through the error text.
    EXPECT_FALSE(IniFile::write(path(), u"A", u"k", "a\nb", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(IniFileTest, ReportsFailuresAndLeavesAnUnreadableFileAlone)
{
    // A missing file loads as an empty one: exists stays false and lookups return the default.
    IniFile missing(path());
    EXPECT_TRUE(missing.load());  // a missing file is an empty one
    EXPECT_FALSE(missing.exists());
    EXPECT_EQ(missing.value(u"A", u"k", "d"), QString("d"));

    QString error;
    EXPECT_FALSE(IniFile::write(dir_.filePath("no/such/folder.ini"), u"A", u"k", "v", &error));
    EXPECT_FALSE(error.isEmpty());

    // A folder in place of the file cannot be read: load fails, so no caller saves over it.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.ini"));
    IniFile unreadable(dir_.filePath("folder.ini"));
    EXPECT_FALSE(unreadable.load(&error));
    EXPECT_FALSE(IniFile::write(dir_.filePath("folder.ini"), u"A", u"k", "v"));
}

TEST_F(IniFileTest, SavesOnlyWhatChanged)
{
    // A Windows-1252 file that is loaded and saved unchanged is not rewritten as UTF-8.
    const QByteArray before("[A]\r\nk=\xE4\r\n");
    writeFile(before);
    IniFile file(path());
    ASSERT_TRUE(file.load());
    // Setting the value it already has does not mark the file modified, so save leaves the
    // Windows-1252 byte 0xE4 as it is and creates no other file.
    ASSERT_TRUE(file.setValue(u"A", u"k", QString::fromUtf16(u"ä")));
    ASSERT_TRUE(file.save());
    EXPECT_EQ(readFile(), before);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"test.ini"});
}

}  // namespace
