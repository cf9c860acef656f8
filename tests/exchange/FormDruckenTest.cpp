#include "exchange/FormDrucken.h"

#include "exchange/ExchangeFixture.h"
#include "exchange/PrintJob.h"
#include "exchange/ReadOnlyFolder.h"
#include "platform/ProgressLoop.h"
#include "platform/ProgressSink.h"
#include "services/FormStarthinweis.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFontMetricsF>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <cerrno>
#include <memory>

namespace {

// Pages of a PDF file as Qt writes them.
int pdfPages(const QString& path)
{
    const QByteArray bytes = readFileBytes(path);
    return int(QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

// Cancels the print job from its window as soon as it runs and its text holds `shown` (the
// progress of this job, not what the window showed for the one before). A job that ends or never
// comes within the bound fails the test and is let run.
void cancelTheJob(const QString& shown = QString(), QDeadlineTimer bound = QDeadlineTimer(60000))
{
    auto* job = qobject_cast<FormStarthinweis*>(QApplication::activeModalWidget());
    const auto* text = job ? job->findChild<QLabel*>("label_1") : nullptr;
    if (job == nullptr || !job->IsBusy() || text == nullptr || !text->text().contains(shown)) {
        if (bound.hasExpired()) {
            ADD_FAILURE() << "no print job showed \"" << shown.toStdString() << "\" to be cancelled";
            return;
        }
        QTimer::singleShot(0, [shown, bound] { cancelTheJob(shown, bound); });
        return;
    }
    job->reject();
}

class FormDruckenTest : public ExchangeFixture
{
protected:
    int run(const std::function<void()>& drive)
    {
        form.SetSettingsFile(settingsFile());
        return driveModal([this] { return form.Create(&owner); }, [drive](QDialog*) { drive(); });
    }
    // Entries up to 300, so that a print takes long enough to be cancelled.
    void addEntriesUpTo300()
    {
        for (int n = 15; n <= 300; ++n) {
            SDaten e;
            e[SDaten::Text] = QString("Text %1").arg(n);
            data.AppendEntry(e);
        }
    }
    FormDrucken form;
};

TEST_F(FormDruckenTest, PrintsEachEntryOnItsOwnPagesAndKeepsTheChoices)
{
    makeSettingsFile();
    answers.pdf = file("druck.pdf");
    form.SetData(&data, nullptr, false, dataFile());
    const int result = run([&] {
        EXPECT_EQ(form.windowTitle(), "Einträge drucken");
        EXPECT_TRUE(child<QCheckBox>(&form, "checkbox_1")->isChecked());
        EXPECT_TRUE(child<QCheckBox>(&form, "checkbox_2")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(&form, "checkbox_5")->isChecked());
        for (const char* box : {"textb_marginleft", "textb_margintop", "textb_marginright", "textb_marginbottom"})
            EXPECT_EQ(child<QLineEdit>(&form, box)->text(), "20") << box;
        click(&form, "optb_3");
        setText(&form, "textb_von", "10");
        setText(&form, "textb_bis", "12");
        click(&form, "cb_1");
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(form.LastOutcome(), JobOutcome::Completed);
    EXPECT_EQ(answers.printTitles, QStringList{"Einträge drucken."});
    EXPECT_EQ(pdfPages(file("druck.pdf")), 3);
    EXPECT_EQ(titles(), QStringList{"Fertig."});
    EXPECT_EQ(boxes.lastText(), "Es wurden alle gewünschten Einträge zum Drucken verarbeitet.");
    const QString settings = settingsText();
    for (const char* line : {"Druckschrift=12.Times New Roman", "Formatierung=2 1 2 3", "Margins=20 20 20 20",
                             "Checkboxes=1 1 0 0 0 0 0 0"})
        EXPECT_TRUE(settings.contains(line)) << line << "\n" << settings.toStdString();
}

TEST_F(FormDruckenTest, TheChosenFontAndLayoutAreKeptForTheNextPrintout)
{
    makeSettingsFile();
    answers.pdf = file("druck.pdf");
    answers.font = QFont("Courier New", 9);
    form.SetData(&data, nullptr, false, dataFile());
    EXPECT_EQ(run([&] {
                  EXPECT_EQ(shownBetweenEntries(&form), "3");
                  chooseFontAndLayout(&form);
                  click(&form, "cb_1");
              }),
              1);
    EXPECT_EQ(answers.fontTitles, QStringList{"Schriftart zum Drucken wählen."});
    expectKeptFontAndLayout("Druckschrift");
    run([&] {
        EXPECT_EQ(shownBetweenEntries(&form), "4");
        click(&form, "cb_2");
    });
}

TEST_F(FormDruckenTest, ContinuousPrintingIsOneDocument)
{
    answers.pdf = file("fortlaufend.pdf");
    form.SetEntryList({5, 2, 9});
    form.SetData(&data, nullptr, true, dataFile());
    const int result = run([&] {
        EXPECT_FALSE(child<QRadioButton>(&form, "optb_2")->isEnabled());
        click(&form, "checkbox_5");
        click(&form, "cb_1");
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(pdfPages(file("fortlaufend.pdf")), 1);
    EXPECT_FALSE(QFile::exists(settingsFile())) << "no settings file, nothing written";
}

TEST_F(FormDruckenTest, MarginsAbove100AndRefusedListsStopBeforeThePrintDialog)
{
    answers.pdf = file("nie.pdf");
    form.SetData(&data, nullptr, false, dataFile());
    const int result = run([&] {
        setText(&form, "textb_marginright", "101");
        click(&form, "cb_1");
        EXPECT_EQ(boxes.lastTitle(), "Fehler.");
        EXPECT_EQ(boxes.lastText(), "Die Seitenränder befinden sich außerhalb des zulässigen Bereichs (0-100 "
                                    "Millimeter). Bitte korrigieren Sie Ihre Angaben.");
        setText(&form, "textb_marginright", "");  // counts as 0 mm
        click(&form, "optb_3");
        setText(&form, "textb_von", "0");
        click(&form, "cb_1");
        EXPECT_EQ(boxes.lastTitle(), "Fehler");
        EXPECT_EQ(boxes.lastText(), "Die Eingabe der Einträge enthält wahrscheinlich unzulässige Angaben. Bitte "
                                    "korrigieren Sie diese.");
        EXPECT_TRUE(form.isVisible());
        click(&form, "cb_2");
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(answers.printTitles.isEmpty());
    EXPECT_FALSE(QFile::exists(file("nie.pdf")));
}

TEST_F(FormDruckenTest, ACancelledPrintDialogOrJobShowsNoFertig)
{
    addEntriesUpTo300();
    // Cancelled print dialog.
    form.SetData(&data, nullptr, false, dataFile());
    EXPECT_EQ(run([&] { click(&form, "cb_1"); }), 1);
    EXPECT_EQ(form.LastOutcome(), JobOutcome::NotStarted);
    EXPECT_TRUE(boxes.asked().isEmpty());

    // A job cancelled from its window as soon as it runs.
    answers.pdf = file("abbruch.pdf");
    run([&] {
        click(&form, "optb_2");
        QTimer::singleShot(0, [] { cancelTheJob(); });
        click(&form, "cb_1");
    });
    EXPECT_EQ(form.LastOutcome(), JobOutcome::Cancelled);
    EXPECT_EQ(titles(), QStringList{"Abbruch."});
    EXPECT_EQ(boxes.lastText(), "Der Vorgang wurde abgebrochen.");
}

// A print into a file goes there only when it has ended: a cancelled one leaves the earlier
// print of that name as it was, and neither leaves a temporary file behind.
TEST_F(FormDruckenTest, APrintIntoAFileReplacesAnEarlierPrintOnlyWhenItEnds)
{
    addEntriesUpTo300();
    answers.pdf = file("druck.pdf");
    form.SetData(&data, nullptr, false, dataFile());
    const auto printEntries = [&](const QString& from, const QString& to) {
        run([&] {
            click(&form, "optb_3");
            setText(&form, "textb_von", from);
            setText(&form, "textb_bis", to);
            click(&form, "cb_1");
        });
    };
    const auto printsLeft = [&] { return QDir(dir.path()).entryList({"druck.pdf*"}, QDir::AllEntries | QDir::Hidden); };
    printEntries("10", "12");
    ASSERT_EQ(form.LastOutcome(), JobOutcome::Completed);
    const QByteArray earlier = readFileBytes(file("druck.pdf"));
    ASSERT_EQ(pdfPages(file("druck.pdf")), 3);

    // Once entries have gone to the file.
    QTimer::singleShot(0, [] { cancelTheJob("von 300"); });
    printEntries("1", "300");
    ASSERT_EQ(form.LastOutcome(), JobOutcome::Cancelled);
    EXPECT_EQ(readFileBytes(file("druck.pdf")), earlier);
    EXPECT_EQ(printsLeft(), QStringList{"druck.pdf"});

    printEntries("1", "2");
    ASSERT_EQ(form.LastOutcome(), JobOutcome::Completed);
    EXPECT_EQ(pdfPages(file("druck.pdf")), 2);
    EXPECT_TRUE(readFileBytes(file("druck.pdf")).trimmed().endsWith("%%EOF"));
    EXPECT_EQ(printsLeft(), QStringList{"druck.pdf"});
}

// A print into a file that the file did not take names the file and the reason, and an earlier
// file of its name stays: a folder that takes no file, or a disk that cuts the print short (Qt's
// PDF engine tells no failed write: the torn file once replaced the earlier one, "Fertig.").
TEST_F(FormDruckenTest, APrintThatDoesNotReachItsFileIsReportedWithoutFertig)
{
    ReadOnlyFolder locked(file("gesperrt"));
    answers.pdf = locked.file("druck.pdf");
    form.SetData(&data, nullptr, false, dataFile());
    run([&] { click(&form, "cb_1"); });
    EXPECT_EQ(form.LastOutcome(), JobOutcome::Failed);
    EXPECT_EQ(titles(), QStringList{"Fehler beim Drucken"});
    EXPECT_EQ(boxes.asked().last().kind, MessageBox::Kind::Error);
    const QString named = QStringLiteral("\"%1\"").arg(locked.file("druck.pdf"));
    EXPECT_TRUE(boxes.lastText().contains(named)) << boxes.lastText().toStdString();

    boxes.clear();
    answers.pdf = file("druck.pdf");
    run([&] { click(&form, "cb_1"); });
    ASSERT_EQ(form.LastOutcome(), JobOutcome::Completed);
    const QByteArray earlier = readFileBytes(file("druck.pdf"));
    ASSERT_GT(earlier.size(), 4096);
    boxes.clear();
    {
        const FileSizeLimit limit(2048);
        run([&] { click(&form, "cb_1"); });
    }
    EXPECT_EQ(form.LastOutcome(), JobOutcome::Failed);
    EXPECT_EQ(titles(), QStringList{"Fehler beim Drucken"});
    EXPECT_TRUE(boxes.lastText().contains(QStringLiteral("\"%1\"").arg(file("druck.pdf"))))
        << boxes.lastText().toStdString();
    EXPECT_TRUE(boxes.lastText().contains(qt_error_string(EFBIG))) << boxes.lastText().toStdString();
    EXPECT_EQ(readFileBytes(file("druck.pdf")), earlier);
    EXPECT_EQ(QDir(dir.path()).entryList({"druck.pdf*"}, QDir::AllEntries | QDir::Hidden), QStringList{"druck.pdf"});
}

// What a job showed, in order: bar positions and texts.
struct RecordedProgress : ProgressSink {
    struct Update {
        int position = -1;  // -1: a text
        QString text;
    };
    void setRange(int, int) override {}
    void setPosition(int position) override { updates.append({position, QString()}); }
    void setText(const QString& text) override { updates.append({-1, text}); }
    QList<Update> updates;
};

JobStep runJob(const PrintJob& job, ProgressSink& progress)
{
    JobParameters parameters;
    const std::atomic<bool> stop = false;
    JobMessage message;
    JobContext context{parameters, progress, stop, message};
    return job.Run(context);
}

TEST(PrintJobTest, ContinuousPrintingMovesTheBarWithThePages)
{
    QTemporaryDir dir;
    WDaten data;
    for (int n = 1; n <= 12; ++n) {
        SDaten entry;
        entry[SDaten::Text] = QStringLiteral("Zeile\n").repeated(60);
        data.AppendEntry(entry);
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("druck.pdf"));
    PrintJob job;
    job.entries = data.GetEntries();
    job.numbers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    job.layout.continuous = true;
    job.printer = &printer;
    job.margins = {1134, 1134, 1134, 1134};
    RecordedProgress progress;
    ASSERT_EQ(runJob(job, progress), JobStep::Done);

    const int pages = pdfPages(dir.filePath("druck.pdf"));
    ASSERT_GT(pages, 3);
    const QList<RecordedProgress::Update>& updates = progress.updates;
    ASSERT_FALSE(updates.isEmpty());
    EXPECT_TRUE(updates.last().text.startsWith(QStringLiteral("Drucke Seite %1 von %1...").arg(pages)));
    // Laying the entries out fills no bar: it is full only when the last page has gone out.
    const auto full = std::find_if(updates.begin(), updates.end(), [](const RecordedProgress::Update& update) {
        return update.position == ProgressLoop::kScaledMaximum;
    });
    ASSERT_NE(full, updates.end());
    EXPECT_EQ(std::distance(full, updates.end()), 2) << "the maximum comes with the last page's text";
    const bool pagesShown = std::any_of(updates.begin(), updates.end(), [](const RecordedProgress::Update& update) {
        return update.text.startsWith(QStringLiteral("Drucke Seite 1 von "));
    });
    EXPECT_TRUE(pagesShown);
}

QPrinter* pdfPrinter(QPrinter& printer, const QString& path)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return &printer;
}

// A PDF file's pages as another program reads them (pdftotext of poppler): each page's size and
// its words with their boxes, in points.
struct PdfPage {
    struct Word {
        QString text;
        QRectF box;
    };
    QSizeF size;
    QList<Word> words;
    QString Text() const
    {
        QStringList texts;
        for (const Word& word : words)
            texts.append(word.text);
        return texts.join(u' ');
    }
};

QList<PdfPage> pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000)) << "pdftotext (poppler-utils) is needed";
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    QList<PdfPage> pages;
    static const QRegularExpression tag(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([\\d.]+)\" "
                       "yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (const QRegularExpressionMatch& match : tag.globalMatch(html)) {
        if (!match.captured(1).isEmpty()) {
            pages.append({QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()), {}});
            continue;
        }
        if (pages.isEmpty())
            continue;
        const QPointF topLeft(match.captured(3).toDouble(), match.captured(4).toDouble());
        const QPointF bottomRight(match.captured(5).toDouble(), match.captured(6).toDouble());
        QString text = match.captured(7);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        text.replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        pages.last().words.append({text, QRectF(topLeft, bottomRight)});
    }
    return pages;
}

struct PrintCase {
    const char* name;
    bool continuous;
};

class PrintJobPagesTest : public ::testing::TestWithParam<PrintCase>
{};

// What the job prints, read back by another program: every word of the entries once and in
// order, each entry from a new page unless continuous, the text between the margins.
TEST_P(PrintJobPagesTest, EveryWordOnceInOrderInsideTheMargins)
{
    QTemporaryDir dir;
    WDaten data;
    for (int n = 1; n <= 6; ++n) {
        SDaten entry;
        entry[SDaten::Title] = QStringLiteral("Titel <f>%1</f>").arg(n);
        entry[SDaten::Text] = QStringLiteral("<f>Fett</f> und <k>kursiv</k>, <color #a03020>rot</color>, "
                                             "<font Arial,16>groß</font> „Straße“ € – <c>Mitte</c>\r\n")
                                  .repeated(n * 9);
        entry[SDaten::Author] = QStringLiteral("Meier, Hans");
        data.AppendEntry(entry);
    }
    PrintJob job;
    job.entries = data.GetEntries();
    job.numbers = {3, 1, 6, 2, 5, 4};
    job.font = QFont("Times New Roman", 12);
    job.layout.continuous = GetParam().continuous;
    job.margins = {1134, 850, 567, 1417};
    QPrinter printer(QPrinter::HighResolution);
    job.printer = pdfPrinter(printer, dir.filePath("job.pdf"));
    RecordedProgress progress;
    ASSERT_EQ(runJob(job, progress), JobStep::Done);

    // The words as the layout holds them, tags rendered; an entry's heading starts its text.
    QStringList entryTexts;
    for (const long number : job.numbers) {
        QTextDocument document;
        QTextCursor cursor(&document);
        const SDaten entry = data.GetEntry(number - 1);
        EntryLayout::AppendEntry(cursor, EntryLayout::Heading(number, entry), entry, job.layout);
        WDaten::RenderMarkup(&document);
        entryTexts.append(document.toPlainText().simplified());
    }
    // Between the margins, measured from the printer's paintable rectangle: the painter clips each
    // page there, while the PDF file still holds the clipped lines of the neighbouring pages (a
    // line never straddles a page's edge).
    const auto points = [](int twips) { return twips / 20.0; };
    const QRectF area = printer.pageLayout()
                            .paintRect(QPageLayout::Point)
                            .adjusted(points(job.margins.left), points(job.margins.top), -points(job.margins.right),
                                      -points(job.margins.bottom));
    QList<PdfPage> pages = pdfText(dir.filePath("job.pdf"));
    ASSERT_GT(pages.size(), 6);
    QStringList pageTexts;
    qreal leftmost = area.right();
    for (PdfPage& page : pages) {
        page.words.removeIf([&](const PdfPage::Word& word) { return !area.contains(word.box.center()); });
        pageTexts.append(page.Text());
        ASSERT_FALSE(page.words.isEmpty());
        // The text starts at the top margin, keeps to the side margins and reaches the left one.
        qreal left = page.size.width();
        qreal top = page.size.height();
        qreal right = 0;
        for (const PdfPage::Word& word : std::as_const(page.words)) {
            left = std::min(left, word.box.left());
            top = std::min(top, word.box.top());
            right = std::max(right, word.box.right());
        }
        EXPECT_GE(left, area.left() - 1.0);
        EXPECT_NEAR(top, area.top(), 3.0);
        EXPECT_LE(right, area.right() + 1.0);
        leftmost = std::min(leftmost, left);
    }
    EXPECT_NEAR(leftmost, area.left(), 1.0);
    EXPECT_EQ(pageTexts.join(u' ').toStdString(), entryTexts.join(u' ').toStdString());
    if (!job.layout.continuous) {
        // Each entry's words fill whole pages of their own.
        qsizetype page = 0;
        for (const QString& entryText : std::as_const(entryTexts)) {
            ASSERT_LT(page, pageTexts.size());
            QString printed = pageTexts[page++];
            while (printed.size() < entryText.size() && page < pageTexts.size())
                printed += u' ' + pageTexts[page++];
            EXPECT_EQ(printed.toStdString(), entryText.toStdString());
        }
        EXPECT_EQ(page, pageTexts.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, PrintJobPagesTest,
                         ::testing::Values(PrintCase{"EachEntryFromANewPage", false}, PrintCase{"Continuous", true}),
                         [](const ::testing::TestParamInfo<PrintCase>& info) { return info.param.name; });

// One layout places text up to 2^25 pixels down; a continuous printout taller than that (here
// large type on tall pages at 1200 dots per inch) once printed a single garbled page and
// reported success. It goes out in parts now, every line of it.
TEST(PrintJobTest, AContinuousPrintoutTallerThanOneLayoutPrintsEveryPage)
{
    QTemporaryDir dir;
    WDaten data;
    constexpr int kEntries = 40;
    constexpr int kLines = 110;
    for (int n = 1; n <= kEntries; ++n) {
        SDaten entry;
        entry[SDaten::Text] = QStringLiteral("x\r\n").repeated(kLines);
        data.AppendEntry(entry);
    }
    QPrinter printer(QPrinter::HighResolution);
    pdfPrinter(printer, dir.filePath("lang.pdf"));
    printer.setPageSize(QPageSize(QSizeF(210, 5000), QPageSize::Millimeter));
    PrintJob job;
    job.entries = data.GetEntries();
    for (long n = 1; n <= kEntries; ++n)
        job.numbers.append(n);
    job.font = QFont("Times New Roman", 400);
    job.layout.continuous = true;
    job.printer = &printer;
    RecordedProgress progress;
    ASSERT_EQ(runJob(job, progress), JobStep::Done);

    // The lines' height over the page's, within a tenth.
    const qreal lineHeight = QFontMetricsF(job.font, &printer).lineSpacing();
    const qreal pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    const qreal expected = kEntries * kLines * lineHeight / pageHeight;
    ASSERT_GT(kEntries * kLines * lineHeight, qreal(1 << 25)) << "the text must be taller than one layout";
    EXPECT_GT(pdfPages(dir.filePath("lang.pdf")), 0.9 * expected);
    EXPECT_TRUE(std::any_of(
        progress.updates.begin(), progress.updates.end(),
        [](const RecordedProgress::Update& update) { return update.position == ProgressLoop::kScaledMaximum; }))
        << "the bar reaches its end when the last part has gone out";
}

TEST_F(FormDruckenTest, MillimetresReachThePrinterExactly)
{
    EXPECT_EQ(PrintJob::MillimetresToTwips(0), 0);
    EXPECT_EQ(PrintJob::MillimetresToTwips(20), 1134);
    EXPECT_EQ(PrintJob::MillimetresToTwips(25), 1417);
    EXPECT_EQ(PrintJob::MillimetresToTwips(100), 5669);
}

}  // namespace
