/*
 * Tests the export dialog that writes chosen entries of a card data set either as an exchange file
 * or as CSV, and the range dialog that hands an entry list on to it. The fixture supplies the data
 * set, the owner window, queued save-dialog answers with a record of each save request, and
 * recorded message boxes. Each test seeds the data and calls SetData with 1-based entry numbers
 * and the data file. It queues the target file, drives the modal dialog, then checks the result,
 * the closing message and the bytes written. HeldWork pauses the background writing, so a test can
 * act on the window or the data while the write is under way.
 */
#include "exchange/FormExportType.h"
#include "exchange/FormExport.h"

#include "exchange/ExchangeFixture.h"
#include "exchange/ReadOnlyFolder.h"
#include "support/FileBytes.h"
#include "support/HeldWork.h"

#include <QComboBox>
#include <QFileInfo>
#include <QTimer>

namespace {

// Builds an expected exchange-file body in which each string ends in a NUL byte: {"1", "T"} gives
// "1\0T\0".
QByteArray nulStrings(std::initializer_list<const char*> strings)
{
    QByteArray bytes;
    for (const char* s : strings)
        bytes += QByteArray(s) + '\0';
    return bytes;
}

class FormExportTypeTest : public ExchangeFixture
{
protected:
    int run(FormExportType& dialog, const std::function<void()>& drive)
    {
        return driveModal([&] { return dialog.Create(&owner); }, [drive](QDialog*) { drive(); });
    }
    // setCurrentIndex alone does not emit activated, which Qt sends only on user choice. Emitting
    // activated by hand lets the form react as it would to a click.
    void chooseCsv(QWidget* form)
    {
        auto* combo = child<QComboBox>(form, "combo_1");
        combo->setCurrentIndex(1);
        emit combo->activated(1);
    }
    // Chooses the format and starts the export.
    void startExport(bool csv)
    {
        if (csv)
            chooseCsv(&form);
        click(&form, "cb_1");
    }
    FormExportType form;
};

TEST_F(FormExportTypeTest, ExchangeFilesWithAndWithoutTitlesByteForByte)
{
    SDaten e;
    e[SDaten::Text] = "T";
    e[SDaten::Keywords] = "k";
    e[SDaten::Author] = "A";
    e[SDaten::References] = "3";
    e[SDaten::Remark] = "R";
    e[SDaten::TimeStamps] = "Z";
    e[SDaten::Attachments] = "L";
    e[SDaten::Title] = "U";
    // Entry number 1 passed to SetData is index 0: the output holds its "T".
    data.SetEntry(e, 0);
    for (bool titles : {true, false}) {
        form.SetData(&data, {1}, dataFile());
        answers.files = {file(titles ? "mit" : "ohne")};
        const int result = run(form, [&] {
            EXPECT_EQ(form.windowTitle(), "Format der zu exportierenden Daten");
            EXPECT_TRUE(child<QCheckBox>(&form, "checkbox_1")->isEnabled());
            EXPECT_FALSE(child<QCheckBox>(&form, "checkbox_2")->isEnabled());
            // With checkbox_1 checked, the file starts with "Version2.6" and an empty string and
            // ends with the title "U". Without it, the file has neither.
            child<QCheckBox>(&form, "checkbox_1")->setChecked(titles);
            click(&form, "cb_1");
        });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(boxes.lastText(), "Die Daten wurden erfolgreich exportiert.");
    }
    // Text, Keywords and Author follow the number "1". References "3" comes out as an empty
    // string; Remark, TimeStamps and Attachments follow it.
    EXPECT_EQ(readFileBytes(file("mit.nhx")),
              nulStrings({"Version2.6", "", "1", "T", "k", "A", "", "R", "Z", "L", "U"}));
    EXPECT_EQ(readFileBytes(file("ohne.nhx")), nulStrings({"1", "T", "k", "A", "", "R", "Z", "L"}));
    // "mit" got the .nhx extension from this filter, as the file names above show.
    EXPECT_EQ(answers.saveRequests[0].filters.first(), "Notizenhorst-Export-Dateien (*.nhx)");
}

// The entries are written on a worker: the window's events run meanwhile, before the closing message.
TEST_F(FormExportTypeTest, TheWindowAnswersWhileTheEntriesAreWritten)
{
    for (bool csv : {false, true}) {
        SCOPED_TRACE(csv ? "CSV" : "exchange file");
        form.SetData(&data, {1}, dataFile());
        answers.files = {file(csv ? "liste.csv" : "liste.nhx")};
        // The starting text stays in the list if the timer never fires, so the comparison below
        // then fails with a readable reason.
        QStringList boxesWhenEventsRan{"the events never ran"};
        boxes.clear();
        EXPECT_EQ(run(form,
                      [&] {
                          if (csv)
                              chooseCsv(&form);
                          // A zero-delay timer fires only when the event loop runs. The empty list
                          // expected shows it ran while the entries were written, before the
                          // success message.
                          QTimer::singleShot(0, &form, [&] { boxesWhenEventsRan = titles(); });
                          click(&form, "cb_1");
                      }),
                  1);
        EXPECT_EQ(boxesWhenEventsRan, QStringList{});
        EXPECT_EQ(boxes.lastText(), "Die Daten wurden erfolgreich exportiert.");
        EXPECT_TRUE(QFileInfo::exists(file(csv ? "liste.csv" : "liste.nhx")));
    }
}

// The worker writes the entries as they were when the export began, whatever the card index
// becomes meanwhile.
TEST_F(FormExportTypeTest, TheEntriesGoOutAsTheyWereWhenTheExportBegan)
{
    for (bool csv : {false, true}) {
        SCOPED_TRACE(csv ? "CSV" : "exchange file");
        SDaten entry = data.GetEntry(0);
        entry[SDaten::Text] = "Alt";
        data.SetEntry(entry, 0);
        HeldWork held;
        // The callback changes entry 0 and appends 1000 entries while the writing is held. The
        // file must still contain only "Alt".
        held.whileHeld<FormExportType>([&](FormExportType*) {
            entry[SDaten::Text] = "Neu";
            data.SetEntry(entry, 0);
            for (int i = 0; i < 1000; ++i)
                data.AppendEntry(entry);
        });
        form.SetData(&data, {1}, dataFile());
        answers.files = {file(csv ? "liste.csv" : "liste.nhx")};
        EXPECT_EQ(run(form, [&] { startExport(csv); }), 1);
        const QByteArray bytes = readFileBytes(file(csv ? "liste.csv" : "liste.nhx"));
        EXPECT_TRUE(bytes.contains("Alt") && !bytes.contains("Neu")) << bytes.toStdString();
    }
}

// While the entries are written only "Abbrechen" takes input, and it stops the writing: the file
// that was there stays as it was, and nothing of the new one is left.
TEST_F(FormExportTypeTest, AbbrechenStopsTheWritingAndKeepsTheOldFile)
{
    for (bool csv : {false, true}) {
        SCOPED_TRACE(csv ? "CSV" : "exchange file");
        boxes.clear();
        const QString target = file(csv ? "alt.csv" : "alt.nhx");
        writeFileBytes(target, "alt");
        // Answers Yes to replacing the existing "alt" file.
        boxes.queue(MessageBox::Answer::Yes);  // replace it
        form.SetData(&data, {1, 2, 3}, dataFile());
        answers.files = {target};
        HeldWork held;
        QStringList usableWhileWriting;
        held.whileHeld<FormExportType>([&](FormExportType* window) {
            // The controls that take input are recorded while the writing is held, and the
            // callback then clicks cb_2 mid-write.
            usableWhileWriting = usableControls(window);
            QTest::mouseClick(child<QPushButton>(window, "cb_2"), Qt::LeftButton);
        });
        EXPECT_EQ(run(form, [&] { startExport(csv); }), 0);
        EXPECT_EQ(usableWhileWriting, QStringList{"cb_2"});
        EXPECT_EQ(readFileBytes(target), "alt");
        EXPECT_EQ(leftovers(), QStringList());
        EXPECT_EQ(boxes.lastText(), "Der Vorgang wurde abgebrochen.");
    }
}

TEST_F(FormExportTypeTest, DefaultCsvColumnsAndQuoting)
{
    SDaten e;
    // The text holds quotes and a CRLF. The expected field doubles the quotes, turns the CRLF into
    // a space and is quoted as a whole.
    e[SDaten::Text] = "Er sagte \"ja\"\r\nEnde";
    e[SDaten::Title] = "Titel";
    data.SetEntry(e, 0);
    form.SetData(&data, {1}, dataFile());
    // "liste.txt" keeps its extension, whereas "auswahl" below gains .csv.
    answers.files = {file("liste.txt")};
    const int result = run(form, [&] {
        chooseCsv(&form);
        EXPECT_TRUE(child<QCheckBox>(&form, "checkbox_8")->isChecked());
        EXPECT_TRUE(child<QLineEdit>(&form, "textb_1")->isEnabled());
        click(&form, "cb_1");
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(answers.saveRequests[0].filters.first(), "CSV-Dateien (*.csv)");
    // The expected bytes are Latin-1: Ü and ü become single bytes. The header row ends in CRLF and
    // the data row has no line end. The empty keywords column is written as "" while the other
    // empty columns are left bare.
    EXPECT_EQ(readFileBytes(file("liste.txt")),
              QByteArray("Anmerkung/Text;Überschrift;Autor/Quelle;Stichwort;Vermerk;Zeitstempel;Verknüpfungen\r\n"
                         "\"Er sagte \"\"ja\"\" Ende\";Titel;;\"\";;;")
                  .replace("Ü", "\xDC")
                  .replace("ü", "\xFC"));
}

TEST_F(FormExportTypeTest, UnusableSeparatorsAreRefused)
{
    form.SetData(&data, {1}, dataFile());
    const int result = run(form, [&] {
        chooseCsv(&form);
        // An empty separator, a quote, and a separator holding a newline are each refused with an
        // error, and the dialog stays open.
        for (const QString& separator : {QString(), QString("\""), QString(";\n")}) {
            boxes.clear();
            setText(&form, "textb_1", separator);
            click(&form, "cb_1");
            EXPECT_EQ(boxes.lastTitle(), "Fehler");
            EXPECT_TRUE(form.isVisible());
        }
        click(&form, "cb_2");
    });
    EXPECT_EQ(result, 0);
    // Refusal comes before the save dialog, so no save request was made.
    EXPECT_TRUE(answers.saveRequests.isEmpty());
}

TEST_F(FormExportTypeTest, AnUnwritableTargetIsReportedAndNoSuccess)
{
    ReadOnlyFolder locked(file("gesperrt"));
    for (bool csv : {false, true}) {
        boxes.clear();
        form.SetData(&data, {1, 2}, dataFile());
        answers.files = {locked.file("export")};
        const int result = run(form, [&] {
            if (csv)
                chooseCsv(&form);
            click(&form, "cb_1");
        });
        EXPECT_EQ(result, 0);
        ASSERT_EQ(boxes.asked().size(), 1);
        EXPECT_EQ(boxes.asked()[0].kind, MessageBox::Kind::Error);
        EXPECT_NE(boxes.lastText(), "Die Daten wurden erfolgreich exportiert.");
        // The system's reason closes the message.
        const qsizetype reason = boxes.lastText().lastIndexOf("\r\n\r\n");
        ASSERT_GT(reason, 0) << csv;
        EXPECT_FALSE(boxes.lastText().sliced(reason + 4).isEmpty()) << csv;
    }
}

TEST_F(FormExportTypeTest, ACancelledSaveDialogEndsTheDialog)
{
    form.SetData(&data, {1}, dataFile());
    // No file is queued, so the save dialog returns none.
    EXPECT_EQ(run(form, [&] { click(&form, "cb_1"); }), 0);
    EXPECT_EQ(boxes.lastTitle(), "Exportieren");
    EXPECT_EQ(boxes.lastText(), "Der Vorgang wurde abgebrochen.");
}

TEST_F(FormExportTypeTest, TheRangeDialogHandsItsListOnInOrder)
{
    FormExport range;
    range.SetData(&data, dataFile());
    answers.files = {file("auswahl")};
    const int result = driveModal(
        [&] { return range.Create(&owner); },
        [&](QDialog*) {
            EXPECT_TRUE(child<QRadioButton>(&range, "optb_1")->isChecked());
            // optb_4 takes the entries typed into textb_1. "0" is refused with the message checked
            // next.
            click(&range, "optb_4");
            setText(&range, "textb_1", "0");
            click(&range, "cb_1");
            EXPECT_EQ(
                boxes.lastText(),
                "Die Eingabe der Einträge enthält wahrscheinlich unzulässige Angaben. Bitte korrigieren Sie diese.");
            setText(&range, "textb_1", "3,1,1-2");
            // Drives the export dialog that cb_1 opens modally from the range dialog.
            whenModal([&](QDialog*) {
                chooseCsv(&range.ExportTypeDialog());
                child<QCheckBox>(&range.ExportTypeDialog(), "checkbox_7")->setChecked(true);
                click(&range.ExportTypeDialog(), "cb_1");
            });
            click(&range, "cb_1");
        });
    EXPECT_EQ(result, 1);
    // One header row plus four data rows, with no trailing newline, splits into 5 parts. "3,1,1-2"
    // comes out as 3, 1, 1, 2: order and duplicates are kept, and 1-2 is expanded.
    const QList<QByteArray> rows = readFileBytes(file("auswahl.csv")).split('\n');
    ASSERT_EQ(rows.size(), 5);
    QList<QByteArray> numbers;
    for (qsizetype i = 1; i < rows.size(); ++i)
        numbers.append(rows[i].left(rows[i].indexOf(';')));
    EXPECT_EQ(numbers, (QList<QByteArray>{"3", "1", "1", "2"}));
}

}  // namespace
