/*
 * Checks how AttachmentTexts turns an attachments field, with items split by semicolons, into one
 * text for searching. Each test gets a fresh temporary folder holding a data folder and a program
 * folder, which are the places relative items are looked up in. Each test starts with no
 * converter, so PDFs add nothing unless the test sets one. The converter tests install a shell
 * script that logs its arguments to log.txt, and logged() reads that log back one line at a time.
 */
#include "search/AttachmentTexts.h"

#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class AttachmentTextsTest : public ::testing::Test
{
protected:
    AttachmentTextsTest()
    {
        QDir(dir.path()).mkpath("daten");
        QDir(dir.path()).mkpath("programm");
        texts.SetFolders(path("daten"), path("programm"));
        texts.SetConverter(QString());
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const { writeFileBytes(path(name), bytes); }
    // A converter that logs its argument count and arguments, one a line, and writes a text.
    QString stubConverter(const QByteArray& action = "printf 'PDF-Text \\303\\244' > \"$2\"") const
    {
        // The script appends to log.txt and never clears it, so the count is the first line only
        // while the script has run once in the test.
        const QString script = path("stub.sh");
        write("stub.sh", "#!/bin/sh\nprintf '%s\\n' \"$#\" >> '" + path("log.txt").toUtf8()
                             + "'\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + path("log.txt").toUtf8()
                             + "'; done\n" + action + "\n");
        // Without the owner's execute bit the script could not be started as a program.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return script;
    }
    QStringList logged() const
    {
        return QString::fromUtf8(readFileBytes(path("log.txt"))).split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
    AttachmentTexts texts;
};

TEST_F(AttachmentTextsTest, TextLikeFilesAreReadWithoutTheirNulBytes)
{
    // The 11 bytes hold a NUL between the words; the expected text drops it and keeps the CR LF.
    write("a.txt", QByteArray("eins\0zwei\r\n", 11));
    write("B.TXT", "Gro\xdf");
    write("c.rtf", "{\\rtf1 x}");
    write("d.docx", "nie");
    write("e.jpg", "nie");
    write("f", "nie");
    // Only a.txt, B.TXT and c.rtf add text, joined with no separator. The empty item between ";;",
    // the .docx, the .jpg, the file without an extension and the missing fehlt.txt add nothing.
    // The lone byte 0xDF in B.TXT comes back as ß.
    const WString field(path("a.txt") + ";" + path("B.TXT") + ";;" + path("c.rtf") + ";" + path("d.docx") + ";"
                        + path("e.jpg") + ";" + path("f") + ";" + path("fehlt.txt"));
    EXPECT_EQ(texts.TextOf(field), "einszwei\r\nGroß{\\rtf1 x}");
    EXPECT_TRUE(texts.TextOf(WString()).isEmpty());
}

TEST_F(AttachmentTextsTest, WebAddressesAreSkippedAndOnlyRegularFilesRead)
{
    QDir(dir.path()).mkpath("http://x");
    write("http:/x/a.txt", "nie");
    QDir(dir.path()).mkpath("HTTP:");
    write("HTTP:/a.txt", "gross");
    QDir(dir.path()).mkpath("ordner.txt");
    const WString field(path("http://x/a.txt") + ";" + path("HTTP:/a.txt") + ";" + path("ordner.txt"));
    EXPECT_EQ(texts.TextOf(field), "gross");
}

TEST_F(AttachmentTextsTest, RelativeItemsAreFoundBelowTheDataFolderBeforeTheProgramFolder)
{
    write("daten/r.txt", "daten");
    write("programm/r.txt", "programm");
    write("programm/p.txt", "nur programm");
    // r.txt lies in both folders, and the data folder's copy wins. p.txt comes from the program
    // folder, and x.txt is in neither folder.
    EXPECT_EQ(texts.TextOf(WString(u"r.txt;p.txt;x.txt")), "datennur programm");
    // The backslash acts as a separator: the item adds nothing while daten/unter is missing and is
    // found once it exists.
    EXPECT_EQ(texts.TextOf(WString(u"unter\\r.txt")), "");
    QDir(dir.path()).mkpath("daten/unter");
    write("daten/unter/r.txt", "windows");
    EXPECT_EQ(texts.TextOf(WString(u"unter\\r.txt")), "windows");
    // The data folder serves written with or without its closing separator, also a Windows one.
    for (const QString& folder : {path("daten"), path("daten") + "/", path("daten") + "\\"}) {
        texts.SetFolders(folder, path("programm"));
        EXPECT_EQ(texts.Resolve("r.txt"), path("daten") + "/r.txt") << folder.toStdString();
    }
}

TEST_F(AttachmentTextsTest, HtmlEntitiesBecomeLettersInEverythingCollectedSoFar)
{
    write("a.txt", "&auml;");
    write("b.htm", "Gr&ouml;&szlig;e &AUML;");
    write("c.txt", "&uuml;");
    // Reading b.htm turns entities into letters in all text collected so far, a.txt's included,
    // but not in c.txt's, which is read afterwards. "&AUML;" in capitals stays as written.
    EXPECT_EQ(texts.TextOf(WString(path("a.txt") + ";" + path("b.htm") + ";" + path("c.txt"))), "äGröße &AUML;&uuml;");
}

TEST_F(AttachmentTextsTest, NoConverterMeansPdfsAddNothing)
{
    write("a.pdf", "%PDF");
    EXPECT_TRUE(texts.TextOf(WString(path("a.pdf"))).isEmpty());
    EXPECT_EQ(texts.ConversionCount(), 0);
}

TEST_F(AttachmentTextsTest, TheConverterGetsTwoLiteralPathsAndItsFolderGoes)
{
    // Quotes, blanks, a semicolon and shell substitutions in the name must all reach the converter
    // unchanged, as one argument.
    const QString hostile = "a \"b\" c;d $(touch PWNED) `touch PWNED2` 'e'.pdf";
    write(hostile, "%PDF");
    texts.SetConverter(stubConverter());
    // The item is quoted, with its inner quotes escaped, so the semicolon in the name does not
    // split it.
    const WString field(u'"' + QString(path(hostile)).replace(u'"', QStringLiteral("\\\"")) + u'"');
    EXPECT_EQ(texts.TextOf(field), "PDF-Text ä");
    const QStringList arguments = logged();
    // The log holds the count 2, the PDF's path and an output file text.txt, whose folder is gone
    // once TextOf returns.
    ASSERT_EQ(arguments.size(), 3);
    EXPECT_EQ(arguments[0], "2");
    EXPECT_EQ(arguments[1], path(hostile));
    EXPECT_TRUE(arguments[2].endsWith("/text.txt"));
    EXPECT_FALSE(QFileInfo::exists(arguments[2]));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(arguments[2]).path()));
    EXPECT_FALSE(QFileInfo::exists(path("PWNED")));
    EXPECT_FALSE(QFileInfo::exists("PWNED"));
    EXPECT_FALSE(QFileInfo::exists("PWNED2"));
}

TEST_F(AttachmentTextsTest, AnUnchangedPdfIsConvertedOnce)
{
    write("a.pdf", "%PDF");
    texts.SetConverter(stubConverter());
    EXPECT_EQ(texts.TextOf(WString(path("a.pdf"))), "PDF-Text ä");
    EXPECT_EQ(texts.TextOf(WString(path("a.pdf"))), "PDF-Text ä");
    EXPECT_EQ(texts.ConversionCount(), 1);
    // New content in the same file costs a second conversion.
    write("a.pdf", "%PDF-1.7");
    EXPECT_EQ(texts.TextOf(WString(path("a.pdf"))), "PDF-Text ä");
    EXPECT_EQ(texts.ConversionCount(), 2);
}

TEST_F(AttachmentTextsTest, AConverterWritingNothingOrRunningTooLongAddsNothing)
{
    write("a.pdf", "%PDF");
    texts.SetConverter(stubConverter("true"));
    EXPECT_TRUE(texts.TextOf(WString(path("a.pdf"))).isEmpty());

    write("b.pdf", "%PDF");
    // Writes text, then sleeps far beyond the timeout; that late text is not used.
    texts.SetConverter(stubConverter("printf 'spaet' > \"$2\"; exec sleep 30"));
    texts.SetTimeout(200);
    EXPECT_TRUE(texts.TextOf(WString(path("b.pdf"))).isEmpty());
}

TEST_F(AttachmentTextsTest, TheConverterIsFoundInThePluginsFolderFirst)
{
    QDir(path("programm")).mkpath("plugins");
    const QString plugin = path("programm/plugins/pdftotext");
    write("programm/plugins/pdftotext", "#!/bin/sh\n");
    QFile::setPermissions(plugin, QFile::ReadOwner | QFile::ExeOwner);
    // An executable pdftotext in the program folder's plugins folder is returned as the converter.
    EXPECT_EQ(AttachmentTexts::FindConverter(path("programm")), plugin);
}

}  // namespace
