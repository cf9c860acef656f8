/*
 * Tests search-and-replace in two ways: the static ReplaceInText on single texts, and the modal
 * dialog that replaces in the ticked fields of every card-index entry. The fixture injects a
 * ManualClock, so the change stamp appended to edited entries is fixed. CountedRecords counts what
 * the form's recorder receives. run calls SetData before Create on each opening, and controls are
 * looked up by object name on each use.
 */
#include "search/FormReplace.h"

#include "data/WDaten.h"
#include "platform/ManualClock.h"
#include "platform/widgets/MessageBoxHook.h"
#include "support/CountedRecords.h"
#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(FormReplaceText, ReplacesBehindEachInsertionWithTheTextBoxWordRules)
{
    struct Case {
        const char* name;
        const char* text;
        const char* search;
        const char* replace;
        bool matchCase;
        bool wholeWord;
        const char* expected;
        quint32 count;
    };
    // In "a ba a" each "a" becomes "aa" and scanning resumes behind the insertion, which gives 3
    // replacements rather than endless matches. Case folding covers A-Z only, so "äpfel" misses
    // "Äpfel". With whole word, "_" counts as a word character, so "a_a" stays while both
    // free-standing "a" go. In "abab" neither "ab" is bounded by non-word characters, so the count
    // is 0. CR and LF bound words and are kept.
    for (const Case& c : {
             Case{"a replacement holding the search text", "a ba a", "a", "aa", false, false, "aa baa aa", 3},
             Case{"without case A-Z fold", "Wort wort WORT", "wort", "Satz", false, false, "Satz Satz Satz", 3},
             Case{"umlauts match exactly", "Äpfel äpfel", "äpfel", "Birnen", false, false, "Äpfel Birnen", 1},
             Case{"with case", "Wort wort", "wort", "X", true, false, "Wort X", 1},
             Case{"whole word skips a word's beginning", "Wort Wortschatz wort.", "wort", "X", false, true,
                  "X Wortschatz X.", 2},
             Case{"line ends bound words and stay", "Zeile\r\nWort\r\n", "Wort", "Satz", false, true,
                  "Zeile\r\nSatz\r\n", 1},
             Case{"behind a replacement its last character is the neighbour", "abab", "ab", "x ", false, true, "abab",
                  0},
             Case{"an empty replacement removes", "a a_a a", "a", "", false, true, " a_a ", 2},
             Case{"nothing found leaves the text", "Text", "nichts", "x", false, false, "Text", 0},
             Case{"an empty search text replaces nothing", "Text", "", "x", false, false, "Text", 0},
         }) {
        // ReplaceInText edits the text in place and returns the number of replacements.
        WString text(QString::fromUtf8(c.text));
        EXPECT_EQ(FormReplace::ReplaceInText(text, QString::fromUtf8(c.search), QString::fromUtf8(c.replace),
                                             c.matchCase, c.wholeWord),
                  c.count)
            << c.name;
        EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.name;
    }
}

class FormReplaceTest : public ::testing::Test
{
protected:
    FormReplaceTest()
    {
        // SetClock comes before any run, so change stamps read the manual clock.
        form.SetClock(clock);
        owner.show();
    }

    template <typename T>
    T* control(const char* name) const
    {
        return form.findChild<T*>(QLatin1String(name));
    }
    void tick(const char* box) { control<QCheckBox>(box)->setChecked(true); }
    void type(const char* search, const char* replace)
    {
        control<QLineEdit>("textb_1")->setText(QString::fromUtf8(search));
        control<QLineEdit>("textb_2")->setText(QString::fromUtf8(replace));
    }
    void start() { QTest::mouseClick(control<QPushButton>("cb_1"), Qt::LeftButton); }
    // The stamp flag goes to SetData; only the stamping test passes true.
    int run(bool stamp, const std::function<void()>& drive)
    {
        form.SetData(&data, stamp);
        return driveModal([this] { return form.Create(&owner); }, [drive](QDialog*) { drive(); });
    }
    // Keywords are always "Haus", so text, title and stamp are the only fields that vary between
    // entries.
    static SDaten entry(const char* text, const char* title, const char* stamp)
    {
        SDaten e;
        e[SDaten::Text] = WString(QString::fromUtf8(text));
        e[SDaten::Title] = WString(QString::fromUtf8(title));
        e[SDaten::Keywords] = WString(QStringLiteral("Haus"));
        e[SDaten::TimeStamps] = WString(QString::fromUtf8(stamp));
        return e;
    }

    QWidget owner;
    ManualClock clock;
    WDaten data;
    fixtures::CountedRecords records;
    FormReplace form{records.recorder()};
    MessageBoxHook boxes;
};

TEST_F(FormReplaceTest, RefusesARunWithoutFieldOrSearchTextAndStaysOpen)
{
    data.AppendEntry(entry("Haus", "", ""));
    const int result = run(false, [&] {
        struct Case {
            const char* name;
            bool tickField;
            const char* search;
            const char* text;
        };
        // The first case leaves every field unticked and is refused for that. The second ticks
        // checkbox_1 but empties the search text and is refused for the missing text.
        for (const Case& c :
             {Case{"no field", false, "Haus", "Es muss angegeben werden, was durchsucht werden soll!"},
              Case{"no search text", true, "", "Es muss angegeben werden, wonach gesucht werden soll!"}}) {
            boxes.clear();
            if (c.tickField)
                tick("checkbox_1");
            type(c.search, "Hof");
            start();
            ASSERT_EQ(boxes.asked().size(), 1) << c.name;
            EXPECT_EQ(boxes.lastTitle(), QStringLiteral("Fehler")) << c.name;
            EXPECT_EQ(boxes.lastText(), QString::fromUtf8(c.text)) << c.name;
            EXPECT_TRUE(form.isVisible()) << c.name;
        }
        // cb_2 ends the dialog with 0, and the entry's text stays unchanged.
        QTest::mouseClick(control<QPushButton>("cb_2"), Qt::LeftButton);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(data.GetEntry(0)[SDaten::Text], WString(QStringLiteral("Haus")));
}

TEST_F(FormReplaceTest, ReplacesInTheTickedFieldsAndStampsChangedEntriesOnce)
{
    const SDaten untouched = entry("Garten\r\nWeg", "Baum", "Erstellt am: gestern;");
    data.AppendEntry(entry("Ein Haus\r\nund ein haus", "Haus am See", "Erstellt am: gestern;"));
    data.AppendEntry(untouched);
    data.AppendEntry(entry("Hausboot", "", ""));
    const int result = run(true, [&] {
        // The ticked boxes cover text and title but not keywords, as the expectations below show.
        tick("checkbox_1");
        tick("checkbox_8");
        tick("checkbox_5");
        type("haus", "Hof");
        start();
    });
    EXPECT_EQ(result, 1);
    // Three replacements, all in entry 1: "Haus" and "haus" in its text, matched without case, and
    // "Haus" in its title. "Hausboot" is not a whole word, so entry 3 is left alone.
    EXPECT_EQ(form.replaceCount, 3u);
    EXPECT_EQ(records.count, 1) << "the run is recorded once";
    EXPECT_EQ(boxes.lastTitle(), QStringLiteral("Fertig"));
    EXPECT_EQ(boxes.lastText(),
              QStringLiteral("Das Suchen/Ersetzen ist abgeschlossen!\r\nEs wurden 3 Begriffe gefunden und ersetzt."));

    // The stamp is appended once to the existing stamp of the changed entry, not once per
    // replacement; its date and time come from the manual clock.
    SDaten changed = entry("Ein Hof\r\nund ein Hof", "Hof am See",
                           "Erstellt am: gestern;Zuletzt geändert am: Freitag, den 01. März 2024, um 09:30 Uhr;");
    EXPECT_EQ(data.GetEntry(0), changed);
    EXPECT_EQ(data.GetEntry(0)[SDaten::Keywords], WString(QStringLiteral("Haus"))) << "keywords were not ticked";
    EXPECT_EQ(data.GetEntry(1), untouched);
    EXPECT_EQ(data.GetEntry(2), entry("Hausboot", "", "")) << "no whole word, no change, no stamp";
}

TEST_F(FormReplaceTest, AnEmptyCardIndexReportsNoReplacementAndEndsWithOne)
{
    // An empty card index still completes the run: result 1 and a report of 0 replacements.
    const int result = run(false, [&] {
        tick("checkbox_7");
        type("a", "b");
        start();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(form.replaceCount, 0u);
    EXPECT_EQ(boxes.lastText(),
              QStringLiteral("Das Suchen/Ersetzen ist abgeschlossen!\r\nEs wurden 0 Begriffe gefunden und ersetzt."));
}

TEST_F(FormReplaceTest, EveryOpeningStartsUnticked)
{
    // The first opening leaves a ticked box and typed texts behind when it closes; the second
    // opening must start unticked and empty.
    run(false, [&] {
        tick("checkbox_1");
        type("x", "y");
        form.close();
    });
    run(false, [&] {
        EXPECT_FALSE(control<QCheckBox>("checkbox_1")->isChecked());
        EXPECT_TRUE(control<QLineEdit>("textb_1")->text().isEmpty());
        form.close();
    });
}

}  // namespace
