#pragma once

#include "mainwindow/MainWindowFixture.h"
#include "realdisplay/RealInput.h"

#include "editor/FormNeueingabe.h"

#include <functional>

namespace realinput {

// The main window over a data file of three entries, active on the screen, whose entry editor the
// test opens as the user does, with the windows the main window lends it (the keyword chooser).
class MainWindowEditorOnScreen : public mainwindowtest::MainWindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixtures::writeDataFile(file(QStringLiteral("kartei.nhn")), 3));
        start({file(QStringLiteral("kartei.nhn"))});
        window->setGeometry(100, 100, 900, 700);
        ASSERT_TRUE(showActive(window.get()));
    }

    // Opens the editor for a new entry from the main window and runs `drive` on it once it is active;
    // an editor `drive` leaves open is closed without storing anything.
    void runInEditor(const std::function<void(FormNeueingabe&)>& drive)
    {
        QObject scope;
        whenDialog<FormNeueingabe>(
            [&drive](FormNeueingabe* editor) {
                drive(*editor);
                if (editor->isVisible())
                    editor->EndDialog(0);
            },
            &scope);
        trigger(mainwindowtest::MainCommand::NewEntry);
    }
};

}  // namespace realinput
