#include "preferences/FormHotKey.h"

#include "preferences/TabForm.h"
#include "settings/WHKData.h"

int FormHotKey::GetHotkeyState(int index) const
{
    return hotkeys_ ? hotkeys_->GetState(index) : 0;
}

int FormHotKey::GetHotkeyCode(int index) const
{
    return hotkeys_ ? hotkeys_->GetCode(index) : 0;
}

void FormHotKey::SetHotkey(int index, int modifiers, int code)
{
    if (!hotkeys_)
        return;
    hotkeys_->SetState(index, modifiers);
    hotkeys_->SetCode(index, code);
}

// Any key a command already holds is in use, a plain key too: two commands on one key would
// make neither fire. A combination without a key is never in use.
bool FormHotKey::IsHotkeyInUse(int modifiers, int code) const
{
    return hotkeys_ && hotkeys_->IsHotkeyInUse(modifiers, code);
}

void FormHotKey::ClearCurrentPageHotkeys()
{
    if (TabForm* page = CurrentPage())
        page->ClearPageHotkeys();
}
