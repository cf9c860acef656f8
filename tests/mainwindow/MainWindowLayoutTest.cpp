/*
 * Tests of the main window's layout: its four split bars, its panes, its status bar and the
 * coordinates it stores in its settings file. The fixture class reads the rectangles of the shown
 * panes, the client size and limits taken from the font, and reads the four stored coordinate keys
 * back from the settings file. The tests drag the bars, resize, maximise or restart the window,
 * then either pass the layout to unsound() or disorder(), which give nothing for a sound layout,
 * or compare it part by part with one recorded earlier. StatusPanes checks that the status bar's
 * panes take fixed shares of its width, with and without a backup warning.
 */
#include "mainwindow/MainWindowFixture.h"

#include "controls/ElidedLabel.h"
#include "controls/WListViewEx.h"
#include "mainwindow/PaneChecks.h"
#include "platform/IniFile.h"
#include "platform/widgets/WSplitBar.h"

#include <QApplication>
#include <QHeaderView>
#include <QProgressBar>

namespace {

using namespace mainwindowtest;
using namespace panechecks;

class MainWindowLayout : public MainWindowTest
{
protected:
    QWidget* control(const char* name) const { return window->findChild<QWidget*>(name); }
    QSize client() const { return window->centralWidget()->size(); }
    PaneLayout shown() const { return shownPanes(*window); }
    // The same font and caption height feed every check, so all of them measure against one set of
    // smallest sizes.
    P::Limits limits() const
    {
        return P::Limits::forFont(window->centralWidget()->font(), control("label_3")->height());
    }
    QString settingsFile() const { return QDir(userFolder()).filePath("notizenhorst.ini"); }
    // Reads one key of the Einstellungen section, empty when the key is missing.
    QString stored(const char* key) const
    {
        return IniFile::read(settingsFile(), u"Einstellungen", QString::fromLatin1(key), QString());
    }
    // The four keys in a fixed order, so that one comparison covers the whole stored layout.
    QStringList storedLayout() const
    {
        return {stored("MainUserKoord"), stored("MainUserH1Koord"), stored("MainUserH2Koord"),
                stored("MainUserH3Koord")};
    }

    // The window system answers a change of state or size after the call that asked for it.
    static void settle() { QApplication::processEvents(); }
    void maximise()
    {
        window->showMaximized();
        settle();
    }
    // Closing writes the settings and start() reads them back; settle() lets the window system
    // apply a stored state such as maximised.
    void restart()
    {
        ASSERT_TRUE(closeWindow());
        window.reset();
        start();
        settle();
    }
    // Drags the four bars as a user would; positions relative to the client size.
    void dragBars(double across, double down)
    {
        const QSize size = client();
        findBar("vsplit_1")->MoveTo(int(size.width() * across));
        // hsplit_1 goes to 40 % of the share for hsplit_2, so it always stays above it: with down
        // 0.75 and a client 1000 pixels high they go to 300 and 750. vsplit_2 mirrors vsplit_1, so
        // across 0.3 puts them at 30 % and 70 % of the width.
        findBar("hsplit_1")->MoveTo(int(size.height() * down * 0.4));
        findBar("hsplit_2")->MoveTo(int(size.height() * down));
        findBar("vsplit_2")->MoveTo(int(size.width() * (1 - across)));
    }
    WSplitBar* findBar(const char* name) const { return window->findChild<WSplitBar*>(name); }

    static void expectSame(const PaneLayout& actual, const PaneLayout& expected)
    {
        // Compared part by part, so that a failure names the part that moved.
        for (int part = 0; part < P::PartCount; ++part)
            EXPECT_EQ(actual[P::Part(part)], expected[P::Part(part)]) << kPartNames[part];
    }
};

TEST_F(MainWindowLayout, ClosingMaximisedAndStartingAgainGivesTheSamePixelsEveryTime)
{
    start();
    maximise();
    ASSERT_TRUE(window->isMaximized());
    // Dragged while maximised, so that the keyword list is smaller than it may be at the normal size.
    dragBars(0.3, 0.75);
    // Moves hsplit_1 far up after the proportional drag.
    findBar("hsplit_1")->MoveTo(100);
    const PaneLayout maximised = shown();
    const QSize maximisedClient = client();
    window->showNormal();
    settle();
    const PaneLayout normal = shown();
    // Without a real change of size, the checks of the normal layout below would compare nothing.
    ASSERT_NE(client(), maximisedClient);
    EXPECT_EQ(unsound(normal, client(), limits()), "");
    maximise();
    // Maximising again must bring back the dragged rectangles exactly, not rescale them from the
    // normal size.
    expectSame(shown(), maximised);

    QStringList firstStored;
    // Three restarts in a row: the stored numbers from the first must come back unchanged each
    // time, so no rounding drifts from one start to the next.
    for (int cycle = 1; cycle <= 3; ++cycle) {
        SCOPED_TRACE(cycle);
        restart();
        ASSERT_TRUE(window->isMaximized());
        ASSERT_EQ(client(), maximisedClient);
        expectSame(shown(), maximised);
        if (cycle == 1)
            firstStored = storedLayout();
        EXPECT_EQ(storedLayout(), firstStored);
    }
    window->showNormal();
    settle();
    // The normal layout survives the maximised restarts as well, both shown and stored.
    expectSame(shown(), normal);
    restart();
    EXPECT_FALSE(window->isMaximized());
    expectSame(shown(), normal);
    EXPECT_EQ(storedLayout(), firstStored);
}

TEST_F(MainWindowLayout, AMaximiseThatComesAfterTheStartFindsTheLayoutOfTheNormalSize)
{
    start();
    dragBars(0.45, 0.6);
    const PaneLayout normal = shown();
    const QSize normalSize = window->size();
    restart();
    expectSame(shown(), normal);
    // The window manager maximises later, by a change of size; and restores it.
    window->resize(normalSize + QSize(414, 391));
    settle();
    EXPECT_EQ(unsound(shown(), client(), limits()), "");
    window->resize(normalSize);
    settle();
    // Back at the old size, the layout is the one from before the growth, not one squeezed back
    // down from the larger size.
    expectSame(shown(), normal);
}

TEST_F(MainWindowLayout, EverySizeTheWindowAllowsShowsASoundLayout)
{
    start();
    const QSize full = window->size();
    // A request far below the minimum is raised to the minimum size, which gives the smallest size
    // the window allows.
    window->resize(1, 1);
    settle();
    const QSize smallest = window->size();
    EXPECT_EQ(smallest, window->minimumSize());
    EXPECT_GE(smallest.width(), full.width() / 2);
    EXPECT_GE(smallest.height(), full.height() / 2);
    // Both extremes, the two mixed corners and one uneven size in between.
    const QSize sizes[] = {smallest,
                           {smallest.width(), full.height()},
                           {full.width(), smallest.height()},
                           {smallest.width() + 37, smallest.height() + 23},
                           full};
    for (const auto& [across, down] : {std::pair(0.5, 0.7), std::pair(0.25, 0.4), std::pair(0.75, 0.85)}) {
        // Back to full size before each drag, so that the drag fractions apply to the same client
        // size.
        window->resize(full);
        settle();
        dragBars(across, down);
        for (const QSize& size : sizes) {
            SCOPED_TRACE(QString("%1x%2 after dragging to %3, %4")
                             .arg(size.width())
                             .arg(size.height())
                             .arg(across)
                             .arg(down)
                             .toStdString());
            window->resize(size);
            settle();
            EXPECT_EQ(unsound(shown(), client(), limits()), "");
        }
    }
}

// A window manager may make the window smaller than its smallest size (a random resize made it
// 1400 x 100): the panes stay in order at their smallest sizes, and come back as they were.
TEST_F(MainWindowLayout, SizesBelowTheSmallestKeepThePanesInOrderAndTheLayoutComesBack)
{
    start();
    const QSize full = window->size();
    const PaneLayout before = shown();
    // Lowered so that the resizes below take effect, which the ASSERT_EQ after each one confirms.
    window->setMinimumSize(1, 1);  // as a window manager that ignores it
    for (const QSize size : {QSize(1400, 100), QSize(900, 1), QSize(40, 480), QSize(1, 1400), QSize(1, 1)}) {
        SCOPED_TRACE(QString("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        window->resize(size);
        settle();
        ASSERT_EQ(window->size(), size);
        // disorder() lists what is out of order; joined, the list must be empty.
        EXPECT_EQ(disorder(shown(), limits()).join(u"; ").toStdString(), "");
    }
    window->resize(full);
    settle();
    // The squeezing must not have overwritten the layout kept for the full size.
    expectSame(shown(), before);
}

TEST_F(MainWindowLayout, TheReferenceListsHeadingSpansTheListAtEverySize)
{
    const auto spansTheList = [this] {
        const auto* list = window->findChild<WListViewEx*>("lv_verweise");
        // The heading is as long as the visible list: no gap at its end and nothing beyond the
        // view.
        return list->header()->length() == list->viewport()->width();
    };
    start();
    EXPECT_TRUE(spansTheList());
    maximise();
    ASSERT_TRUE(window->isMaximized());
    EXPECT_TRUE(spansTheList());
    // The widths stored maximised come back in a smaller window.
    restart();
    window->showNormal();
    settle();
    EXPECT_TRUE(spansTheList());
    window->resize(window->minimumSize());
    settle();
    EXPECT_TRUE(spansTheList());
}

TEST_F(MainWindowLayout, RestoringTheTemplateSizesPutsEveryCaptionBackOverItsBox)
{
    start();
    const PaneLayout designed = shown();
    const QRect designedWindow = window->geometry();
    dragBars(0.3, 0.55);
    // Makes sure the drag really moved something for the restore to put back.
    ASSERT_NE(shown()[P::label_3], designed[P::label_3]);
    trigger(MainCommand::RestoreLayout);
    settle();
    EXPECT_EQ(window->size(), designedWindow.size());
    const PaneLayout restored = shown();
    for (int part = 0; part < P::PartCount; ++part) {
        // The captions of the lists are as wide as their texts with the counts.
        if (part == P::label_2 || part == P::label_3)
            EXPECT_EQ(restored[P::Part(part)].topLeft(), designed[P::Part(part)].topLeft()) << kPartNames[part];
        else
            EXPECT_EQ(restored[P::Part(part)], designed[P::Part(part)]) << kPartNames[part];
    }
}

class StatusPanes : public MainWindowLayout
{
protected:
    // The entry's panes, without the backup warnings' own.
    QList<ElidedLabel*> panes() const
    {
        QList<ElidedLabel*> entryPanes = window->statusBar()->findChildren<ElidedLabel*>();
        entryPanes.removeOne(backupWarningPane());
        return entryPanes;
    }

    // Each pane starts at the edge before it and ends a little before its own edge, framed.
    void expectPanesAt(std::initializer_list<double> shares)
    {
        const int width = window->statusBar()->width();
        const QList<ElidedLabel*> shownPanes = panes();
        ASSERT_EQ(shownPanes.size(), qsizetype(shares.size()) + 1);
        int left = 0;
        qsizetype i = 0;
        for (double share : shares) {
            const int edge = int(width * share);
            const QRect pane = shownPanes[i++]->geometry();
            EXPECT_EQ(pane.x(), left) << "pane " << i << " at " << width;
            EXPECT_LT(pane.right(), edge) << "pane " << i << " at " << width;
            EXPECT_GE(pane.right(), edge - 4) << "pane " << i << " at " << width;
            left = edge;
        }
        EXPECT_EQ(shownPanes.last()->x(), left);
        EXPECT_LE(shownPanes.last()->geometry().right(), width);
        for (const ElidedLabel* pane : shownPanes)
            EXPECT_EQ(pane->frameShadow(), QFrame::Sunken);
    }
};

TEST_F(StatusPanes, FollowTheWidthWhenTheWindowGrowsAndWhenItShrinks)
{
    start();
    for (bool timeStamps : {false, true}) {
        window->Settings().Zeitstempel = timeStamps;
        // The order shrinks (1200 to 700), grows (to 1000) and ends at the minimum, so panes must
        // follow in both directions.
        for (int width : {1200, 700, 1000, window->minimumWidth()}) {
            SCOPED_TRACE(width);
            window->resize(width, window->height());
            settle();
            ASSERT_EQ(window->width(), width);
            if (timeStamps)
                expectPanesAt({0.2, 0.55, 0.9});
            else
                expectPanesAt({0.35, 0.74});
            // The progress bar is as wide as the first share of the bar.
            EXPECT_EQ(window->findChild<QProgressBar*>("progb_1")->width(),
                      int(window->statusBar()->width() * (timeStamps ? 0.2 : 0.35)));
        }
    }
}

// A backup warning stands in a pane of its own at the left, as wide as its text up to half the bar;
// the entry's panes keep their texts and share the rest as they share the whole bar without one.
TEST_F(StatusPanes, ABackupWarningHasAPaneOfItsOwn)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 3));
    start({file("a.nhn"), "2"});
    window->resize(1000, window->height());
    settle();
    const QString failure = QStringLiteral("Die Datei \"a.nhb\" konnte nicht geschrieben werden.");
    emit window->Backups().Failed(failure);
    const ElidedLabel* warningPane = backupWarningPane();
    ASSERT_NE(warningPane, nullptr);
    EXPECT_EQ(backupWarning(), QStringLiteral("Warnung! Backup konnte nicht erstellt werden: ") + failure);
    EXPECT_EQ(pane(0), " aktiv: Eintrag 2 von 3");
    const int barWidth = window->statusBar()->width();
    // The warning is as wide as its text, capped at half the bar: 500 pixels on a bar 1000 pixels
    // wide.
    const int warningWidth = qMin(warningPane->sizeHint().width(), barWidth / 2);
    EXPECT_EQ(warningPane->x(), 0);
    EXPECT_LT(warningPane->geometry().right(), warningWidth);
    const QList<ElidedLabel*> entryPanes = panes();
    ASSERT_EQ(entryPanes.size(), 3);
    EXPECT_EQ(entryPanes[0]->x(), warningWidth);
    // The entry panes take the same shares of what remains. With a 1000-pixel bar and a 300-pixel
    // warning they start at 300, 300 + 245 = 545 and 300 + 518 = 818.
    EXPECT_EQ(entryPanes[1]->x(), warningWidth + int((barWidth - warningWidth) * 0.35));
    EXPECT_EQ(entryPanes[2]->x(), warningWidth + int((barWidth - warningWidth) * 0.74));

    // Half the bar at most: a long reason is shortened in its middle.
    emit window->Backups().Failed(failure.repeated(20));
    // At the cap the pane sits two pixels below half the bar, and the first entry pane keeps its
    // text whole.
    EXPECT_EQ(backupWarningPane()->width(), barWidth / 2 - 2);
    EXPECT_EQ(pane(0), " aktiv: Eintrag 2 von 3");

    // Once a copy has been written the warning goes away and the panes share the whole bar again.
    emit window->Backups().CopyWritten();
    EXPECT_TRUE(backupWarning().isEmpty());
    expectPanesAt({0.35, 0.74});
}

// A window 800 pixels wide with both backup warnings standing: the entry's numbers show whole in
// their panes, and each warning is shortened on its own instead of the start of one running into
// the end of the other.
TEST_F(StatusPanes, At800PixelsTheNumbersStayWholeAndTwoWarningsStayApart)
{
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 12000));
    start({file("a.nhn"), "11987"});
    window->resize(800, window->height());
    settle();
    ASSERT_EQ(window->statusBar()->width(), 800);
    // These steps lengthen the entry panes' texts and add a second warning next to the failed
    // backup, so that both warnings and the panes compete for 800 pixels.
    window->ToggleBookmark();
    window->Settings().dataChanged = true;
    emit window->Backups().Failed(
        QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: Keine Berechtigung").arg(file("a.nhb")));
    window->Settings().Backupabfrage = false;
    window->Settings().Backuppfad.clear();
    window->Settings().MajorBackup = true;
    ASSERT_TRUE(window->MakeExtraBackup());
    window->ShowCurrentEntry();

    const QList<ElidedLabel*> entryPanes = panes();
    ASSERT_EQ(entryPanes.size(), 3);
    EXPECT_EQ(entryPanes[0]->shownText(), " aktiv: Eintrag 11987 von 12000");
    EXPECT_TRUE(entryPanes[1]->shownText().startsWith(u" Anzeige: Eintrag 11987"))
        << entryPanes[1]->shownText().toStdString();
    EXPECT_EQ(entryPanes[2]->shownText(), " Geändert");

    const ElidedLabel* warningPane = backupWarningPane();
    const QString shown = warningPane->shownText();
    // If both warnings fit whole, the checks on shortening below would prove nothing.
    ASSERT_TRUE(warningPane->isElided()) << "both warnings fit; the test shows nothing";
    // Each warning's start and end beside its own.
    EXPECT_TRUE(shown.startsWith(u"Warnung! B")) << shown.toStdString();
    // The end of the first warning sits directly beside the start of the second one, so neither is
    // cut into the other.
    EXPECT_TRUE(shown.contains(u"ung Warnung! E")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(u"werden!")) << shown.toStdString();
    // Two ellipses: each warning is shortened in its own middle.
    EXPECT_EQ(shown.count(QChar(0x2026)), 2) << shown.toStdString();
    EXPECT_LE(warningPane->geometry().right(), entryPanes[0]->x());
}

TEST_F(StatusPanes, ATimeStampThatDoesNotFitEndsInAnEllipsisWithTheWholeTextAsToolTip)
{
    WDaten data;
    SDaten entry = sampleEntry(1);
    const QString created = QStringLiteral("Erstellt am Montag, 12. Dezember 2022 um 14:03:27 Uhr");
    // The field holds the created and changed stamps separated by ';', and the second pane shows
    // the created one.
    entry[SDaten::TimeStamps] = WString(created + ";Geändert am Dienstag, 13. Dezember 2022 um 09:15:02 Uhr");
    data.AppendEntry(entry);
    ASSERT_TRUE(data.SaveDataFile(file("zeit.nhn")));
    start({file("zeit.nhn")});
    window->Settings().Zeitstempel = true;
    window->ShowCurrentEntry();
    window->resize(window->minimumWidth(), window->height());
    settle();
    const QList<ElidedLabel*> shownPanes = panes();
    // With time stamps shown there are four panes, not three.
    ASSERT_EQ(shownPanes.size(), 4);
    EXPECT_EQ(shownPanes[1]->text(), created);
    EXPECT_TRUE(shownPanes[1]->isElided());
    EXPECT_TRUE(shownPanes[1]->shownText().endsWith(QChar(0x2026)));
    window->resize(3000, window->height());
    settle();
    // At 3000 pixels the whole stamp fits, so it is no longer shortened.
    EXPECT_FALSE(shownPanes[1]->isElided());
}

TEST_F(MainWindowLayout, StoredNumbersThatDoNotFitAreShownInsideTheWindowInOrder)
{
    start();
    ASSERT_TRUE(closeWindow());
    window.reset();
    const QString settings = settingsFile();
    // Out-of-range stored values, too large, negative and the largest int, must all be brought
    // back inside the window and in order.
    ASSERT_TRUE(IniFile::write(settings, u"Einstellungen", u"MainUserKoord", "4000 12 9000 -50"));
    ASSERT_TRUE(IniFile::write(settings, u"Einstellungen", u"MainUserH1Koord", "-31 900 -10 3"));
    ASSERT_TRUE(IniFile::write(settings, u"Einstellungen", u"MainUserH2Koord", "2147483647 -5 1 1"));
    ASSERT_TRUE(IniFile::write(settings, u"Einstellungen", u"MainUserH3Koord", "1 2 3 4"));
    start();
    settle();
    EXPECT_EQ(unsound(shown(), client(), limits()), "");
}

}  // namespace
