#pragma once

#include "preferences/FormHotKey_Base.h"

class WHKData;

// The hot-key dialog: the user gives each menu command of the hot-key table a key combination,
// on five pages. Every accepted key and every cleared page goes into the table at once; the
// dialog writes no file and has no OK button.
class FormHotKey : public FormHotKey_Base
{
    Q_OBJECT
public:
    FormHotKey() = default;

    void SetData(WHKData* hotkeys) { hotkeys_ = hotkeys; }

    // The pages reach the table through these.
    int GetHotkeyState(int index) const;
    int GetHotkeyCode(int index) const;
    void SetHotkey(int index, int modifiers, int code);
    bool IsHotkeyInUse(int modifiers, int code) const;

    // The page of tab `index` (0 "Datei" to 4 "Sonstiges"), while the window exists.
    TabForm* Page(int index) const { return index >= 0 && index < pages_.size() ? pages_[index] : nullptr; }

protected:
    void ClearCurrentPageHotkeys() override;

private:
    WHKData* hotkeys_ = nullptr;
};
