#include "platform/widgets/FocusReturn.h"

#include <QApplication>
#include <QMainWindow>

#include <gtest/gtest.h>

namespace {

using Restore = FocusReturn::Restore;

// A command shows its window again from every state the user may have left it in: restored as
// asked, out of minimised into the state it had, in front with the keyboard.
TEST(FocusReturn, ShowInFrontBringsAWindowBackFromEachState)
{
    struct Row {
        const char* name;
        Qt::WindowStates left;  // the state the user left the window in
        bool hidden;            // hidden after that, as in the tray
        Restore restore;
        Qt::WindowStates shown;
    };
    const Row rows[] = {
        {"minimised", Qt::WindowMinimized, false, Restore::WhenMinimised, Qt::WindowNoState},
        {"minimised when maximised", Qt::WindowMaximized | Qt::WindowMinimized, false, Restore::WhenMinimised,
         Qt::WindowMaximized},
        {"hidden while minimised when maximised", Qt::WindowMaximized | Qt::WindowMinimized, true,
         Restore::WhenMinimised, Qt::WindowMaximized},
        {"maximised, shown as it is", Qt::WindowMaximized, false, Restore::WhenMinimised, Qt::WindowMaximized},
        {"maximised, to normal", Qt::WindowMaximized, false, Restore::ToNormal, Qt::WindowNoState},
        {"minimised when maximised, to normal", Qt::WindowMaximized | Qt::WindowMinimized, false, Restore::ToNormal,
         Qt::WindowNoState},
    };
    for (const Row& row : rows) {
        QMainWindow window;
        window.show();
        window.setWindowState(row.left);
        QCoreApplication::processEvents();
        if (row.hidden)
            window.hide();
        FocusReturn::ShowInFront(&window, row.restore);
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.isVisible()) << row.name;
        EXPECT_EQ(window.windowState() & ~Qt::WindowActive, row.shown) << row.name;
        // Offscreen gives no window shown again from hidden the keyboard (the tray's real-display test
        // sees it there).
        if (!row.hidden) {
            EXPECT_EQ(QApplication::activeWindow(), &window) << row.name;
        }
    }
}

}  // namespace
