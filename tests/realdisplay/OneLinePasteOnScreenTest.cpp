// Multi-line text pasted with the desktop's own clipboards into one-line boxes: the entry's title
// by Ctrl+V, a one-line box by the middle button (X's selection, which offscreen has not).
#include "editor/EditorFixture.h"
#include "platform/widgets/OneLinePaste.h"
#include "realdisplay/RealInput.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using namespace realinput;

const QString kLines = QStringLiteral("Erste Zeile\nZweite Zeile\nDritte Zeile\n");

class OneLinePasteOnScreen : public editortest::EditorTest
{};

TEST_F(OneLinePasteOnScreen, CtrlVPutsTheFirstLineIntoTheTitle)
{
    editor.SetData(&data, &settings, &fremd, &korrekt, &steno, &hotkeys, &bookmarks, FormNeueingabe::kModeNew, false);
    driveModal([this] { return editor.Create(nullptr); },
               [&](QDialog* dialog) {
                   auto& window = *static_cast<FormNeueingabe*>(dialog);
                   dialog->activateWindow();
                   ASSERT_TRUE(waitFor([dialog] { return dialog->isActiveWindow(); }));
                   ExtendedRTB* title = box(window, "rtb_titel");
                   ASSERT_TRUE(waitFor([title] { return title->hasFocus(); }));
                   QApplication::clipboard()->setText(kLines);
                   ASSERT_TRUE(waitFor([] { return QApplication::clipboard()->text() == kLines; }));
                   ASSERT_TRUE(key(QStringLiteral("ctrl+v")));
                   EXPECT_TRUE(waitFor([title] { return !title->GetText().isEmpty(); }));
                   EXPECT_EQ(title->GetText(), u"Erste Zeile");
                   ASSERT_TRUE(key(QStringLiteral("Tab")));
                   ASSERT_TRUE(realinput::type(QStringLiteral("Text")));
                   click(window, "cb_ok");
               });
    ASSERT_EQ(data.GetEntryCount(), 1u);
    EXPECT_EQ(data.GetEntry(0)[SDaten::Title], u"Erste Zeile");
}

TEST_F(OneLinePasteOnScreen, TheMiddleButtonPutsTheFirstLineOfTheSelectionIntoAOneLineBox)
{
    OneLinePaste::watchApplication();
    QWidget window;
    auto* box = new QLineEdit(QStringLiteral("Suche: "));
    (new QVBoxLayout(&window))->addWidget(box);
    window.resize(400, 60);
    ASSERT_TRUE(showActive(&window));
    QApplication::clipboard()->setText(kLines, QClipboard::Selection);
    ASSERT_TRUE(waitFor([] { return QApplication::clipboard()->text(QClipboard::Selection) == kLines; }));
    ASSERT_TRUE(clickOn(box, 2));
    EXPECT_TRUE(waitFor([box] { return box->text() != u"Suche: "; }));
    EXPECT_EQ(box->text(), u"Suche: Erste Zeile");
}

}  // namespace
