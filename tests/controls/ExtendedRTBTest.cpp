/*
 * Covers the rich-text box apart from pasting. It checks date and time strings read from a
 * ManualClock set through SetClock, and formats left behind by SetText. It also covers print
 * flags, margins and the printable rectangle in twips, the text limit, long texts, search and
 * replace, and files in RTF and plain text. The print fixture prints A4 PDFs into a temporary
 * folder with a fixed font and counts their pages. Lines per page come from the page layout and
 * font metrics, so the expected counts follow the printer.
 */
#include "controls/ExtendedRTB.h"

#include "platform/AtomicFile.h"
#include "platform/ManualClock.h"
#include "platform/RichEdit.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/FolderWithoutNewFiles.h"
#include "support/UnprivilegedFiles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <functional>

namespace {

// Sunday 5 March 2006.
const QDate kSunday(2006, 3, 5);

struct DateCase {
    int format;
    const char16_t* expected;
};

struct TimeCase {
    QTime time;
    int format;
    const char16_t* expected;
};

class ExtendedRTBDateTest : public ::testing::Test
{
protected:
    // The box reads the manual clock, so each at() fixes the moment it formats.
    void SetUp() override { box.SetClock(clock); }
    void at(const QDate& date, const QTime& time) { clock.setNow(QDateTime(date, time)); }

    ManualClock clock;
    ExtendedRTB box;
};

TEST_F(ExtendedRTBDateTest, EveryDateFormat)
{
    at(kSunday, QTime(9, 5, 7));
    // Codes 1 to 10 are date formats; the time argument -1 leaves the time out.
    const DateCase cases[] = {
        {1, u"05.03.06"},     {2, u"Sonntag, 5. März 2006"},
        {3, u"5. März 2006"}, {4, u"Sonntag, 5. Mär. 2006"},
        {5, u"5. Mär. 2006"}, {6, u"05.03.2006"},
        {7, u"05/03/06"},     {8, u"05/03/2006"},
        {9, u"2006-03-05"},   {10, u"06-03-05"},
    };
    for (const DateCase& c : cases)
        EXPECT_EQ(box.GetDateTimeString(c.format, -1), QString::fromUtf16(c.expected)) << "format " << c.format;
}

TEST_F(ExtendedRTBDateTest, WeekdaysAndMonthsWithoutPoint)
{
    // In format 4, May needs no abbreviation point, and format 2 writes weekday and month in full.
    at(QDate(2024, 5, 11), QTime(8, 0));
    EXPECT_EQ(box.GetDateTimeString(4, -1), u"Samstag, 11. Mai 2024");
    at(QDate(2024, 12, 2), QTime(8, 0));
    EXPECT_EQ(box.GetDateTimeString(2, -1), u"Montag, 2. Dezember 2024");
}

TEST_F(ExtendedRTBDateTest, EveryTimeFormat)
{
    // Formats 3 to 6 count hours on a 12-hour clock. Midnight's hour stays 0 and noon's stays 12,
    // with am before noon and pm from noon on.
    const TimeCase cases[] = {
        {QTime(9, 5, 7), 1, u"9:05"},       {QTime(12, 30, 0), 1, u"12:30"},       {QTime(14, 5, 7), 1, u"14:05"},
        {QTime(9, 5, 7), 2, u"9:05:07"},    {QTime(12, 30, 0), 2, u"12:30:00"},    {QTime(14, 5, 7), 2, u"14:05:07"},
        {QTime(9, 5, 7), 3, u"9:05"},       {QTime(12, 30, 0), 3, u"12:30"},       {QTime(14, 5, 7), 3, u"2:05"},
        {QTime(9, 5, 7), 4, u"9:05:07"},    {QTime(12, 30, 0), 4, u"12:30:00"},    {QTime(14, 5, 7), 4, u"2:05:07"},
        {QTime(9, 5, 7), 5, u"9:05 am"},    {QTime(12, 30, 0), 5, u"12:30 pm"},    {QTime(14, 5, 7), 5, u"2:05 pm"},
        {QTime(9, 5, 7), 6, u"9:05:07 am"}, {QTime(12, 30, 0), 6, u"12:30:00 pm"}, {QTime(14, 5, 7), 6, u"2:05:07 pm"},
        {QTime(0, 15, 0), 5, u"0:15 am"},   {QTime(0, 15, 9), 6, u"0:15:09 am"},   {QTime(0, 15, 0), 3, u"0:15"},
        {QTime(12, 59, 0), 5, u"12:59 pm"},
    };
    for (const TimeCase& c : cases) {
        at(kSunday, c.time);
        EXPECT_EQ(box.GetDateTimeString(-1, c.format), QString::fromUtf16(c.expected))
            << c.time.toString().toStdString() << " format " << c.format;
    }
}

TEST_F(ExtendedRTBDateTest, PartsJoinAndUnknownFormatsStayEmpty)
{
    at(kSunday, QTime(14, 5, 7));
    EXPECT_EQ(box.GetDateTimeString(6, 2), u"05.03.2006 14:05:07");
    // Both parts -1 give a null string. An unknown code (0 for the date, 7 for the time) gives an
    // empty part, and the joining space stays, as in " 14:05".
    EXPECT_TRUE(box.GetDateTimeString(-1, -1).isNull());
    EXPECT_EQ(box.GetDateTimeString(0, -1), u"");
    EXPECT_EQ(box.GetDateTimeString(-1, 7), u"");
    EXPECT_EQ(box.GetDateTimeString(11, 1), u" 14:05");
    EXPECT_EQ(box.GetDateTimeString(1, 0), u"05.03.06 ");
}

TEST(ExtendedRTBTest, ANewTextTakesNoFormatFromTheOldOne)
{
    ExtendedRTB box;
    box.SetText(QStringLiteral("fett normal"));
    RichEdit edit(*box.document());
    edit.select(0, 4);
    edit.setBold(true);  // the caret at the start now reads the bold format
    box.SetText(QStringLiteral("neu"));
    QTextCursor cursor(box.document());
    cursor.setPosition(1);
    // Position 1 reads the format of the new text's first character, which must not be the bold
    // left from the old text.
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Normal);
}

TEST(ExtendedRTBTest, PrintFlagsFollowTheSelection)
{
    using R = ExtendedRTB;
    ExtendedRTB box;
    box.SetText(QStringLiteral("Eins zwei"));
    // Without a selection, PD_NOSELECTION is added and other bits pass through. With a selection,
    // PD_NOSELECTION is cleared and PD_SELECTION set.
    EXPECT_EQ(box.GetPrintFlags(0), R::PD_NOSELECTION);
    EXPECT_EQ(box.GetPrintFlags(R::PD_SELECTION | 0x100), R::PD_SELECTION | R::PD_NOSELECTION | 0x100);

    QTextCursor cursor = box.textCursor();
    cursor.setPosition(0);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
    EXPECT_EQ(box.GetPrintFlags(0), R::PD_SELECTION);
    EXPECT_EQ(box.GetPrintFlags(R::PD_NOSELECTION | 0x100), R::PD_SELECTION | 0x100);
}

TEST(ExtendedRTBTest, MarginsStartAtHalfAnInch)
{
    ExtendedRTB box;
    // 720 twips is half an inch at 1440 twips per inch. SetMargins keeps the values as given, even
    // a negative one.
    EXPECT_EQ(box.GetMargins(), (ExtendedRTB::Margins{720, 720, 720, 720}));
    box.SetMargins({1, -2, 3, 4});
    EXPECT_EQ(box.GetMargins(), (ExtendedRTB::Margins{1, -2, 3, 4}));
}

TEST(ExtendedRTBTest, RenderRectangleFromPrinterPixels)
{
    // 4760 pixels at 600 dpi are 11424 twips; less the 720 right margin that gives 10704. 6814
    // pixels are 16353.6 twips, and 16353 less 720 gives the expected 15633.
    const QRect twips = ExtendedRTB::RenderRectTwips(QSize(4760, 6814), QSize(600, 600), ExtendedRTB::Margins{});
    EXPECT_EQ(twips.left(), 720);
    EXPECT_EQ(twips.top(), 720);
    EXPECT_EQ(twips.left() + twips.width(), 10704);
    EXPECT_EQ(twips.top() + twips.height(), 15633);

    // Margins of INT_MAX leave no room, so the rectangle is empty.
    const QRect none = ExtendedRTB::RenderRectTwips(QSize(4760, 6814), QSize(600, 600),
                                                    ExtendedRTB::Margins{INT_MAX, 720, INT_MAX, 720});
    EXPECT_TRUE(none.isEmpty());
}

TEST(ExtendedRTBTest, TextLimitStopsTypingAndPastingButNotTheProgram)
{
    ExtendedRTB box;
    EXPECT_EQ(box.GetTextLimit(), ExtendedRTB::MaxTextLimit);
    EXPECT_TRUE(box.SetTextLimit(5));
    EXPECT_EQ(box.GetTextLimit(), 5);
    QTest::keyClicks(&box, QStringLiteral("abcdefg"));
    EXPECT_EQ(box.GetText(), u"abcde");

    // Replacing a selection frees its room.
    box.selectAll();
    QTest::keyClicks(&box, QStringLiteral("xy"));
    EXPECT_EQ(box.GetText(), u"xy");

    QApplication::clipboard()->setText(QStringLiteral("123456"));
    box.paste();
    // Pasting "123456" after "xy" fills only the three places left under the limit of 5.
    EXPECT_EQ(box.GetText(), u"xy123");

    // SetText is not held to the limit.
    box.SetText(QStringLiteral("longer than the limit"));
    EXPECT_EQ(box.GetText(), u"longer than the limit");

    EXPECT_TRUE(box.SetTextLimit(0));
    // A limit of 0 reads back as 16777216.
    EXPECT_EQ(box.GetTextLimit(), 16777216);
}

TEST(ExtendedRTBTest, GetTextReturnsLongTextsWhole)
{
    ExtendedRTB box;
    QString text;
    for (int line = 0; line < 10000; ++line)
        text += QStringLiteral("Zeile %1 mit\u00a0Text\n").arg(line);
    ASSERT_GT(text.size(), 65535);
    box.SetText(text);
    EXPECT_EQ(box.GetText(), text);
}

// Pages of a PDF file as Qt writes them.
int pdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 turns each byte into one character, so compressed streams cannot break the search.
    // The lookahead keeps the /Pages tree node out of the count, and -1 marks a file that could
    // not be opened.
    const QString pdf = QString::fromLatin1(file.readAll());
    return int(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

class ExtendedRTBPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Every print goes to out.pdf on A4. The fixed font and size keep the line height that
        // linesPerPage computes from.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(pdfPath());
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(12);
        box.setFont(font);
    }
    QString pdfPath() const { return dir.filePath(QStringLiteral("out.pdf")); }
    int printedPages() const { return pdfPageCount(pdfPath()); }
    // Lines of the box's font that fit between the margins of one page.
    int linesPerPage()
    {
        const ExtendedRTB::Margins margins = box.GetMargins();
        // The printable height in inches, less top and bottom margins converted from twips to
        // inches. Multiplied by the printer's dpi and divided by the line height, it gives whole
        // lines.
        const qreal inches =
            printer.pageLayout().paintRect(QPageLayout::Inch).height() - (margins.top + margins.bottom) / 1440.0;
        const QFontMetricsF metrics(box.font(), &printer);
        return int(inches * printer.logicalDpiY() / metrics.height());
    }
    // Lines in the box's font, one more than a page takes: two pages.
    void fillOneLinePastAPage(QTextDocument& document)
    {
        document.setDefaultFont(box.font());
        QStringList lines;
        // One line more than a page holds, so the text takes exactly two pages.
        for (int line = 0; line < linesPerPage() + 1; ++line)
            lines << QStringLiteral("Zeile %1").arg(line);
        document.setPlainText(lines.join(u'\n'));
    }
    // Lines in the box's font that fill `pages` pages.
    void fillPages(QTextDocument& document, int pages)
    {
        document.setDefaultFont(box.font());
        QStringList lines;
        for (int line = 0; line < linesPerPage() * pages; ++line)
            lines << QStringLiteral("Zeile %1 einer langen Liste").arg(line);
        document.setPlainText(lines.join(u'\n'));
    }
    static constexpr int kLongPrintPages = 400;

    QTemporaryDir dir;
    QPrinter printer{QPrinter::HighResolution};
    ExtendedRTB box;
};

TEST_F(ExtendedRTBPrintTest, LongTextFillsTheRightNumberOfPages)
{
    const int perPage = linesPerPage();
    // With more than 10 lines per page, half a page is a real remainder, so 3.5 pages of lines
    // must print on 4.
    ASSERT_GT(perPage, 10);
    const int lines = perPage * 3 + perPage / 2;
    QStringList text;
    for (int line = 0; line < lines; ++line)
        text << QStringLiteral("Zeile %1").arg(line);
    box.SetText(text.join(u'\n'));
    ASSERT_TRUE(box.Print(printer, 0, nullptr, false));
    EXPECT_EQ(printedPages(), 4);
}

TEST_F(ExtendedRTBPrintTest, EmptyTextAndEmptySelectionPrintOneEmptyPage)
{
    ASSERT_TRUE(box.Print(printer, 0, nullptr, false));
    EXPECT_EQ(printedPages(), 1);
    ASSERT_TRUE(box.Print(printer, ExtendedRTB::PD_SELECTION, nullptr, false));
    EXPECT_EQ(printedPages(), 1);
}

TEST_F(ExtendedRTBPrintTest, SelectionPrintsOnlyTheSelectionUnlessWholeOnly)
{
    const int perPage = linesPerPage();
    QStringList text;
    for (int line = 0; line < perPage * 2 + 5; ++line)
        text << QStringLiteral("Zeile %1").arg(line);
    box.SetText(text.join(u'\n'));
    QTextCursor cursor = box.textCursor();
    cursor.setPosition(0);
    // The first 20 characters sit well within one page. With the last argument true, the whole
    // text of over two pages prints instead.
    cursor.setPosition(20, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);

    ASSERT_TRUE(box.Print(printer, ExtendedRTB::PD_SELECTION, nullptr, false));
    EXPECT_EQ(printedPages(), 1);
    ASSERT_TRUE(box.Print(printer, ExtendedRTB::PD_SELECTION, nullptr, true));
    EXPECT_EQ(printedPages(), 3);
}

TEST_F(ExtendedRTBPrintTest, PrintsAWidgetlessDocumentOnAWorkerThread)
{
    // Atomic: the thread's end is ordered inside Qt, where ThreadSanitizer cannot see it.
    std::atomic<bool> printed = false;
    // The QTextDocument is made on the worker itself, with no widget, and the test waits up to 60
    // seconds for the print.
    QThread* worker = QThread::create([this, &printed] {
        QTextDocument document;
        fillOneLinePastAPage(document);
        printed = ExtendedRTB::PrintDocument(document, printer, ExtendedRTB::Margins{});
    });
    worker->start();
    ASSERT_TRUE(worker->wait(60000));
    delete worker;
    EXPECT_TRUE(printed);
    EXPECT_EQ(printedPages(), 2);
}

// A print into a file takes the file's name only when it has ended.
TEST_F(ExtendedRTBPrintTest, AStoppedPrintLeavesAnEarlierFileOfItsNameAsItWas)
{
    QTextDocument document;
    fillOneLinePastAPage(document);
    ASSERT_TRUE(ExtendedRTB::PrintDocument(document, printer, ExtendedRTB::Margins{}));
    ASSERT_EQ(printedPages(), 2);
    const QByteArray earlier = readFileBytes(pdfPath());

    // The callback takes the page and a second number. Returning false stops the print after its
    // first page.
    const auto stopAfterTheFirstPage = [](int, int) { return false; };
    EXPECT_FALSE(ExtendedRTB::PrintDocument(document, printer, ExtendedRTB::Margins{}, stopAfterTheFirstPage));
    EXPECT_EQ(readFileBytes(pdfPath()), earlier);
    // Listing hidden entries too shows that no temporary file is left beside the kept one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"out.pdf"});
    // The printer's output name is its own file's again.
    EXPECT_EQ(printer.outputFileName(), pdfPath());
}

// Qt's PDF engine tells no failed write: a print cut short by the disk once replaced a complete
// earlier file with a torn one and reported success. Now the earlier file stays, and the user
// reads which file, and why.
TEST_F(ExtendedRTBPrintTest, APrintIntoAFileThatTheDiskCutsShortIsToldAndKeepsTheEarlierFile)
{
    const QString folder = dir.filePath(QStringLiteral("ordner"));
    ASSERT_TRUE(QDir().mkpath(folder));
    printer.setOutputFileName(folder + QStringLiteral("/out.pdf"));
    QTextDocument document;
    fillOneLinePastAPage(document);
    ASSERT_TRUE(ExtendedRTB::PrintDocument(document, printer, ExtendedRTB::Margins{}));
    const QByteArray earlier = readFileBytes(printer.outputFileName());
    // A complete earlier file over 4 KiB, ending in %%EOF, so a 2 KiB cap would cut any rewrite of
    // it short.
    ASSERT_GT(earlier.size(), 4096);
    ASSERT_TRUE(earlier.trimmed().endsWith("%%EOF"));

    const struct {
        const char* name;
        std::function<void()> blocked;  // prints while the disk or the folder refuses
    } rows[] = {
        {"a file-size limit of 2 KiB",
         [&] {
             // Long enough that the limit is reached early: the print stops there, not after its last page.
             QTextDocument longDocument;
             // With 400 pages, the cap is hit early, and fewer than 100 printed pages shows that
             // the print stopped there.
             fillPages(longDocument, kLongPrintPages);
             int pagesPrinted = 0;
             // Records the last page number reported and lets the print go on.
             const auto countPages = [&pagesPrinted](int page, int) {
                 pagesPrinted = page;
                 return true;
             };
             const FileSizeLimit limit(2048);
             QString failure;
             EXPECT_FALSE(ExtendedRTB::PrintDocument(longDocument, printer, ExtendedRTB::Margins{}, countPages, &failure));
             // The message must name the file in quotes and give the system's text for EFBIG, the
             // file-too-large error.
             EXPECT_TRUE(failure.contains(QStringLiteral("\"%1\"").arg(printer.outputFileName()))) << failure.toStdString();
             EXPECT_TRUE(failure.contains(qt_error_string(EFBIG))) << failure.toStdString();
             EXPECT_LT(pagesPrinted, kLongPrintPages / 4) << "the print ran on past the failed write";
         }},
        {"a folder that takes no new file",
         [&] {
             const FolderWithoutNewFiles closed(folder);
             const UnprivilegedFiles unprivileged;
             // The row only means something when both helpers report that they hold.
             ASSERT_TRUE(closed.holds() && unprivileged.holds());
             QString failure;
             EXPECT_FALSE(ExtendedRTB::PrintDocument(document, printer, ExtendedRTB::Margins{}, {}, &failure));
             EXPECT_TRUE(failure.contains(QStringLiteral("Der Ordner \"%1\" erlaubt keine neuen Dateien").arg(folder)))
                 << failure.toStdString();
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        row.blocked();
        // After each row, the earlier file is unchanged and is the folder's only entry.
        EXPECT_EQ(readFileBytes(printer.outputFileName()), earlier);
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"out.pdf"});
    }
}

TEST_F(ExtendedRTBPrintTest, FailuresAreReportedAndTheLoopEnds)
{
    box.SetText(QStringLiteral("Text"));
    // A margin of 20 inches leaves no printable room, and Print must return false rather than keep
    // going.
    box.SetMargins({720, 720, 720, 20 * 1440});
    EXPECT_FALSE(box.Print(printer, 0, nullptr, false));

    box.SetMargins({});
    // A folder that does not exist makes writing the PDF fail.
    printer.setOutputFileName(dir.filePath(QStringLiteral("missing/folder/out.pdf")));
    EXPECT_FALSE(box.Print(printer, 0, nullptr, false));
}

}  // namespace

namespace {

TEST(ExtendedRTBTest, EditOperationsMoveTheBoxSelection)
{
    ExtendedRTB box;
    box.SetText(QStringLiteral("Der Wortschatz und das Wort"));
    // Whole-word search ignores case: "WORT" skips "Wortschatz" at 4 and finds "Wort" at 23, after
    // "Der Wortschatz und das ".
    const qsizetype found = box.FindText(u"WORT", 0, -1, RichEdit::WholeWord);
    ASSERT_EQ(found, 23);
    box.SetSel(found, found + 4);
    EXPECT_EQ(box.textCursor().selectedText(), u"Wort");
    EXPECT_EQ(box.GetSelText(), u"Wort");
    box.ReplaceSel(QStringLiteral("Ende\nneu"));
    EXPECT_EQ(box.GetText(), u"Der Wortschatz und das Ende\nneu");
    // 23 plus the eight characters of "Ende\nneu" puts the caret at 31, right after the inserted
    // text.
    EXPECT_EQ(box.textCursor().position(), 31);
}

TEST(ExtendedRTBTest, FilesAsRtfAndAsPlainText)
{
    QTemporaryDir dir;
    const QString rtfPath = dir.filePath(QStringLiteral("liste.rtf"));
    const QString textPath = dir.filePath(QStringLiteral("liste.txt"));
    ExtendedRTB box;
    box.SetText(QStringLiteral("Grüße\nfett \u03a9"));
    // Characters 6 to 10 are "fett", made bold through the box's cursor.
    box.SetSel(6, 10);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    box.textCursor().mergeCharFormat(bold);

    ASSERT_TRUE(box.SaveToFile(rtfPath, true));
    ASSERT_TRUE(box.SaveToFile(textPath, false));
    // Plain text is written in a single-byte encoding with CR LF, and the last character, which
    // that encoding cannot hold, becomes "?".
    EXPECT_EQ(readFileBytes(textPath), QByteArray("Gr\xfc\xdf"
                                                  "e\r\nfett ?"));

    ExtendedRTB loaded;
    ASSERT_TRUE(loaded.LoadFromFile(rtfPath, true));
    EXPECT_EQ(loaded.GetText(), box.GetText());
    EXPECT_EQ(loaded.ToRtf(), box.ToRtf());
    // Selecting 7 to 8, inside "fett", the cursor reads the bold format back from the reloaded
    // RTF.
    loaded.SetSel(7, 8);
    EXPECT_EQ(loaded.textCursor().charFormat().fontWeight(), QFont::Bold);

    // A text file chosen as RTF, and outside text in UTF-8 or Windows-1252.
    ASSERT_TRUE(loaded.LoadFromFile(textPath, true));
    EXPECT_EQ(loaded.GetText(), u"Grüße\nfett ?");
    ASSERT_TRUE(AtomicFile::write(textPath, QByteArray("Gr\xc3\xbc\xc3\x9f"
                                                       "e\r\n")));
    // The file now holds UTF-8 bytes with CR LF, read as plain text into "Grüße" and one line
    // break.
    ASSERT_TRUE(loaded.LoadFromFile(textPath, false));
    EXPECT_EQ(loaded.GetText(), u"Grüße\n");

    EXPECT_FALSE(loaded.LoadFromFile(dir.filePath(QStringLiteral("fehlt.rtf")), true));
    // A failed load leaves the box's text as it was, and a failed save fills the error text.
    EXPECT_EQ(loaded.GetText(), u"Grüße\n");
    QString error;
    EXPECT_FALSE(box.SaveToFile(dir.filePath(QStringLiteral("fehlt/liste.rtf")), true, &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
