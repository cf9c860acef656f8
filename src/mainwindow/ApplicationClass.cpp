#include "mainwindow/ApplicationClass.h"

#include "mainwindow/Notizenhorst.h"
#include "platform/SessionEnd.h"
#include "platform/widgets/BetweenCommands.h"

#include <QApplication>

Notizenhorst* MainForm = nullptr;

namespace {

// The card index at the end of the run: everything is saved by then, and the system takes the
// process's memory back at once, where taking a large card index apart entry by entry would keep
// the user waiting for the program to go. Kept reachable, so leak checks see no leak.
void keepUntilExit(WArray<SDaten> entries)
{
    static auto* const kept = new WArray<WArray<SDaten>>();
    kept->append(std::move(entries));
}

}  // namespace

Notizenhorst* CreateMainWindow(const QString& userFolder, const CommandLine& commandLine)
{
    MainForm = new Notizenhorst(userFolder);
    if (!MainForm->Create(commandLine)) {
        delete MainForm;
        MainForm = nullptr;
    }
    return MainForm;
}

void DestroyMainWindow()
{
    delete MainForm;
    MainForm = nullptr;
}

bool IsMainForm(const QWidget* window)
{
    return MainForm && static_cast<const QWidget*>(MainForm) == window;
}

ApplicationClass::ApplicationClass(QString userFolder, CommandLine commandLine)
    : userFolder_(std::move(userFolder)),
      commandLine_(std::move(commandLine))
{}

int ApplicationClass::Run()
{
    StartEvent start;
    OnStart(start);
    int exitCode = start.exitCode;
    if (!start.abort)
        OnRun(exitCode);
    OnEnd(exitCode);
    return exitCode;
}

bool ApplicationClass::OnStart(StartEvent& event)
{
    if (!CreateMainWindow(userFolder_, commandLine_)) {
        event.abort = true;
        event.exitCode = -1;
    } else if (MainForm->HandedOver()) {
        event.abort = true;  // the running program has this start's command line
        event.exitCode = 0;
    }
    return true;
}

bool ApplicationClass::OnRun(int& exitCode)
{
    // The loop ends when the main window's close is accepted (Notizenhorst_Base::closeEvent), and
    // only then: a result window closed last, with the main window hidden in the tray, must not
    // end the program without the main window's close question.
    QApplication::setQuitOnLastWindowClosed(false);
    // A logout, a shutdown, `kill` or Strg+C in the terminal asks as the main window's close does:
    // an unsaved card index or a half-typed entry is not dropped without a word.
    const SessionEnd sessionEnd(MainForm->SessionEndProgram());
    // Commands start from this loop; a kept close runs only here, once the command has returned.
    const BetweenCommands::ProgramLoop programLoop;
    exitCode = QApplication::exec();
    return true;
}

bool ApplicationClass::OnEnd(int& exitCode)
{
    Q_UNUSED(exitCode);
    if (MainForm)
        keepUntilExit(MainForm->CardIndex().TakeEntries());
    DestroyMainWindow();
    return true;
}
