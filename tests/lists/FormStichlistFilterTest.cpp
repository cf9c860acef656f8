/*
 * Checks FormStichlistFilter, the dialog that asks for a filter term and two options. SetTerm
 * presets the text box. OK gives Create 1 and leaves the typed term in filterTerm and the ticks in
 * wholeWord and matchCase. Cancel, Escape and the close box give 0 and keep the preset term, and
 * the ticks start cleared at each opening.
 */
#include "lists/FormStichlistFilter.h"

#include "ListTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using liststest::whenUp;

QPushButton* button(QWidget* window, const char* name)
{
    // findChild gives nullptr when no button has this name.
    return window->findChild<QPushButton*>(QString::fromLatin1(name));
}

TEST(FormStichlistFilterTest, OkHandsBackTheTypedTermAndTheTicks)
{
    FormStichlistFilter filter;
    filter.SetTerm(WString(u"Ha"));
    QString shown;
    whenUp<FormStichlistFilter>([&](FormStichlistFilter* window) {
        auto* box = window->findChild<QLineEdit*>(QStringLiteral("textb_1"));
        shown = box->text();
        box->setText(QStringLiteral("Haus"));
        // checkbox_1 is the whole-word option; checkbox_2 stays unticked, so matchCase comes back
        // false.
        window->findChild<QCheckBox*>(QStringLiteral("checkbox_1"))->setChecked(true);
        button(window, "cb_ok")->click();
    });
    EXPECT_EQ(filter.Create(nullptr), 1);
    EXPECT_EQ(shown, QStringLiteral("Ha"));
    EXPECT_EQ(filter.filterTerm, QStringLiteral("Haus"));
    EXPECT_TRUE(filter.wholeWord);
    EXPECT_FALSE(filter.matchCase);
}

TEST(FormStichlistFilterTest, OkWithAnEmptyBoxGivesAnEmptyTerm)
{
    FormStichlistFilter filter;
    filter.SetTerm(WString(u"x"));
    whenUp<FormStichlistFilter>([](FormStichlistFilter* window) {
        // An empty box is passed on as an empty term, not replaced by the preset.
        window->findChild<QLineEdit*>(QStringLiteral("textb_1"))->clear();
        button(window, "cb_ok")->click();
    });
    EXPECT_EQ(filter.Create(nullptr), 1);
    EXPECT_TRUE(filter.filterTerm.isEmpty());
}

TEST(FormStichlistFilterTest, CancelEscapeAndCloseBoxGiveZeroAndKeepThePreset)
{
    // The three ways to leave without OK, each tried on a fresh dialog.
    const std::function<void(FormStichlistFilter*)> ways[] = {
        [](FormStichlistFilter* window) { button(window, "cb_cancel")->click(); },
        [](FormStichlistFilter* window) { QTest::keyClick(window, Qt::Key_Escape); },
        [](FormStichlistFilter* window) { window->close(); },
    };
    for (const auto& way : ways) {
        FormStichlistFilter filter;
        filter.SetTerm(WString(u"Hof"));
        whenUp<FormStichlistFilter>([&](FormStichlistFilter* window) {
            // The box is changed first, so the check below shows the change is discarded when the
            // dialog is left without OK.
            window->findChild<QLineEdit*>(QStringLiteral("textb_1"))->setText(QStringLiteral("anders"));
            way(window);
        });
        EXPECT_EQ(filter.Create(nullptr), 0);
        EXPECT_EQ(filter.filterTerm, QStringLiteral("Hof"));
    }
}

TEST(FormStichlistFilterTest, TheBoxesAreUntickedAtEveryOpening)
{
    FormStichlistFilter filter;
    whenUp<FormStichlistFilter>([](FormStichlistFilter* window) {
        // Both boxes are ticked and confirmed at the first opening; the second opening must show
        // them cleared.
        window->findChild<QCheckBox*>(QStringLiteral("checkbox_1"))->setChecked(true);
        window->findChild<QCheckBox*>(QStringLiteral("checkbox_2"))->setChecked(true);
        button(window, "cb_ok")->click();
    });
    ASSERT_EQ(filter.Create(nullptr), 1);
    bool ticked = true;
    whenUp<FormStichlistFilter>([&](FormStichlistFilter* window) {
        ticked = window->findChild<QCheckBox*>(QStringLiteral("checkbox_1"))->isChecked()
                 || window->findChild<QCheckBox*>(QStringLiteral("checkbox_2"))->isChecked();
        button(window, "cb_cancel")->click();
    });
    (void)filter.Create(nullptr);  // only the boxes' state counts here
    EXPECT_FALSE(ticked);
}

}  // namespace
