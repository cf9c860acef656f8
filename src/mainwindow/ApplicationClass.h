#pragma once

#include "mainwindow/CommandLine.h"

#include <QString>

class Notizenhorst;
class QWidget;

// The one main window of the run, null while there is none. Only it ends the application.
extern Notizenhorst* MainForm;

// Constructs the main window, publishes it in MainForm and creates its window; null when that
// failed (MainForm is then null too).
[[nodiscard]] Notizenhorst* CreateMainWindow(const QString& userFolder, const CommandLine& commandLine);
void DestroyMainWindow();
// True when `window` is MainForm; for code that knows the main window only by its base.
[[nodiscard]] bool IsMainForm(const QWidget* window);

// The application: creates the main window at the start, runs the event loop until the main
// window has closed (the system's end of the session closes it as the user does) and deletes it at
// the end.
class ApplicationClass
{
public:
    struct StartEvent {
        bool abort = false;
        int exitCode = 0;
    };

    ApplicationClass(QString userFolder, CommandLine commandLine);

    // The three application events in their order; the result is the process's exit code.
    [[nodiscard]] int Run();

    bool OnStart(StartEvent& event);
    bool OnRun(int& exitCode);
    bool OnEnd(int& exitCode);

private:
    QString userFolder_;
    CommandLine commandLine_;
};
