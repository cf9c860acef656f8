#include "mainwindow/MainWindowFixture.h"

#include "controls/ExtendedRTB.h"
#include "support/DarkPalette.h"

namespace mainwindowtest {
namespace {

using MainWindowColours = MainWindowTest;

// Under a dark desktop scheme the panes keep the stored near-white background and get dark text,
// and the attachment label a link colour that reads on the dark window.
TEST_F(MainWindowColours, EveryPaneReadsUnderADarkPalette)
{
    const DarkPalette dark;
    ASSERT_TRUE(writeDataFile(file("a.nhn"), 3));
    start({file("a.nhn")});
    for (const char* pane : {"rtb_main", "rtb_autor", "lb_stichwort", "rtb_vermerk", "lv_verweise"})
        EXPECT_TRUE(readableText(window->findChild<QWidget*>(pane)));
    auto* text = window->findChild<ExtendedRTB*>("rtb_main");
    ASSERT_FALSE(text->GetText().isEmpty());
    EXPECT_GE(shownContrast(text->viewport()), ReadableColours::kMinimumContrast);
    EXPECT_TRUE(readableText(window->findChild<QLabel*>("label_link"), QPalette::Window, QPalette::WindowText));
}

}  // namespace
}  // namespace mainwindowtest
