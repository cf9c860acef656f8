#include "services/WriteTarget.h"

#include "TargetFolder.h"

#include "platform/widgets/MessageBoxHook.h"
#include "support/CardIndexFixture.h"
#include "support/FileBytes.h"
#include "support/RowName.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using fixtures::RowName;
using Answer = MessageBox::Answer;

// What a writer's dialog and boxes are answered, and what the writer is left with. The folder
// holds the open card index kartei.nhn, another card index andere.nhn and a text notiz.txt.
struct AskCase {
    std::string name;
    QStringList choices;  // the dialog's answers in turn, in the folder; none left: cancelled
    QList<Answer> answers;
    std::optional<QString> taken;  // in the folder
    int dialogs;                   // how often the dialog was shown
    QStringList boxTitles;
    CardIndexFiles::Writer writer = CardIndexFiles::Writer::Other;
};

const QString kRefused = QStringLiteral("Exportieren");
const QString kOverwrite = QStringLiteral("Datei exportieren.");

const AskCase kAskCases[] = {
    {"ACancelTakesNothing", {}, {}, std::nullopt, 1, {}},
    {"ANewNameIsTaken", {"neu.txt"}, {}, "neu.txt", 1, {}},
    {"JaReplacesAFile", {"notiz.txt"}, {Answer::Yes}, "notiz.txt", 1, {kOverwrite}},
    // "Nein" keeps the file and asks for another name, as a refused target does.
    {"NeinBringsTheDialogBack", {"notiz.txt", "neu.txt"}, {Answer::No}, "neu.txt", 2, {kOverwrite}},
    {"NeinThenACancelTakesNothing", {"notiz.txt"}, {Answer::No}, std::nullopt, 2, {kOverwrite}},
    {"TheDataFileIsRefusedAndTheDialogComesBack", {"kartei.nhn", "neu.txt"}, {}, "neu.txt", 2, {kRefused}},
    {"AnotherCardIndexIsRefusedEvenAfterJa", {"andere.nhn", "neu.txt"}, {Answer::Yes}, "neu.txt", 2, {kRefused}},
    {"TheCardIndexSaveAsksOverAnotherCardIndex",
     {"andere.nhn"},
     {Answer::Yes},
     "andere.nhn",
     1,
     {kOverwrite},
     CardIndexFiles::Writer::CardIndexSave},
};

class WriteTargetAsk : public TargetFolder<AskCase>
{};

TEST_P(WriteTargetAsk, TakesAFileThatMayBeWritten)
{
    const AskCase& row = GetParam();
    for (Answer answer : row.answers)
        boxes.queue(answer);
    QStringList choices = row.choices;
    int dialogs = 0;
    const std::optional<QString> taken = WriteTarget::Ask(
        nullptr, {kRefused, kOverwrite, file("kartei.nhn"), row.writer}, [&]() -> std::optional<QString> {
            ++dialogs;
            return choices.isEmpty() ? std::nullopt : std::optional<QString>(file(choices.takeFirst()));
        });

    EXPECT_EQ(taken, row.taken ? std::optional<QString>(file(*row.taken)) : std::nullopt);
    EXPECT_EQ(dialogs, row.dialogs);
    QStringList titles;
    for (const MessageBox::Request& box : boxes.asked())
        titles.append(box.title);
    EXPECT_EQ(titles, row.boxTitles);
}

INSTANTIATE_TEST_SUITE_P(WriteTarget, WriteTargetAsk, ::testing::ValuesIn(kAskCases), RowName());

// A print dialog asks before it replaces a file itself, and a printer names no file.
TEST(WriteTarget, ADialogThatAsksItselfIsNotAskedAgain)
{
    QTemporaryDir dir;
    writeFileBytes(dir.filePath("druck.pdf"), "%PDF");
    MessageBoxHook boxes;
    WriteTarget::Request request{"Drucken", "Drucken", dir.filePath("kartei.nhn")};
    request.asksOverwrite = false;
    for (const QString& chosen : {dir.filePath("druck.pdf"), QString()})
        EXPECT_EQ(WriteTarget::Ask(nullptr, request, [&] { return std::optional<QString>(chosen); }), chosen);
    EXPECT_TRUE(boxes.asked().isEmpty());
}

// The question over a card index says that it is one, and what is lost with it.
TEST(WriteTarget, TheOverwriteQuestionNamesACardIndex)
{
    QTemporaryDir dir;
    ASSERT_TRUE(fixtures::writeDataFile(dir.filePath("andere.nhn"), 1));
    writeFileBytes(dir.filePath("notiz.txt"), "Notiz");
    EXPECT_EQ(WriteTarget::OverwriteText(dir.filePath("andere.nhn")),
              QStringLiteral("Die Datei \"%1\" existiert bereits und ist ein Notizenhorst. Wird sie überschrieben, "
                             "gehen seine Einträge verloren.\r\n\r\nSoll die vorhandene Datei dennoch überschrieben "
                             "werden?")
                  .arg(dir.filePath("andere.nhn")));
    EXPECT_EQ(WriteTarget::OverwriteText(dir.filePath("notiz.txt")),
              QStringLiteral("Die Datei existiert bereits!\n\n\rSoll die vorhandene Datei überschrieben werden?"));
}

}  // namespace
