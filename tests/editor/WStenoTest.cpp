/*
 * Tests of WSteno, a list of abbreviations that expand into longer text. The list is read from
 * "abbreviation,text" records, where braces can hold a text that spans several lines. The tests
 * parse sample texts and compare the results as ordered pairs. They then check the 1-based, doubly
 * linked items, loading the folder's file as Windows-1252, and how a missing or unreadable file is
 * reported. Last, they check expansion in front of a QTextDocument caret and that one undo reverts
 * it.
 */
#include "editor/WSteno.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <utility>
#include <vector>

namespace {

using Records = std::vector<std::pair<QString, QString>>;

// Walks positions 1 to GetCount() because GetItem is 1-based (position 0 yields nullptr), so the
// pairs come out in list order.
Records recordsOf(const WSteno& list)
{
    Records records;
    for (int n = 1; n <= list.GetCount(); ++n)
        records.emplace_back(list.GetItem(n)->kuerzel, list.GetItem(n)->langform);
    return records;
}

// A fresh list filled only from the given text, so every case starts without earlier records.
WSteno parsed(const QString& text)
{
    WSteno list;
    list.ParseText(text);
    return list;
}

// One parse case: a label for SCOPED_TRACE, the input in UTF-16, and the records expected in
// order.
struct FileText {
    const char* what;
    const char16_t* text;
    Records records;
};

// Only the first comma splits and nothing is trimmed, so "x, y" keeps " y". A blank line or a line
// without a comma is no record of its own; it becomes the front of the next abbreviation
// ("\r\nc"). An unclosed brace runs to the end of the text. Trailing text without a comma is
// dropped. LF-only input still gives CR LF inside braces.
const FileText kFileTexts[] = {
    {"one-line record", u"mfg,Mit freundlichen Grüßen\r\n", {{"mfg", "Mit freundlichen Grüßen"}}},
    {"multi-line record",
     u"mfg,MfG\r\nadr,{Erste Zeile\r\nZweite Zeile}\r\nx,y\r\n",
     {{"mfg", "MfG"}, {"adr", "Erste Zeile\r\nZweite Zeile"}, {"x", "y"}}},
    {"nothing trimmed", u"x, y\r\n", {{"x", " y"}}},
    {"further commas", u"a,b,c\r\n", {{"a", "b,c"}}},
    {"last line without its end", u"a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
    {"blank line between records", u"a,b\r\n\r\nc,d\r\n", {{"a", "b"}, {"\r\nc", "d"}}},
    {"line without a comma", u"a,b\r\nnur Text\r\nc,d\r\n", {{"a", "b"}, {"nur Text\r\nc", "d"}}},
    {"missing closing brace", u"a,{b\r\nc,d\r\n", {{"a", "b\r\nc,d\r\n"}}},
    {"text without a comma at the end", u"a,b\r\nRest", {{"a", "b"}}},
    {"empty abbreviation", u",leer\r\n", {{"", "leer"}}},
    {"empty text", u"", {}},
    {"line ends in LF alone",
     u"mfg,MfG\nadr,{Erste\nZweite}\nx,y\n",
     {{"mfg", "MfG"}, {"adr", "Erste\r\nZweite"}, {"x", "y"}}},
};

// Each case is compared as a whole sequence, so a missing, extra or reordered record fails the
// case named by the trace.
TEST(WSteno, ParsesRecords)
{
    for (const FileText& f : kFileTexts) {
        SCOPED_TRACE(f.what);
        Records expected;
        for (const auto& [kuerzel, langform] : f.records)
            expected.emplace_back(kuerzel, langform);
        EXPECT_EQ(recordsOf(parsed(QString::fromUtf16(f.text))), expected);
    }
}

// GetItem returns nullptr outside 1 to GetCount(). The first item has no previous and the last has
// no next, and Clear leaves no items behind.
TEST(WSteno, LinksRecordsInFileOrder)
{
    WSteno list = parsed(QStringLiteral("a,1\r\nb,2\r\nc,3\r\n"));
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetItem(0), nullptr);
    EXPECT_EQ(list.GetItem(4), nullptr);
    EXPECT_EQ(list.GetItem(1)->previous, nullptr);
    EXPECT_EQ(list.GetItem(1)->next, list.GetItem(2));
    EXPECT_EQ(list.GetItem(3)->previous, list.GetItem(2));
    EXPECT_EQ(list.GetItem(3)->next, nullptr);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetItem(1), nullptr);
}

// The file is named notizenhorst.stn inside the folder. Bytes FC DF decode as "üß" and 0x80 as the
// euro sign, as in Windows-1252. An empty file still counts as Loaded, with zero records.
TEST(WSteno, LoadsTheFileAsWindows1252)
{
    QTemporaryDir folder;
    WSteno list;
    list.SetFolder(folder.path());
    EXPECT_EQ(list.GetFilePath(), QDir(folder.path()).filePath("notizenhorst.stn"));
    ASSERT_TRUE(AtomicFile::write(list.GetFilePath(), QByteArray("mfg,Mit freundlichen Gr\xFC\xDF"
                                                                 "en\r\n\x80,Euro\r\n")));
    EXPECT_EQ(list.LoadFile(), WSteno::LoadResult::Loaded);
    EXPECT_EQ(recordsOf(list),
              (Records{{"mfg", QString::fromUtf16(u"Mit freundlichen Grüßen")}, {QString::fromUtf16(u"€"), "Euro"}}));

    ASSERT_TRUE(AtomicFile::write(list.GetFilePath(), QByteArray()));
    EXPECT_EQ(list.LoadFile(), WSteno::LoadResult::Loaded);
    EXPECT_EQ(list.GetCount(), 0);
}

// A failed load still drops the records parsed before it. A missing file gives Missing, while a
// directory or a pipe in its place gives Unreadable.
TEST(WSteno, AMissingOrUnreadableFileLeavesTheListEmpty)
{
    QTemporaryDir folder;
    WSteno list;
    list.SetFolder(folder.path());
    list.ParseText(QStringLiteral("a,b\r\n"));
    EXPECT_EQ(list.LoadFile(), WSteno::LoadResult::Missing);
    EXPECT_EQ(list.GetCount(), 0);

    list.ParseText(QStringLiteral("a,b\r\n"));
    ASSERT_TRUE(QDir(folder.path()).mkdir("notizenhorst.stn"));
    EXPECT_EQ(list.LoadFile(), WSteno::LoadResult::Unreadable);
    EXPECT_EQ(list.GetCount(), 0);

    // A pipe is never opened in a way that waits: no writer would ever answer.
    ASSERT_TRUE(QDir(folder.path()).rmdir("notizenhorst.stn"));
    // If LoadFile blocked on opening the pipe, this test would hang instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.filePath("notizenhorst.stn")).constData(), 0600), 0);
    EXPECT_EQ(list.LoadFile(), WSteno::LoadResult::Unreadable);

    // A list whose folder was never set reports Missing.
    EXPECT_EQ(WSteno().LoadFile(), WSteno::LoadResult::Missing);
}

// The path goes into the message as given; its "%1" stays literal. The folder named is the path
// minus its file name.
TEST(WSteno, TellsWhichFileIsMissing)
{
    EXPECT_EQ(WSteno::MissingFileCaption(), QString("Keine Stenodaten"));
    EXPECT_EQ(WSteno::MissingFileText(QStringLiteral("/home/u/%1.stn")),
              QString::fromUtf16(u"Achtung! Die Datei \"/home/u/%1.stn\" existiert nicht. In dieser Datei müssen "
                                 u"sich die Stenodaten befinden! Bitte diese Datei erneut anlegen und im "
                                 u"Ordner \"/home/u\" speichern, wenn man die Steno-Option nutzen will."));
}

// One typing case: the text, the caret before expansion, and the text and caret expected after it.
struct Typing {
    const char* what;
    const char16_t* text;
    int caret;
    const char16_t* after;
    int caretAfter;
};

// "Gruß mfg" with the caret at 8 loses 3 characters and gains 23, so the caret ends at 8 − 3 + 23
// = 28. Matching is case-sensitive and needs a whole word. "a1" becomes "b2" and then "c3", and
// equal lengths keep the caret at 7. In "adr", the record's line break is one character in the
// document: 7 + 12 = 19.
const Typing kTyping[] = {
    {"at the end", u"Gruß mfg", 8, u"Gruß Mit freundlichen Grüßen", 28},
    {"in capitals", u"Gruß MFG", 8, u"Gruß MFG", 8},
    {"inside a longer word", u"Gruß xmfg", 9, u"Gruß xmfg", 9},
    {"longer word going on", u"Gruß mfgs", 9, u"Gruß mfgs", 9},
    {"among the first ten, behind the caret", u"ab mfg", 1, u"ab Mit freundlichen Grüßen", 26},
    {"more than ten back", u"mfg und dann weiter", 19, u"mfg und dann weiter", 19},
    {"one expansion leads to the next", u"Text a1", 7, u"Text c3", 7},
    {"over lines", u"Zeilen adr", 10, u"Zeilen Erste\nZweite", 19},
};

TEST(WSteno, ExpandsAbbreviationsBeforeTheCaret)
{
    // The empty abbreviation in front would match everywhere; it must never expand.
    const WSteno list = parsed(
        QString::fromUtf16(u",leer\r\nmfg,Mit freundlichen Grüßen\r\na1,b2\r\nb2,c3\r\nadr,{Erste\r\nZweite}\r\n"));
    for (const Typing& t : kTyping) {
        SCOPED_TRACE(t.what);
        QTextDocument document(QString::fromUtf16(t.text));
        QTextCursor caret(&document);
        caret.setPosition(t.caret);
        const QString before = document.toPlainText();
        // The return value must be true exactly when the document text changed.
        EXPECT_EQ(list.ExpandBeforeCaret(caret), before != QString::fromUtf16(t.after));
        EXPECT_EQ(document.toPlainText(), QString::fromUtf16(t.after));
        EXPECT_EQ(caret.position(), t.caretAfter);
    }
}

// The replacement must be one undo step: a single undo brings back the typed "mfg".
TEST(WSteno, AnExpansionCanBeUndone)
{
    const WSteno list = parsed(QStringLiteral("mfg,MfG\r\n"));
    QTextDocument document(QStringLiteral("mfg"));
    QTextCursor caret(&document);
    caret.setPosition(3);
    ASSERT_TRUE(list.ExpandBeforeCaret(caret));
    document.undo();
    EXPECT_EQ(document.toPlainText(), QString("mfg"));
}

}  // namespace
