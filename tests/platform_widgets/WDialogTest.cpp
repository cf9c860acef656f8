/*
 * Exercises the modeless and modal dialog bases through two small dialogs. Each builds its
 * controls in dialog units in SetupWindow and hands them to WindowTemplate::setUp. The modeless
 * tests open a window with an owner and resize it by its controls' shares. They also post a
 * private message to the owner, let the close handler veto closing, and reopen the window to see
 * that Create rebuilds its controls. The modal test drives the dialog's event loop with driveModal
 * and reads the result the dialog ends with.
 */
#include "platform/widgets/DialogUnits.h"
#include "platform/widgets/WModalDialog.h"
#include "platform/widgets/WModelessDialog.h"
#include "platform/widgets/WindowTemplate.h"
#include "support/ModalDriver.h"
#include "support/PrivateMessageOwner.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// A resizable window set up the way a generated base does it, without a .ui file.
class TestWindow : public WModelessDialog
{
public:
    bool vetoClose = false;
    int closeQueries = 0;
    QTextEdit* rtb_1 = nullptr;
    QPushButton* cb_1 = nullptr;

protected:
    void SetupWindow() override
    {
        setObjectName(QStringLiteral("ID_TestWindow"));
        // Marks the window resizable for the template; the first test depends on being able to
        // resize it.
        setProperty(WindowTemplate::resizableProperty, true);
        resize(200, 100);
        rtb_1 = new QTextEdit(this);
        rtb_1->setObjectName(QStringLiteral("rtb_1"));
        rtb_1->setProperty(WindowTemplate::idProperty, 101);
        // With 0,0,100,100 the text box keeps its corner and takes every pixel the window gains;
        // the button's 100,100,0,0 moves it by the whole change and keeps its size.
        rtb_1->setProperty("resizeShares", QStringLiteral("0,0,100,100"));
        // These numbers are dialog units; the first test compares the result with
        // DialogUnits::toPixels of the same numbers.
        rtb_1->setGeometry(4, 4, 192, 72);
        cb_1 = new QPushButton(QStringLiteral("&Schließen"), this);
        cb_1->setProperty(WindowTemplate::idProperty, 102);
        cb_1->setProperty("resizeShares", QStringLiteral("100,100,0,0"));
        cb_1->setGeometry(146, 80, 50, 14);
        WindowTemplate::setUp(this, Owner());
        connect(cb_1, &QPushButton::clicked, this, [this] { close(); });
    }

    // Each query is counted; returning true while vetoClose is set keeps the window open.
    bool OnCloseQuery() override
    {
        ++closeQueries;
        return vetoClose;
    }
};

TEST(WModelessDialog, OpensBesideItsOwnerResizesByTheSharesAndReportsToIt)
{
    PrivateMessageOwner owner;
    owner.setGeometry(50, 50, 600, 400);
    owner.show();
    TestWindow window;
    ASSERT_TRUE(window.Create(&owner));
    EXPECT_TRUE(window.IsWindowOpen());
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(window.Owner(), &owner);

    const DialogUnits units(window.font());
    EXPECT_EQ(window.rtb_1->geometry(), units.toPixels(QRect(4, 4, 192, 72)));
    const QRect button = window.cb_1->geometry();
    // Growing by 40 by 30 must add exactly that to the text box and move the button by exactly
    // that.
    window.resize(window.width() + 40, window.height() + 30);
    EXPECT_EQ(window.rtb_1->size(), units.toPixels(QSize(192, 72)) + QSize(40, 30));
    EXPECT_EQ(window.cb_1->geometry(), button.translated(40, 30));
    const QSize grown = window.size();
    // Asking for 200 less in both directions lands on the first size, the template's, which is the
    // smallest the window allows.
    window.resize(window.width() - 200, window.height() - 200);
    EXPECT_EQ(window.size(), grown - QSize(40, 30)) << "it shrinks no smaller than its template";

    window.PostPrivateMessage(7);
    // The message is posted, so it reaches the owner only once the posted events are delivered.
    QCoreApplication::sendPostedEvents(&owner);
    EXPECT_EQ(owner.received, QList<qint64>{7});
    EXPECT_EQ(owner.senders, QList<QObject*>{&window});

    window.vetoClose = true;
    QTest::mouseClick(window.cb_1, Qt::LeftButton);
    EXPECT_TRUE(window.IsWindowOpen()) << "the close handler vetoed";
    window.vetoClose = false;
    QTest::mouseClick(window.cb_1, Qt::LeftButton);
    EXPECT_FALSE(window.IsWindowOpen());
    // Both clicks asked the close handler, the vetoed one included.
    EXPECT_EQ(window.closeQueries, 2);
}

TEST(WModelessDialog, ReopeningRebuildsTheControlsButKeepsTheWindowsItOwns)
{
    PrivateMessageOwner owner;
    TestWindow window;
    window.Create(&owner);
    window.rtb_1->setPlainText(QStringLiteral("alt"));
    auto* ownedChild = new TestWindow;
    // Qt::Dialog makes the child a window of its own that window owns as its parent.
    ownedChild->setParent(&window, Qt::Dialog);
    window.close();

    window.Create(&owner);
    // The rebuilt text box is a new one, so the text set before closing is gone.
    EXPECT_TRUE(window.rtb_1->toPlainText().isEmpty());
    EXPECT_EQ(window.findChildren<QTextEdit*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    // The owned window survives the rebuild and is the one TestWindow found below window.
    EXPECT_EQ(window.findChildren<TestWindow*>().size(), 1) << "a window it owns was deleted";
}

class TestModal : public WModalDialog
{
protected:
    void SetupWindow() override
    {
        resize(100, 40);
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setProperty(WindowTemplate::idProperty, 1);
        ok->setGeometry(25, 20, 50, 14);
        WindowTemplate::setUp(this, Owner());
        // The action ends the dialog with 1; closing it by the close box ends it with 0, as the
        // test below checks.
        connect(ok, &QPushButton::clicked, this, [this] { EndDialog(1); });
    }
};

TEST(WModalDialog, EndsWithOneAfterItsActionAndZeroAfterTheCloseBox)
{
    QWidget owner;
    TestModal dialog;
    // The first function opens the dialog and the second acts on it while it is open; both what
    // driveModal returns and GetResult must then be 1.
    EXPECT_EQ(driveModal([&] { return dialog.Create(&owner); },
                         [](QDialog* open) { QTest::mouseClick(open->findChild<QPushButton*>(), Qt::LeftButton); }),
              1);
    EXPECT_EQ(dialog.GetResult(), 1);
    EXPECT_EQ(driveModal([&] { return dialog.Create(&owner); }, [](QDialog* open) { open->close(); }), 0);
    EXPECT_EQ(dialog.GetResult(), 0);
}

}  // namespace
