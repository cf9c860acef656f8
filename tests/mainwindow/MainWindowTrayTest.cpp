/*
 * Tests hiding the main window behind a tray icon when it is minimised. TrayHost swaps BSysTray's
 * check for a tray for the length of one test and puts the old check back afterwards. minimise()
 * sets the minimised state and runs the event queue, so the window's reaction is complete before
 * the checks. The tests cover no tray, the option switched on or off, a left click on the icon
 * that brings the window back, and a right click that offers new clipboard text to the entry
 * editor.
 */
#include "mainwindow/MainWindowFixture.h"

#include "support/ModalDriver.h"

#include <QClipboard>
#include <QTest>

namespace {

using namespace mainwindowtest;

// Whether the desktop has a tray, for one test.
class TrayHost
{
public:
    // SetAvailabilityCheck returns the check it replaces; that check is kept so the destructor can
    // restore it.
    explicit TrayHost(bool present) : previous_(BSysTray::SetAvailabilityCheck([present] { return present; })) {}
    ~TrayHost() { (void)BSysTray::SetAvailabilityCheck(previous_); }

private:
    std::function<bool()> previous_;
};

class MainWindowTray : public MainWindowTest
{
protected:
    void minimise()
    {
        window->setWindowState(window->windowState() | Qt::WindowMinimized);
        // Pending events are processed so the window has hidden itself, or not, before the test
        // checks it.
        QCoreApplication::processEvents();
    }
};

TEST_F(MainWindowTray, WithoutATrayTheWindowIsNeverHidden)
{
    const TrayHost none(false);
    start();
    window->Settings().Systray = true;
    minimise();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->Tray().IsIconShown());
}

TEST_F(MainWindowTray, MinimisingHidesBehindTheIconAndAClickBringsTheStateBack)
{
    const TrayHost present(true);
    start();
    window->Settings().Systray = true;
    window->showMaximized();
    minimise();
    EXPECT_FALSE(window->isVisible());
    ASSERT_TRUE(window->Tray().IsIconShown());

    // Emitting the signal stands for a left click on the icon.
    emit window->Tray().LeftButtonUp(QPoint());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMaximized()) << "maximised stays maximised";
    EXPECT_FALSE(window->Tray().IsIconShown());

    emit window->Tray().LeftButtonUp(QPoint());  // while the window is visible: nothing
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTray, OptionOffMinimisesAsUsual)
{
    const TrayHost present(true);
    start();
    window->Settings().Systray = false;
    minimise();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->Tray().IsIconShown());
}

TEST_F(MainWindowTray, ARightClickOffersANewClipboardTextToTheEditor)
{
    const TrayHost present(true);
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
    start({file("a.nhn")});
    window->Settings().Systray = true;
    window->Settings().Autoclip = true;
    struct Case {
        const char* name;
        QString clipboard;
        bool editorOpens;
    };
    // "TEXT 2" matches the text of the last entry if case is ignored, so no editor opens for it;
    // the new text opens one.
    for (const Case& row : {Case{"held by the last entry, other case", "TEXT 2", false},
                            Case{"a new text", "Neu aus der Ablage", true}}) {
        QGuiApplication::clipboard()->setText(row.clipboard);
        minimise();
        ASSERT_FALSE(window->isVisible()) << row.name;
        QString opened;
        // The watch is tied to this object, so it ends with each pass of the loop even when no
        // dialog comes.
        const QObject rowScope;  // ends the watch where no editor comes
        whenModal([&opened](QDialog* dialog) { opened = dialog->objectName(); }, const_cast<QObject*>(&rowScope));
        emit window->Tray().RightButtonUp(QPoint());
        EXPECT_TRUE(window->isVisible()) << row.name;
        // The editor dialog is recognised by the end of its object name.
        EXPECT_EQ(opened.endsWith("FormNeueingabe"), row.editorOpens) << row.name << ": " << opened.toStdString();
    }
}

}  // namespace
