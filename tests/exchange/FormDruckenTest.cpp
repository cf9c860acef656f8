#include "exchange/FormDrucken.h"

#include "exchange/ExchangeFixture.h"
#include "exchange/PrintJob.h"
#include "exchange/ReadOnlyFolder.h"
#include "mainwindow/services/FormStarthinweis.h"
#include "platform/ProgressLoop.h"
#include "platform/ProgressSink.h"
#include "support/FileBytes.h"

#include <QApplication>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Pages of a PDF file as Qt writes them.
int pdfPages(const QString& path)
{
    const QByteArray bytes = readFileBytes(path);
    return int(QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

class FormDruckenTest : public ExchangeFixture
{
protected:
    int run(const std::function<void()>& drive)
    {
        form.SetSettingsFile(settingsFile());
        return driveModal([this] { return form.Create(&owner); }, [drive](QDialog*) { drive(); });
    }
    FormDrucken form;
};

TEST_F(FormDruckenTest, PrintsEachEntryOnItsOwnPagesAndKeepsTheChoices)
{
    makeSettingsFile();
    answers.pdf = file("druck.pdf");
    form.SetData(&data, nullptr, false);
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

TEST_F(FormDruckenTest, ContinuousPrintingIsOneDocument)
{
    answers.pdf = file("fortlaufend.pdf");
    form.SetEntryList({5, 2, 9});
    form.SetData(&data, nullptr, true);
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
    form.SetData(&data, nullptr, false);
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
    for (int n = 15; n <= 300; ++n) {
        SDaten e;
        e[SDaten::Text] = QString("Text %1").arg(n);
        data.AppendEntry(e);
    }
    // Cancelled print dialog.
    form.SetData(&data, nullptr, false);
    EXPECT_EQ(run([&] { click(&form, "cb_1"); }), 1);
    EXPECT_EQ(form.LastOutcome(), JobOutcome::NotStarted);
    EXPECT_TRUE(boxes.asked().isEmpty());

    // A job cancelled from its window as soon as it runs.
    answers.pdf = file("abbruch.pdf");
    std::function<void()> cancelWhenUp = [&] {
        auto* job = qobject_cast<FormStarthinweis*>(QApplication::activeModalWidget());
        if (job == nullptr || !job->IsBusy()) {
            QTimer::singleShot(0, cancelWhenUp);
            return;
        }
        job->reject();
    };
    run([&] {
        click(&form, "optb_2");
        QTimer::singleShot(0, cancelWhenUp);
        click(&form, "cb_1");
    });
    EXPECT_EQ(form.LastOutcome(), JobOutcome::Cancelled);
    EXPECT_EQ(titles(), QStringList{"Abbruch."});
    EXPECT_EQ(boxes.lastText(), "Der Vorgang wurde abgebrochen.");
}

TEST_F(FormDruckenTest, APrinterFailureIsReportedWithoutFertig)
{
    ReadOnlyFolder locked(file("gesperrt"));
    answers.pdf = locked.file("druck.pdf");
    form.SetData(&data, nullptr, false);
    run([&] { click(&form, "cb_1"); });
    EXPECT_EQ(form.LastOutcome(), JobOutcome::Failed);
    EXPECT_EQ(titles(), QStringList{"Fehler beim Drucken"});
    EXPECT_EQ(boxes.asked().last().kind, MessageBox::Kind::Error);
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
    job.data = &data;
    job.numbers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    job.layout.continuous = true;
    job.printer = &printer;
    job.margins = {1134, 1134, 1134, 1134};
    JobParameters parameters;
    RecordedProgress progress;
    const std::atomic<bool> stop = false;
    JobMessage message;
    JobContext context{parameters, progress, stop, message};
    ASSERT_EQ(job.Run(context), JobStep::Done);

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

TEST_F(FormDruckenTest, MillimetresReachThePrinterExactly)
{
    EXPECT_EQ(PrintJob::MillimetresToTwips(0), 0);
    EXPECT_EQ(PrintJob::MillimetresToTwips(20), 1134);
    EXPECT_EQ(PrintJob::MillimetresToTwips(25), 1417);
    EXPECT_EQ(PrintJob::MillimetresToTwips(100), 5669);
}

}  // namespace
