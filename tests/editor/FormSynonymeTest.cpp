/*
 * These tests open the synonym window without a modal loop through FormSynonyme::OpenFor, using a
 * WFremd list of four pairs. Two of the pairs differ only in the case of the word. MessageBoxHook
 * captures each message box, so the tests read titles and texts instead of showing anything. The
 * tests cover the list of related words, the status bar showing the meaning of the current row,
 * and Enter or a double click showing that meaning split into numbered parts. They also cover the
 * "nothing found" box shown in place of the window, and that Escape and the close box both write
 * the placement.
 */
#include "editor/FormSynonyme.h"

#include "editor/WFremd.h"
#include "platform/IniFile.h"
#include "platform/widgets/MessageBoxHook.h"
#include "support/DoubleClick.h"
#include "support/ListTexts.h"

#include <QDir>
#include <QListWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FormSynonymeTest : public ::testing::Test
{
protected:
    FormSynonymeTest()
    {
        form.SetSettingsFile(settingsFile);
        owner.show();
        fremd.AddPair({WString(u"ambivalent"), WString(u"zwiespältig; doppelwertig")});
        fremd.AddPair({WString(u"ambig"), WString(u"doppeldeutig; zwiespältig")});
        // "Ambig" differs from "ambig" only in case, which shows that the list keeps one spelling
        // while GetMeanings matches case exactly.
        fremd.AddPair({WString(u"Ambig"), WString(u"anders")});
        fremd.AddPair({WString(u"Bonmot"), WString(u"Witz")});
    }
    // The form is hidden in the destructor body, which runs before any member is destroyed.
    ~FormSynonymeTest() override { form.hide(); }

    QListWidget* list() { return form.findChild<QListWidget*>("lb_1"); }
    QString status() { return form.findChild<QStatusBar*>("statusb")->currentMessage(); }
    QStringList rows() { return listTexts(list()); }
    int rowOf(const QString& word) { return rows().indexOf(word); }

    QTemporaryDir dir;
    const QString settingsFile = QDir(dir.path()).filePath("notizenhorst.ini");
    QWidget owner;
    WFremd fremd;
    FormSynonyme form;
    MessageBoxHook boxes;
};

TEST_F(FormSynonymeTest, ListsEachRelatedWordOnceAndShowsItsMeaningInTheStatusBar)
{
    // The text has blanks around it, yet it still finds both words whose meanings contain
    // "zwiespältig". They are listed as "ambig" before "ambivalent", which is not the order the
    // pairs were added.
    FormSynonyme::OpenFor(form, &owner, fremd, WString(u"  zwiespältig "));
    ASSERT_TRUE(form.isVisible());
    EXPECT_TRUE(boxes.asked().isEmpty());
    EXPECT_EQ(form.windowTitle(), "Synonyme");
    EXPECT_EQ(rows(), (QStringList{"ambig", "ambivalent"}));
    const QRect bar = form.findChild<QStatusBar*>("statusb")->geometry();
    // The status bar ends at the form's bottom and the list ends where the status bar starts, each
    // within one pixel.
    EXPECT_NEAR(bar.bottom() + 1, form.height(), 1);
    EXPECT_NEAR(list()->geometry().bottom() + 1, bar.top(), 1);
    list()->setCurrentRow(rowOf("ambivalent"));
    EXPECT_EQ(status(), "zwiespältig; doppelwertig");
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(boxes.lastTitle(), "ambivalent");
    // The meaning "zwiespältig; doppelwertig" is split at the semicolon into numbered parts, each
    // followed by two CRLF pairs.
    EXPECT_EQ(boxes.lastText(), "1.) zwiespältig\r\n\r\n2.) doppelwertig\r\n\r\n");
}

TEST_F(FormSynonymeTest, AWordInTwoSpellingsIsListedOnceWithTheFirstMeaning)
{
    FormSynonyme::OpenFor(form, &owner, fremd, WString(u"ambi"));
    // "ambi" matches all three spellings, but "Ambig" is dropped as a second spelling, and the
    // remaining row keeps the meaning of the pair added first.
    EXPECT_EQ(rows(), (QStringList{"ambig", "ambivalent"}));
    EXPECT_EQ(form.GetMeanings(WString(u"ambig")), QString("doppeldeutig; zwiespältig"));
    EXPECT_EQ(form.GetMeanings(WString(u"Ambig")), QString("anders"));
    EXPECT_EQ(form.GetMeanings(WString(u"AMBIG")), QString());
    doubleClickIndex(list(), list()->model()->index(rowOf("ambig"), 0));
    EXPECT_EQ(boxes.lastText(), "1.) doppeldeutig\r\n\r\n2.) zwiespältig\r\n\r\n");
}

TEST_F(FormSynonymeTest, ASingleMeaningIsShownAsItStands)
{
    FormSynonyme::OpenFor(form, &owner, fremd, WString(u"Witz"));
    EXPECT_EQ(rows(), QStringList{"Bonmot"});
    // No row is current yet, so Enter shows no box.
    QTest::keyClick(list(), Qt::Key_Return);  // nothing chosen yet
    EXPECT_TRUE(boxes.asked().isEmpty());
    list()->setCurrentRow(0);
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(boxes.lastTitle(), "Bonmot");
    // A meaning without a semicolon is shown unnumbered and without line breaks.
    EXPECT_EQ(boxes.lastText(), "Witz");
}

TEST_F(FormSynonymeTest, NothingRelatedOpensNoWindow)
{
    FormSynonyme::OpenFor(form, &owner, fremd, WString(u"xyz"));
    EXPECT_FALSE(form.isVisible());
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Nichts gefunden");
    EXPECT_EQ(boxes.lastText(), "Es konnten keine passenden Synonyme gefunden werden.");
}

TEST_F(FormSynonymeTest, EscapeClosesLikeTheCloseBoxAndStoresThePlacement)
{
    for (bool escape : {true, false}) {
        // The file is removed before each pass, so both ways of closing must write their own
        // placement. When the file is already absent, remove fails, which is why the existence
        // check is needed.
        ASSERT_TRUE(QFile::remove(settingsFile) || !QFile::exists(settingsFile));
        FormSynonyme::OpenFor(form, &owner, fremd, WString(u"Witz"));
        if (escape)
            QTest::keyClick(list(), Qt::Key_Escape);
        else
            form.close();
        EXPECT_FALSE(form.isVisible()) << escape;
        EXPECT_FALSE(IniFile::read(settingsFile, u"SynonymKoordinaten", u"Koordinaten", QString()).isEmpty());
        // A window that is not maximized stores "0".
        EXPECT_EQ(IniFile::read(settingsFile, u"SynonymKoordinaten", u"Maximized", QString()), "0");
    }
}

}  // namespace
