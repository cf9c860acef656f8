// The main window's child windows: made on first use, closed together.
#include "mainwindow/ChildWindows.h"

#include "mainwindow/FormDatKorrekt.h"
#include "mainwindow/FormDubletten.h"
#include "mainwindow/FormGlobalStich.h"
#include "mainwindow/FormNotizChange.h"
#include "mainwindow/services/FormDropFrage.h"
#include "mainwindow/services/FormStarthinweis.h"
#include "search/FormGoto.h"

#include <QApplication>
#include <QPointer>

#include <utility>

namespace {

template <typename Made, typename... Arguments>
Made& MadeOnFirstUse(std::unique_ptr<Made>& slot, Arguments&&... arguments)
{
    if (!slot)
        slot = std::make_unique<Made>(std::forward<Arguments>(arguments)...);
    return *slot;
}

}  // namespace

ChildWindows::ChildWindows(QWidget* owner) : owner_(owner) {}

ChildWindows::~ChildWindows() = default;

bool ChildWindows::CloseAll()
{
    // Not only the windows held here: those they opened go too, so nothing outlives the program.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QPointer<QWidget> window : windows) {
        if (window == owner_ || !window->isVisible())
            continue;
        window->close();
        if (window && window->isVisible())
            return false;
    }
    return true;
}

FormStarthinweis& ChildWindows::JobWindow()
{
    return MadeOnFirstUse(jobs_);
}

FormGoto& ChildWindows::GoToDialog()
{
    return MadeOnFirstUse(goTo_);
}

FormNotizChange& ChildWindows::FileChooser()
{
    return MadeOnFirstUse(fileChooser_);
}

FormDropFrage& ChildWindows::DropQuestion()
{
    return MadeOnFirstUse(dropQuestion_);
}

FormGlobalStich& ChildWindows::ImportKeywordDialog()
{
    return MadeOnFirstUse(importKeyword_);
}

FormDubletten& ChildWindows::DuplicateCriteriaDialog()
{
    return MadeOnFirstUse(duplicateCriteria_);
}

FormDatKorrekt& ChildWindows::FileCorrectionDialog()
{
    return MadeOnFirstUse(fileCorrection_);
}