// The entry editor with the keyboard alone, real keys on a real display: Tab writes a tab in a text
// box of several lines, Strg+Tab and Strg+Umschalt+Tab leave it forwards and backwards, and the stops
// run through the fields in the order of the window, the buttons last.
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

    // The next stop: Strg+Tab out of a text box of several lines (Tab writes there), else Tab;
    // backwards with Umschalt. Empty when the keyboard stays where it is.
    static QString step(bool forwards)
    {
        const auto* text = qobject_cast<const QTextEdit*>(QApplication::focusWidget());
        const bool inText = text && !text->tabChangesFocus();
        const QString from = focused();
        const QString chord = QString(inText ? QStringLiteral("ctrl+") : QString())
                              + (forwards ? QStringLiteral("Tab") : QStringLiteral("shift+Tab"));
        if (!key(chord) || !waitFor([&from] { return focused() != from; }, 2000))
            return {};
        return focused();
    }

    static QStringList walk(bool forwards)
    {
        QStringList stops{focused()};
        for (int i = 0; i < 16; ++i) {
            const QString next = step(forwards);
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

TEST_F(EditorKeyboardOnScreen, StrgTabWalksTheFieldsForwardsInTheirOrder)
{
    runFromTheTitle(
        [](FormNeueingabe&) { EXPECT_EQ(walk(true).join(u' ').toStdString(), kStops.join(u' ').toStdString()); });
}

TEST_F(EditorKeyboardOnScreen, StrgUmschaltTabWalksThemBackwards)
{
    runFromTheTitle([](FormNeueingabe&) {
        QStringList backwards = kStops.mid(1);
        std::reverse(backwards.begin(), backwards.end());
        backwards.prepend(kStops.first());
        EXPECT_EQ(walk(false).join(u' ').toStdString(), backwards.join(u' ').toStdString());
    });
}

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

}  // namespace
