#pragma once

#include <QStringList>

#include <functional>

class QWidget;

// Windows whose own opening changes what their template shows (controls hidden by mode, columns
// added, a least size of their own, captions set by code): the checks over every template open
// these as the program does, with a small card index.
namespace templatewindows {

// Runs the check on the open window, then ends it.
using WindowCheck = std::function<void(QWidget* window)>;
using WindowOpener = std::function<void(const WindowCheck& check)>;

struct RealWindow {
    const char* name;  // the template's name
    WindowOpener open;
};

// Every template's name (src/resources/*.ui without ".ui").
QStringList templateNames();
// The templates that open as their real window.
QStringList realWindowNames();
// Opens the template `name` as its real window where it has one in the table, else the template
// alone through the set-up every window runs; runs `check` on the open window, then ends it. False
// when there is no such template.
bool open(const QString& name, const WindowCheck& check);

}  // namespace templatewindows
