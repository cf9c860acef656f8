// Ctrl+V through real keys into the entry editor: while the X clipboard is empty the program lives
// on and the entry stays; lines pasted into the title leave only the first.
#include "editor/EditorFixture.h"
#include "realdisplay/RealInput.h"

namespace {

using namespace realinput;

const QString kLines = QStringLiteral("Erste Zeile\nZweite Zeile\nDritte Zeile\n");

class EditorPasteOnScreen : public editortest::EditorTest
{
protected:
    // A new entry in the real editor, active, with the caret in the title box.
    void editNewEntry(const std::function<void(FormNeueingabe&)>& drive)
    {
        editor.SetData(&data, &settings, &fremd, &korrekt, &steno, &hotkeys, &bookmarks, FormNeueingabe::kModeNew,
                       false);
        driveModal([this] { return editor.Create(nullptr); },
                   [&](QDialog* dialog) {
                       auto& window = *static_cast<FormNeueingabe*>(dialog);
                       ASSERT_TRUE(showActive(dialog));
                       ExtendedRTB* title = box(window, "rtb_titel");
                       ASSERT_TRUE(waitFor([title] { return title->hasFocus(); }));
                       drive(window);
                   });
    }
};

TEST_F(EditorPasteOnScreen, CtrlVWithAnEmptyClipboardKeepsTheEntry)
{
    editNewEntry([&](FormNeueingabe& window) {
        ExtendedRTB* main = box(window, "rtb_main");
        ASSERT_TRUE(key(QStringLiteral("Tab")));
        ASSERT_TRUE(waitFor([main] { return main->hasFocus(); }));
        ASSERT_TRUE(realinput::type(QStringLiteral("Eintrag")));
        ASSERT_TRUE(waitFor([main] { return main->GetText() == u"Eintrag"; }));

        // Nobody owns the clipboard now.
        QApplication::clipboard()->clear();
        ASSERT_TRUE(waitFor([] { return QApplication::clipboard()->text().isEmpty(); }));
        ASSERT_TRUE(key(QStringLiteral("ctrl+v")));
        ASSERT_TRUE(realinput::type(QStringLiteral(" bleibt")));
        EXPECT_TRUE(waitFor([main] { return main->GetText() == u"Eintrag bleibt"; })) << main->GetText().toStdString();
        click(window, "cb_ok");
    });
    ASSERT_EQ(data.GetEntryCount(), 1u);
    EXPECT_EQ(data.GetEntry(0)[SDaten::Text], u"Eintrag bleibt");
}

TEST_F(EditorPasteOnScreen, CtrlVPutsTheFirstLineIntoTheTitle)
{
    editNewEntry([&](FormNeueingabe& window) {
        ExtendedRTB* title = box(window, "rtb_titel");
        QApplication::clipboard()->setText(kLines);
        ASSERT_TRUE(waitFor([] { return QApplication::clipboard()->text() == kLines; }));
        ASSERT_TRUE(key(QStringLiteral("ctrl+v")));
        EXPECT_TRUE(waitFor([title] { return !title->GetText().isEmpty(); }));
        EXPECT_EQ(title->GetText(), u"Erste Zeile");
        ASSERT_TRUE(key(QStringLiteral("Tab")));
        ASSERT_TRUE(realinput::type(QStringLiteral("Text")));
        // OK is clicked past the display: only once the typed text is there.
        ExtendedRTB* main = box(window, "rtb_main");
        ASSERT_TRUE(waitFor([main] { return main->GetText() == u"Text"; })) << main->GetText().toStdString();
        click(window, "cb_ok");
    });
    ASSERT_EQ(data.GetEntryCount(), 1u);
    EXPECT_EQ(data.GetEntry(0)[SDaten::Title], u"Erste Zeile");
}

}  // namespace
