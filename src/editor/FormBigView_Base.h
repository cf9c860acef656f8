#pragma once

#include "platform/widgets/WModelessDialog.h"
#include "settings/WWindowSettings.h"
#include "ui_FormBigView.h"

class CommandTable;
class QMenuBar;

// Generated base of the full view: the text box of "ID_FormBigView", its menu bar
// "ID_FormBigView_menu" with the accelerators Ctrl+8, Ctrl+9 and Ctrl+Z, the placement object,
// and the connections of the window's events to the handlers.
class FormBigView_Base : public WModelessDialog, protected Ui::ID_FormBigView
{
    Q_OBJECT
public:
    // The items of the menu "&Ansicht".
    enum MenuItem {
        kLargerFont = 1001,
        kSmallerFont = 1002,
        kLineSpacing = 1004,
    };

    explicit FormBigView_Base(QWidget* owner = nullptr);

    QAction* MenuAction(int id) const;

protected:
    void SetupWindow() override;

    // Handlers
    virtual void OnMenuItem(int id) = 0;
    // Strg+1, Strg+5, Strg+2: the selected paragraphs' line spacing in percent.
    virtual void OnLineSpacingKey(int percent) = 0;

    void resizeEvent(QResizeEvent* event) override;

    QMenuBar* menu_ = nullptr;
    CommandTable* menuCommands_ = nullptr;
    WWindowSettings windowSettings_;
};
