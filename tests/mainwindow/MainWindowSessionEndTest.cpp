// The system's end of the session (a logout, a shutdown, kill, Strg+C) closes the program as the
// user's close of its main window does: the questions keep what is not saved.
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/ProgramRun.h"

#include "controls/ExtendedRTB.h"
#include "support/FileBytes.h"
#include "support/ModalDriver.h"
#include "support/TerminationSignalRows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using namespace mainwindowtest;
using Answer = MessageBox::Answer;

class MainWindowSessionEnd : public MainWindowTest
{
protected:
    // Runs the program as main.cpp does on "k.nhn" (three entries); `whenShown` runs once its window
    // shows. The program's exit code, or -2 when it still ran at the time limit (then ended here).
    int runProgram(const std::function<void()>& whenShown)
    {
        EXPECT_TRUE(writeDataFile(file("k.nhn"), 3));
        storedBytes = readFileBytes(file("k.nhn"));
        QDir().mkpath(userFolder());
        QTimer shown;
        QObject::connect(&shown, &QTimer::timeout, [&] {
            if (!MainForm || !MainForm->isVisible())
                return;
            shown.stop();
            whenShown();
        });
        shown.start(0);
        return runProgramWithin(userFolder(), {file("k.nhn")});
    }

    // The card index changed since it was read.
    static void change()
    {
        MainForm->CardIndex().AppendEntry(sampleEntry(4));
        MainForm->Settings().dataChanged = true;
    }

    QByteArray storedBytes;
};

// With unsaved changes the signal asks the close question: "Abbrechen" keeps the program with its
// changes, "Nein" ends it and leaves the file as it was.
TEST_F(MainWindowSessionEnd, ASignalAsksTheCloseQuestion)
{
    for (const TerminationSignalRow& row : kTerminationSignals) {
        bool keptAfterAbbrechen = false;
        const int exitCode = runProgram([&] {
            change();
            boxes.queue(Answer::Cancel);
            sendToProcess(row.signalNumber);
            (void)QTest::qWaitFor([&] { return !boxes.asked().isEmpty(); });
            keptAfterAbbrechen = MainForm->isVisible() && MainForm->Settings().dataChanged;
            boxes.queue(Answer::No);
            sendToProcess(row.signalNumber);
        });
        EXPECT_EQ(exitCode, 0) << row.name;
        EXPECT_TRUE(keptAfterAbbrechen) << row.name;
        ASSERT_EQ(boxes.asked().size(), 2) << row.name;
        for (const MessageBox::Request& asked : boxes.asked()) {
            EXPECT_EQ(asked.title, "Beenden") << row.name;
            EXPECT_EQ(asked.text, "Sollen die Änderungen vorm Beenden gespeichert werden?") << row.name;
        }
        EXPECT_EQ(readFileBytes(file("k.nhn")), storedBytes) << row.name;
        boxes.clear();
    }
}

// Nothing unsaved: the program ends at once, without a word.
TEST_F(MainWindowSessionEnd, WithNothingUnsavedASignalEndsTheProgramAtOnce)
{
    for (const TerminationSignalRow& row : kTerminationSignals) {
        EXPECT_EQ(runProgram([&] { sendToProcess(row.signalNumber); }), 0) << row.name;
        EXPECT_TRUE(boxes.asked().isEmpty()) << row.name;
        EXPECT_EQ(MainForm, nullptr) << row.name;
    }
}

// A title typed in the entry editor: the signal ends nothing and asks nothing; the editor comes to
// the front holding it, and its entry is stored when the user ends the editor.
TEST_F(MainWindowSessionEnd, ASignalWhileTheEditorIsOpenKeepsWhatWasTyped)
{
    bool editorOpen = false;
    bool editorActive = false;
    bool programRan = false;
    QString kept;
    const int exitCode = runProgram([&] {
        whenModal([&](QDialog* editor) {
            auto* title = editor->findChild<ExtendedRTB*>(QStringLiteral("rtb_titel"));
            title->SetText(QStringLiteral("Angefangener Titel"));
            QApplication::setActiveWindow(nullptr);  // the user works in another program
            sendToProcess(SIGTERM);
            editorActive = QTest::qWaitFor([editor] { return QApplication::activeWindow() == editor; });
            editorOpen = editor->isVisible();
            programRan = MainForm->isVisible();
            kept = title->GetText();
            editor->findChild<ExtendedRTB*>(QStringLiteral("rtb_main"))->SetText(QStringLiteral("Zu Ende getippt"));
            editor->findChild<QAbstractButton*>(QStringLiteral("cb_ok"))->click();
        });
        MainForm->CommandAction(MainCommands::Id(MainCommand::NewEntry))->trigger();
        // The entry is in the card index now; the next signal asks about it.
        boxes.queue(Answer::Yes);
        sendToProcess(SIGTERM);
    });
    EXPECT_TRUE(editorActive);
    EXPECT_TRUE(editorOpen);
    EXPECT_TRUE(programRan);
    EXPECT_EQ(kept, "Angefangener Titel");
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.asked()[0].title, "Beenden");
    WDaten saved;
    saved.SetFilePath(file("k.nhn"));
    ASSERT_FALSE(saved.LoadDataFile());
    ASSERT_EQ(saved.GetEntryCount(), 4u);
    EXPECT_EQ(saved.GetEntry(3)[SDaten::Title], "Angefangener Titel");
}

}  // namespace
