#include "exchange/ExchangeFixture.h"
#include "exchange/FormDrucken.h"
#include "exchange/FormExportType.h"
#include "exchange/FormTHExport.h"
#include "support/CardIndexFixture.h"
#include "support/CardIndexOnDisk.h"
#include "support/FolderWithoutNewFiles.h"
#include "support/RowName.h"
#include "support/UnprivilegedFiles.h"

#include <QComboBox>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace {

using fixtures::RowName;

// The writers of the exchange windows that take a file the user chose.
enum class Writer {
    ExchangeExport,
    CsvExport,
    TextExport,
    PrintIntoFile,
};

struct TargetCase {
    std::string name;
    Writer writer;
    QString typed;  // the file dialog's first answer, in the card index's folder
    QString role;   // what the refusal calls it
};

const TargetCase kTargetCases[] = {
    {"ExchangeExportOverTheDataFile", Writer::ExchangeExport, "kartei.nhn", "die Datei"},
    {"ExchangeExportOverTheDataFileByAnotherWay", Writer::ExchangeExport, "unter/../kartei.nhn", "die Datei"},
    {"CsvExportOverTheBackupCopy", Writer::CsvExport, "kartei.nhb", "die Backup-Datei"},
    {"CsvExportOverTheDataFileThroughALink", Writer::CsvExport, "verweis.csv", "die Datei"},
    {"TextExportOverTheBookmarks", Writer::TextExport, "kartei.nhl", "die Lesezeichen-Datei"},
    {"TextExportOverTheDataFileInALinkedFolder", Writer::TextExport, "ordner/kartei.nhn", "die Datei"},
    {"TextExportOverTheBackupCopyThroughALinkBeforeItExists", Writer::TextExport, "kuenftig.txt", "die Backup-Datei"},
    {"PrintIntoTheDataFile", Writer::PrintIntoFile, "kartei.nhn", "die Datei"},
    {"PrintIntoTheBookmarks", Writer::PrintIntoFile, "kartei.nhl", "die Lesezeichen-Datei"},
    // Where card indexes from Windows machines live (vfat, exFAT, NTFS), these are the same files.
    {"ExchangeExportOverTheDataFileInCapitals", Writer::ExchangeExport, "KARTEI.NHN", "die Datei"},
    {"CsvExportOverTheBackupCopyInAnotherCase", Writer::CsvExport, "Kartei.Nhb", "die Backup-Datei"},
    {"TextExportOverTheBookmarksInAnotherCase", Writer::TextExport, "kartei.NHL", "die Lesezeichen-Datei"},
};

// Runs the exchange windows' writers on the card index "kartei.nhn" of the fixture.
class ExchangeWriters : public ExchangeFixture
{
protected:
    // Runs `writer`; its file or print dialog gives `choices` in turn, then is cancelled.
    void runWriter(Writer writer, const QStringList& choices)
    {
        answers.files = choices;
        answers.pdfs = choices;
        switch (writer) {
        case Writer::ExchangeExport:
        case Writer::CsvExport: {
            FormExportType form;
            form.SetData(&data, {1, 2}, dataFile());
            driveModal([&] { return form.Create(&owner); },
                       [&](QDialog*) {
                           if (writer == Writer::CsvExport)
                               child<QComboBox>(&form, "combo_1")->setCurrentIndex(1);
                           click(&form, "cb_1");
                       });
            break;
        }
        case Writer::TextExport: {
            FormTHExport form;
            form.SetSettingsFile(settingsFile());
            form.SetData(&data, false, dataFile(), WFont::fromDescription("10.Arial"));
            driveModal([&] { return form.Create(&owner); }, [&](QDialog*) { click(&form, "cb_1"); });
            break;
        }
        case Writer::PrintIntoFile: {
            FormDrucken form;
            form.SetSettingsFile(settingsFile());
            form.SetData(&data, nullptr, false, dataFile());
            driveModal([&] { return form.Create(&owner); }, [&](QDialog*) { click(&form, "cb_1"); });
            break;
        }
        }
    }
    // How often the writer's file or print dialog was shown.
    qsizetype dialogsShown(Writer writer) const
    {
        return writer == Writer::PrintIntoFile ? answers.printTitles.size() : answers.saveRequests.size();
    }
    // The file `name` (without extension) as `writer` names it.
    QString written(Writer writer, const QString& name) const
    {
        switch (writer) {
        case Writer::ExchangeExport: return file(name + ".nhx");
        case Writer::CsvExport: return file(name + ".csv");
        case Writer::TextExport: return file(name + ".txt");
        case Writer::PrintIntoFile: break;
        }
        return file(name + ".pdf");
    }
};

// A file of the open card index "kartei.nhn" chosen as a writer's target: a box names it as such,
// the dialog comes back, and the card index's files stay as they were, even after "Ja" to the
// overwrite question that an export would ask.
class CardIndexTarget : public ExchangeWriters, public ::testing::WithParamInterface<TargetCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(file("unter")));
        ASSERT_TRUE(QFile::link(file("kartei.nhn"), file("verweis.csv")));
        ASSERT_TRUE(QFile::link(file("kartei.nhb"), file("kuenftig.txt")));  // no backup copy yet
        ASSERT_TRUE(QFile::link(dir.path(), file("ordner")));
    }

    const CardIndexOnDisk cardIndex{dir.path()};
};

TEST_P(CardIndexTarget, IsRefusedAndTheDialogComesBack)
{
    const TargetCase& row = GetParam();
    boxes.queue(MessageBox::Answer::Yes);  // replace the file, should the export ask
    const QString second = row.writer == Writer::PrintIntoFile ? file("anders.pdf") : file("anders");
    runWriter(row.writer, {file(row.typed), second});

    CardIndexOnDisk::expectRefused(boxes, file(row.typed), row.role);
    EXPECT_EQ(dialogsShown(row.writer), 2) << "the user chooses again";
    cardIndex.expectUnchanged();
    EXPECT_GT(QFileInfo(written(row.writer, "anders")).size(), 0) << "the second choice is written";
}

INSTANTIATE_TEST_SUITE_P(Writers, CardIndexTarget, ::testing::ValuesIn(kTargetCases), RowName());

struct OtherCardIndexCase {
    std::string name;
    Writer writer;
};

const OtherCardIndexCase kOtherCardIndexCases[] = {
    {"ExchangeExport", Writer::ExchangeExport},
    {"CsvExport", Writer::CsvExport},
    {"TextExport", Writer::TextExport},
    {"PrintIntoFile", Writer::PrintIntoFile},
};

// Another card index ("andere.nhn", which another copy of the program may hold open) chosen as
// the target of a writer whose output is no card index: refused even after "Ja", the dialog comes
// back, and the card index stays as it was.
class OtherCardIndexTarget : public ExchangeWriters, public ::testing::WithParamInterface<OtherCardIndexCase>
{};

TEST_P(OtherCardIndexTarget, IsRefusedAndTheDialogComesBack)
{
    const OtherCardIndexCase& row = GetParam();
    ASSERT_TRUE(fixtures::writeDataFile(file("andere.nhn"), 3));
    const QByteArray before = readFileBytes(file("andere.nhn"));
    boxes.queue(MessageBox::Answer::Yes);  // replace the file, should the export ask
    const QString second = row.writer == Writer::PrintIntoFile ? file("anders.pdf") : file("anders");
    runWriter(row.writer, {file("andere.nhn"), second});

    const QString refusal = QStringLiteral("Die Datei \"%1\" ist ein Notizenhorst.").arg(file("andere.nhn"));
    EXPECT_TRUE(std::any_of(boxes.asked().cbegin(), boxes.asked().cend(), [&](const MessageBox::Request& box) {
        return box.text.startsWith(refusal);
    })) << boxes.lastText().toStdString();
    EXPECT_EQ(dialogsShown(row.writer), 2) << "the user chooses again";
    EXPECT_EQ(readFileBytes(file("andere.nhn")), before);
    EXPECT_GT(QFileInfo(written(row.writer, "anders")).size(), 0) << "the second choice is written";
}

INSTANTIATE_TEST_SUITE_P(Writers, OtherCardIndexTarget, ::testing::ValuesIn(kOtherCardIndexCases), RowName());

// An exchange file holds a card index's bytes: the exchange export replaces an older one after a
// question that says so; "Nein" asks for another name.
TEST_F(ExchangeWriters, AnOlderExchangeFileIsReplacedAfterAQuestionThatNamesIt)
{
    runWriter(Writer::ExchangeExport, {file("alt.nhx")});
    const QByteArray older = readFileBytes(file("alt.nhx"));
    ASSERT_FALSE(older.isEmpty());
    boxes.clear();
    answers.saveRequests.clear();
    boxes.queue(MessageBox::Answer::No);
    boxes.queue(MessageBox::Answer::Yes);
    runWriter(Writer::ExchangeExport, {file("alt.nhx"), file("alt.nhx")});

    const QString question =
        QStringLiteral("Die Datei \"%1\" existiert bereits und ist ein Notizenhorst.").arg(file("alt.nhx"));
    QStringList questions;
    for (const MessageBox::Request& box : boxes.asked())
        if (box.kind == MessageBox::Kind::YesNo)
            questions.append(box.text.left(question.size()));
    EXPECT_EQ(questions, (QStringList{question, question}));
    EXPECT_EQ(answers.saveRequests.size(), 2) << "\"Nein\" asks for another name";
    EXPECT_EQ(boxes.lastText(), "Die Daten wurden erfolgreich exportiert.");
}

struct ClosedFolderCase {
    std::string name;
    Writer writer;
};

const ClosedFolderCase kClosedFolderCases[] = {
    {"ExchangeExport", Writer::ExchangeExport},
    {"CsvExport", Writer::CsvExport},
    {"TextExport", Writer::TextExport},
};

// A target in a folder that takes no new file: the failure names the folder and why, not only the
// system's "access denied", and nothing is left in the folder.
class ClosedFolderTarget : public ExchangeWriters, public ::testing::WithParamInterface<ClosedFolderCase>
{};

TEST_P(ClosedFolderTarget, IsReportedWithTheFolder)
{
    const ClosedFolderCase& row = GetParam();
    const QString folder = QFileInfo(file("geschlossen")).absoluteFilePath();
    const FolderWithoutNewFiles closed(folder);
    ASSERT_TRUE(closed.holds());
    const UnprivilegedFiles unprivileged;
    ASSERT_TRUE(unprivileged.holds());
    runWriter(row.writer, {QDir(folder).filePath("export")});

    const auto failure = std::find_if(boxes.asked().cbegin(), boxes.asked().cend(), [](const MessageBox::Request& box) {
        return box.kind == MessageBox::Kind::Error;
    });
    ASSERT_NE(failure, boxes.asked().cend());
    EXPECT_TRUE(failure->text.contains(QStringLiteral("Der Ordner \"%1\" erlaubt keine neuen Dateien.").arg(folder)))
        << failure->text.toStdString();
    EXPECT_FALSE(failure->text.contains(qt_error_string(EACCES))) << failure->text.toStdString();
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

INSTANTIATE_TEST_SUITE_P(Writers, ClosedFolderTarget, ::testing::ValuesIn(kClosedFolderCases), RowName());

}  // namespace
