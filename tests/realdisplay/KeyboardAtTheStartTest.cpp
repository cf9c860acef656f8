// The program starts with a window that a setting opens by itself ("Lesezeichenfenster beim Start
// öffnen"): the main window has the keyboard, the other window only stands beside it, and a key meant
// for the main window never acts in it.
#include "realdisplay/AnotherProgram.h"
#include "realdisplay/RealInput.h"
#include "realdisplay/TableRows.h"

#include "mainwindow/ChildWindows.h"
#include "mainwindow/FormLesezeichen.h"
#include "mainwindow/Notizenhorst.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/MessageBoxHook.h"
#include "platform/widgets/XConnection.h"
#include "services/WLesezeichen.h"
#include "settings/WSettings.h"
#include "support/CardIndexFixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace {

using namespace realinput;

// Where the keyboard is as the program starts.
enum class Before {
    AnotherProgram,  // the program is started from another one (a file manager, a terminal)
    NoWindow,        // no program's window has it
};

class KeyboardAtTheStart : public ::testing::Test
{
protected:
    QString file(const QString& name) const { return QDir(dir.filePath(QString::number(rowNumber))).filePath(name); }

    // A card index of three entries, entry 2 bookmarked, and the setting that opens the bookmarks.
    void prepareRow()
    {
        ++rowNumber;
        ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("user"))));
        ASSERT_TRUE(fixtures::writeDataFile(file(QStringLiteral("kartei.nhn")), 3));
        WLesezeichen marks;
        marks.AddBookmark(2);
        ASSERT_TRUE(marks.SaveBookmarks(file(QStringLiteral("kartei.nhn"))));
        WSettings stored;
        stored.SetFilePath(QDir(file(QStringLiteral("user"))).filePath(WSettings::kFileName));
        stored.LZAutoPop = true;
        ASSERT_TRUE(stored.SaveSettings());
    }

    // No program's window has the keyboard: none, or the window manager's own it puts it in then.
    static void leaveTheKeyboardWithNoWindow()
    {
        xcb_connection_t* x = XConnection::Get();
        ASSERT_NE(x, nullptr);
        xcb_set_input_focus(x, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_NONE, XCB_CURRENT_TIME);
        xcb_flush(x);
        ASSERT_TRUE(windowManagerCaughtUp());
    }

    // The window's user time (EWMH's _NET_WM_USER_TIME) as the window manager reads it when it maps the
    // window: 0 asks it not to give the window the keyboard. None when the window has none.
    static std::optional<std::uint32_t> userTime(const QWidget* window)
    {
        xcb_connection_t* x = XConnection::Get();
        const std::uint32_t atom = XConnection::Atom(x, "_NET_WM_USER_TIME", XConnection::AtomIs::Existing);
        if (atom == XCB_ATOM_NONE)
            return std::nullopt;
        return XConnection::Value(x, std::uint32_t(window->winId()), atom, XCB_ATOM_CARDINAL);
    }

    void runRow(Before before)
    {
        prepareRow();
        std::optional<AnotherProgram> other;
        if (before == Before::AnotherProgram) {
            other.emplace();
            // Qt may still count this program active after an earlier test's window: the X focus tells.
            if (!other->keepsInputFocus())
                (void)other->toFront();
            ASSERT_TRUE(other->keepsInputFocus());
        } else {
            leaveTheKeyboardWithNoWindow();
        }
        MessageBoxHook boxes;  // a question the key might ask is answered "Nein" without being shown
        auto window = std::make_unique<Notizenhorst>(file(QStringLiteral("user")));
        ASSERT_TRUE(window->Create(CommandLine::FromArguments({file(QStringLiteral("kartei.nhn"))})));
        FormLesezeichen& marks = window->Children().BookmarkWindow();
        ASSERT_TRUE(marks.IsOpen()) << "the setting opens the bookmarks at the start";
        ASSERT_TRUE(waitExposed(window.get()));
        ASSERT_TRUE(waitExposed(&marks));
        ASSERT_TRUE(windowManagerCaughtUp());

        // Whether the window manager gives a new window the keyboard as it maps it follows its own rules
        // and the order it handles the two windows in; the bookmark window must not ask for it.
        EXPECT_EQ(userTime(&marks), std::optional<std::uint32_t>(0))
            << "the bookmark window asked the window manager for the keyboard";
        EXPECT_TRUE(hasKeyboard(window.get()));
        EXPECT_FALSE(marks.isActiveWindow());
        ASSERT_TRUE(key(QStringLiteral("Delete")));  // "Entf": in the bookmarks it removes the line
        ASSERT_TRUE(windowManagerCaughtUp());
        EXPECT_EQ(window->Bookmarks().GetBookmarkCount(), 1u) << "a key meant for the main window removed a bookmark";
        EXPECT_EQ(window->CardIndex().GetEntryCount(), 3u);
        window.reset();
    }

    QTemporaryDir dir;
    int rowNumber = 0;
};

TEST_F(KeyboardAtTheStart, TheMainWindowHasTheKeyboardBesideTheBookmarksTheSettingOpens)
{
    struct Row {
        const char* name;
        Before before;
    };
    const Row rows[] = {
        {"started from another program", Before::AnotherProgram},
        {"started while no window has the keyboard", Before::NoWindow},
    };
    forEachRow(rows, "NH_KEYBOARD_START_ROW", [this](const Row& row) { runRow(row.before); });
}

}  // namespace
