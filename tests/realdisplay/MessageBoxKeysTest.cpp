// The program's questions answered with real keys in their real boxes: "Ja" and "Nein" by their
// letters (Alt+J, Alt+N), Escape as "Abbrechen" (or "Nein" where there is none), and Return as each
// question's default, which keeps a file that a save would replace.
#include "mainwindow/MainWindowFixture.h"
#include "realdisplay/RealInput.h"

#include "support/FileBytes.h"
#include "support/RowName.h"

#include <QMessageBox>
#include <QPushButton>

#include <ostream>
#include <string>

namespace {

using namespace mainwindowtest;
using namespace realinput;

enum class Question {
    Close,     // "Beenden": save the changes first? Ja, Nein, Abbrechen; Return saves
    Overwrite  // "Datei speichern": replace the existing file? Ja, Nein; Return keeps it
};

// What the answer did: whether the window closed or the save went through, and whether the file on
// disk changed.
struct KeyCase {
    const char* name;
    Question question;
    const char* chord;
    bool acted;        // the window closed / the save returned true
    bool fileWritten;  // the data file / the file asked about holds the new entry
};

void PrintTo(const KeyCase& row, std::ostream* out)
{
    *out << row.name;
}

const KeyCase kKeyCases[] = {
    {"close question Alt N closes without saving", Question::Close, "alt+n", true, false},
    {"close question N alone closes without saving", Question::Close, "n", true, false},
    {"close question Alt J saves and closes", Question::Close, "alt+j", true, true},
    {"close question Return saves and closes", Question::Close, "Return", true, true},
    {"close question Escape cancels the close", Question::Close, "Escape", false, false},
    {"overwrite question Return keeps the file", Question::Overwrite, "Return", false, false},
    {"overwrite question Escape keeps the file", Question::Overwrite, "Escape", false, false},
    {"overwrite question Alt N keeps the file", Question::Overwrite, "alt+n", false, false},
    {"overwrite question Alt J replaces the file", Question::Overwrite, "alt+j", true, true},
};

class MessageBoxKeys : public MainWindowTest, public ::testing::WithParamInterface<KeyCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(writeDataFile(file("kartei.nhn"), 3));
        ASSERT_TRUE(writeDataFile(file("ziel.nhn"), 2));
        start({file("kartei.nhn")});
        window->setGeometry(100, 100, 800, 600);
        ASSERT_TRUE(showActive(window.get()));
        window->CardIndex().AppendEntry(sampleEntry(9));
        window->Settings().dataChanged = true;
        hooked_ = MessageBox::setHook({});  // the real boxes come up
    }
    void TearDown() override
    {
        (void)MessageBox::setHook(std::move(hooked_));
        if (window)
            (void)window->WaitForSave();
    }

    // Presses `chord` at the box that comes next and notes its default button.
    void answerNextBox(const QString& chord)
    {
        whenDialog<QMessageBox>(
            [this, chord](QMessageBox* box) {
                defaultButton_ = box->defaultButton() ? box->defaultButton()->text().toStdString() : "none";
                const QPointer<QMessageBox> open(box);
                ASSERT_TRUE(key(chord));
                boxClosed_ = waitFor([open] { return !open || !open->isVisible(); });
            },
            window.get());
    }

    MessageBox::Hook hooked_;
    std::string defaultButton_;
    bool boxClosed_ = false;
};

TEST_P(MessageBoxKeys, AnswerAsTheKeySays)
{
    const KeyCase& row = GetParam();
    const QString asked = row.question == Question::Close ? file("kartei.nhn") : file("ziel.nhn");
    const QByteArray before = readFileBytes(asked);
    answerNextBox(QString::fromLatin1(row.chord));
    bool acted = false;
    if (row.question == Question::Close) {
        acted = closeWindow();
    } else {
        answers << file("ziel.nhn") << QString();  // the name, then a cancel of the dialog that comes back
        acted = window->SaveAsCommand();
    }
    ASSERT_TRUE(boxClosed_) << "no box came, or the key did not answer it";
    EXPECT_EQ(defaultButton_, row.question == Question::Close ? "&Ja" : "&Nein");
    EXPECT_EQ(acted, row.acted);
    ASSERT_TRUE(window->WaitForSave());
    EXPECT_EQ(readFileBytes(asked) != before, row.fileWritten);
    EXPECT_EQ(window->Settings().dataChanged, !row.fileWritten);
}

INSTANTIATE_TEST_SUITE_P(Questions, MessageBoxKeys, ::testing::ValuesIn(kKeyCases), fixtures::RowName());

}  // namespace
