#include "platform/widgets/FocusReturn.h"

#include <QApplication>
#include <QMainWindow>

#include <gtest/gtest.h>

namespace {

// A command shows its window again from every state the user may have left it in: out of minimised
// into the state it had, a maximised window maximised still, in front with the keyboard.
TEST(FocusReturn, ShowInFrontBringsAWindowBackFromEachState)
{
    struct Row {
        const char* name;
        Qt::WindowStates left;  // the state the user left the window in
        bool hidden;            // hidden after that, as in the tray
        Qt::WindowStates shown;
    };
    const Row rows[] = {
        {"minimised", Qt::WindowMinimized, false, Qt::WindowNoState},
        {"minimised when maximised", Qt::WindowMaximized | Qt::WindowMinimized, false, Qt::WindowMaximized},
        {"hidden while minimised when maximised", Qt::WindowMaximized | Qt::WindowMinimized, true, Qt::WindowMaximized},
        {"maximised, shown as it is", Qt::WindowMaximized, false, Qt::WindowMaximized},
    };
    for (const Row& row : rows) {
        QMainWindow window;
        window.show();
        window.setWindowState(row.left);
        QCoreApplication::processEvents();
        if (row.hidden)
            window.hide();
        FocusReturn::ShowInFront(&window);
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
