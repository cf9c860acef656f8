#pragma once

#include <memory>

class FormDatKorrekt;
class FormDropFrage;
class FormDubletten;
class FormGlobalStich;
class FormGoto;
class FormNotizChange;
class FormStarthinweis;
class QWidget;

// The child windows of the main window, one object each for the whole run. Each is made on first
// use; all go together, in the reverse order of their members here, before the main window they
// open over.
class ChildWindows
{
public:
    // `owner` is the main window: the windows made with a parent get it.
    explicit ChildWindows(QWidget* owner);
    ~ChildWindows();
    ChildWindows(const ChildWindows&) = delete;
    ChildWindows& operator=(const ChildWindows&) = delete;

    // Closes every other top-level window of the program, each through its own close handler (the
    // result window may ask about its saved results); false when one stayed open.
    [[nodiscard]] bool CloseAll();

    // The job runner's window, which runs every long job of the main window.
    FormStarthinweis& JobWindow();
    FormGoto& GoToDialog();
    // The small questions of the file commands.
    FormNotizChange& FileChooser();
    FormDropFrage& DropQuestion();
    FormGlobalStich& ImportKeywordDialog();
    FormDubletten& DuplicateCriteriaDialog();
    FormDatKorrekt& FileCorrectionDialog();

private:
    QWidget* owner_;
    std::unique_ptr<FormGoto> goTo_;
    std::unique_ptr<FormStarthinweis> jobs_;
    std::unique_ptr<FormNotizChange> fileChooser_;
    std::unique_ptr<FormDropFrage> dropQuestion_;
    std::unique_ptr<FormGlobalStich> importKeyword_;
    std::unique_ptr<FormDubletten> duplicateCriteria_;
    std::unique_ptr<FormDatKorrekt> fileCorrection_;
};
