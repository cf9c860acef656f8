/*
 * Tests a hot key table that keeps one modifier state and one key code per slot and reads and
 * writes them as two space-separated number lists, "State" and "Code", in the "Hotkey" section of
 * an INI file. Each fixture test gets a fresh temporary folder, points a table at hotkey.ini there
 * with SetFilePath, then reads, writes or fills in defaults before checking single slots, the raw
 * text on disk or a table read back. A table holds zeros until ReadHotkeys or SetDefaultHotkeys
 * fills it.
 */
#include "settings/WHKData.h"

#include "platform/IniFile.h"
#include "support/FileBytes.h"
#include "support/RowName.h"
#include "support/WhatIsAtAName.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class WHKDataTest : public ::testing::Test
{
protected:
    QString path() const { return dir_.filePath("hotkey.ini"); }

    // Returns the table unread, with only its path set; each test chooses whether to read the file
    // or fill in the defaults.
    WHKData tableOnFile() const
    {
        WHKData table;
        table.SetFilePath(path());
        return table;
    }

    QTemporaryDir dir_;
};

TEST_F(WHKDataTest, WithoutAFileTheDefaultsHold)
{
    WHKData table = tableOnFile();
    EXPECT_EQ(table.GetCode(0), 0);  // empty until read
    // With no file at the path, reading still succeeds and leaves the defaults, checked below for
    // a spread of slots that includes the last ones, 58 and 59.
    ASSERT_TRUE(table.ReadHotkeys());
    const struct {
        int slot;
        int modifiers;
        int key;
    } cases[] = {
        {0, 2, 'O'},  {2, 3, 'S'}, {11, 6, 'V'}, {26, 2, 187}, {27, 2, 189}, {38, 0, 112}, {41, 0, 113},
        {42, 3, 187}, {47, 2, 33}, {48, 2, 34},  {49, 0, 114}, {51, 7, 'V'}, {58, 0, 117}, {59, 0, 118},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(table.GetState(c.slot), c.modifiers) << c.slot;
        EXPECT_EQ(table.GetCode(c.slot), c.key) << c.slot;
    }
}

TEST_F(WHKDataTest, WritesBothKeysAndReadsThemBack)
{
    WHKData written = tableOnFile();
    written.SetDefaultHotkeys();
    ASSERT_TRUE(written.WriteHotkeys());
    const QString state = IniFile::read(path(), u"Hotkey", u"State", QString());
    const QString code = IniFile::read(path(), u"Hotkey", u"Code", QString());
    // Slot 0 holds modifiers 2 with 'O' and slot 2 holds 3 with 'S', so State starts "2 2 3" and
    // Code starts "79 83 83". One number per slot means the split count must equal kSlotCount.
    EXPECT_TRUE(state.startsWith("2 2 3 2 3 2 3 3 3 3 3 6 ")) << state.toStdString();
    EXPECT_TRUE(state.endsWith(" 0 0")) << state.toStdString();
    EXPECT_TRUE(code.startsWith("79 83 83 78 78 80 ")) << code.toStdString();
    EXPECT_TRUE(code.endsWith(" 117 118")) << code.toStdString();
    EXPECT_EQ(state.split(' ').size(), WHKData::kSlotCount);

    // A changed slot must survive a second write and a read into a fresh table, compared through
    // the table's equality.
    written.SetState(49, 2);
    written.SetCode(49, 'Q');
    ASSERT_TRUE(written.WriteHotkeys());
    WHKData read = tableOnFile();
    ASSERT_TRUE(read.ReadHotkeys());
    EXPECT_EQ(read, written);
}

TEST_F(WHKDataTest, ShortOrMissingValuesFillWithNoKeyOrTheDefaults)
{
    // The Code list below holds ten entries, and the last one is not a number. Slots 0 to 8 get 65
    // to 73, slot 9 gets 0, and every later slot gets 0 rather than its default. The missing State
    // key leaves every state at its default.
    writeFileBytes(path(), "[Hotkey]\r\n"
                           "Code=65 66 67 68 69 70 71 72 73 x74\r\n");
    WHKData table = tableOnFile();
    ASSERT_TRUE(table.ReadHotkeys());
    EXPECT_EQ(table.GetCode(0), 65);
    EXPECT_EQ(table.GetCode(9), 0);   // not a number
    EXPECT_EQ(table.GetCode(10), 0);  // behind the last number: no hot key
    EXPECT_EQ(table.GetCode(59), 0);
    EXPECT_EQ(table.GetState(0), 2);  // "State" missing: the defaults stay
    EXPECT_EQ(table.GetState(10), 3);
}

TEST_F(WHKDataTest, AKeyIsInUseWheneverASlotHoldsItWithTheSameModifiers)
{
    WHKData table = tableOnFile();
    table.SetDefaultHotkeys();
    const struct {
        int modifiers;
        int key;
        bool inUse;
    } cases[] = {
        {2, 'O', true}, {0, 114, true},  // F3 alone is taken too: two commands on one key fire neither
        {0, 112, true}, {3, 187, true}, {4, 'O', false}, {0, 'O', false}, {2, 0, false}, {0, 0, false}, {2, 'Z', false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.IsHotkeyInUse(c.modifiers, c.key), c.inUse) << c.modifiers << "+" << c.key;
}

TEST_F(WHKDataTest, SlotsOutsideTheTableChangeNothing)
{
    WHKData table = tableOnFile();
    table.SetDefaultHotkeys();
    const WHKData before = table;
    // Setters ignore these slots and getters return 0 for them; comparing with the copy shows that
    // no slot inside the table was touched.
    for (int slot : {-1, 60, 1000}) {
        table.SetState(slot, 7);
        table.SetCode(slot, 'Q');
        EXPECT_EQ(table.GetState(slot), 0);
        EXPECT_EQ(table.GetCode(slot), 0);
    }
    EXPECT_EQ(table, before);
}

TEST_F(WHKDataTest, KeepsOtherLinesAndReportsWriteFailures)
{
    // After the read and write, the comment line and the foreign [Mine] section stay in place with
    // their LF endings. State is rewritten in place as a full list, "1 0 0 …", because slots the
    // short list leaves out become 0.
    writeFileBytes(path(), "; eigene Tasten\n[Hotkey]\nState=1\nCode=65\n[Mine]\nx=1\n");
    WHKData table = tableOnFile();
    ASSERT_TRUE(table.ReadHotkeys());
    ASSERT_TRUE(table.WriteHotkeys());
    const QByteArray bytes = readFileBytes(path());
    EXPECT_TRUE(bytes.startsWith("; eigene Tasten\n[Hotkey]\nState=1 0 0 "));
    EXPECT_TRUE(bytes.endsWith("\n[Mine]\nx=1\n"));

    // The folder "missing" does not exist, so the write must fail and fill in the error text.
    table.SetFilePath(dir_.filePath("missing/hotkey.ini"));
    QString error;
    EXPECT_FALSE(table.WriteHotkeys(&error));
    EXPECT_FALSE(error.isEmpty());
}

// Whatever is at the file's name: a regular file is read, anything else is refused in the reader's
// words, as the settings file is, and the defaults hold.
class WHKDataAtAName : public ::testing::TestWithParam<fixtures::WhatIsAtAName>
{};

TEST_P(WHKDataAtAName, ReadsOnlyAFileAndTellsWhyNot)
{
    const fixtures::WhatIsAtAName& row = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("hotkey.ini");
    row.make(path, dir.path());
    WHKData table;
    table.SetFilePath(path);
    QString error;
    EXPECT_EQ(table.ReadHotkeys(&error), row.regular);
    // Only a regular file reads true with an empty error. Anything else gives the row's refusal
    // text, and slot 0 keeps its default, 2 with 'O', in every case.
    EXPECT_EQ(error, row.regular ? QString() : row.refusalOf(path));
    EXPECT_EQ(table.GetState(0), 2);
    EXPECT_EQ(table.GetCode(0), 'O');
}

INSTANTIATE_TEST_SUITE_P(WHKData, WHKDataAtAName, ::testing::ValuesIn(fixtures::whatIsAtAName()), fixtures::RowName());

}  // namespace
