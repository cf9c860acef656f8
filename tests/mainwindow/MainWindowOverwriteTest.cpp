// Return at the question before a save replaces a file, or a hasty click on its first button, keeps
// the file: "Nein" is the default, the name dialog comes back and the changes stay unsaved.
#include "mainwindow/MainWindowFixture.h"

#include "support/FileBytes.h"
#include "support/RowName.h"

#include <ostream>

namespace mainwindowtest {
namespace {

// How the file that the save would replace came to be there.
enum class Target {
    AnotherDataFile,     // "Speichern unter" onto a card index of another name
    LoadedInPart,        // the open card index, cut off: entries in the file could not be read
    BytesAfterLastEntry  // the open card index, with bytes after its last entry
};

struct OverwriteCase {
    const char* name;
    Target target;
};

void PrintTo(const OverwriteCase& row, std::ostream* out)
{
    *out << row.name;
}

const OverwriteCase kOverwriteCases[] = {
    {"save as onto another data file", Target::AnotherDataFile},
    {"save over a file loaded in part", Target::LoadedInPart},
    {"save over a file with bytes after its last entry", Target::BytesAfterLastEntry},
};

class MainWindowOverwrite : public MainWindowTest, public ::testing::WithParamInterface<OverwriteCase>
{
protected:
    // Makes the target file and starts the window, and returns the question's expected text.
    QString prepare(Target target, const QString& path)
    {
        const QString partlyRead = QString::fromUtf16(u"Die Datei \"%1\" konnte beim Laden nicht vollständig gelesen "
                                                      u"werden. Wird sie jetzt überschrieben, gehen alle Einträge "
                                                      u"verloren, die nicht geladen werden konnten.\r\n\r\nSoll die "
                                                      u"vorhandene Datei dennoch überschrieben werden?")
                                       .arg(path);
        EXPECT_TRUE(writeDataFile(path, 3));
        switch (target) {
        case Target::AnotherDataFile:
            EXPECT_TRUE(writeDataFile(file("offen.nhn"), 2));
            start({file("offen.nhn")});
            // The question says what the file is: a card index, whose entries would be lost.
            return QString::fromUtf16(u"Die Datei \"%1\" existiert bereits und ist ein Notizenhorst. Wird sie "
                                      u"überschrieben, gehen seine Einträge verloren.\r\n\r\nSoll die vorhandene "
                                      u"Datei dennoch überschrieben werden?")
                .arg(path);
        case Target::LoadedInPart:
            EXPECT_TRUE(truncateFile(path, 3));
            start({path});
            return partlyRead;
        case Target::BytesAfterLastEntry:
            writeFileBytes(path, readFileBytes(path) + "fremd\n");
            start({path});
            return partlyRead;
        }
        return {};
    }
};

TEST_P(MainWindowOverwrite, ReturnKeepsTheFileAndAsksForAnotherName)
{
    const QString target = file("ziel.nhn");
    const QString question = prepare(GetParam().target, target);
    const QByteArray before = readFileBytes(target);
    window->CardIndex().AppendEntry(sampleEntry(9));
    window->Settings().dataChanged = true;
    boxes.clear();
    dialogs.clear();
    answers << target << QString();  // the name, then a cancel of the dialog that comes back

    // Nothing queued: the hook gives each question its default, as Return does.
    EXPECT_FALSE(window->SaveAsCommand());
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Datei speichern");
    EXPECT_EQ(boxes.lastText(), question);
    EXPECT_EQ(boxes.asked()[0].defaultAnswer, MessageBox::Answer::No);
    EXPECT_EQ(dialogs.size(), 2) << "the name dialog comes back";
    EXPECT_EQ(readFileBytes(target), before);
    EXPECT_TRUE(window->Settings().dataChanged);
}

INSTANTIATE_TEST_SUITE_P(Questions, MainWindowOverwrite, ::testing::ValuesIn(kOverwriteCases), RowName());

}  // namespace
}  // namespace mainwindowtest
