/*
 * Tests EntryExport, which writes the chosen entries of a card index into the target folder as
 * text or RTF, either one file per entry or one continuous file. The fixture builds 14 entries
 * whose texts hold an `<f>` tag, puts a titled entry with an author at number 12, and sets the
 * export layout with counts {2, 1, 2, 3} and Arial 10. Each test changes the settings or the
 * target, calls run with 1-based entry numbers, and then checks the file names, the exact bytes,
 * or the failure result (ok, failedPath, error). File names start with the base name "kartei" of
 * target.dataFilePath, while the files go into target.folder.
 */
#include "exchange/EntryExport.h"

#include "data/WDaten.h"
#include "exchange/ReadOnlyFolder.h"
#include "platform/RtfWriter.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

using S = EntryLayout::Section;

// Entry 12 is the only entry with an author and without markup, so its output can be compared byte
// for byte.
SDaten entry12()
{
    SDaten e;
    e[SDaten::Title] = "Test";
    e[SDaten::Text] = "Hallo";
    e[SDaten::Author] = "Meier";
    return e;
}

class EntryExportTest : public ::testing::Test
{
protected:
    EntryExportTest()
    {
        for (int n = 1; n <= 14; ++n) {
            SDaten e;
            // `<f>` is rendered as bold: the continuous RTF check finds "Text {\b 3}" from this
            // tag.
            e[SDaten::Text] = QString("Text <f>%1</f>").arg(n);
            e[SDaten::Title] = QString("Titel %1").arg(n);
            // Entries are appended in order, so entry n sits at index n-1; GetEntry(n - 1) and
            // GetEntry(2) for entry 3 rely on this.
            data.AppendEntry(n == 12 ? entry12() : e);
        }
        settings.layout.scheme = EntryLayout::Scheme::Export;
        // These are the same counts as the layout test's "export default" case, which yields the
        // text checked in the first test below.
        settings.layout.counts = {2, 1, 2, 3};
        settings.font = QFont("Arial", 10);
        // The trailing "/" matters because the expected paths are built as target.folder + file
        // name.
        target.folder = dir.path() + "/";
        target.dataFilePath = "/irgendwo/kartei.nhn";
    }

    EntryExport::Result run(const WArray<long>& numbers)
    {
        // Each call builds a new EntryExport from the current data and settings, so changes a test
        // makes just before run take effect.
        return EntryExport(data, settings).Run(numbers, target, nullptr);
    }

    QTemporaryDir dir;
    WDaten data;
    EntryExport::Settings settings;
    EntryExport::Target target;
};

TEST_F(EntryExportTest, OneTextFilePerEntryNamedAfterTheHeading)
{
    // The heading "Eintrag 12: Test" gives the name: its colon becomes "_" and "kartei - " goes in
    // front. The content uses CR LF line ends and has no final line end.
    ASSERT_TRUE(run({12}).ok);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kartei - Eintrag 12_ Test.txt"});
    EXPECT_EQ(readFileBytes(dir.filePath("kartei - Eintrag 12_ Test.txt")),
              QByteArray("Eintrag 12: Test\r\n\r\nAnmerkung/Text:\r\nHallo\r\n\r\nAutor/Quelle:\r\nMeier"));
}

// A file name made from an entry's heading may name a card index ("... .nhn"): the export stops
// there, names the file and why, and the card index stays as it was; as does the continuous file.
TEST_F(EntryExportTest, AFileNameThatNamesACardIndexStopsTheExport)
{
    // These bytes stand for a card index file. The length is given explicitly because the bytes
    // hold NULs, and construction from the char pointer alone would stop at the first one.
    const QByteArray cardIndex("Version2.6\0\0"
                               "0\0",
                               14);
    // Index 2 is entry 3, so exporting {1, 3, 4} makes entry 3's file name end in ".nhn". As
    // FileNamesAreMadeSafe shows, a full stop counts as an extension, so no ".txt" is added.
    SDaten titled = data.GetEntry(2);
    titled[SDaten::Title] = "andere.nhn";
    data.SetEntry(titled, 2);
    const QString each = dir.filePath("kartei - Eintrag 3_ andere.nhn");
    const QString continuous = dir.filePath("kartei - NotizenhorstExport.txt");
    writeFileBytes(each, cardIndex);
    writeFileBytes(continuous, cardIndex);
    // Both modes run against the same two planted files: per-entry mode reaches the entry 3 file,
    // continuous mode reaches the single export file.
    for (const bool oneFile : {false, true}) {
        SCOPED_TRACE(oneFile ? "continuous" : "one file per entry");
        settings.layout.continuous = oneFile;
        const EntryExport::Result result = run({1, 3, 4});
        const QString refused = oneFile ? continuous : each;
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.failedPath, refused);
        EXPECT_TRUE(result.error.startsWith(QStringLiteral("Die Datei \"%1\" ist ein Notizenhorst.").arg(refused)))
            << result.error.toStdString();
        // The bytes are unchanged, which shows the export refused before writing anything into the
        // card index.
        EXPECT_EQ(readFileBytes(refused), cardIndex);
    }
}

TEST_F(EntryExportTest, FileNamesAreMadeSafe)
{
    struct Case {
        const char* name;
        QString title;
        QString file;
    };
    const Case cases[] = {
        {"slash and question mark", "a/b?c", "kartei - Eintrag 12_ a_b_c.txt"},
        {"every refused character", "1:2\\3\"4<5>6*7|8", "kartei - Eintrag 12_ 1_2_3_4_5_6_7_8.txt"},
        {"control characters", QString("x\ty") + QChar(1), "kartei - Eintrag 12_ x_y_.txt"},
        {"a full stop counts as extension", "v1.5", "kartei - Eintrag 12_ v1.5"},
        {"umlauts stay", "Größe", "kartei - Eintrag 12_ Größe.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EntryExport::EntryFilePath(target, EntryLayout::Heading(12, [&] {
                                                 SDaten e;
                                                 e[SDaten::Title] = c.title;
                                                 return e;
                                             }()),
                                             false),
                  target.folder + c.file)
            << c.name;
    // 300 copies of "ä" take 600 UTF-8 bytes, which is far over the limit. The name after the
    // folder, with its prefix and the ".rtf" kept by the true argument, is cut to 255 bytes. Since
    // "ä" takes two bytes, the cut must land between characters.
    const QString longName = EntryExport::EntryFilePath(target, QString(300, QChar(u'ä')), true);
    EXPECT_TRUE(longName.endsWith(".rtf"));
    EXPECT_EQ(longName.mid(target.folder.size()).toUtf8().size(), 255) << "cut to whole characters";
}

TEST_F(EntryExportTest, ARtfFileByteForByte)
{
    settings.rtf = true;
    settings.layout.counts = {1, 0, 1, 3};
    ASSERT_TRUE(run({12}).ok);
    // The 10 pt font appears as \fs20 (RTF counts half-points). The heading is bold and
    // underlined, and the captions are underlined only.
    EXPECT_EQ(readFileBytes(dir.filePath("kartei - Eintrag 12_ Test.rtf")),
              QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
                         "{\\colortbl ;}\r\n"
                         "\\viewkind4\\uc1\\plain\\f0\\fs20\\pard{\\b\\ul Eintrag 12: Test}\\par\r\n"
                         "\\pard{\\ul Anmerkung/Text:} Hallo\\par\r\n"
                         "\\pard{\\ul Autor/Quelle:} Meier}\r\n"));
}

TEST_F(EntryExportTest, ContinuousFilesEqualOneDocument)
{
    settings.layout.continuous = true;
    settings.layout.sections[S::Remark] = true;
    for (bool rtf : {false, true}) {
        settings.rtf = rtf;
        // Entry 3 is listed twice: the list order is kept and the duplicate is exported again.
        ASSERT_TRUE(run({3, 12, 1, 3}).ok);
        // The same entries laid out in one document and rendered at once.
        QTextDocument whole;
        // The default font must match the export's settings.font, since RtfWriter takes its font
        // table and size from the document.
        whole.setDefaultFont(settings.font);
        QTextCursor cursor(&whole);
        for (long n : {3, 12, 1, 3}) {
            const SDaten e = data.GetEntry(n - 1);
            EntryLayout::AppendEntry(cursor, EntryLayout::Heading(n, e), e, settings.layout);
        }
        // Tags are rendered into formatting here as well, so the reference document matches what
        // the export writes.
        WDaten::RenderMarkup(&whole);
        const QString file = dir.filePath(rtf ? "kartei - NotizenhorstExport.rtf" : "kartei - NotizenhorstExport.txt");
        if (rtf)
            EXPECT_EQ(readFileBytes(file), RtfWriter::write(whole));
        else
            EXPECT_EQ(readFileBytes(file), whole.toPlainText().replace("\n", "\r\n").toLatin1());
    }
    // This reads the RTF file from the last loop pass. The `<f>` tag in "Text <f>3</f>" comes out
    // as RTF bold, not as a literal tag.
    EXPECT_TRUE(readFileBytes(dir.filePath("kartei - NotizenhorstExport.rtf")).contains("Text {\\b 3}"));
}

TEST_F(EntryExportTest, AnUnwritableFolderStopsAtTheFirstFile)
{
    // ReadOnlyFolder provides a folder that refuses new files.
    ReadOnlyFolder folder(dir.filePath("gesperrt"));
    target.folder = folder.folder();
    for (bool continuous : {false, true}) {
        settings.layout.continuous = continuous;
        const EntryExport::Result result = run({12, 1});
        EXPECT_FALSE(result.ok);
        // failedPath names the first file tried. In per-entry mode that is entry 12's file,
        // because 12 is first in the list and entry 1 is never reached. In continuous mode it is
        // the single export file.
        EXPECT_EQ(result.failedPath, continuous ? folder.file("kartei - NotizenhorstExport.txt")
                                                : folder.file("kartei - Eintrag 12_ Test.txt"));
        EXPECT_FALSE(result.error.isEmpty());
    }
}

}  // namespace
