// The entry editor with the keyboard alone, real keys on a real display: Tab writes a tab in the
// text box and moves on from the boxes of plain text, Strg+Tab and Strg+Umschalt+Tab leave the text
// box forwards and backwards, and the stops run through the fields in the order of the window, the
// buttons last, by Strg+Tab alone as well.
#include "realdisplay/EditorOnScreen.h"

namespace {

using namespace realinput;

class EditorKeyboardOnScreen : public editortest::EditorOnScreenTest
{
protected:
    // Opens the editor with the keyboard in the title; then runs `drive`.
    void runFromTheTitle(const std::function<void(FormNeueingabe&)>& drive)
    {
        runClickedInto("rtb_titel", [&](FormNeueingabe& window, ExtendedRTB*) { drive(window); });
    }

    static QString focused()
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }

    // The next stop: Strg+Tab out of a text box where Tab writes, else Tab, or
    // Strg+Tab everywhere when `control`; backwards with Umschalt. Empty when the keyboard stays
    // where it is.
    static QString step(bool forwards, bool control)
    {
        const auto* text = qobject_cast<const QTextEdit*>(QApplication::focusWidget());
        const bool inText = control || (text && !text->tabChangesFocus());
        const QString from = focused();
        const QString chord = QString(inText ? QStringLiteral("ctrl+") : QString())
                              + (forwards ? QStringLiteral("Tab") : QStringLiteral("shift+Tab"));
        if (!key(chord) || !waitFor([&from] { return focused() != from; }, 2000))
            return {};
        return focused();
    }

    static QStringList walk(bool forwards, bool control)
    {
        QStringList stops{focused()};
        for (int i = 0; i < 16; ++i) {
            const QString next = step(forwards, control);
            if (next.isEmpty() || next == stops.first())
                break;
            stops.append(next);
        }
        return stops;
    }
};

const QStringList kStops{QStringLiteral("rtb_titel"), QStringLiteral("rtb_main"),      QStringLiteral("rtb_autor"),
                         QStringLiteral("cb_autor"),  QStringLiteral("rtb_stichwort"), QStringLiteral("rtb_vermerk"),
                         QStringLiteral("lb_links"),  QStringLiteral("checkbox_1"),    QStringLiteral("cb_cancel"),
                         QStringLiteral("cb_ok")};

struct WalkCase {
    const char* name;
    // Strg+Tab at every stop, not only in the text boxes where Tab writes.
    bool control;
};

const WalkCase kWalkCases[] = {{"by Tab and Strg+Tab out of the text boxes", false}, {"by Strg+Tab alone", true}};

class EditorWalkOnScreen : public EditorKeyboardOnScreen, public ::testing::WithParamInterface<WalkCase>
{};

TEST_P(EditorWalkOnScreen, WalksTheFieldsForwardsInTheirOrder)
{
    const bool control = GetParam().control;
    runFromTheTitle([control](FormNeueingabe&) {
        EXPECT_EQ(walk(true, control).join(u' ').toStdString(), kStops.join(u' ').toStdString());
    });
}

TEST_P(EditorWalkOnScreen, WalksThemBackwardsWithUmschalt)
{
    const bool control = GetParam().control;
    runFromTheTitle([control](FormNeueingabe&) {
        QStringList backwards = kStops.mid(1);
        std::reverse(backwards.begin(), backwards.end());
        backwards.prepend(kStops.first());
        EXPECT_EQ(walk(false, control).join(u' ').toStdString(), backwards.join(u' ').toStdString());
    });
}

INSTANTIATE_TEST_SUITE_P(Editor, EditorWalkOnScreen, ::testing::ValuesIn(kWalkCases), editortest::RowName());

// Tab still writes a tab in "Anmerkung/Text"; Umschalt+Tab there goes back to the title, never to "Ok".
TEST_F(EditorKeyboardOnScreen, TabWritesInTheTextAndUmschaltTabGoesBackToTheTitle)
{
    runFromTheTitle([](FormNeueingabe& window) {
        ExtendedRTB* main = box(window, "rtb_main");
        ASSERT_TRUE(key(QStringLiteral("Tab")));
        ASSERT_TRUE(waitFor([main] { return main->hasFocus(); }));
        ASSERT_TRUE(realinput::type(QStringLiteral("a")));
        ASSERT_TRUE(key(QStringLiteral("Tab")));
        ASSERT_TRUE(realinput::type(QStringLiteral("b")));
        EXPECT_TRUE(waitFor([main] { return main->GetText() == QStringLiteral("a\tb"); }))
            << main->GetText().toStdString();
        ASSERT_TRUE(key(QStringLiteral("shift+Tab")));
        EXPECT_TRUE(waitFor([] { return focused() == QStringLiteral("rtb_titel"); })) << focused().toStdString();
        EXPECT_EQ(main->GetText(), QStringLiteral("a\tb"));
    });
}

// What is typed into a box of plain text stays there: Tab goes on to the next box, which takes
// the words after it.
TEST_F(EditorKeyboardOnScreen, TabInTheKeywordsGoesOnToTheRemark)
{
    runClickedInto("rtb_stichwort", [](FormNeueingabe& window, ExtendedRTB* keywords) {
        ExtendedRTB* remark = box(window, "rtb_vermerk");
        ASSERT_TRUE(realinput::type(QStringLiteral("anbuung62")));
        ASSERT_TRUE(waitFor([keywords] { return keywords->GetText() == QStringLiteral("anbuung62"); }))
            << keywords->GetText().toStdString();
        ASSERT_TRUE(key(QStringLiteral("Tab")));
        ASSERT_TRUE(waitFor([remark] { return remark->hasFocus(); })) << focused().toStdString();
        ASSERT_TRUE(realinput::type(QStringLiteral("Vermerk a")));
        EXPECT_TRUE(waitFor([remark] { return remark->GetText() == QStringLiteral("Vermerk a"); }))
            << remark->GetText().toStdString();
        EXPECT_EQ(keywords->GetText(), QStringLiteral("anbuung62"));
    });
}

}  // namespace
