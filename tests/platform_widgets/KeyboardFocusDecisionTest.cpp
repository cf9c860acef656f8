// Who may move the keyboard into a window of ours: the decision, and the note of a request from outside
// that keeps every window of ours off the keyboard until the user's own act.
#include "platform/widgets/KeyboardFocus.h"
#include "platform/widgets/WorkEndWhileAway.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Asked = KeyboardFocus::Asked;
using Decision = KeyboardFocus::Decision;

TEST(KeyboardFocusDecision, OnlyTheUsersActMovesTheKeyboard)
{
    struct Row {
        const char* name;
        bool userAwayNoted;
        bool inThisProgram;
        Asked asked;
        Decision decision;
    };
    const Row rows[] = {
        {"a command in the program, the user in it", false, true, Asked::InThisProgram, Decision::Move},
        {"a command in the program, the user gone on", false, false, Asked::InThisProgram, Decision::AskForAttention},
        {"a signal's or manager's request, the user in the program", true, true, Asked::InThisProgram,
         Decision::AskForAttention},
        {"a signal's or manager's request, the user elsewhere", true, false, Asked::InThisProgram,
         Decision::AskForAttention},
        {"the tray or a later start", false, false, Asked::FromOutside, Decision::AskWindowManager},
        {"the tray while a request from outside is noted", true, false, Asked::FromOutside,
         Decision::AskForAttention},
    };
    for (const Row& row : rows)
        EXPECT_EQ(KeyboardFocus::Decide(row.userAwayNoted, row.inThisProgram, row.asked), row.decision) << row.name;
}

// A signal's request comes while the user works in the program: the window it brings comes without the
// keyboard, so the user's next keys answer nothing in it. The user's own command from outside (the
// tray, a later start) ends the note.
TEST(KeyboardFocusDecision, ARequestFromOutsideKeepsWindowsOffTheKeyboardWhileTheUserIsHere)
{
    QMainWindow main;
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    WorkEndWhileAway::NoteRequestFromOutside();
    EXPECT_TRUE(WorkEndWhileAway::Holds()) << "the program is active, but nobody here asked";

    QDialog question(&main);
    question.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&question));
    // The wish the window system reads (offscreen activates every window shown all the same; the
    // real-display suite sees the keyboard stay away).
    EXPECT_TRUE(question.testAttribute(Qt::WA_ShowWithoutActivating)) << "the question was to take the keyboard";
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    EXPECT_FALSE(KeyboardFocus::Give(&question)) << "brought forward, the question took the keyboard";
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &main) << "brought forward, the question took the keyboard";
    question.hide();

    WorkEndWhileAway::Forget();  // as the tray's click does
    question.show();
    EXPECT_FALSE(question.testAttribute(Qt::WA_ShowWithoutActivating));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&question));
    EXPECT_TRUE(KeyboardFocus::Give(&question)) << "the user's command did not bring it with the keyboard";
    EXPECT_TRUE(QTest::qWaitForWindowActive(&question));
}

}  // namespace
