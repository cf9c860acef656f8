// The small windows the main window opens for its entry editor.
#include "mainwindow/MainWindowFixture.h"

#include "controls/ExtendedRTB.h"
#include "editor/FormNeueingabe.h"
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using namespace mainwindowtest;

// An empty subclass, so these tests run as their own suite on MainWindowTest's setup.
class MainWindowEditorWindows : public MainWindowTest
{
};

TEST_F(MainWindowEditorWindows, TheSymbolPickerPutsItsCharacterIntoTheEditor)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 1));
    start({file("a.nhn")});
    whenModal([this](QDialog* dialog) {
        auto* main = dialog->findChild<ExtendedRTB*>(QStringLiteral("rtb_main"));
        main->SetText(QStringLiteral("Pfeil "));
        // "Pfeil " has six characters, so a selection from 6 to 6 puts the caret at its end, where
        // the symbol goes.
        main->SetSel(6, 6);
        main->setFocus();
        // Lets the focus change be handled before the picker opens.
        QApplication::processEvents();
        // Registered before InsertSymbol, since the picker runs modally inside that call. Return
        // accepts the grid's current cell, which the expected text shows to be ».
        whenModal([](QDialog* picker) {
            QTest::keyClick(picker->findChild<QTableWidget*>(QStringLiteral("grid_1")), Qt::Key_Return);
        });
        window->Children().EntryEditor().InsertSymbol();
        dialog->findChild<QAbstractButton*>(QStringLiteral("cb_ok"))->click();
    });
    trigger(MainCommand::EditEntry);
    EXPECT_EQ(window->CardIndex().GetEntry(0)[SDaten::Text], "Pfeil »");
}

TEST_F(MainWindowEditorWindows, TheQuickAuthorInputFillsTheEditorsAuthor)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    start({file("a.nhn")});
    whenModal([this](QDialog* dialog) {
        whenModal([](QDialog* authors) {
            // Row 1 is the list's second author, which the expected text shows to be "Autor 2".
            authors->findChild<QListWidget*>(QStringLiteral("lb_autor"))->setCurrentRow(1);
            QTest::mouseClick(authors->findChild<QPushButton*>(QStringLiteral("cb_ok")), Qt::LeftButton);
        });
        window->Children().EntryEditor().QuickAuthorInput();
        dialog->findChild<QAbstractButton*>(QStringLiteral("cb_ok"))->click();
    });
    trigger(MainCommand::EditEntry);
    EXPECT_EQ(window->CardIndex().GetEntry(0)[SDaten::Author], "Autor 2");
}

}  // namespace
