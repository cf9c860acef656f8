// The main window's side of the result window's own windows.
#include "MainWindowFixture.h"

#include "exchange/DialogAnswers.h"
#include "exchange/FormDrucken.h"
#include "search/FormShow.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QPrinter>
#include <QPushButton>

namespace {

using namespace mainwindowtest;

// Adds nothing to the shared main window fixture; it only gives these tests their own name.
class MainWindowResultWindow : public MainWindowTest
{};

TEST_F(MainWindowResultWindow, TheResultsPrintOnTheMainWindowsPrinter)
{
    ASSERT_TRUE(writeDataFile(file("s.nhn"), 6));
    start({file("s.nhn")});
    SearchParameters search;
    search.searchTerm1 = WString(QStringLiteral("Text 2"));
    search.searchField1 = 1;
    window->ShowSearch(search);
    FormShow& results = window->Children().ResultWindow();
    // Of the six sample entries only entry 2 has the text "Text 2", so the list has one row and
    // the print has one known result.
    ASSERT_EQ(results.ListedEntries(), WArray<long>{2});
    DialogAnswers answers;
    answers.pdf = file("ergebnisse.pdf");
    bool printed = false;
    // The handler runs on the modal dialog that the trigger below opens. It notes whether that
    // dialog is a FormDrucken, then clicks its "cb_1" button, after which the run ends with a
    // "Fertig." box.
    whenModal([&](QDialog* dialog) {
        printed = qobject_cast<FormDrucken*>(dialog) != nullptr;
        dialog->findChild<QPushButton*>(QStringLiteral("cb_1"))->click();
    });
    results.MenuAction(FormShow::kPrint)->trigger();
    EXPECT_TRUE(printed);
    // The main window's printer took the choice: its printer set-up presets printing results.
    EXPECT_EQ(window->Children().Printer().outputFileName(), answers.pdf);
    EXPECT_EQ(boxes.lastTitle(), QStringLiteral("Fertig."));
}

}  // namespace
