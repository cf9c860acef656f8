// "Hilfe" -> "Shortcuts erstellen" with the mouse: the template lists the group box after the check
// boxes and the folder field it frames, and a frame on top would take every click meant for them.
#include "realdisplay/RealInput.h"

#include "platform/widgets/MessageBoxHook.h"
#include "preferences/FormShortCut.h"
#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>

#include <gtest/gtest.h>

namespace {

using namespace realinput;

// A click where the user aims at a check box: the middle of its mark and caption.
bool clickCaptionOf(const QCheckBox* box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect clickable = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box);
    return clickAt(box->mapToGlobal(clickable.center()));
}

TEST(ShortcutDialogTest, TheMouseTogglesEachCheckBoxAndReachesTheFolderField)
{
    MessageBoxHook boxes;
    FormShortCut dialog;
    bool driven = false;
    (void)driveModal([&] { return dialog.Create(nullptr); },
                     [&](QDialog* window) {
                         driven = true;
                         ASSERT_TRUE(waitFor([window] { return window->isActiveWindow(); }));
                         for (const char* name : {"checkbox_1", "checkbox_4"}) {
                             auto* box = window->findChild<QCheckBox*>(QLatin1String(name));
                             ASSERT_NE(box, nullptr) << name;
                             const bool before = box->isChecked();
                             ASSERT_TRUE(clickCaptionOf(box));
                             EXPECT_TRUE(waitFor([box, before] { return box->isChecked() != before; }))
                                 << name << " ignored the click";
                         }
                         // "Verknüpfung im Startmenü" is on now, so its folder field takes input.
                         auto* folder = window->findChild<QLineEdit*>(QStringLiteral("textb_1"));
                         ASSERT_NE(folder, nullptr);
                         ASSERT_TRUE(folder->isEnabled());
                         ASSERT_TRUE(clickOn(folder));
                         EXPECT_TRUE(waitFor([folder] { return folder->hasFocus(); }))
                             << "the folder field did not take the focus";
                         window->done(0);
                     });
    EXPECT_TRUE(driven);
}

}  // namespace
