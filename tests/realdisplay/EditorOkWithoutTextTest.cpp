// OK in the editor with a title but no text, pressed with a real click: the box that says an entry
// needs a text is answered with a real Return, and then the editor is still open, the title still
// there and the keyboard in the text box, so what the user types next becomes the text.
#include "realdisplay/EditorOnScreen.h"

#include <QMessageBox>

namespace {

using namespace realinput;

class EditorOkWithoutText : public editortest::EditorOnScreenTest
{};

TEST_F(EditorOkWithoutText, LeavesTheKeyboardInTheTextBoxAfterTheBox)
{
    // The box is a real one here, answered through its window.
    const MessageBox::Hook hooked = MessageBox::setHook({});
    QString said;
    runClickedInto("rtb_titel", [&](FormNeueingabe& window, ExtendedRTB* title) {
        ASSERT_TRUE(realinput::type(QStringLiteral("Titel")));
        ASSERT_TRUE(waitFor([title] { return title->GetText() == QStringLiteral("Titel"); }));
        QObject scope;
        bool answered = false;
        whenDialog<QMessageBox>(
            [&](QMessageBox* box) {
                said = box->text();
                const QPointer<QMessageBox> open(box);
                ASSERT_TRUE(key(QStringLiteral("Return")));
                answered = waitFor([open] { return !open || !open->isVisible(); });
            },
            &scope);
        ASSERT_TRUE(clickOn(window.findChild<QPushButton*>(QStringLiteral("cb_ok"))));
        ASSERT_TRUE(waitFor([&answered] { return answered; })) << "no box came, or Return did not close it";
        ExtendedRTB* text = box(window, "rtb_main");
        ASSERT_TRUE(waitFor([&window, text] { return window.isActiveWindow() && text->hasFocus(); }))
            << "the keyboard is in "
            << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "no box");
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(title->GetText().toStdString(), "Titel");
        ASSERT_TRUE(realinput::type(QStringLiteral("Text")));
        EXPECT_TRUE(waitFor([text] { return text->GetText() == QStringLiteral("Text"); }))
            << text->GetText().toStdString();
    });
    (void)MessageBox::setHook(hooked);
    EXPECT_EQ(said.toStdString(), "Ein Eintrag braucht einen Text. Bitte geben Sie einen Text ein.");
    EXPECT_EQ(data.GetEntryCount(), 0u);
}

}  // namespace
