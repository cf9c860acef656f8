#pragma once

#include "platform/widgets/WModelessDialog.h"
#include "settings/WWindowSettings.h"
#include "ui_FormFremdwort.h"

class CommandTable;
class FormEditFWort;
class QMenu;
class QToolBar;

// Generated base of the foreign-word window: the controls of "ID_FormFremdwort", its context
// menu "ID_FormFremdwort_popup" on the list, its toolbar `toolbf`, the word editor it owns, the
// placement object and the connections. Enter and Escape go to the hidden buttons.
class FormFremdwort_Base : public WModelessDialog, protected Ui::ID_FormFremdwort
{
    Q_OBJECT
public:
    // Context-menu items and toolbar buttons (100 + position).
    enum Command {
        kPopupNew = 10000,
        kPopupEdit = 10002,
        kPopupDelete = 10003,
        kButtonNew = 100,
        kButtonEdit = 102,
        kButtonDelete = 104,
    };

    explicit FormFremdwort_Base(QWidget* owner = nullptr);
    ~FormFremdwort_Base() override;

    QToolBar* ToolBar() const { return toolbf_; }
    QMenu* PopupMenu() const { return popup_; }
    QAction* PopupAction(int id) const;
    QAction* ToolButtonAction(int id) const;

protected:
    void SetupWindow() override;
    void resizeEvent(QResizeEvent* event) override;

    // Handlers
    virtual void OnSearchChange() = 0;
    virtual void OnListSelect() = 0;
    virtual void OnShowMeanings() = 0;
    virtual void OnEscape() = 0;
    virtual void OnInitPopupMenu() = 0;
    virtual void OnNew() = 0;
    virtual void OnEdit() = 0;
    virtual void OnDelete() = 0;

    QToolBar* toolbf_ = nullptr;
    QMenu* popup_ = nullptr;
    CommandTable* popupCommands_ = nullptr;
    CommandTable* toolCommands_ = nullptr;
    std::unique_ptr<FormEditFWort> editor_;
    WWindowSettings windowSettings_;
};
