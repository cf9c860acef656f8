#pragma once

#include "preferences/HotkeyPages.h"

#include <QList>
#include <QWidget>

class FormHotKey;
class HotKeyEdit;
class QCheckBox;
class QGroupBox;
class QPushButton;

// One page of the hot-key dialog, built from its row of HotkeyPages: a check box per command
// (they act as one group of radio buttons), the key-entry control `hotkey_1` and "Ändern" `cb_ok`.
// Every accepted key goes into the owner's table at once.
class TabForm : public QWidget
{
    Q_OBJECT
public:
    TabForm(FormHotKey* owner, const HotkeyPages::Page& page, QWidget* parent);

    // Makes command `number` (its slot + 1) the selected one and shows its key.
    void SelectHotkeyCommand(int number);
    // The click handler of "Ändern".
    void ChangeHotkey();
    // Sets no key for every command of the page; the display stays as it is.
    void ClearPageHotkeys();

    int SelectedCommand() const { return selectedCommand_; }

private:
    void build();

    FormHotKey* owner_;
    const HotkeyPages::Page& page_;
    QGroupBox* groupb_1 = nullptr;
    QList<QCheckBox*> checkboxes_;
    HotKeyEdit* hotkey_1 = nullptr;
    QPushButton* cb_ok = nullptr;
    int selectedCommand_ = -1;
};
