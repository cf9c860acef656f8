// The main window as the window manager shows it: maximised by the window manager, and a failure's
// text in the status bar read by the pointer resting on it.
#include "controls/ElidedLabel.h"
#include "controls/WListViewEx.h"
#include "mainwindow/MainWindowFixture.h"
#include "realdisplay/RealInput.h"

#include <QHeaderView>
#include <QStatusBar>
#include <QToolTip>

namespace {

using namespace mainwindowtest;
using namespace realinput;

// Starts the main window with no data file and shows it active; each test's window is closed at
// the end, and that close must succeed.
class MainWindowOnScreen : public MainWindowTest
{
protected:
    void SetUp() override
    {
        start();
        ASSERT_TRUE(showActive(window.get()));
    }
    void TearDown() override
    {
        if (window) {
            EXPECT_TRUE(closeWindow());
        }
    }
};

TEST_F(MainWindowOnScreen, TheReferenceListsHeadingSpansTheListMaximisedAndAfter)
{
    const auto* list = window->findChild<WListViewEx*>("lv_verweise");
    // The heading spans the list when its columns together are exactly as wide as the visible part
    // of the list, with no gap and no overflow.
    const auto spansTheList = [list] { return list->header()->length() == list->viewport()->width(); };
    EXPECT_TRUE(spansTheList());
    const int normalWidth = list->viewport()->width();
    window->showMaximized();
    // Waits for the wider viewport as well, so the check below runs on the new layout and not on
    // the one from before.
    ASSERT_TRUE(waitFor([&] { return window->isMaximized() && list->viewport()->width() > normalWidth; }));
    EXPECT_TRUE(waitFor(spansTheList)) << list->header()->length() << " for " << list->viewport()->width();
    window->showNormal();
    // The list must return to exactly its earlier width before the heading is checked again.
    ASSERT_TRUE(waitFor([&] { return !window->isMaximized() && list->viewport()->width() == normalWidth; }));
    EXPECT_TRUE(waitFor(spansTheList)) << list->header()->length() << " for " << list->viewport()->width();
}

TEST_F(MainWindowOnScreen, AFailuresWholeTextIsReadInTheStatusBar)
{
    // At the minimum size the long warning cannot fit in the pane, so it has to be shortened.
    window->resize(window->minimumSize());
    const QString reason =
        QStringLiteral("Die Datei \"/home/benutzer/Dokumente/Notizen/notizen.nhb\" konnte nicht geschrieben werden: "
                       "Auf dem Gerät ist kein Speicherplatz mehr verfügbar");
    emit window->Backups().Failed(reason);
    auto* pane = window->statusBar()->findChild<ElidedLabel*>(QStringLiteral("backupWarningPane"));
    ASSERT_NE(pane, nullptr);
    const QString whole = QStringLiteral("Warnung! Backup konnte nicht erstellt werden: ") + reason;
    ASSERT_EQ(pane->text(), whole);
    // The start and end must both survive the shortening, so the pane drops text from the middle.
    ASSERT_TRUE(waitFor([pane] { return pane->isElided(); }));
    EXPECT_TRUE(pane->shownText().startsWith(u"Warnung!")) << pane->shownText().toStdString();
    EXPECT_TRUE(pane->shownText().endsWith(u"verfügbar")) << pane->shownText().toStdString();
    // The pointer comes to rest on the pane.
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(pane->mapToGlobal(pane->rect().center()).x()),
                         QString::number(pane->mapToGlobal(pane->rect().center()).y())}));
    // The tooltip must carry the whole warning, not the shortened text the pane shows.
    EXPECT_TRUE(waitFor([&] { return QToolTip::isVisible() && QToolTip::text() == whole; }));
    // Hides the tooltip so it does not carry over into the next test.
    QToolTip::hideText();
}

}  // namespace
