// The windows that write what is no card index take the open card index's name from the main
// window, so a "Laden" that failed leaves them guarding the right files: aimed at the data file or
// its bookmarks, every writer is refused, and both files stay byte for byte as they were.
#include "mainwindow/MainWindowFixture.h"

#include "exchange/DialogAnswers.h"
#include "lists/FormLitListe.h"
#include "lists/FormStichliste.h"
#include "lists/ListTestSupport.h"
#include "support/FileBytes.h"
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QComboBox>

#include <string>
#include <tuple>

namespace mainwindowtest {
namespace {

using Answer = MessageBox::Answer;

// How the "Laden" fails, each case made on disk by make(): a text file, a picture or a folder,
// none of them a card index.
enum class FailedLoad {
    Text,
    Picture,
    Folder
};
enum class Writer {
    ExchangeExport,
    CsvExport,
    TextExport,
    PrintIntoAFile,
    PrinterSetUpIntoAFile,
    KeywordListSaved,
    LiteratureListPrinted,
};

// Indexed by the enum values, so both arrays must keep the enums' order; the instantiation joins
// them into test names such as AText_CsvExport.
const char* const kFailedLoadNames[] = {"AText", "APicture", "AFolder"};
const char* const kWriterNames[] = {
    "ExchangeExport",        "CsvExport",        "TextExport",           "PrintIntoAFile",
    "PrinterSetUpIntoAFile", "KeywordListSaved", "LiteratureListPrinted"};

// Clicks the button `name` of the next modal window.
void clickWhenUp(const char* name)
{
    whenModal([name](QDialog* dialog) { dialog->findChild<QAbstractButton*>(name)->click(); });
}

// Combine gives every pairing: three failed loads by seven writers, 21 tests.
class WriterAfterAFailedLoad : public MainWindowTest,
                               public ::testing::WithParamInterface<std::tuple<FailedLoad, Writer>>
{
protected:
    // The file or folder whose "Laden" fails.
    QString make(FailedLoad load)
    {
        switch (load) {
        case FailedLoad::Text: writeFileBytes(file("notiz.txt"), "Eine Notiz\r\n"); return file("notiz.txt");
        case FailedLoad::Picture:
            // The length 16 is given because the literal holds zero bytes, which would end a plain
            // C string early.
            writeFileBytes(file("bild.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
            return file("bild.png");
        case FailedLoad::Folder: EXPECT_TRUE(QDir().mkpath(file("ordner"))); return file("ordner");
        }
        // Reached only for a value outside the enum.
        return {};
    }

    // Runs `writer`; its file or print dialog is given `targets` in turn, then cancelled.
    void run(Writer writer, const QStringList& targets)
    {
        // Each route a writer may take to a file is given the same two targets, data file first,
        // so whichever dialog comes up is offered both in that order.
        common.files = targets;
        common.pdfs = targets;
        for (const QString& target : targets)
            lists.saveAnswers.append({target, 1});
        lists.printFiles = targets;
        switch (writer) {
        case Writer::ExchangeExport:
        case Writer::CsvExport: {
            const bool csv = writer == Writer::CsvExport;
            // The range dialog comes first; its handler sets up the format dialog's handler before
            // clicking cb_1, which brings the format dialog up.
            whenModal([csv](QDialog* range) {
                whenModal([csv](QDialog* format) {
                    if (csv) {
                        auto* combo = format->findChild<QComboBox*>("combo_1");
                        combo->setCurrentIndex(1);
                        // setCurrentIndex does not emit activated, which Qt sends only for a
                        // user's choice, so the signal is emitted by hand to run the same code.
                        emit combo->activated(1);
                    }
                    format->findChild<QAbstractButton*>("cb_1")->click();
                });
                range->findChild<QAbstractButton*>("cb_1")->click();
            });
            trigger(MainCommand::Export);
            break;
        }
        case Writer::TextExport:
            clickWhenUp("cb_1");
            trigger(MainCommand::ExportText);
            break;
        case Writer::PrintIntoAFile:
            clickWhenUp("cb_1");
            trigger(MainCommand::Print);
            break;
        case Writer::PrinterSetUpIntoAFile: trigger(MainCommand::PrinterSetup); break;
        case Writer::KeywordListSaved:
            // The list builds after it shows; the action waits until IsBuilt holds and closes the
            // list afterwards.
            liststest::whenReady<FormStichliste>([](FormStichliste* list) { return list->IsBuilt(); },
                                                 [](FormStichliste* list) {
                                                     list->ListCommand(2);
                                                     list->close();
                                                 });
            trigger(MainCommand::KeywordList);
            break;
        case Writer::LiteratureListPrinted:
            liststest::whenUp<FormLitListe>([](FormLitListe* list) {
                // Matched by text, ampersand included, so every action captioned "&Drucken" is
                // triggered.
                for (QAction* action : list->findChildren<QAction*>())
                    if (action->text() == QStringLiteral("&Drucken"))
                        action->trigger();
                list->close();
            });
            trigger(MainCommand::LiteratureList);
            break;
        }
    }

    // Answers for the main window's dialogs and for the list windows' output dialogs; run fills
    // both.
    DialogAnswers common;
    liststest::OutputDialogs lists;
};

TEST_P(WriterAfterAFailedLoad, IsRefusedTheOpenCardIndexsFiles)
{
    const auto [load, writer] = GetParam();
    ASSERT_TRUE(writeDataFile(file("kartei.nhn"), 3));
    start({file("kartei.nhn")});
    // A bookmark makes the .nhl file exist with content, as the assertion below requires.
    window->ToggleBookmark();
    answers << make(load);
    // Datenpfad must still name kartei.nhn afterwards; the snapshots taken next are what the
    // writers must not change.
    trigger(MainCommand::Open);
    ASSERT_TRUE(boxes.lastTitle().startsWith("Fehler beim Laden")) << boxes.lastTitle().toStdString();
    ASSERT_EQ(window->Settings().Datenpfad, file("kartei.nhn"));
    const QByteArray dataFile = readFileBytes(file("kartei.nhn"));
    const QByteArray bookmarks = readFileBytes(file("kartei.nhl"));
    ASSERT_FALSE(bookmarks.isEmpty());

    // Clears the load's error box so that only the writer's boxes are counted below.
    boxes.clear();
    for (int i = 0; i < 4; ++i)
        boxes.queue(Answer::Yes);  // replace the file, should anything ask (and choose a font to print)
    run(writer, {file("kartei.nhn"), file("kartei.nhl")});

    QStringList refused;
    // A refusal is known by this phrase; section takes the text between the first two double
    // quotes, so '... "C:/x/kartei.nhn" ...' yields C:/x/kartei.nhn.
    for (const MessageBox::Request& box : boxes.asked())
        if (box.text.contains(u"des geöffneten Notizenhorsts"))
            refused.append(box.text.section(u'"', 1, 1));
    // Both targets are refused, in the order they were offered.
    EXPECT_EQ(refused, (QStringList{file("kartei.nhn"), file("kartei.nhl")}));
    EXPECT_EQ(readFileBytes(file("kartei.nhn")), dataFile);
    EXPECT_EQ(readFileBytes(file("kartei.nhl")), bookmarks);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, WriterAfterAFailedLoad,
    ::testing::Combine(::testing::Values(FailedLoad::Text, FailedLoad::Picture, FailedLoad::Folder),
                       ::testing::Values(Writer::ExchangeExport, Writer::CsvExport, Writer::TextExport,
                                         Writer::PrintIntoAFile, Writer::PrinterSetUpIntoAFile,
                                         Writer::KeywordListSaved, Writer::LiteratureListPrinted)),
    [](const auto& info) {
        return std::string(kFailedLoadNames[int(std::get<0>(info.param))]) + "_"
               + kWriterNames[int(std::get<1>(info.param))];
    });

}  // namespace
}  // namespace mainwindowtest
