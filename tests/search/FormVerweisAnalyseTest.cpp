/*
 * Tests the reference-frequency window FormVerweisAnalyse over a card index of five entries built
 * in the fixture, with its settings file in a temporary directory and a German locale in force.
 * The window lists, for each entry, its number, its title, its keyword count and its reference
 * count. The helpers read the list control lv_1 back as text, select rows, and collect the entry
 * numbers the window posts to its owner. Posted requests reach PrivateMessageOwner only once
 * sendPostedEvents runs, so posted() flushes the queue before it reads what arrived.
 */
#include "search/FormVerweisAnalyse.h"

#include "controls/WListViewEx.h"
#include "data/WDaten.h"
#include "platform/widgets/MessageBoxHook.h"
#include "settings/WSettings.h"
#include "support/GermanLocale.h"
#include "support/PrivateMessageOwner.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

class FormVerweisAnalyseTest : public ::testing::Test
{
protected:
    FormVerweisAnalyseTest()
    {
        settings.SetFilePath(dir.filePath(QStringLiteral("notizenhorst.ini")));
        struct Row {
            const char* title;
            const char* keywords;
            const char* references;
        };
        // The rows test the counting: "a,,b" is expected to count 2 (the empty part is skipped),
        // "1 2  3" counts 3 (the double blank is skipped), "\"x,y\",z" counts 2, and "0" counts 1.
        // The counts 10 and 9 check that the column sorts as numbers and not as text.
        for (const Row& row :
             {Row{"Erster", "a,,b", "1 2  3"}, Row{"", "", ""}, Row{"Dritter", "\"x,y\",z", "0"},
              Row{"Vierter", "1,2,3,4,5,6,7,8,9,10", ""}, Row{"Fünfter", "1,2,3,4,5,6,7,8,9", "4 5"}}) {
            SDaten entry;
            entry[SDaten::Title] = WString(QString::fromUtf8(row.title));
            entry[SDaten::Keywords] = WString(QString::fromUtf8(row.keywords));
            entry[SDaten::References] = WString(QString::fromUtf8(row.references));
            // The <f> tag in the text lets the preview test check that tags are not shown.
            entry[SDaten::Text] = WString(QStringLiteral("<f>fett</f> Text ") + QString::fromUtf8(row.title));
            data.AppendEntry(entry);
        }
        owner.show();
    }

    // SetData must come before Create; because the ASSERT sits inside a void helper, a failed
    // Create only leaves the helper and the test goes on.
    void open()
    {
        form.SetData(&data, &settings);
        ASSERT_TRUE(form.Create(&owner));
    }
    WListViewEx* list() const { return form.findChild<WListViewEx*>(QStringLiteral("lv_1")); }
    QStringList rows() const
    {
        QStringList shown;
        for (int row = 0; row < list()->GetItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 4; ++column)
                cells << list()->GetItemText(row, column);
            shown << cells.join(QLatin1Char('|'));
        }
        return shown;
    }
    QStringList column(int index) const
    {
        QStringList cells;
        for (int row = 0; row < list()->GetItemCount(); ++row)
            cells << list()->GetItemText(row, index);
        return cells;
    }
    void selectRow(int row) { ASSERT_TRUE(list()->SelectItem(row)); }
    QList<qint64> posted()
    {
        QCoreApplication::sendPostedEvents(&owner);
        return owner.received;
    }

    GermanLocale german;
    QTemporaryDir dir;
    WDaten data;
    WSettings settings;
    PrivateMessageOwner owner;
    FormVerweisAnalyse form;
    MessageBoxHook boxes;
};

TEST_F(FormVerweisAnalyseTest, ListsEveryEntryWithItsKeywordAndReferenceCounts)
{
    open();
    EXPECT_TRUE(form.isOpen);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Analyse der Verweishäufigkeiten"));
    // The fixture rows give these expected values, for example "1|Erster|2|3" for the keywords
    // "a,,b" and the references "1 2  3".
    EXPECT_EQ(rows(), (QStringList{"1|Erster|2|3", "2||0|0", "3|Dritter|2|1", "4|Vierter|10|0", "5|Fünfter|9|2"}));
    EXPECT_GE(list()->geometry().top(), form.MenuBar()->geometry().bottom()) << "the list lies below the menu bar";
}

// Sorting keeps the earlier order among equal values. After the number column is reversed to 5..1,
// entries 3 and 1 (2 keywords each) stay as 3 before 1 in both keyword directions, and entries 4
// and 2 (0 references each) keep 4 before 2.
TEST_F(FormVerweisAnalyseTest, EachColumnSortsInItsOwnDirection)
{
    open();
    struct Click {
        int column;
        QStringList numbers;
    };
    for (const Click& click : {Click{FormVerweisAnalyse::kNumber, {"5", "4", "3", "2", "1"}},
                               Click{FormVerweisAnalyse::kKeywords, {"2", "3", "1", "5", "4"}},
                               Click{FormVerweisAnalyse::kKeywords, {"4", "5", "3", "1", "2"}},
                               Click{FormVerweisAnalyse::kReferences, {"4", "2", "3", "5", "1"}},
                               Click{FormVerweisAnalyse::kTitle, {"2", "3", "1", "5", "4"}}}) {
        emit list()->ColumnClick(click.column);
        EXPECT_EQ(column(FormVerweisAnalyse::kNumber), click.numbers) << click.column;
    }
}

TEST_F(FormVerweisAnalyseTest, RequestsPostTheSelectedEntryWithTheirFlags)
{
    open();
    // Nothing is selected yet, so neither request should post anything.
    form.GotoSelectedEntry(false);
    form.BookmarkSelectedEntry();
    emit form.PopupMenu()->aboutToShow();
    EXPECT_FALSE(form.PopupAction(FormVerweisAnalyse::kPopupEditEntry)->isEnabled());
    EXPECT_TRUE(posted().isEmpty()) << "without a selection nothing is asked";

    // Row 2 holds entry 3, so the preview shows its text with the tag removed.
    selectRow(2);
    EXPECT_EQ(form.findChild<QTextEdit*>(QStringLiteral("rtb_1"))->toPlainText(), QStringLiteral("fett Text Dritter"));
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cb_1")), Qt::LeftButton);
    EXPECT_EQ(posted(), QList<qint64>{3});
    EXPECT_FALSE(form.editRequest);

    // The bookmark action posts 0 rather than the entry number, and the entry is kept in
    // bookmarkEntry.
    form.MenuAction(FormVerweisAnalyse::kSetBookmark)->trigger();
    EXPECT_EQ(posted(), (QList<qint64>{3, 0}));
    EXPECT_TRUE(form.requestPending);
    EXPECT_TRUE(form.bookmarkRequest);
    EXPECT_EQ(form.bookmarkEntry, 3u);

    emit form.PopupMenu()->aboutToShow();
    ASSERT_TRUE(form.PopupAction(FormVerweisAnalyse::kPopupEditEntry)->isEnabled());
    // The edit action posts the entry again, marks editRequest and minimises the window.
    form.PopupAction(FormVerweisAnalyse::kPopupEditEntry)->trigger();
    EXPECT_EQ(posted(), (QList<qint64>{3, 0, 3}));
    EXPECT_TRUE(form.editRequest);
    EXPECT_TRUE(form.isMinimized());
}

// Row 4 shows entry 5, but after the deletion the card index holds only four entries, so the stale
// number must be neither posted nor bookmarked.
TEST_F(FormVerweisAnalyseTest, AnEntryDeletedSinceTheListWasBuiltIsNotPosted)
{
    open();
    selectRow(4);
    data.DeleteEntry(0);
    form.GotoSelectedEntry(false);
    form.BookmarkSelectedEntry();
    EXPECT_TRUE(posted().isEmpty());
    EXPECT_FALSE(form.bookmarkRequest);
}

// Widths from VerweisColWidth are applied on opening, and the width changed in the list is written
// back when cb_ok closes the window.
TEST_F(FormVerweisAnalyseTest, ClosingKeepsTheColumnWidthsAndTheStoredWidthsComeBack)
{
    settings.VerweisColWidth = {40, 120, 60, 50};
    open();
    EXPECT_EQ(list()->GetColumnWidth(1), 120);
    list()->SetColumnWidth(1, 150);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("cb_ok")), Qt::LeftButton);
    EXPECT_FALSE(form.isOpen);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(settings.VerweisColWidth, (WSettings::Numbers4{40, 150, 60, 50}));
    EXPECT_TRUE(posted().isEmpty()) << "closing tells the main window nothing";
}

}  // namespace
