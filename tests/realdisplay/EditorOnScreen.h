#pragma once

#include "editor/EditorFixture.h"
#include "realdisplay/RealInput.h"

#include <functional>

namespace editortest {

// The real editor on the real display, opened for a new entry as the user meets it.
class EditorOnScreenTest : public EditorTest
{
protected:
    // Opens the editor active on the screen, clicks into the box `name` and runs `drive` on the
    // window and that box once it has the keyboard; the entry is discarded afterwards.
    void runClickedInto(const char* name, const std::function<void(FormNeueingabe&, ExtendedRTB*)>& drive)
    {
        editor.SetData(&data, &settings, &fremd, &korrekt, &steno, &hotkeys, &bookmarks, FormNeueingabe::kModeNew,
                       false);
        driveModal([this] { return editor.Create(nullptr); },
                   [&](QDialog* dialog) {
                       auto& window = *static_cast<FormNeueingabe*>(dialog);
                       ASSERT_TRUE(realinput::waitActive(dialog));
                       ExtendedRTB* clicked = box(window, name);
                       ASSERT_TRUE(realinput::clickOn(clicked));
                       ASSERT_TRUE(realinput::waitFor([clicked] { return clicked->hasFocus(); }));
                       drive(window, clicked);
                       discard(window);
                   });
    }
};

}  // namespace editortest
