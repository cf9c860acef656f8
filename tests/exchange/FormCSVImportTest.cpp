/*
 * Tests FormCSVImport, a modal two-step dialog that reads CSV data into a card index. The user
 * confirms the separator in textb_1, presses cb_weiter to match the header's columns to fields,
 * and then presses cb_import. The static helpers are tested alone: GuessCsvDelimiter proposes a
 * separator from the header line, ColumnCodes maps each column name to a field code, and
 * AnalysisReport words what was found. The dialog tests use ExchangeFixture's 14-entry card index
 * and its answered message boxes. run shows the dialog with driveModal and returns Create's
 * result: 1 after an import, 0 otherwise.
 */
#include "exchange/FormCSVImport.h"

#include "data/CsvHeaderLine.h"
#include "data/CsvWriter.h"
#include "exchange/ExchangeFixture.h"
#include "support/FileBytes.h"

namespace {

class FormCSVImportTest : public ExchangeFixture
{
protected:
    // driveModal calls Create and runs drive once the modal dialog is up; the dialog's own pointer
    // is ignored.
    int run(const std::function<void()>& drive)
    {
        return driveModal([this] { return form.Create(&owner); }, [drive](QDialog*) { drive(); });
    }
    FormCSVImport form;
};

TEST(FormCSVImportHeaderTest, SeparatorGuessAndColumnCodes)
{
    struct Case {
        const char* name;
        QString header;
        QString guess;
        WArray<int> codes;
    };
    // The cases show the guess is the character after "Anmerkung/Text": empty when that name ends
    // the header, and no value when the name is missing. Codes seen here: Überschrift 0,
    // Anmerkung/Text 1, Autor/Quelle 2, Stichwort 3, Vermerk 4, Verknüpfungen 5, Zeitstempel 6,
    // and 99 for unknown or empty columns.
    const Case cases[] = {
        {"quoted names", "\"Anmerkung/Text\";\"Überschrift\"", ";", {1, 0}},
        {"numbers and keywords", "Eintragsnummer,Anmerkung/Text,Stichwort", ",", {99, 1, 3}},
        {"text last", "Überschrift;Anmerkung/Text", "", {0, 1}},
        {"two separators in a row", "Anmerkung/Text;;Vermerk", ";", {1, 99, 4}},
        {"the default export", "Anmerkung/Text;Überschrift;Autor/Quelle;Stichwort;Vermerk;Zeitstempel;Verknüpfungen", ";",
         {1, 0, 2, 3, 4, 6, 5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormCSVImport::GuessCsvDelimiter(c.header).value_or("-"), c.guess) << c.name;
        EXPECT_EQ(FormCSVImport::ColumnCodes(c.header, c.guess.isEmpty() ? ";" : c.guess), c.codes) << c.name;
    }
    // The name must match case exactly; lowercase "anmerkung/text" gives no guess.
    EXPECT_FALSE(FormCSVImport::GuessCsvDelimiter("anmerkung/text;Vermerk"));
    // Every character of the separator string splits, so ";," parts three columns here.
    EXPECT_EQ(FormCSVImport::ColumnCodes("Anmerkung/Text;Vermerk,Stichwort", ";,"), (WArray<int>{1, 4, 3}));
}

TEST(FormCSVImportHeaderTest, TheReportListsTheOptionalColumnsInOrder)
{
    // Code 99 is left out, and a repeated code is listed each time; code 3 is worded
    // "Stichworteinträge".
    EXPECT_EQ(FormCSVImport::AnalysisReport({99, 1, 3, 0, 3}),
              "Die Datei wurde analysiert und folgende importierbaren Felder gefunden:\r\n- Anmerkung/Text\r\n"
              "- Stichworteinträge\r\n- Überschrift\r\n- Stichworteinträge\r\n\r\nBitte wählen Sie jetzt, welche von "
              "diesen Feldern eingelesen werden sollen.");
}

TEST_F(FormCSVImportTest, TheDefaultCsvExportReadsBackWithEqualFields)
{
    for (int n = 0; n < 14; ++n) {
        SDaten e = data.GetEntry(n);
        e[SDaten::Keywords] = QString("k%1,gemeinsam").arg(n);
        // The remark holds the separator and the text holds quotes, so the round trip only
        // succeeds if the writer quotes them and the reader removes the quotes again.
        e[SDaten::Remark] = "Vermerk; mit Trenner";
        e[SDaten::TimeStamps] = "01.01.2020 12:00";
        e[SDaten::Attachments] = "a.doc;http://x.de";
        e[SDaten::Text] = QString("Zeile \"%1\"").arg(n);
        data.SetEntry(e, n);
    }
    WArray<long> all;
    for (long n = 1; n <= 14; ++n)
        all.append(n);
    WArray<bool> options(8, false);
    for (int slot : {0, 4, 5, 6})
        options[slot] = true;
    const WArray<SDaten> entries = data.GetEntries();  // the export dialog's copy
    // The header written here matches the header test's "default export", so the same codes come
    // back below.
    ASSERT_TRUE(CsvWriter(entries).Write(file("export.csv"), all, {options, ";"}));
    QString header;
    ASSERT_TRUE(CsvHeaderLine::read(file("export.csv"), &header));

    WDaten imported;
    form.SetData(&imported, file("export.csv"), WString(), nullptr, false, header);
    const int result = run([&] {
        EXPECT_EQ(form.windowTitle(), "CSV-Daten einlesen");
        EXPECT_EQ(child<QLineEdit>(&form, "textb_1")->text(), ";");
        // Import stays disabled until cb_weiter has analysed the header.
        EXPECT_FALSE(child<QPushButton>(&form, "cb_import")->isEnabled());
        click(&form, "cb_weiter");
        EXPECT_FALSE(child<QPushButton>(&form, "cb_weiter")->isEnabled());
        // After the analysis every optional column found starts checked.
        for (const char* box : {"checkbox_1", "checkbox_2", "checkbox_3", "checkbox_4", "checkbox_5", "checkbox_6"})
            EXPECT_TRUE(child<QCheckBox>(&form, box)->isChecked()) << box;
        click(&form, "cb_import");
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(form.Codes(), (WArray<int>{1, 0, 2, 3, 4, 6, 5}));
    // The first box suggests the guessed separator when the dialog opens, and the second reports
    // the import.
    EXPECT_EQ(titles(), (QStringList{"Trennzeichen", "CSV-Import"}));
    EXPECT_EQ(boxes.asked()[0].text, "Bitte geben Sie im ersten Schritt das Trennzeichen der CSV-Daten an und klicken "
                                     "Sie anschließend auf \"Weiter\". Das Trennzeichen ist vermutlich ein \";\". Bitte "
                                     "prüfen Sie, ob diese Analyse richtig ist.");
    ASSERT_EQ(imported.GetEntryCount(), 14u);
    for (int n = 0; n < 14; ++n)
        EXPECT_EQ(imported.GetEntry(n), data.GetEntry(n)) << n;
}

TEST_F(FormCSVImportTest, AMissingTextColumnEndsAtOnce)
{
    // This header lacks the text column, so Create returns 0 after one warning without ever
    // showing the dialog, and the data is left as it was.
    form.SetData(&data, file("x.csv"), WString(), nullptr, true, "Überschrift;Vermerk");
    EXPECT_EQ(form.Create(&owner), 0);
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.asked()[0].kind, MessageBox::Kind::Warning);
    EXPECT_EQ(boxes.lastText(), "Das Feld \"Anmerkung/Text\" konnte nicht gefunden werden. Dieses Feld ist jedoch "
                                "obligatorisch. Weitere Informationen über den Import von CSV-Dateien finden Sie in der "
                                "Hilfedatei.");
    EXPECT_EQ(data.GetEntryCount(), 14u);
}

TEST_F(FormCSVImportTest, WeiterNeedsASeparatorThatFindsTheTextColumn)
{
    writeFileBytes(file("x.csv"), "Vermerk;Anmerkung/Text\r\nv;t\r\n");
    form.SetData(&data, file("x.csv"), WString("neu"), nullptr, true, "Vermerk;Anmerkung/Text");
    const int result = run([&] {
        EXPECT_EQ(form.windowTitle(), "CSV-Daten importieren");
        // Neither an empty separator nor "," splits out "Anmerkung/Text", so each try gives an
        // error box and cb_weiter stays enabled for another attempt.
        for (const QString& separator : {QString(), QString(",")}) {
            boxes.clear();
            setText(&form, "textb_1", separator);
            click(&form, "cb_weiter");
            EXPECT_EQ(boxes.lastTitle(), "Fehler") << separator.toStdString();
            EXPECT_TRUE(child<QPushButton>(&form, "cb_weiter")->isEnabled());
        }
        setText(&form, "textb_1", ";");
        click(&form, "cb_weiter");
        EXPECT_FALSE(child<QCheckBox>(&form, "checkbox_1")->isEnabled());
        click(&form, "cb_import");
    });
    EXPECT_EQ(result, 1);
    // The imported row is appended after the 14 existing entries, at index 14.
    ASSERT_EQ(data.GetEntryCount(), 15u);
    EXPECT_EQ(data.GetEntry(14)[SDaten::Remark], "v");
    EXPECT_EQ(data.GetEntry(14)[SDaten::Text], "t");
}

TEST_F(FormCSVImportTest, AnImportThatFailsEndsWithZero)
{
    // The header is passed in directly, so the dialog opens even though the file does not exist.
    // The failure shows only at cb_import.
    form.SetData(&data, file("verschwunden.csv"), WString(), nullptr, false, "Anmerkung/Text");
    const int result = run([&] {
        setText(&form, "textb_1", ";");
        click(&form, "cb_weiter");
        click(&form, "cb_import");
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(boxes.asked().last().kind, MessageBox::Kind::Error);
    EXPECT_EQ(data.GetEntryCount(), 14u) << "a file that cannot be read changes nothing";
}

}  // namespace
