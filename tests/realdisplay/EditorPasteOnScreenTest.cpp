// Ctrl+V through real keys into the entry editor while the X clipboard is empty: the program lives
// on and the entry stays.
#include "editor/EditorFixture.h"
#include "realdisplay/RealInput.h"

namespace {

using namespace realinput;

class EditorPasteOnScreen : public editortest::EditorTest
{};

TEST_F(EditorPasteOnScreen, CtrlVWithAnEmptyClipboardKeepsTheEntry)
{
    editor.SetData(&data, &settings, &fremd, &korrekt, &steno, &hotkeys, &bookmarks, FormNeueingabe::kModeNew, false);
    driveModal([this] { return editor.Create(nullptr); },
               [&](QDialog* dialog) {
                   auto& window = *static_cast<FormNeueingabe*>(dialog);
                   dialog->activateWindow();
                   ASSERT_TRUE(waitFor([dialog] { return dialog->isActiveWindow(); }));
                   ExtendedRTB* title = box(window, "rtb_titel");
                   ExtendedRTB* main = box(window, "rtb_main");
                   ASSERT_TRUE(waitFor([title] { return title->hasFocus(); }));
                   ASSERT_TRUE(key(QStringLiteral("Tab")));
                   ASSERT_TRUE(waitFor([main] { return main->hasFocus(); }));
                   ASSERT_TRUE(realinput::type(QStringLiteral("Eintrag")));
                   ASSERT_TRUE(waitFor([main] { return main->GetText() == u"Eintrag"; }));

                   // Nobody owns the clipboard now.
                   QApplication::clipboard()->clear();
                   ASSERT_TRUE(waitFor([] { return QApplication::clipboard()->text().isEmpty(); }));
                   ASSERT_TRUE(key(QStringLiteral("ctrl+v")));
                   ASSERT_TRUE(realinput::type(QStringLiteral(" bleibt")));
                   EXPECT_TRUE(waitFor([main] { return main->GetText() == u"Eintrag bleibt"; }))
                       << main->GetText().toStdString();
                   click(window, "cb_ok");
               });
    ASSERT_EQ(data.GetEntryCount(), 1u);
    EXPECT_EQ(data.GetEntry(0)[SDaten::Text], u"Eintrag bleibt");
}

}  // namespace
